#pragma once
#include <array>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/ui/Sprite.h"

namespace engine {
class AudioSource;
class BoxCollider;
class Light;
namespace ui {
class Image;
class RectTransform;
class InputField;
class Text;
}  // namespace ui
}  // namespace engine

// The city HUD, game clock and pause menu, and the session's money and experience. One per city
// scene, created first. It runs the game clock and publishes what each tick draws (random angles, the
// bots' attack permissions, the duel opponent's decisions), the pause menu and its pages, the options
// bar and its slow motion, the cinematic bars and the hit overlay, the menu components behind the
// pause pages, the reward-button alert, the ad-chest animation, the sea waves and the interface
// sounds. It calls no other component: it talks to the game through the board statics, the time
// scale, its scene references and one scene load.
class Menu : public engine::Behaviour {
public:
    static inline int stageMap = 0;    // map number of the loaded city scene, 1 or 2
    static inline bool pause = false;  // pause menu open
    static inline int clockS = 0;      // game clock seconds 0..59
    static inline int clockM = 0;      // game clock minutes 0..2
    static inline float randVar = 0;   // 0 on even, 180 on odd clock seconds
    static inline float rand45g = 0;   // random degrees in [0, 45], [0, 90], [0, 180], [0, 360]
    static inline float rand90g = 0;
    static inline float rand180g = 0;
    static inline float rand360g = 0;
    static inline int movOff = 0;      // controls-off flag: 0 control, 1 controls off, 2 riding
    static inline int dif = 0;         // difficulty: exclusive bound of the bots' permission draws
    static inline bool barOpt = false; // options bar open
    static inline float vento = 0;     // wind heading, degrees
    static inline int tuto = 0;        // tutorial state: 1 shown, -1 just closed, 0 off
    static inline int bau = 0;         // ad chest: 1 at the open chest, 0 idle, -1 spent
    static inline float din = 0;       // money
    static inline int bonus = 0;       // bonus kind waiting to be paid: 0 none, 1, 2, 3
    static inline int xpShow = 0;      // pending experience
    static inline float xpT = 0;       // seconds the experience toast has run

    // Scene references (set by the scene builder; any may be left null).
    int mapNumber = 1;
    engine::Transform* clockRot = nullptr;                  // the clock arm carrying "ClockUni"
    std::array<engine::Component*, 8> mono{};               // menu components; 6 is the tutorial overlay
    std::array<engine::GameObject*, 1> show{};              // [0] the money panel
    std::array<engine::ui::Text*, 2> dinHud{};              // money labels: HUD, pause pages
    std::array<engine::ui::Text*, 2> difStats{};            // [0] difficulty label, [1] the one it copies
    std::array<engine::GameObject*, 2> barBtn{};            // [0] the options bar, [1] the console button
    engine::GameObject* cineGo = nullptr;                   // the cinematic bars
    std::array<engine::ui::Image*, 2> cineImg{};            // the two bar images (fill = visible length)
    std::array<engine::GameObject*, 1> screenX{};           // [0] the hit overlay
    std::array<engine::ui::RectTransform*, 2> ctrManche{};  // the two stick handles
    std::array<engine::GameObject*, 7> telaS{};             // [0] pause backdrop, [1]..[6] pause pages
    engine::GameObject* idiPack = nullptr;                  // language selector of the pause pages
    std::array<engine::ui::RectTransform*, 10> set{};       // [0..2] language buttons, [9] the marker
    engine::GameObject* confsai = nullptr;                  // exit confirmation box
    engine::AudioSource* aud = nullptr;                     // interface sounds
    std::array<engine::AudioClipRef, 7> som{};
    std::array<engine::ui::Image*, 3> btImg{};              // [0] reward button, [2] options button
    std::array<engine::ui::Sprite, 4> spt{};                // [0],[1] reward blink; [2] bar closed, [3] open
    std::array<engine::Color, 2> cor{};                     // options button: [0] closed, [1] open
    std::array<engine::ui::RectTransform*, 2> adAlert{};    // [0] rotating ring, [1] pin
    engine::GameObject* adGo = nullptr;                     // the reward button object
    engine::Transform* bauTmp = nullptr;                    // ad chest lid
    engine::Transform* cash = nullptr;                      // the cash inside it
    engine::Light* cashLuz = nullptr;                       // its light
    engine::GameObject* intoBau = nullptr;                  // its inside
    std::array<engine::Template, 2> fx{};                   // [1] the chest sparkle
    std::array<engine::Transform*, 2> fxTgt{};              // [1] where the chest sparkle appears
    std::array<engine::MaterialRef, 2> ondas{};             // [0] sea surface, [1] its scrolling layer
    engine::Transform* colStop = nullptr;                   // the pedestrians' stop volume "ColStop"
    engine::BoxCollider* roupaCol = nullptr;                // the avatar's clothes sensor box
    // The developer console (MenuConsole.cpp): the object carrying the console component, the
    // console panel and its text field.
    engine::GameObject* hub = nullptr;
    engine::GameObject* devMod = nullptr;
    engine::ui::InputField* consol = nullptr;

    // Buttons.
    void PauseOn();
    void Resume();
    void Options();
    void GameP();
    void Controle();
    void Som();
    void Graficos();
    void SaiTela();
    void ConfirSair();
    void CancelSair();
    void SairTelaIni();
    void BarOn();
    void Bip00();
    void Bip01();
    void Bip02();
    void Bip03();
    void Bip04();
    void ZoomSom();
    void DinSom();
    void ConsoleOn();  // the hidden target: the fifth press on shows the console button
    void DevOn();      // the console button: resume and open the console
    void DevOff();     // closes the console

    // --- Money, experience and levels (MenuEconomy.cpp) ------------------------------------------
    // Menu's own start sequence starts LoadEconomy() in its first step; update() calls MoneyHud() at
    // its step 2, MoneyPause() in its pause step and EconomyFrame() at its step 10 (bonus panel,
    // experience toast, level-up banner).
    std::array<engine::ui::Text*, 3> xpNv{};           // [0] toast text, [1] experience, [2] level
    engine::GameObject* xpGo = nullptr;                // the experience toast
    engine::ui::RectTransform* xpRect = nullptr;       // its rectangle
    engine::GameObject* bonusGo = nullptr;             // the bonus panel
    std::array<engine::ui::RectTransform*, 6> bn{};    // [0..2] flying coins, [3..5] spinning rays
    std::array<engine::ui::RectTransform*, 3> tgt{};   // the coins' targets
    engine::GameObject* lvlGo = nullptr;               // the level-up banner
    engine::ui::Text* lvlTxt = nullptr;                // its level text
    engine::ui::RectTransform* lvlRect = nullptr;      // its rectangle

    void SaveDin();
    void BonusOk();
    void ReporBonus();
    engine::Sequence XpOk();
    engine::Sequence LevelUp();
    engine::Sequence ResetLevel();
    engine::Sequence LoadEconomy();
    void MoneyHud();
    void MoneyPause();
    void EconomyFrame(float dt);

    // Read-only views of the progress, for the dump and tests.
    int xpNow() const { return xp; }
    int levelNow() const { return level; }
    int xpNextNow() const { return xpNext; }
    bool levelBannerUp() const { return lvlup == 1; }

    // The pause page (0 = not paused), the cinematic bars' run time and the menu-component hold timer.
    int tela() const { return tela_; }
    float cineT() const { return cineT_; }
    float backTime() const { return backTime_; }

    void awake() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onDestroy() override;
    void describe(std::string& out) const override;

private:
    void tick();
    void controlsOffPresentation(float dt);
    void closeOptionsBar();
    void setMenuComponents(bool on);
    void menuComponentHold(float dt);
    void rewardAlert(float dt);
    void adChest(float dt);
    void seaWaves(float dt);
    void languageMarker();
    void playBip(int index);
    engine::Sequence Inicio();
    engine::Sequence HideMoney();

    float cineT_ = 0;
    int tela_ = 0;
    int bip_ = 0;
    int consolHit = 0;     // presses of the console's hidden target
    void consoleWatch();   // closes the console once a command acknowledged
    float backTime_ = 0;
    float pingP_ = 0;
    float waveTime_ = 0;
    float waveX_ = 0;
    float waveY_ = 0;
    // The options bar slowed the game to 0.4 when it opened: whoever closes it gives back 1.
    bool barSlowed_ = false;
    engine::ui::RectTransform* screenXRect_ = nullptr;

    // Progress (MenuEconomy.cpp).
    void refreshXpLabels();
    void storeXp();
    // Leaving the city: an unpaid bonus is paid and the experience the toast shows (or handed over)
    // is added, with the level rule, and stored at once (the exit button).
    void settleProgress();
    // A city torn down otherwise: the unpaid bonus and the pending experience are dropped, so no
    // later scene credits them without storing.
    void dropPending();
    void nextLevel();  // the level-up's own step: experience back to 0, a higher threshold
    int xp = 0;
    int level = 0;
    int xpNext = 0;
    int xpAdd = 0;
    float bonusT = 0;
    float lvlT = 0;
    int lvlup = 0;
    // What the money labels and the toast text show, so they are formatted only on a change.
    float dinShown_ = 0;
    float dinShownPause_ = 0;
    bool dinHudSet_ = false;
    bool dinPauseSet_ = false;
    int xpShown_ = 0;
};
