#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Tag.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "game/shared/ColourButtons.h"

namespace engine {
class Camera;
class CameraRig;
class GameObject;
class Light;
class Transform;
namespace ui {
class RectTransform;
}  // namespace ui
}  // namespace engine

// The dressing room of the player character. While its panel is open the camera flies to a close
// view of the body part being dressed, and the player chooses per category a skin colour, a hair
// colour, an eye texture, and for hat, glasses, shirt, trousers and shoes a clothing type and a
// colour. The five clothing types are stored (the first run stores the defaults); the colours last
// as long as the program runs. The city-area component opens and closes the room.
class Persona : public engine::Behaviour {
public:
    // Categories (escolha).
    static constexpr int kSkin = 1, kHair = 2, kEyes = 3, kHat = 4, kGlasses = 5, kShirt = 6, kTrousers = 7, kShoes = 8;
    // The highest clothing type of category 4..8 (0 for the others).
    static int maxType(int category);

    int escolha = 1;  // the category being dressed, 1..8
    int chapeuTipo = 0, oculosTipo = 0, camisaTipo = 0, calcaTipo = 0, soladoTipo = 0;

    // Scene references (index roles are the contract with the scene; any may be left null).
    engine::GameObject* persoPack = nullptr;            // the panel; shown means the room is open
    std::vector<engine::GameObject*> chapeuGo;          // hat types 1 and 2
    std::vector<engine::GameObject*> oculosGo;          // 0 glasses type 1
    std::vector<engine::GameObject*> camisaGo;          // 0..11 shirt types 1..4 by three, 12..14 bare torso
    std::vector<engine::GameObject*> calcaGo;           // 0..2 trousers type 1, 3..5 type 2
    std::vector<engine::GameObject*> soladoGo;          // 0..11 shoe types 0..3 by three, 12..14 type 4
    std::vector<engine::MaterialRef> matSkin;           // 0 upper-body skin, 1 the legs' skin
    std::vector<engine::Tag> skinTex;                   // 0..9 skin textures by outfit
    std::vector<engine::MaterialRef> cabeloMat, olhoMat;  // 0 hair, 0 eyes
    std::vector<engine::MaterialRef> chapeuMat, oculosMat, camisaMat, calcaMat, soladoMat;  // one per type
    std::vector<engine::Color> pele;                    // 1..6 skin colours
    std::vector<engine::Color> cabe;                    // 1..9 hair colours
    std::vector<engine::Tag> olhoTex;                   // 1..9 eye textures
    std::vector<engine::Color> cor;                     // 1..12 clothing colours
    engine::Camera* camP = nullptr;                     // the player camera
    engine::Transform* camT = nullptr;                  // its transform
    engine::CameraRig* fLook = nullptr;                 // the on-foot orbit rig, off in the room
    std::vector<engine::Transform*> tgt, look;          // 1..8 camera place and look point per category
    std::vector<std::uint32_t> corte;                   // culling masks: 0 outside, 1 inside
    engine::Light* luz = nullptr;                       // the room light
    std::vector<engine::Transform*> dirLight;           // 0 main light, 1 its rotation in the room
    engine::Transform* baseRot = nullptr;               // the turntable
    engine::ui::RectTransform* ctrView = nullptr;       // the turn control (local x)
    std::vector<engine::ui::RectTransform*> setCat;     // 0 category marker, 1..8 the category buttons
    std::vector<engine::GameObject*> packColor;         // 0 clothing, 1 skin, 2 hair, 3 eyes, 4 type steps
    std::vector<engine::Transform*> hideUi;             // 0..2 HUD pieces turned edge-on in the room
    engine::GameObject* inGame = nullptr;               // the in-game HUD
    std::vector<engine::GameObject*> obj;               // 0 shown in the room

    // Buttons.
    void PeleSet();
    void CabeloSet();
    void OlhoSet();
    void ChapeuSet();
    void OculosSet();
    void CamisaSet();
    void CalcaSet();
    void SoladoSet();
    void MudaVai();
    void MudaVem();
    void CorPele01();
    void CorPele02();
    void CorPele03();
    void CorPele04();
    void CorPele05();
    void CorPele06();
    void CabeCor01();
    void CabeCor02();
    void CabeCor03();
    void CabeCor04();
    void CabeCor05();
    void CabeCor06();
    void CabeCor07();
    void CabeCor08();
    void CabeCor09();
    void OlhoCor01();
    void OlhoCor02();
    void OlhoCor03();
    void OlhoCor04();
    void OlhoCor05();
    void OlhoCor06();
    void OlhoCor07();
    void OlhoCor08();
    void OlhoCor09();
    COLOUR_BUTTONS(Persona, pickColour);
    void SetCor();
    void Def();

    void awake() override;
    void update() override;

    int chosenColour() const { return essaCor; }

private:
    void pickColour(int n) { essaCor = n; }
    engine::Sequence UpdateRoupas();
    engine::Sequence Colorindo();
    engine::Sequence PrimaSave();
    engine::Sequence RefleshIni();
    void applyOutfit();
    void saveTypes();
    int* typeOf(int category);
    void step(int dir);
    void skinColour(int n);
    void hairColour(int n);
    void eyeTexture(int n);
    void roomOpen(float dt);
    void roomClosed();

    int prima = 0;
    int essaCor = 0;
    float timePerso = 0;
};
