#include "game/session/Invent.h"

#include <array>
#include <cstdio>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Light.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/bots/BotBlackboard.h"
#include "game/kite/CamPipa.h"
#include "game/kite/MovPlayer.h"
#include "game/kite/Pipa.h"
#include "game/kite/Rabi.h"
#include "game/session/Compra.h"
#include "game/session/Menu.h"
#include "game/session/Save.h"
#include "game/session/Slots.h"
#include "game/shared/Names.h"
#include "game/shared/PlayerMode.h"
#include "game/shared/StoredValue.h"
#include "game/vehicles/Car.h"

namespace {

// The line strength a new player flies with.
constexpr int kStartStrength = 100;

// Names the player's trigger volume tells apart, interned once so a contact costs integer compares.
struct TouchNames {
    engine::Tag meuClone{"MeuClone"};
    std::array<engine::Tag, 5> carMov;     // [1..4] "Car01mov".."Car04mov"
    std::array<engine::Tag, 5> colCar;     // [1..4] "ColCar01".."ColCar04"
    std::array<engine::Tag, 11> landed;    // [1..10] "B01PipClone".."B10PipClone"
    std::array<engine::Tag, 11> caught;    // [1..10] "B01CloneAp".."B10CloneAp"

    TouchNames() {
        char buf[16];
        for (int n = 1; n <= 4; ++n) {
            std::snprintf(buf, sizeof buf, "Car%02dmov", n);
            carMov[static_cast<std::size_t>(n)] = engine::Tag(buf);
            std::snprintf(buf, sizeof buf, "ColCar%02d", n);
            colCar[static_cast<std::size_t>(n)] = engine::Tag(buf);
        }
        for (int n = 1; n <= 10; ++n) {
            std::snprintf(buf, sizeof buf, "B%02dPipClone", n);
            landed[static_cast<std::size_t>(n)] = engine::Tag(buf);
            std::snprintf(buf, sizeof buf, "B%02dCloneAp", n);
            caught[static_cast<std::size_t>(n)] = engine::Tag(buf);
        }
    }
};

const TouchNames& names() {
    static const TouchNames n;
    return n;
}

using slots::at;
using slots::show;
using slots::enable;
using slots::shown;

}  // namespace

// --- Creation ------------------------------------------------------------------------------------

void Invent::awake() {
    slotChange = 1;
    if (engine::Transform* root = at(teleP, 0)) normalScale_ = root->localScale();
    startSequence(Ini());
}

// The bought strength is loaded at once; the flying strength takes the value as loaded a second
// later; the floor of 100 comes 0.4 s after that and is not written back (the shop stores it).
engine::Sequence Invent::Ini() {
    // The shop sells strength up to one past the top of its ladder; a damaged store beyond that (or
    // below 0) would feed the bots' strength draws an overflowing range, so it starts over at 100.
    // A missing key reads 0 like before: the floor below comes later.
    hpSave = engine::Prefs::hasKey("hpSave") ? loadStoredInt("hpSave", 0, Compra::kTopOfLadder + 1, kStartStrength) : 0;
    co_await engine::wait(1.0f);
    hp = hpSave;
    enable(at(mono, 1), false);
    co_await engine::wait(0.4f);
    if (hpSave <= 99) hpSave = kStartStrength;
}

// --- Physics step --------------------------------------------------------------------------------

void Invent::fixedUpdate() {
    const float dt = engine::Time::deltaTime();
    zoneButtons();

    if (open) {
        show(invPack, true);
        if (auto* raw = at(slotRaw, static_cast<std::size_t>(slotChange))) nome = raw->texture();
        enable(luzPip, true);

        // The slot highlight breathes: out to 1.2 for half a second, back to 1.0 for the next half.
        rawFx += dt;
        if (auto* hl = at(rawT, 0)) {
            const float t = engine::Mathf::Clamp01(4.0f * dt);
            engine::Vector3 s = hl->localScale();
            float target = rawFx < 0.5f ? 1.2f : (rawFx > 0.5f ? 1.0f : 0.0f);
            if (rawFx != 0.5f) hl->setLocalScale({s.x + (target - s.x) * t, s.y + (target - s.y) * t, 0});
        }
        if (rawFx > 1.0f) rawFx = 0;

        tailOption();
    } else {
        enable(luzPip, false);
        engine::GameObject* marker = at(btnGo, 2);
        if (areaBuy == 1 && marker && marker->activeSelf()) {
            if (auto* rt = marker->getComponent<engine::ui::RectTransform>())
                rt->rotateZ(-4.0f);
            else
                marker->transform().rotate({0, 0, -4.0f}, engine::Space::Self);
        }
    }

    if (!open || Menu::movOff == ControlsOff::Cinematic) {
        show(invPack, false);
        if (MovPlayer::hitTip == 2 && MovPlayer::ragDoll >= 1) {
            engine::Transform* anchor = at(atrop, 0);
            engine::AudioSource* hitSrc = at(aud, 1);
            const bool hitClip = hitSrc && som.size() > 2 && hitSrc->clip() && hitSrc->clip() == som[2];
            if (anchor && hitClip) {
                // A traffic hit: the thrown body drifts toward the car's anchor.
                if (auto* root = at(teleP, 0)) {
                    const float f = engine::Mathf::Clamp01(dt);
                    engine::Vector3 p = root->position();
                    root->setPosition(p + (anchor->position() - p) * f);
                }
            } else if (anchor) {
                engine::Vector3 a = anchor->position();
                anchor->setPosition({a.x, 22.0f, a.z});
            }
        }
    }

    if (hitCrash == 1 || MovPlayer::airTime > 0.6f || Save::caiu == 1) {
        // One sequence at a time: a second start would hand the controls back at the first one's end
        // while the second still runs. Flags raised during a sequence are simply dropped.
        const bool start = posHitFrame == 0;
        if (start) startHit();
        hitCrash = 0;
        MovPlayer::airTime = 0;
        Save::caiu = 0;
        if (start) {
            auto* audible = at(mono, 0);
            if (audible && audible->enabled()) {
                moveAnchorTo(10);
                SomHit();
            }
        }
    }
}

// The vehicle enter buttons and the respawn pad's use button stand only while the player could use
// them: on foot and outside a duel. A kite launched (or a duel begun) in their trigger takes them
// away, or they would stay under the kite controls; landing it again in the same trigger brings them
// back.
void Invent::zoneButtons() {
    const bool onFootFree = MovPlayer::movAct == PlayerMode::OnFoot && Pipa::x1 == 0;
    engine::GameObject* buttons[3] = {at(btnVeic, 0), at(btnVeic, 1), at(btnGo, 1)};
    for (std::size_t k = 0; k < 3; ++k) {
        const bool want = onFootFree && near_[k];
        if (!buttons[k] || shown(buttons[k]) == want) continue;
        show(buttons[k], want);
        if (k == 2 && want && useBt) useBt->setInteractable(true);
    }
}

void Invent::tailOption() {
    engine::GameObject* group = at(pipRaia, 0);
    if (group && group->activeSelf()) {
        engine::GameObject* standard = at(pipRaia, 1);
        engine::GameObject* raia = at(pipRaia, 2);
        if (standard && standard->activeSelf()) setTail(true);
        if (raia && raia->activeSelf()) {
            if (Rabi::peixe == 1)
                setTail(true);
            else if (Rabi::peixe == 0)
                setTail(false);
        }
        return;
    }
    bool optional = false;
    for (const engine::Tag& k : lista)
        if (k == nome) {
            optional = true;
            break;
        }
    if (!optional) {
        setTail(true);
    } else if (Rabi::peixe == 1) {
        setTail(true);
    } else if (Rabi::peixe == 0) {
        setTail(false);
    }
}

void Invent::setTail(bool on) {
    rabiOpt = on;
    Rabi::onOff = on ? 1 : 0;
}

// --- Triggers ------------------------------------------------------------------------------------

void Invent::onTriggerEnter(engine::Collider& other) {
    const engine::GameObject& g = other.gameObject();
    const engine::Tag& name = g.nameTag();
    const engine::Tag& tag = g.tag();
    const TouchNames& n = names();
    const bool onFootFree = MovPlayer::movAct == PlayerMode::OnFoot && Pipa::x1 == 0;

    if (name == Names::BikeEnter) near_[0] = true;
    if (tag == Tags::EnterCar) near_[1] = true;
    if (tag == Tags::Respawn) near_[2] = true;
    if (name == Names::BikeEnter && onFootFree) show(at(btnVeic, 0), true);
    if (tag == Tags::EnterCar && onFootFree) show(at(btnVeic, 1), true);

    for (std::size_t car = 1; car <= 4; ++car) {
        if (name == n.carMov[car] || name == n.colCar[car]) {
            if (MovPlayer::movAct <= PlayerMode::Bike && Car::colCarOut == 0 && posHitFrame == 0) {
                ++trafficHits_;
                moveAnchorTo(car);
                startHit();
                SomHit();
            }
        }
    }

    if (name == Names::MyFullDock && !open && MovPlayer::movAct == PlayerMode::Kite) {
        MovPlayer::movAct = PlayerMode::OnFoot;
        show(at(hide, 0), false);
        Rabi::onOff = 0;
        oneShot(1);
    }
    if (name == n.meuClone) {
        show(at(clone, 0), false);
        oneShot(1);
    }
    for (int b = 1; b <= 10; ++b) {
        const auto bi = static_cast<std::size_t>(b);
        if (name == n.landed[bi]) {
            show(at(clone, bi), false);
            PegouPipa();
        }
        if (name == n.caught[bi]) {
            show(at(clone, 20 + bi), false);
            bb(b).aparo = 0;
            PegouPipa();
        }
    }
    if (tag == Tags::Bonus) oneShot(0);
    if (tag == Tags::Respawn && onFootFree) {
        show(at(btnGo, 1), true);
        if (useBt) useBt->setInteractable(true);
        Save::naAgua = 0;
        Save::naAreia = 0;
    }
    if (name == Names::AreaBuy && MovPlayer::movAct == PlayerMode::OnFoot) {
        areaBuy = 1;
        show(at(btnGo, 2), true);
    }
    if (name == Names::NpcTrig) enable(obst, true);
}

void Invent::onTriggerExit(engine::Collider& other) {
    const engine::GameObject& g = other.gameObject();
    const engine::Tag& name = g.nameTag();
    const engine::Tag& tag = g.tag();
    if (name == Names::BikeEnter || tag == Tags::EnterCar) {
        near_[0] = near_[1] = false;
        BkBotaoOff();
    }
    if (tag == Tags::Respawn) {
        near_[2] = false;
        show(at(btnGo, 1), false);
    }
    if (name == Names::AreaBuy) {
        areaBuy = 0;
        show(at(btnGo, 2), false);
    }
    if (name == Names::NpcTrig) enable(obst, false);
}

// --- Helpers -------------------------------------------------------------------------------------

void Invent::oneShot(std::size_t clip) {
    auto* src = at(aud, 0);
    if (src && clip < som.size() && som[clip]) src->playOneShot(som[clip]);
}

void Invent::PegouPipa() {
    oneShot(1);
    Menu::xpShow += 5;
    Menu::xpT = 0;
}

void Invent::SomHit() {
    auto* src = at(aud, 1);
    if (!src || src->isPlaying() || som.size() <= 2 || !som[2]) return;
    src->setClip(som[2]);
    src->play();
}

void Invent::BkBotaoOff() {
    show(at(btnVeic, 0), false);
    show(at(btnVeic, 1), false);
}

void Invent::moveAnchorTo(std::size_t point) {
    auto* anchor = at(atrop, 0);
    auto* p = at(atrop, point);
    if (anchor && p) anchor->setPosition(p->position());
}

void Invent::startHit() { startSequence(PosHit()); }

// --- Buttons -------------------------------------------------------------------------------------

void Invent::slot(int n) {
    auto* raw = at(slotRaw, static_cast<std::size_t>(n));
    if (myMat && raw) myMat->setMainTexture(raw->texture().str());
    slotChange = n;
}
void Invent::Slot01() { slot(1); }
void Invent::Slot02() { slot(2); }
void Invent::Slot03() { slot(3); }
void Invent::Slot04() { slot(4); }
void Invent::Slot05() { slot(5); }
void Invent::Slot06() { slot(6); }
void Invent::Slot07() { slot(7); }
void Invent::Slot08() { slot(8); }

void Invent::closeScreen() {
    open = false;
    Compra::open = false;
    enable(at(mono, 1), false);
    enable(at(mono, 3), false);
}

void Invent::InvReady() {
    closeScreen();
    hp = hpSave;
    startSequence(TrocaAng());
    if (tutoVez == 0) {
        enable(at(mono, 2), true);
        Menu::tuto = 1;
        tutoVez = 1;
    }
}

void Invent::FechaInv() {
    closeScreen();
    MovPlayer::movAct = PlayerMode::OnFoot;
    show(at(hide, 0), false);
    Rabi::onOff = 0;
    Pipa::deda = KiteState::Docked;
}

void Invent::FechaMonoTuto() { startSequence(FechaTuto()); }

// --- Sequences -----------------------------------------------------------------------------------

// A second after a launch the camera faces the kite from its fixed place.
engine::Sequence Invent::TrocaAng() {
    co_await engine::wait(1.0f);
    CamPipa::ang = 1;
}

engine::Sequence Invent::FechaTuto() {
    co_await engine::wait(0.4f);
    enable(at(mono, 2), false);
}

// The hit-and-respawn sequence, in game time: ragdoll at once, slow motion from 0.5 s to 2 s, the
// body gets up at 4 s, the respawn wait at 5.4 s and the player stands at the area's respawn point
// at 6.8 s.
engine::Sequence Invent::PosHit() {
    posHitFrame = 1;
    MovPlayer::hitTip = 2;
    Menu::movOff = ControlsOff::Cinematic;
    engine::Time::setTimeScale(1);
    MovPlayer::ragDoll = 1;
    co_await engine::wait(0.5f);
    engine::Time::setTimeScale(0.4f);
    co_await engine::wait(1.5f);
    engine::Time::setTimeScale(1);
    co_await engine::wait(2.0f);
    MovPlayer::hitTip = 0;
    MovPlayer::ragDoll = 0;
    co_await engine::wait(1.4f);
    MovPlayer::movAct = PlayerMode::RespawnWait;
    co_await engine::wait(1.4f);
    engine::Transform* root = at(teleP, 0);
    const int area = Save::playerArea;
    engine::Transform* spot = area >= 0 ? at(areaResp, static_cast<std::size_t>(area)) : nullptr;
    if (root && spot) {
        root->setPositionAndRotation(spot->position(), spot->rotation());
        root->setLocalScale(normalScale_);
        if (auto* follower = at(areaResp, 20)) follower->setPosition(root->position());
    }
    Menu::movOff = ControlsOff::On;
    MovPlayer::movAct = PlayerMode::OnFoot;
    Save::naAgua = 0;
    Save::naAreia = 0;
    posHitFrame = 0;
}
