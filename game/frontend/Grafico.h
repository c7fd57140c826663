#pragma once
#include <array>

#include "engine/core/Behaviour.h"

namespace engine {
class AmbientOcclusion;
class GameObject;
class Light;
class PostEffect;
namespace ui {
class RectTransform;
class Scrollbar;
class Text;
}  // namespace ui
}  // namespace engine

// The graphics settings page: screen resolution, quality level, anti-aliasing, the shadow preset and
// shadow-map resolution, scene shadows, ambient occlusion, post-processing, fog and the effects switch.
// Like every settings page it takes the first-run defaults or loads its keys when it starts, and while
// enabled it applies every value to the engine, shows it and stores it each frame; its buttons only
// change values. A value out of its range is neither applied, shown nor stored; a stored one loads as
// its first-run value and is written back so (a damaged store). The Default preset
// asks for a confirmation, then runs the first-run branch again.
class Grafico : public engine::Behaviour {
public:
    static inline int somb = 0;      // shadow preset 0..4, 0 shadows off
    static inline int shadCena = 0;  // scene shadows: not 0 on (Sombras writes it too)
    static inline int efe = 0;       // effects and physics 0/1 (cloth, sea waves)

    // The resolution choices 1..8 (choice 0 is the native size).
    struct Size {
        int w, h;
    };
    static constexpr std::array<Size, 9> kResolutions{
        {{0, 0}, {480, 320}, {800, 480}, {854, 480}, {960, 540}, {1024, 600}, {1280, 720}, {1280, 800}, {1920, 1080}}};

    // Scene references; any may be left null (label pairs are [0] caption, [1] value).
    std::array<engine::ui::Text*, 2> resTxt{};
    std::array<engine::ui::Text*, 2> quaTxt{};
    std::array<engine::ui::Text*, 2> ataTxt{};
    std::array<engine::ui::Text*, 2> sbsTxt{};
    std::array<engine::ui::Text*, 2> sbrTxt{};
    std::array<engine::ui::Text*, 2> sbcTxt{};
    std::array<engine::ui::Text*, 2> saoTxt{};
    std::array<engine::ui::Text*, 2> posTxt{};
    std::array<engine::ui::Text*, 2> nevTxt{};
    std::array<engine::ui::Text*, 2> efeTxt{};
    std::array<engine::ui::Text*, 3> defTxt{};       // Default caption, Apply, Cancel
    std::array<engine::GameObject*, 2> defDec{};     // [0] the Default button group, [1] its confirmation
    engine::ui::Text* loadSet = nullptr;             // shown while a quality change takes effect
    engine::ui::Text* resNat = nullptr;              // the native size
    engine::Light* sol = nullptr;                    // the scene's sun
    std::array<engine::AmbientOcclusion*, 3> mobssao{};
    std::array<engine::PostEffect*, 3> mobpos{};
    engine::ui::Scrollbar* bar = nullptr;
    engine::ui::RectTransform* optRect = nullptr;    // the option rows, scrolled by the bar
    float scroll = 900;                              // their travel over the bar's 0..1

    int res = 0;               // resolution choice 0..8
    int natLarg = 0, natAlt = 0;  // native screen size
    int resLarg = 0, resAlt = 0;  // the screen size read this frame
    int qualy = 0;             // quality level 0..5
    int antiA = 0;             // anti-aliasing 0..3: off, 2, 4, 8 samples
    int sbRes = 0;             // shadow-map resolution 0..3
    int ssao = 0;              // ambient occlusion 0/1
    int pos = 0;               // post-processing 0/1
    int nev = 0;               // fog 0/1
    int defGfx = 0;            // first-run flag, mirrors the key "defGfx"

    // Buttons.
    void ResMais();
    void ResMenos();
    void Qmais();
    void Qmenos();
    void AAmais();
    void AAmenos();
    void SombMais();
    void SombMenos();
    void SbResMais();
    void SbResMenos();
    void SsaoMais();
    void SsaoMenos();
    void PosMais();
    void PosMenos();
    void FogMais();
    void FogMenos();
    void FxMais();
    void FxMenos();
    void DefDecide();
    void DefCancel();
    void DefZero();
    void SaiGrafico();

    // First-run defaults (flag 0) or the stored values.
    void PrimaVez();

    void start() override;
    void update() override;
    void describe(std::string& out) const override;

private:
    engine::Sequence PrimaSave();
    engine::Sequence PosLoad();
    engine::Sequence QualyMais();
    engine::Sequence QualyMenos();
    void applyResolution();
    void applyShadows();
    void showSizes();
    // The sizes the two size labels were last written for (formatting only on a change).
    int shownW_ = -1, shownH_ = -1, shownNatW_ = -1, shownNatH_ = -1;
};
