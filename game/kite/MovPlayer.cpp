/*
 * Turns the shared mode and flag values into concrete scene state, once per physics step. The
 * button handlers mostly change statics such as movAct, zoomX and CamPipa::ang, and the next
 * fixedUpdate acts on them. Outside a pause that step runs followers and colour grade, then the
 * handler for the current mode, then zoom, vehicles and ragdoll; pauseView comes last. The order
 * matters, because the later calls switch the same canvases, rigs and fields of view as the
 * earlier ones and the last write wins.
 */
#include "game/kite/MovPlayer.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/character/ThirdPersonController.h"
#include "engine/character/ThirdPersonInput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Ease.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/PostEffect.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/frontend/Grafico.h"
#include "game/frontend/UiVirtJoyLook.h"
#include "game/kite/CamPipa.h"
#include "game/kite/Eixo.h"
#include "game/kite/Pipa.h"
#include "game/kite/Rabi.h"
#include "game/session/Compra.h"
#include "game/session/Invent.h"
#include "game/session/Menu.h"
#include "game/session/Save.h"
#include "game/session/Slots.h"
#include "game/shared/PlayerMode.h"
#include "game/world/Piso.h"

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using engine::easeToward;

namespace {

// The avatar is put back here when it falls through the city (both maps keep this spot walkable).
const Vector3 kRecoveryPoint{364, 33.4f, 218};

using slots::at;
using slots::show;
// The small helpers here skip their work when a reference is null, so the mode code can address
// slots by index without testing each one. The two-transform helpers need both ends; with either
// missing, the moved object stays where it is.
void showRect(engine::ui::RectTransform* r, bool on) {
    if (r) r->gameObject().setActive(on);
}
bool shown(engine::ui::RectTransform* r) { return r && r->gameObject().activeSelf(); }
void easePos(engine::Transform* t, engine::Transform* target, float rate, float dt) {
    if (t && target) t->setPosition(easeToward(t->position(), target->position(), rate, dt));
}
void placeAt(engine::Transform* t, engine::Transform* target) {
    if (t && target) t->setPosition(target->position());
}
void poseAt(engine::Transform* t, engine::Transform* target) {
    if (t && target) t->setPositionAndRotation(target->position(), target->rotation());
}
bool nonZero(Vector2 v) { return v.x != 0 || v.y != 0; }

}  // namespace

// ---- reference helpers --------------------------------------------------------------------------

void MovPlayer::rig(int i, bool on) { show(at(camPack, i), on); }
void MovPlayer::canvas(int i, bool on) { show(at(canv, i), on); }
void MovPlayer::kiteComponent(int i, bool on) {
    if (auto* c = at(mono, i)) c->setEnabled(on);
}
bool MovPlayer::moving() const { return inp && nonZero(inp->move); }
// Tests animator layer 0 and is false without an animator, so a missing animator reads as neither
// in the air nor walking backwards.
bool MovPlayer::inState(std::uint32_t state) const { return anim && anim->currentState(0).isName(state); }
bool MovPlayer::inAir() const { return inState(kInAir); }

// ---- buttons ------------------------------------------------------------------------------------

void MovPlayer::InventOn() {
    // Slow motion is ended before the inventory opens. Component 2 is started here because onFoot
    // may have stopped it; once Invent::open is true, onFoot's wind-down keeps it running.
    engine::Time::setTimeScale(1);
    Invent::open = true;
    kiteComponent(2, true);
    kiteComponent(6, true);
    kiteComponent(7, true);
    if (Invent::areaBuy == 0) {  // inside a shop zone the inventory serves as the shop, on foot
        movAct = PlayerMode::Kite;
        canvas(2, false);
        Rabi::onOff = Invent::rabiOpt ? 1 : 0;
    }
}

void MovPlayer::PipOn() { canvas(2, false); }

void MovPlayer::mudaCam() {
    // Cleared before the mode test, so it happens on foot too. In this class only view 2, while
    // walking with the kite, writes susp again, so without this line its last value would outlive
    // that view.
    Eixo::susp = false;
    if (movAct != PlayerMode::Kite) return;
    // Cycles 0, 1, 2 and back to 0. The else chain is essential: with separate ifs a press at 0
    // would run through 1 and 2 and end at 0 again.
    if (CamPipa::ang == 0) CamPipa::ang = 1;
    else if (CamPipa::ang == 1) CamPipa::ang = 2;
    else if (CamPipa::ang == 2) CamPipa::ang = 0;
}

void MovPlayer::ZoomTroca() {
    if (zoomX == 0) zoomX = 1;
    else if (zoomX == 1) zoomX = 0;
}

void MovPlayer::Normalize() {
    if (auto* img = at(btCor, 1)) img->setEnabled(true);
    // colourGrade does not run during a pause, so a grade left at 0.8 by slow motion would stay on
    // the pause view. Outside a pause the next step sets the grade itself.
    if (Menu::pause)
        for (int i : {1, 2})
            if (auto* p = at(posP, i)) p->setColorGradeAmount(0.2f);
}

// ---- lifecycle ----------------------------------------------------------------------------------

void MovPlayer::awake() {
    if (auto* body = at(cam, 0)) {
        // Lifts the follow body to local height 100 and keeps x and z. The eased follow in onFoot
        // or the respawn wait then brings it to the follow point, so the first view comes down
        // from above.
        Vector3 p = body->localPosition();
        body->setLocalPosition(Vector3{p.x, 100, p.z});
    }
}

void MovPlayer::fixedUpdate() {
    const float dt = engine::Time::deltaTime();
    if (!Menu::pause) {
        followers();
        colourGrade();
        // The footstep points move only while the stick is off centre; when the avatar stands
        // still they keep their last place.
        if (moving()) {
            placeAt(at(pe, 1), at(pe, 3));
            placeAt(at(pe, 2), at(pe, 4));
        }
        // The face animators run only while the face is visible to a camera, which saves work when
        // it is out of view.
        if (rostoRen)
            for (auto* a : rostoAni)
                if (a) a->setEnabled(rostoRen->isVisible());

        if (movAct == PlayerMode::CityOverview) {
            rig(1, false);
            rig(2, true);
        } else if (movAct == PlayerMode::RespawnWait) {
            // The same follow as on foot, but at rate 0.2 instead of 8, forty times lower, so the
            // camera drifts back slowly during the respawn wait.
            rig(1, true);
            rig(2, false);
            easePos(at(cam, 0), at(camTgt, 0), 0.2f, dt);
        }
        // Both mode handlers need movOff to be 0, while pauseView runs at 1. This keeps them from
        // switching the walking controller and animator on in the same step in which pauseView
        // switches them off.
        if (movAct == PlayerMode::OnFoot && Menu::movOff == 0) onFoot(dt);
        if (movAct == PlayerMode::Kite && Menu::movOff == 0) kiteMode(dt);
        if (!Invent::open) zoom(dt);
        vehicles(dt);
        ragdoll();
        // Checked in every mode outside a pause, even with the controls off. Any avatar height
        // below 18 counts as having fallen through.
        if (euT && euT->position().y < 18) euT->setPosition(kRecoveryPoint);
    }
    // Must stay last: vehicles has just shown canvases 4, 6 and 7 for a rider, and pauseView hides
    // them again when the controls are off.
    if (Menu::pause || Menu::movOff == 1) pauseView(dt);
}

void MovPlayer::followers() {
    if (trigAux && euT) trigAux->setPositionAndRotation(euT->position(), euT->rotation());
    placeAt(at(transEx, 1), at(transEx, 0));
    placeAt(at(transEx, 3), at(transEx, 2));
}

void MovPlayer::colourGrade() {
    auto* p1 = at(posP, 1);
    auto* p2 = at(posP, 2);
    engine::GameObject* slowMo = at(exHud, 1);
    if (engine::Time::timeScale() < 1) {
        if (hitTip != 0) return;  // the hit sequence keeps its own grade
        // Slow motion is shown either by the strong grade on effect 1 or, when that effect is
        // switched off, by the overlay, not by both. Effect 2 keeps its grade here.
        if (p1 && p1->enabled()) {
            p1->setColorGradeAmount(0.8f);
            show(slowMo, false);
        } else if (p1) {
            show(slowMo, true);
        }
    } else {
        if (p1) p1->setColorGradeAmount(0.2f);
        if (p2) p2->setColorGradeAmount(0.2f);
        show(slowMo, false);
    }
}

void MovPlayer::turnTowardKite(float dt) {
    if (!euT || !pipT) return;
    Vector3 d = pipT->position() - euT->position();
    // Within 0.0001 units of the kite there is no usable direction, so the avatar keeps its
    // present heading.
    if (d.sqrMagnitude() < 1e-8f) return;
    // Yaw only: the avatar stays upright whatever the kite's height.
    float yaw = Quaternion::LookRotation(d, Vector3::up()).eulerAngles().y;
    euLook = Quaternion::Euler(0, yaw, 0);
    // The turn covers a share of the remaining angle: with a 0.02 s step the factor is 0.04, so 4%
    // per step, fast at first and slowing near the target.
    euT->setRotation(Quaternion::Slerp(euT->rotation(), euLook, 2 * dt));
}

void MovPlayer::onFoot(float dt) {
    const Vector2 move = inp ? inp->move : Vector2{};
    const Vector2 look = inp ? inp->look : Vector2{};
    // 1.
    if (cineB) cineB->setEnabled(true);
    canvas(2, false);
    rig(2, false);
    rig(4, false);
    if (auto* img = at(offBtn, 1)) img->setEnabled(true);
    if (zoomRect) zoomRect->setAnchoredPosition(Vector2{440, -220});
    // 2. The rod rests on foot.
    Eixo::ativo = 0;
    // Reset in every step on foot, so a flight entered from here begins in view 0, whatever view
    // the last one ended in.
    CamPipa::ang = 0;
    // 3.
    if (fLook) {
        fLook->xAxisValue = look.x * dt;
        fLook->yAxisValue = look.y * dt;
    }
    // 4.
    easePos(at(cam, 0), at(camTgt, 0), 8, dt);
    poseAt(at(cam, 1), at(camTgt, 2));
    if (auto* l = at(main, 1)) l->setLocalRotation(Quaternion::identity());
    // 5.
    if (anim) {
        anim->setFloat(kLookX, look.x);
        anim->setInteger(kBkAct, 0);
        anim->setEnabled(true);
    }
    if (cctr) {
        cctr->setMinMoveDistance(0);
        cctr->setEnabled(true);
    }
    if (tpc) tpc->setEnabled(true);
    Eixo::embol = 0;
    // 6.
    rig(1, !Invent::open);
    rig(4, Invent::open);
    // 7. The kite-side components wind down 6 s after leaving kite mode, never during a duel.
    if (Save::x1Load || Pipa::x1 != 0) {
        for (int i = 0; i <= 4; ++i) kiteComponent(i, true);
        pipOff = 0;
    } else {
        pipOff += dt;
        // The timer must build up without a break. kiteMode, a duel and pauseView set it back to
        // 0, so a pause after 5 s gives the components a full 6 s again. Past 6 it keeps growing
        // and the switch-off repeats each step, which also stops a component that something else
        // started.
        if (pipOff > 6) {
            kiteComponent(0, false);
            kiteComponent(1, false);
            kiteComponent(4, false);
            if (Rabi::onOff == 0) {
                kiteComponent(3, false);
                kiteComponent(2, Invent::open);
            }
        }
    }
    // 8.
    if (Compra::open) {
        showRect(at(btImg, 0), false);
        canvas(1, false);
        canvas(3, false);
        canvas(4, false);
    } else {
        for (int i : {0, 1, 3, 4}) canvas(i, true);
    }
    const bool grounded = cctr && cctr->isGrounded();
    // 9.
    if (grounded && !Compra::open) {
        if (colT) colT->setCenter(Vector3{0, 0.28f, 1});
        if (Pipa::x1 != 0) {
            showRect(at(btImg, 1), false);
            showRect(at(btImg, 2), false);
        } else {
            showRect(at(btImg, 1), true);
            showRect(at(btImg, 2), !Piso::map);
        }
        // The substitute shadow shows with shadows set to 0 and also in area 1 whatever the
        // setting. The tinted button follows the same flag: colour 3 with the substitute shadow,
        // colour 2 without it.
        const bool fakeShadow = Grafico::somb == 0 || Invent::areaBuy == 1;
        show(sbFake, fakeShadow);
        if (auto* img = at(btCor, 0); img && cor.size() > 3) img->setColor(cor[fakeShadow ? 3 : 2]);
        // The kite button needs more than 0.4 s of standing still with the kite state at 0. A
        // stick movement hides it and restarts the wait, so brief stops between steps do not make
        // it flicker. The camera's recentring wait is 1 while moving and 4 at rest.
        if (moving() || Pipa::deda != 0) {
            showRect(at(btImg, 0), false);
            invTime = 0;
            if (fLook) fLook->recenterWaitTime = 1;
        } else {
            invTime += dt;
            if (fLook) fLook->recenterWaitTime = 4;
            if (!shown(at(btImg, 0)) && invTime > 0.4f) {
                showRect(at(btImg, 0), true);
                invTime = 0;
            }
        }
    }
    // 10.
    if (!grounded) {
        show(sbFake, false);
        showRect(at(btImg, 0), false);
        showRect(at(btImg, 1), false);
        if (colT) colT->setCenter(Vector3{0, 0.2f, 0.5f});
    }
    // 11. Upper-body layer.
    const bool sprinting = inp && inp->sprint;
    // The layer needs both a forward or backward push and a sideways look of at least 0.1. With
    // move.y 0.5 and look.x 0.05 it fades to 0; with look.x 0.3 on the ground it heads for 0.6, or
    // 0.4 when sprinting. The sprint flag is read before step 13 rewrites it.
    if ((move.y > -0.1f && move.y < 0.1f) || (look.x > -0.1f && look.x < 0.1f)) {
        laySpeed = easeToward(laySpeed, 0.0f, 4, dt);
        if (anim) anim->setLayerWeight(2, laySpeed);
    } else {
        if (anim) anim->setLayerWeight(2, laySpeed);
        float target = !grounded ? 0.0f : (sprinting ? 0.4f : 0.6f);
        laySpeed = easeToward(laySpeed, target, 4, dt);
    }
    // 12. Zoom by place.
    if (fLook) {
        if (Invent::areaBuy != 1) {
            // Eased only with the zoom off; otherwise this would pull towards 60 while zoom()
            // pulls the same camera towards 30.
            if (zoomX == 0) fLook->setFieldOfView(easeToward(fLook->fieldOfView(), 60.0f, 1, dt));
        } else {
            if (auto* fp = at(camTgt, 0))
                fp->setLocalPosition(easeToward(fp->localPosition(), Vector3{0, 16, -0.5f}, 1, dt));
            if (zoomX == 0) fLook->setFieldOfView(easeToward(fLook->fieldOfView(), 40.0f, 1, dt));
        }
    }
    // 13. Sprint from a stick pushed to its rim.
    if (inp) {
        // Each axis is tested alone, so a diagonal push of (0.7, 0.7) is no sprint although the
        // stick is almost fully out, while (0, 0.95) is.
        const bool rim = move.x > 0.9f || move.x < -0.9f || move.y > 0.9f || move.y < -0.9f;
        inp->sprint = rim;
        if (audPass) {
            // The volume doubles as the record of which footstep sound is set, so pitch and volume
            // are written only on a change. The compared and the written volume must stay equal,
            // or the writes would repeat each step.
            if (rim && audPass->volume() != 0.4f) {
                audPass->setPitch(1.2f);
                audPass->setVolume(0.4f);
            } else if (!rim && audPass->volume() != 0.3f) {
                audPass->setPitch(1);
                audPass->setVolume(0.3f);
            }
        }
    }
    // 14. Air time and the small forward drift in the air.
    if (inAir()) {
        // The controller is narrowed at once in the air but widened gradually after landing, until
        // its radius reaches 2.6.
        if (cctr) cctr->setRadius(1.2f);
        airTime += dt;
        // The drift is a fixed distance per physics step, not scaled by dt: 0.02 forward is 1 unit
        // per second at a 0.02 s step. Changing the step length changes this speed. From 0.4 s in
        // the air a sideways 0.01 is added.
        if (euT) euT->translate(airTime >= 0.4f ? Vector3{0.01f, 0, 0.02f} : Vector3{0, 0, 0.02f}, engine::Space::Self);
    } else {
        airTime = 0;
        if (cctr && cctr->radius() < 2.6f) cctr->setRadius(easeToward(cctr->radius(), 2.6f, 4, dt));
    }
}

void MovPlayer::kiteMode(float dt) {
    const bool flying = Pipa::deda == 1;
    // 1.
    canvas(0, true);
    if (inp) inp->sprint = false;
    if (cctr) cctr->setEnabled(true);
    if (anim) anim->setEnabled(true);
    showRect(at(btImg, 0), false);
    showRect(at(btImg, 1), false);
    showRect(at(btImg, 2), false);
    if (zoomRect) zoomRect->setAnchoredPosition(Vector2{294, -148});
    for (int i = 0; i <= 4; ++i) kiteComponent(i, true);
    pipOff = 0;
    // 2.
    if (flying) {
        Eixo::ativo = 1;
    } else {
        canvas(2, false);
        if (auto* img = at(offBtn, 0)) img->setEnabled(false);
        if (auto* img = at(offBtn, 1)) img->setEnabled(false);
    }
    // 3. Scenery-bump lockout: set to 0.2 by the bump, counted up to 1, then cleared.
    if (colEx > 0.1f) {
        colEx += dt;
        if (colEx > 1) colEx = 0;
    }
    engine::ui::RectTransform* icon = at(btImg, 4);
    // 4. View 0: behind the player.
    if (CamPipa::ang == 0 && flying) {
        canvas(1, false);
        canvas(3, false);
        rig(1, false);
        if (icon) icon->transform().setLocalRotation(Quaternion::identity());
        placeAt(at(cam, 0), at(camTgt, 1));
        if (fLook) fLook->setFieldOfView(40);
        turnTowardKite(dt);
        rig(2, !Invent::open);
        rig(4, Invent::open);
        if (Eixo::embol != 0 && rotCol) rotCol->rotate(Vector3::up(), 500 * dt);
        // Walking backwards is the one state in this view where the walking controller moves the
        // avatar. Otherwise it is off and the camera goes to the near point quickly (rate 10) with
        // foco set, or to the far point slowly (rate 2).
        if (inState(kAndaTras)) {
            easePos(at(cam, 1), at(camTgt, 4), 8, dt);
            if (cctr) cctr->setMinMoveDistance(0);
            if (tpc) tpc->setEnabled(true);
        } else {
            if (cctr) cctr->setMinMoveDistance(1);
            if (tpc) tpc->setEnabled(false);
            if (CamPipa::foco)
                easePos(at(cam, 1), at(camTgt, 1), 10, dt);
            else
                easePos(at(cam, 1), at(camTgt, 6), 2, dt);
        }
        canvas(2, !Invent::open);
        canvas(4, !Invent::open);
    }
    // 5. View 1: fixed, facing the kite.
    if (CamPipa::ang == 1 && flying) {
        canvas(1, false);
        canvas(3, false);
        canvas(2, true);
        canvas(4, true);
        if (icon) icon->transform().setLocalRotation(Quaternion::identity());
        turnTowardKite(dt);
        if (cctr) cctr->setMinMoveDistance(1);
        if (tpc) tpc->setEnabled(false);
    }
    // 6. View 2: free, walking with the kite or looking around.
    if (CamPipa::ang == 2 && flying) {
        canvas(1, true);
        canvas(4, true);
        rig(1, true);
        rig(2, false);
        placeAt(at(cam, 1), at(camTgt, 2));
        easePos(at(cam, 0), at(camTgt, 0), 1, dt);
        if (fLook && inp) {
            fLook->xAxisValue = inp->look.x * dt;
            fLook->yAxisValue = inp->look.y * dt;
        }
        if (Eixo::anda) {
            canvas(2, false);
            canvas(3, true);
            if (tpc) tpc->setEnabled(true);
            if (cctr) cctr->setMinMoveDistance(0);
            if (cineB) cineB->setEnabled(true);
            if (auto* aim = at(pnt, 0); aim && pipT) aim->lookAt(pipT->position());
            if (auto *h1 = at(pnt, 1), *h2 = at(pnt, 2); h1 && h2)
                distSusp = Vector3::Distance(h1->position(), h2->position());
            if (icon) icon->transform().setLocalRotation(Quaternion::Euler(0, 90, 0));
            if (zoomX == 0 && fLook) fLook->setFieldOfView(easeToward(fLook->fieldOfView(), 60.0f, 1, dt));
            // True when the hand points are more than 1 unit apart. If either point is missing,
            // distSusp keeps its last measured value.
            Eixo::susp = distSusp > 1;
        } else {
            canvas(2, true);
            canvas(3, false);
            if (UiVirtJoyLook::camMove) {
                if (cineB) cineB->setEnabled(true);
                if (tpc) tpc->setEnabled(true);
            } else {
                if (cctr) cctr->setMinMoveDistance(1);
                // The rig driver is switched off because this branch turns the main camera
                // directly. For the same reason the field of view is eased on the kite camera here
                // and on the orbit rig while walking.
                if (cineB) cineB->setEnabled(false);
                if (tpc) tpc->setEnabled(false);
                turnTowardKite(dt);
                if (auto* mc = at(main, 0); mc && pipT) {
                    Vector3 d = pipT->position() - mc->position();
                    if (d.sqrMagnitude() > 1e-8f)
                        mc->setRotation(Quaternion::Slerp(mc->rotation(), Quaternion::LookRotation(d, Vector3::up()), 4 * dt));
                }
                if (icon) icon->transform().setLocalRotation(Quaternion::identity());
                if (zoomX == 0)
                    if (auto* kc = at(camMain, 1)) kc->setFieldOfView(easeToward(kc->fieldOfView(), 40.0f, 1, dt));
            }
        }
        if (Eixo::embol != 0) {  // a tangle ends walking with the kite at once
            Eixo::anda = false;
            // The view 0 block has already been passed in this step, so the change of view takes
            // effect in the next one.
            CamPipa::ang = 0;
        }
    }
}

void MovPlayer::zoom(float dt) {
    auto* p1 = at(posP, 1);
    auto* p2 = at(posP, 2);
    if (zoomX == 0) {
        show(at(exHud, 0), false);
        for (auto* p : {p1, p2})
            if (p) {
                p->setBlur(false);
                p->setVignette(false);
            }
    } else if (zoomX == 1) {
        show(at(exHud, 0), true);
        // Only the effect of the live rig is switched on. Under rig 1 the field of view narrows
        // too: to 30 on the orbit rig while the driver runs, or to 20 on the kite camera while it
        // is off. Under rig 2 only blur and vignette change.
        if (auto* r1 = at(camPack, 1); r1 && r1->activeSelf()) {
            if (cineB && cineB->enabled()) {
                if (fLook) fLook->setFieldOfView(easeToward(fLook->fieldOfView(), 30.0f, 1, dt));
            } else if (auto* kc = at(camMain, 1)) {
                kc->setFieldOfView(easeToward(kc->fieldOfView(), 20.0f, 1, dt));
            }
            if (p1 && p1->enabled()) {
                p1->setBlur(true);
                p1->setVignette(true);
            }
        }
        if (auto* r2 = at(camPack, 2); r2 && r2->activeSelf() && p2 && p2->enabled()) {
            p2->setBlur(true);
            p2->setVignette(true);
        }
    }
}

void MovPlayer::vehicles(float dt) {
    if (PlayerMode::riding(movAct)) {
        // Runs after the mode handlers, so riding has the last word on rigs and canvases. The
        // early return also keeps the move stick's fade from running while riding.
        rig(1, false);
        rig(2, false);
        rig(4, false);
        rig(3, true);
        for (int i = 0; i <= 3; ++i) canvas(i, false);
        canvas(4, true);
        canvas(6, true);
        canvas(7, true);
        showRect(at(btImg, 1), false);
        showRect(at(btImg, 2), false);
        if (auto* img = at(offBtn, 1)) img->setEnabled(false);
        poseAt(at(cam, 1), at(camTgt, 2));
        return;
    }
    rig(3, false);
    canvas(6, false);
    canvas(7, false);
    placeAt(at(cam, 2), at(camTgt, 8));
    auto* s0 = at(fadeJoy, 0);
    auto* s1 = at(fadeJoy, 1);
    if (UiVirtJoyLook::fadeMode == 1 && s0 && s1 && cor.size() > 4) {
        const engine::Color& t0 = fadeMove ? cor[1] : cor[0];
        const engine::Color& t1 = fadeMove ? cor[4] : cor[0];
        // The first stick image decides for both: once it has reached its target colour, neither
        // is written again until fadeMove changes that target.
        if (s0->color() != t0) {
            s0->setColor(easeToward(s0->color(), t0, 2, dt));
            s1->setColor(easeToward(s1->color(), t1, 2, dt));
        }
    }
}

void MovPlayer::ragdoll() {
    auto* body2 = at(rb, 2);
    // Body 2 stands for the whole ragdoll. When it is still physical although ragDoll is 0,
    // everything is switched back once, after which it is kinematic and later steps return early.
    // Switching on has no such test and repeats each step.
    const bool off = ragDoll == 0 && body2 && !body2->isKinematic();
    const bool on = ragDoll == 1;
    if (!off && !on) return;
    for (auto* m : membro) show(m, on);
    for (auto* c : col)
        if (c) c->setEnabled(on);
    for (auto* b : rb)
        if (b) b->setIsKinematic(!on);
}

void MovPlayer::pauseView(float /*dt*/) {
    for (int i : {0, 1, 2, 3, 4, 6, 7}) canvas(i, false);
    kiteComponent(2, true);
    pipOff = 0;
    // A rider keeps the vehicle's camera; only the canvases, component 2 and the timer above are
    // changed.
    if (PlayerMode::riding(movAct)) return;
    if (tpc) tpc->setEnabled(false);
    if (cctr) cctr->setEnabled(false);
    if (inp) {
        // Clearing the stick values keeps a direction held at the moment of the pause from still
        // counting as movement.
        inp->move = Vector2{};
        inp->look = Vector2{};
    }
    if (hitTip == 0 && movAct == PlayerMode::CityOverview && !Menu::pause) {
        // The city overview (intro and start-location chooser) is the kite rig's circling shot over
        // the city (CamPipa), which reaches the main camera only through the rig driver: it stays on.
        // The view point below would look up into the sky from beside the player.
        if (anim) anim->setEnabled(false);
        if (cineB) cineB->setEnabled(true);
    } else if (hitTip == 0) {
        if (anim) anim->setEnabled(false);
        if (cineB) cineB->setEnabled(false);
        engine::Transform* mc = at(main, 0);
        engine::Transform* view = at(camTgt, 3);
        // The camera goes to where the view point was, then the view point moves: one step behind.
        placeAt(mc, view);
        if (Menu::pause) {
            if (view) view->setLocalPosition(Vector3{1.5f, 21, -5});
            if (mc && view) mc->setRotation(view->rotation());
        } else {
            if (view) view->setLocalPosition(Vector3{1.5f, 17, -5});
            if (mc) {
                if (Pipa::x1 != 0)
                    mc->setRotation(Quaternion::Euler(0, 90, 0));
                else
                    mc->setLocalRotation(Quaternion::Euler(-60, 0, 0));
            }
        }
    } else {
        if (anim) anim->setEnabled(false);
        Pipa::deda = -1;  // the hit sequence loses the kite
        rig(1, false);
        rig(2, true);
        if (auto* body = at(cam, 0)) {
            Vector3 p = body->localPosition();
            // Holds the follow body at local height 40 for as long as the hit sequence runs with
            // the controls off, so the respawn wait's slow follow begins from there.
            body->setLocalPosition(Vector3{p.x, 40, p.z});
        }
    }
}
