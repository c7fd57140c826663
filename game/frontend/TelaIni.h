#pragma once
#include <array>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Sprite.h"

namespace engine {
class AudioSource;
class GameObject;
class Transform;
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

class Controle;
class GamePlay;
class Grafico;
class Som;
class Sombras;

// The start screen "IniTela": the saved money, a menu of ten panels (splash, main menu, map choice,
// multiplayer, extra, options and the four settings pages) whose settings components it switches with
// the panels, a slideshow of two cross-fading pictures ticked by its clock, and the start button that
// sets the game clock to 0:00 and loads the chosen city map.
class TelaIni : public engine::Behaviour {
public:
    // The panel shown: 0 splash, 1 main menu, 2 map choice, 3 multiplayer, 4 extra, 5 options,
    // 6 gameplay, 7 controls, 8 sound, 9 graphics.
    int tela = 0;
    int map = 0;  // the chosen map, 1 or 2 (1 when the screen is created)

    // Scene references (any may be left null).
    engine::ui::Text* mapNumb = nullptr;               // the map number on the map choice panel
    std::array<engine::GameObject*, 10> tl{};          // the panels
    engine::AudioSource* aud = nullptr;
    std::array<engine::AudioClipRef, 5> som{};         // button sounds
    engine::GameObject* load = nullptr;                // the loading panel
    engine::GameObject* conf = nullptr;                // the exit confirmation
    engine::GameObject* hub = nullptr;                 // carries the five settings components
    std::array<engine::ui::Text*, 22> idi{};           // the menu labels
    std::array<engine::ui::RectTransform*, 10> set{};  // [0..2] one per language, [9] the marker
    std::array<engine::ui::RectTransform*, 2> imgRect{};  // the slideshow frames
    std::array<engine::ui::Image*, 2> imgPrint{};         // the slideshow pictures
    std::array<engine::ui::Sprite, 19> imgTex{};          // the pictures to show
    engine::Transform* clockRot = nullptr;  // the arm carrying "Clock" through this object's trigger
    engine::ui::Text* dinHud = nullptr;     // the money label
    std::array<engine::ui::Image*, 2> mapImg{};    // the map previews
    std::array<engine::ui::Sprite, 3> mapSpt{};    // [1] map 1, [2] map 2

    // Buttons.
    void Single();
    void Multi();
    void Extra();
    void Opt();
    void Gplay();
    void Control();
    void Som();
    void Gfx();
    void Volta();
    void ConfSair();
    void ConfCancel();
    void Sair();
    void Bip00();
    void Bip01();
    void Bip02();
    void Bip03();
    void Bip04();
    void Portugues();
    void Ingles();
    void Espanhol();
    void MapVai();
    void MapVem();
    void StartMap();

    int clockTicks() const { return secClock; }

    void awake() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    void describe(std::string& out) const override;

private:
    engine::Sequence Ini();
    engine::Sequence PosSec();
    engine::Sequence GoStage();
    void MonoOff();
    void MonoOn();
    void playBip(std::size_t k);
    void slideshow(float dt);
    void linkHub();

    int secClock = 0;  // slideshow ticks 0..11
    bool starting_ = false;  // the map load is under way: a second start press does nothing

    // The settings components found on `hub`.
    engine::GameObject* linked_ = nullptr;
    GamePlay* gamePlay_ = nullptr;
    Controle* controle_ = nullptr;
    ::Som* som_ = nullptr;
    Grafico* grafico_ = nullptr;
    Sombras* sombras_ = nullptr;

    // What the number labels were last written for (formatting only on a change).
    float dinShown_ = 0;
    bool dinValid_ = false;
    int mapShown_ = -1;
};
