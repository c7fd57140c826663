/*
 * Counts frame time toward its own removal, while a sequence writes the note once and then rocks
 * the panel. Both begin in awake and neither waits for the other.
 */
#include "game/world/Locked.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frontend/GamePlay.h"
#include "game/shared/Tr.h"

void Locked::awake() {
    timeD = 0;
    startSequence(TimeDestro());
}

void Locked::update() {
    timeD += engine::Time::deltaTime();
    if (timeD > 2) engine::destroy(gameObject());
}

engine::Sequence Locked::TimeDestro() {
    if (const char* t = tr(GamePlay::ling, "Área ainda não liberada", "Area not yet released", "Área aún no liberada"))
        if (txt) txt->setText(t);
    if (child) child->setLocalRotationZ(0);
    // The last turn, at 5 x 0.2 = 1.0 s, leaves the panel level.
    for (const float roll : {15.0f, -15.0f, 15.0f, -15.0f, 0.0f}) {
        co_await engine::wait(0.2f);
        if (child) child->setLocalRotationZ(roll);
    }
}
