#pragma once
#include <array>

#include "engine/core/Behaviour.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

// The sound settings page: the master volume, 0 to 1 in steps of 0.1, applied to the audio
// listener, shown as "0.0" and by the fill of an image, and stored, every frame while enabled.
class Som : public engine::Behaviour {
public:
    // Scene references (any may be left null; the label pair is [0] caption, [1] value).
    std::array<engine::ui::Text*, 2> txt{};
    engine::ui::Image* bar = nullptr;  // filled to the volume

    float volG = 0;  // master volume
    int defSom = 0;  // first-run flag, mirrors the key "defSom"

    // Buttons.
    void Mais();
    void Menos();

    // First-run defaults (flag 0) or the stored value (1 when it is outside 0..1).
    void PrimaVez();
    // The stored master volume put on the audio listener at once (1 before the page's first run), for
    // a scene that plays sounds before any sound page runs: the boot screen.
    static void applyStoredVolume();

    void start() override;
    void update() override;
    void describe(std::string& out) const override;

private:
    engine::Sequence PrimaSave();
    // The volume the value label was last written for (formatting only on a change).
    float shown_ = -1;
};
