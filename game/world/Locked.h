#pragma once
#include "engine/core/Behaviour.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

// The locked-area pop-up: its note in the language of the moment it appears, a wobble of its panel
// in the first second, and gone just after 2 s.
class Locked : public engine::Behaviour {
public:
    engine::ui::RectTransform* child = nullptr;  // the panel that wobbles
    engine::ui::Text* txt = nullptr;             // the note

    void awake() override;
    void update() override;

private:
    engine::Sequence TimeDestro();
    float timeD = 0;  // seconds since creation
};
