#pragma once
#include <array>

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
namespace ui {
class Scrollbar;
class Text;
}  // namespace ui
}  // namespace engine

// The gameplay settings page: difficulty (Menu::dif), the kite indicator and the pedestrian density,
// and the page that persists the language. Like every settings page it takes the first-run defaults
// or loads its keys when it starts, and while enabled it shows, applies and stores every value each
// frame; its buttons only change values. Out-of-range values are neither shown nor stored; a stored
// one loads as its first-run value and is written back so (a damaged store).
class GamePlay : public engine::Behaviour {
public:
    static inline int ling = 0;  // language: 0 Portuguese, 1 English, 2 Spanish
    static inline int hud = 0;   // kite indicator: 1 on, 0 off

    // Scene references (any may be left null; label pairs are [0] caption, [1] value).
    std::array<engine::ui::Text*, 2> difTxt{};
    std::array<engine::ui::Text*, 2> hudTxt{};
    std::array<engine::ui::Text*, 2> pedTxt{};
    std::array<engine::GameObject*, 7> pedGo{};  // [1..6] the pedestrian density groups
    engine::ui::Scrollbar* bar = nullptr;        // the page's scroll bar

    int peds = 0;   // pedestrian density 0..4
    int defGp = 0;  // first-run flag, mirrors the key "defGp"

    // Buttons.
    void DifMais();
    void DifMenos();
    void HudPipa();
    void PedMais();
    void PedMenos();
    void SaiGP();

    // First-run defaults (flag 0) or the stored values (first-run values for what is out of range).
    void PrimaVez();

    void start() override;
    void update() override;
    void describe(std::string& out) const override;

private:
    // Sets the first-run flag 0.2 s after the defaults were taken, so the defaults are stored first.
    engine::Sequence PrimaSave();
};
