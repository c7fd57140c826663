#pragma once
#include <array>

#include "engine/core/Behaviour.h"

namespace engine::ui {
class Text;
}

// The controls settings page: the look stick's gain (UiVirtJoyLook::sensi, whole numbers 28..42,
// shown as 1..15), whether the touch sticks fade or swap their colours (UiVirtJoyLook::fadeMode) and
// whether the camera sticks show while touched (UiVirtJoyLook::viewEye). The settings page pattern:
// defaults or stored values at start, then every frame the labels and the store follow the values.
class Controle : public engine::Behaviour {
public:
    static constexpr float kSensiMin = 28;
    static constexpr float kSensiMax = 42;
    static constexpr float kSensiFirst = 35;  // the first run's gain, shown as "8"

    // Scene references (any may be left null; label pairs are [0] caption, [1] value).
    std::array<engine::ui::Text*, 2> senTxt{};
    std::array<engine::ui::Text*, 2> fadTxt{};
    std::array<engine::ui::Text*, 2> eyeTxt{};

    int defCtr = 0;  // first-run flag, mirrors the key "defCtr"

    // Buttons.
    void SensibMais();
    void SensibMenos();
    void FadeMais();
    void FadeMenos();
    void EyeMais();
    void EyeMenos();

    // First-run defaults (flag 0) or the stored values (first-run values for what is out of range).
    void PrimaVez();

    void start() override;
    void update() override;
    void describe(std::string& out) const override;

private:
    engine::Sequence PrimaSave();
};
