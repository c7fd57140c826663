#pragma once
// A bare rod for the flight tests: pivot and rod end under an identity-rotation root, a player
// controller whose minimum move distance is the walking flag, and the dive stick's base and knob.
#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/kite/Eixo.h"
#include "game/kite/Pipa.h"

struct RodRig {
    TestWorld w;
    Eixo* eixo = nullptr;
    engine::Transform* pivot = nullptr;
    engine::Transform* end = nullptr;
    engine::CharacterController* cctr = nullptr;
    engine::ui::RectTransform* base = nullptr;
    engine::ui::RectTransform* knob = nullptr;

    RodRig() {
        auto& root = w.create("RodRoot");
        root.transform().setPosition({100, 40, 100});
        eixo = &root.addComponent<Eixo>();
        pivot = &w.create("EixoIni", &root).transform();
        end = &w.create("EixoFim", &pivot->gameObject()).transform();
        end->setLocalPosition({0, 0, 1});
        auto& player = w.create("Player");
        player.transform().setPosition({0, 500, 0});  // far from everything: nothing to stand on
        cctr = &player.addComponent<engine::CharacterController>();
        cctr->setMinMoveDistance(1);
        auto& hud = w.create("HUD");
        hud.addComponent<engine::ui::Canvas>();
        auto& b = w.create("DiveBase", &hud);
        base = &engine::ui::ensureRectTransform(b);
        base->setAnchoredPosition({-120, 20});
        knob = &engine::ui::ensureRectTransform(w.create("DiveKnob", &b));
        eixo->eixoIni = pivot;
        eixo->eixoFim = end;
        eixo->cctr = cctr;
        eixo->btn = {nullptr, nullptr, nullptr, base, nullptr, nullptr};
        eixo->joyDesb = knob;
        w.awake();
        Pipa::deda = 1;
    }
    // Flies with the rod at the given line length and rotation (Euler degrees).
    void fly(float length, engine::Vector3 euler = {340, 0, 0}) {
        Eixo::ativo = 1;
        end->setLocalPosition({0, 0, length});
        pivot->setRotation(engine::Quaternion::Euler(euler));
    }
    float roll() const { return pivot->localEulerAngles().z; }
    void steps(int n) { w.steps(n); }
};

// Smallest difference between two angles in degrees.
inline float angleGap(float a, float b) {
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180 ? 360 - d : d;
}
