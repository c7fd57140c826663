#include "game/kite/Rabi.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/kite/Eixo.h"
#include "game/session/Invent.h"
#include "game/session/Menu.h"
#include "game/session/Slots.h"

namespace {

using slots::at;

// Chase rates per second of tail point i (1..18): idle falls by one a point from 22 and stays at 6
// for the last point; while pulling every point runs six faster (the last one five).
constexpr float idleRate(int i) { return i >= 17 ? 6.0f : 23.0f - static_cast<float>(i); }
constexpr float pullRate(int i) { return 29.0f - static_cast<float>(i); }

// Point i is part of the tail at length `len`: points 1..4 always, a pair (2m+1, 2m+2) from length
// 2m+2 on.
constexpr bool within(int i, int len) { return i <= 4 || len >= i + (i % 2); }

}  // namespace

float Rabi::textureScaleFor(int length) {
    switch (length) {
        case 4: return 2.8f;
        case 6: return 4.0f;
        case 8: return 5.0f;
        case 10: return 6.0f;
        case 12: return 7.0f;
        case 14: return 8.0f;
        case 16: return 9.0f;
        case 18: return 10.0f;
        default: return 0.0f;
    }
}

void Rabi::awake() { sess = 10; }

void Rabi::fixedUpdate() {
    if (Menu::pause) return;
    const float dt = engine::Time::deltaTime();

    if (onOff == 1) {
        // The ribbon shows the points as they stood before this step's moves (one step behind).
        if (linR) {
            linR->setEnabled(true);
            for (int i = 0; i < kPoints; ++i)
                if (auto* p = at(rab, i)) linR->setPosition(i, p->position());
        }
        chase(dt);
        applyLength();
        float s = textureScaleFor(sess);
        if (fita && s > 0) fita->setMainTextureScale({s, 1.0f});
    } else if (onOff == 0) {
        // Hidden: the points wait in a column below the ground under the root's anchor. The colliders
        // keep whatever the last shown step left them.
        if (linR) linR->setEnabled(false);
        park(0, true);
    }

    if (Invent::open) {
        if (fita)
            for (int k = 0; k <= 8; ++k)
                if (auto* im = at(img, k)) im->setColor(fita->color());
        if (sess < 6) sess = 10;
        for (int n = 8; n <= 18; n += 2)
            if (auto* piece = at(packFita, n)) piece->setActive(n <= sess);
    }
}

void Rabi::chase(float dt) {
    const int len = sess;
    const bool pulling = Eixo::puxa;
    for (int i = 1; i < kPoints; ++i) {
        if (!within(i, len)) continue;
        engine::Transform* p = at(rab, i);
        engine::Transform* anchor = at(fim, i - 1);
        engine::Transform* prev = at(rab, i - 1);
        if (!p || !anchor || !prev) continue;
        const float c = engine::Mathf::Clamp01((pulling ? pullRate(i) : idleRate(i)) * dt);
        engine::Vector3 pos = p->position();
        pos = pos + (anchor->position() - pos) * c;
        p->setPosition(pos);
        // Face the point before. A point sitting exactly on its predecessor has no direction to face
        // and keeps its rotation rather than snapping to the identity.
        engine::Vector3 toPrev = prev->position() - pos;
        if (toPrev.sqrMagnitude() > 1e-12f) {
            engine::Quaternion look = engine::Quaternion::LookRotation(toPrev);
            p->setRotation(engine::Quaternion::Slerp(p->rotation(), look, 4.0f * dt));
        }
    }
}

void Rabi::applyLength() {
    for (int m = 2; m <= 8; ++m) {
        const int a = 2 * m + 1, b = 2 * m + 2;
        engine::Collider* col = at(rabiCol, b);
        if (sess >= b) {
            if (col) col->setEnabled(true);
            continue;
        }
        if (engine::Transform* last = at(rab, 2 * m)) {
            const engine::Vector3 p = last->position();
            if (auto* t = at(rab, a)) t->setPosition(p);
            if (auto* t = at(rab, b)) t->setPosition(p);
        }
        if (col) col->setEnabled(false);
    }
}

void Rabi::park(float z, bool keepAnchorZ) {
    engine::Transform* root = at(fim, 0);
    if (!root) return;
    const engine::Vector3 base = root->position();
    for (int k = 1; k < kPoints; ++k)
        if (auto* p = at(rab, k)) p->setPosition({base.x, -static_cast<float>(k), keepAnchorZ ? base.z : z});
}

void Rabi::sessToggle(int n) { sess = sess < n ? n : n - 2; }
void Rabi::Sess08() { sessToggle(8); }
void Rabi::Sess10() { sessToggle(10); }
void Rabi::Sess12() { sessToggle(12); }
void Rabi::Sess14() { sessToggle(14); }
void Rabi::Sess16() { sessToggle(16); }
void Rabi::Sess18() { sessToggle(18); }

void Rabi::colour(int n) {
    if (fita && n >= 0 && n < static_cast<int>(cor.size())) fita->setColor(cor[static_cast<std::size_t>(n)]);
}

void Rabi::RaiaRabi() {
    if (peixe == 1) {
        peixe = 0;
        if (raiaStats) raiaStats->setText("X");
    } else if (peixe == 0) {
        peixe = 1;
        if (raiaStats) raiaStats->setText("");
    }
}

// Unlike the hidden-tail column, the parked column stands at z = 0.
void Rabi::RabiRepo() { park(0, false); }
