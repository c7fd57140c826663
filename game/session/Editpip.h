#pragma once
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Tag.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"

namespace engine {
class Camera;
class GameObject;
class SkinnedMeshRenderer;
class Transform;
namespace ui {
class RawImage;
class Slider;
}  // namespace ui
}  // namespace engine

// The kite editor behind the editor pages of the kite inventory. In print mode the player pages
// through nine pages of twelve prints and puts one on the kite; in shape mode twelve sliders bend the
// kite through the blend shapes of its models (sliders 1..7 the standard model, 8..12 the raia
// model). The slider values are stored; the print is not. It also frames its preview camera for the
// model being shown.
class Editpip : public engine::Behaviour {
public:
    static constexpr int kSliders = 12;
    static constexpr int kPages = 9;
    static constexpr int kPerPage = 12;
    // The stored key of slider k (1..12); also the name of its weight field.
    static const char* key(int k);

    int pipRaia = 0;   // shape set edited: 0 standard, 1 raia
    int editMode = 0;  // 0 print mode, 1 shape mode

    // Scene references (index roles are the contract with the scene; any may be left null).
    std::vector<engine::ui::Slider*> sli;         // 1..12 the shape sliders
    std::vector<engine::GameObject*> grupoSli;    // slider groups: 0 standard, 1 raia
    std::vector<engine::GameObject*> prGo;        // previews: 0 standard, 1 raia
    std::vector<engine::GameObject*> edit;        // 0 the print panel, 1 the shape panel
    engine::SkinnedMeshRenderer* pipaSkin = nullptr;   // the standard model's two meshes
    engine::SkinnedMeshRenderer* vPipaSkin = nullptr;
    engine::SkinnedMeshRenderer* ePipaSkin = nullptr;  // a further mesh taking only the nose
    engine::SkinnedMeshRenderer* raiaSkin = nullptr;   // the raia model's two meshes
    engine::SkinnedMeshRenderer* vRaiaSkin = nullptr;
    engine::SkinnedMeshRenderer* pipaOri = nullptr;    // the plain kite model of the preview
    engine::Camera* essaCam = nullptr;                 // the orthographic preview camera
    engine::Transform* camEdit = nullptr;              // its transform
    engine::Transform* fundo = nullptr;                // the preview backdrop
    std::vector<engine::GameObject*> pack;             // 2 selects the pulsing titan framing
    std::vector<engine::ui::RawImage*> slotRaw;        // 1..12 the print buttons of the page
    std::vector<engine::Tag> tex;                      // 1..108 all prints
    engine::MaterialRef matPip, matBic;                // the kite materials that take the print

    int packTex = 0;  // print page shown, 0..8
    int escolha = 0;  // print button chosen last, 1..12

    // Shape weights of the last frame.
    float bico = 0, cimaUp = 0, cimaDown = 0, cimaExt = 0, cimaCur = 0, baixoUp = 0, baixoDown = 0, baixoCur = 0,
          baixoInt = 0, centerUp = 0, centerDown = 0, centerLarg = 0, asaCurva = 0, ponta = 0, tomahawk = 0;

    // Buttons.
    void PipaEdit();
    void RaiaEdit();
    void EstampaEdit();
    void AjusteEdit();
    void EstLeft();
    void EstRight();
    void Est01();
    void Est02();
    void Est03();
    void Est04();
    void Est05();
    void Est06();
    void Est07();
    void Est08();
    void Est09();
    void Est10();
    void Est11();
    void Est12();
    void Pack00();
    void Pack01();
    void Pack02();
    void Pack03();
    void Pack04();
    void Pack05();
    void Pack06();
    void Pack07();
    void Pack08();
    void Escolheu();

    void awake() override;
    void lateUpdate() override;

private:
    void Ini();
    void page(int p);
    void choose(int n);
    // Slider k's value to its weight field and blend shapes, and to the store.
    void applySlider(int k);
    void frame(const engine::Vector3& camPos, float size, const engine::Vector3& backdrop);
    // The last value written under each key, so an unmoved slider costs no store write.
    std::array<float, kSliders + 1> stored_{};
    std::array<bool, kSliders + 1> storedValid_{};
};
