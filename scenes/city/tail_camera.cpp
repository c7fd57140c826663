// The player's kite tail and the kite camera: the 19-point ribbon under the kite with its anchors and
// colliders, the kite camera rig (base, yaw and pitch pivots, the aimed lens), its look targets and
// view anchors, and the kite camera stick on the kite controls canvas.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/PostEffect.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/frontend/UiPipaLook.h"
#include "game/kite/CamPipa.h"
#include "game/kite/MovPlayer.h"
#include "game/kite/Rabi.h"
#include "scenes/city/CityParts.h"

namespace scenes::city {

namespace {

// One segment of the tail in world units, and how far below the kite's centre the tail starts.
constexpr float kSegment = 0.45f;
constexpr float kRootDrop = 0.55f;
// The fixed view (1) looks at the kite from here, relative to the player.
const Vector3 kFixedView{2.5f, 9, -14};

}  // namespace

void buildTailCamera(City& c) {
    engine::Scene& s = c.scene;
    MovPlayer* mov = c.mov;

    // --- The tail ---------------------------------------------------------------------------------
    if (c.kite) {
        GameObject& kite = c.kite->gameObject();
        auto& rabi = kite.addComponent<Rabi>();
        GameObject& root = point(s, "TailRoot", &kite, Vector3{0, -kRootDrop, 0});
        rabi.rab.push_back(&root.transform());
        GameObject& points = s.create("TailPoints");
        const Vector3 top = root.transform().position();
        // The points hang in a column under the root, each facing the one above it.
        const engine::Quaternion facingUp = engine::Quaternion::LookRotation(Vector3::up());
        for (int i = 1; i < Rabi::kPoints; ++i) {
            GameObject& p = s.create("TailPoint" + std::to_string(i), &points);
            p.transform().setPositionAndRotation(top - Vector3{0, kSegment * static_cast<float>(i), 0}, facingUp);
            rabi.rab.push_back(&p.transform());
        }
        // Each anchor rides one segment behind the point before it: below the root in the kite's
        // frame, and behind each point along its own z (the points face their predecessors).
        for (int k = 0; k < Rabi::kPoints - 1; ++k) {
            GameObject& owner = rabi.rab[static_cast<std::size_t>(k)]->gameObject();
            GameObject& a = s.create("TailAnchor" + std::to_string(k), &owner);
            if (k == 0)
                a.transform().setPosition(owner.transform().position() - Vector3{0, kSegment, 0});
            else
                a.transform().setLocalPosition(Vector3{0, 0, -kSegment});
            rabi.fim.push_back(&a.transform());
        }
        rabi.rabiCol.assign(Rabi::kPoints, nullptr);
        for (int n = 6; n <= 18; n += 2) {
            GameObject& p = rabi.rab[static_cast<std::size_t>(n)]->gameObject();
            auto& col = p.addComponent<engine::SphereCollider>();
            col.setIsTrigger(true);
            col.setRadius(0.35f);
            p.addComponent<engine::Rigidbody>().setIsKinematic(true);
            rabi.rabiCol[static_cast<std::size_t>(n)] = &col;
        }
        auto ribbon = material("TailRibbon", Color{0.95f, 0.15f, 0.2f, 1});
        ribbon->setMainTexture("RibbonStripes");
        GameObject& line = s.create("TailRibbon");
        auto& lr = line.addComponent<engine::LineRenderer>();
        lr.setPositionCount(Rabi::kPoints);
        lr.setWidth(0.18f);
        lr.setMaterial(ribbon);
        lr.setEnabled(false);
        rabi.linR = &lr;
        rabi.fita = ribbon;
        rabi.cor = {Color::white(),          Color{0.95f, 0.15f, 0.2f, 1}, Color{1, 0.55f, 0.1f, 1},
                    Color{1, 0.9f, 0.15f, 1}, Color{0.3f, 0.8f, 0.25f, 1},  Color{0.1f, 0.6f, 0.3f, 1},
                    Color{0.2f, 0.75f, 0.95f, 1}, Color{0.15f, 0.3f, 0.9f, 1}, Color{0.55f, 0.25f, 0.85f, 1},
                    Color{0.95f, 0.4f, 0.7f, 1}, Color{1, 1, 1, 1},           Color{0.1f, 0.1f, 0.1f, 1},
                    Color{0.55f, 0.35f, 0.2f, 1}};
        // The tail runs with the kite-side components (slot 3: it also stops while hidden).
        if (mov && mov->mono.size() > 3 && !mov->mono[3]) mov->mono[3] = &rabi;
    }

    // --- The kite camera --------------------------------------------------------------------------
    if (!mov || mov->cam.size() < 2 || !mov->cam[1] || mov->camPack.size() < 3 || !mov->camPack[2]) return;
    GameObject& body = mov->cam[1]->gameObject();  // the rig's base, placed by the mode director
    GameObject& lens = *mov->camPack[2];            // the kite rig carrying the lens
    GameObject& yaw = s.create("KiteCamYaw", &body);
    GameObject& pitch = s.create("KiteCamPitch", &yaw);
    lens.transform().setParent(&pitch.transform(), false);
    lens.transform().setLocalPosition(Vector3{});
    lens.transform().setLocalRotation(engine::Quaternion::identity());

    GameObject& camGo = s.create("KiteCamera");
    auto& cp = camGo.addComponent<CamPipa>();
    cp.camB = &body.transform();
    cp.mouseH = &yaw.transform();
    cp.mouseV = &pitch.transform();
    cp.camT = &lens.transform();
    cp.cam = mov->camMain.size() > 1 ? mov->camMain[1] : lens.getComponent<engine::Camera>();
    cp.posP = mov->posP.size() > 2 ? mov->posP[2] : lens.getComponent<engine::PostEffect>();
    cp.sensi = 1;
    cp.sensiLvl = 0;  // the stick turns by knob offset x frame time: the offset reads as degrees per second
    if (c.kite) {
        cp.tgT = &point(s, "KiteLookTarget", &c.kite->gameObject(), Vector3{}).transform();
        cp.tgT2 = &point(s, "TangleLookTarget", &c.kite->gameObject(), Vector3{0, -4, 0}).transform();
    }
    if (c.avatar) {
        cp.eu = &c.avatar->transform();
        cp.ragD = !mov->membro.empty() && mov->membro[0] ? &mov->membro[0]->transform() : &c.avatar->transform();
        GameObject& look = point(s, "ControlsOffLook", c.avatar, Vector3{0, 3, 0});  // the player's chest
        // The avatar is scaled; its children are placed in its own units.
        const float unit = 1.0f / c.avatar->transform().localScale().x;
        GameObject& fixed = point(s, "KiteFixedView", c.avatar, kFixedView * unit);
        GameObject& duelLook = point(s, "DuelLook", c.avatar, Vector3{0, 2, 8} * unit);
        cp.angTgt = {&look.transform(), &fixed.transform(), &duelLook.transform()};
    }
    if (mov->exHud.size() > 1) cp.exTela = {mov->exHud[1]};

    // The kite camera stick, right of the middle of the kite flight controls (its home), in a frame
    // held at the right edge so it keeps its distance from the buttons there at every aspect.
    if (GameObject* hudKite = c.canv[2]) {
        const Vector2 centre{0.5f, 0.5f};
        GameObject& right = frame(s, "KiteLookFrame", hudKite, Vector2{1, 0.5f}).gameObject();
        engine::ui::Image& base = image(s, "KiteLookStick", &right, centre, Vector2{390, 0}, Vector2{160, 160}, Color{1, 1, 1, 0.35f}, "StickBase");
        engine::ui::Image& knob = image(s, "KiteLookKnob", &base.gameObject(), centre, Vector2{0, 0}, Vector2{70, 70}, Color{1, 1, 1, 0.7f}, "StickKnob");
        knob.setRaycastTarget(false);
        auto& stick = base.gameObject().addComponent<UiPipaLook>();
        stick.containerRect = &base.rectTransform();
        stick.handleRect = &knob.rectTransform();
        stick.img = {&base, &knob};
        stick.cor = {Color{1, 1, 1, 0.35f}, Color{1, 1, 1, 0.8f}};
        cp.joy = &knob.rectTransform();
    }
}

}  // namespace scenes::city
