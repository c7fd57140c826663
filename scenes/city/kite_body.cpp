// The player's kite body: Pipa on the kite assembly "MyFullDock" that the rod carries, the kite
// models inside it (the ordinary group with the standard and raia models, the titan model), the
// bridle point and its two sliders on the launch panel, the scenery-hit effect, the fall target of a
// lost kite and the landed clone "MeuClone" parked away until a kite lands.
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiEvent.h"
#include "game/kite/MovPlayer.h"
#include "game/kite/Pipa.h"
#include "scenes/city/CityParts.h"
#include "scenes/city/Props.h"

using engine::PrimitiveMesh;

namespace scenes::city {

namespace {

// Where the landed clone waits while out of play (the bots' clones park beside it).
const Vector3 kCloneParking{560, 34, 106.2f};
// The fall target hangs this far below the rod: with the drift's 0.8 % of the remaining distance per
// second, a lost kite sinks some twelve units a second, straight down toward the player's spot.
constexpr float kFallDepth = 1500;
// How much larger the kite models draw than the kite's own unit size, far off (near the player, in
// the hand or in the editor's preview, they keep their own size).
constexpr float kKiteLook = 2.2f;

// Grows the kite's models with their distance from the camera, so the kite reads against the sky at
// the end of a long line and still fits the hand and the editor's preview up close.
class KiteLookScale : public engine::Behaviour {
public:
    std::string className() const override { return "KiteLookScale"; }
    engine::Transform* view = nullptr;
    void start() override {
        // While the kite editor is on screen the kite keeps its own size: the preview frames that.
        editor_ = engine::Runtime::current().scene().findByName("KiteEditorPanel");
    }
    void lateUpdate() override {
        if (!view) return;
        const float d = (transform().position() - view->position()).magnitude();
        const bool editing = editor_ && editor_->activeInHierarchy();
        const float k = editing ? 1.0f : engine::Mathf::Clamp(1 + (d - 8) / 20, 1.0f, kKiteLook);
        if (std::fabs(transform().localScale().x - k) > 1e-3f) transform().setLocalScale(Vector3{k, k, k});
    }

private:
    GameObject* editor_ = nullptr;
};

// A skinned kite model whose blend shape 0 is the flex weight.
engine::SkinnedMeshRenderer& skin(engine::Scene& s, const char* name, GameObject* parent, const Vector3& pos,
                                  const engine::MaterialRef& m, PrimitiveMesh mesh = PrimitiveMesh::Kite) {
    GameObject& g = s.create(name, parent);
    g.transform().setLocalPosition(pos);
    auto& r = g.addComponent<engine::SkinnedMeshRenderer>(mesh, 1);
    r.setMaterial(m);
    return r;
}

}  // namespace

void buildKiteBody(City& c) {
    engine::Scene& s = c.scene;
    GameObject& dock = c.kite->gameObject();
    dock.setName("MyFullDock");
    // The assembly's own renderer is the one the cameras test for the kite's visibility (it runs the
    // kite animator); it draws nothing itself, the models below are what shows.
    if (auto* r = dock.getComponent<engine::MeshRenderer>()) r->setMaterial(material("KiteSeen", Color{1, 1, 1, 0}));
    Pipa& pipa = dock.addComponent<Pipa>();

    // The visible kite.
    auto print = material("KitePrint", Color{1, 0.8f, 0.1f, 1});
    print->setMainTexture("KitePrint01");
    GameObject& model = s.create("KiteModel", &dock);
    model.addComponent<KiteLookScale>().view = c.mainCamera ? &c.mainCamera->transform() : nullptr;
    GameObject& ordinary = s.create("KiteOrdinary", &model);
    GameObject& standard = s.create("KiteStandard", &ordinary);
    auto& stdFront = skin(s, "StandardFront", &standard, Vector3{}, print);
    auto& stdBack = skin(s, "StandardBack", &standard, Vector3{0, 0, -0.02f}, print);
    GameObject& raia = s.create("KiteRaia", &ordinary);
    auto& raiaFront = skin(s, "RaiaFront", &raia, Vector3{}, print, PrimitiveMesh::KiteRaia);
    auto& raiaBack = skin(s, "RaiaBack", &raia, Vector3{0, 0, -0.02f}, print, PrimitiveMesh::KiteRaia);
    raia.setActive(false);
    GameObject& titan = s.create("KiteTitan", &model);
    titan.transform().setLocalScale(Vector3{1.6f, 1.6f, 1});
    auto& titanSkin = skin(s, "TitanSkin", &titan, Vector3{}, material("TitanPrint", Color{0.6f, 0.1f, 0.8f, 1}));
    titan.setActive(false);
    GameObject& pose = s.create("KiteBodyPose", &model);
    GameObject& bridle = point(s, "Bridle", &model, Vector3{0, 0.13f, 0.25f});

    // The landed clone: a solid copy that falls onto the ground, then freezes as a pick-up.
    GameObject& clone = s.create("MeuClone");
    clone.transform().setPosition(kCloneParking);
    clone.transform().setLocalScale(Vector3{kKiteLook, kKiteLook, kKiteLook});
    auto cloneMat = material("MeuClonePrint", Color{1, 0.8f, 0.1f, 1});
    clone.addComponent<engine::MeshRenderer>(PrimitiveMesh::Kite).setMaterial(cloneMat);
    auto& cloneCol = clone.addComponent<engine::BoxCollider>();
    cloneCol.setSize(Vector3{1.2f, 0.15f, 1.2f} / kKiteLook);
    cloneCol.setIsTrigger(true);
    auto& cloneBody = clone.addComponent<engine::Rigidbody>();
    cloneBody.setIsKinematic(true);
    cloneBody.setUseGravity(false);
    cloneBody.setMass(0.3f);
    cloneBody.setDrag(0.5f);
    cloneBody.setConstraints(engine::RigidbodyConstraints::FreezeAll);

    GameObject& fall = point(s, "KiteFallTarget", &c.rodRoot->gameObject(), Vector3{0, -kFallDepth, 0});

    // A short flash where the kite hit scenery, with its knock; it goes when the knock is over.
    pipa.fx[0] = engine::Template("KiteHitFx", [](engine::Scene& sc) -> GameObject& {
        GameObject& g = mesh(sc, "KiteHitFx", nullptr, PrimitiveMesh::Sphere, Vector3{}, Vector3{0.6f, 0.6f, 0.6f},
                             Color{1, 1, 0.6f, 0.7f});
        hitSound(g, 1);
        return g;
    });
    s.keepTemplate(pipa.fx[0]);

    // The bridle sliders sit on the launch panel, shown while the inventory is open.
    std::array<engine::ui::Slider*, 2> sliders{};
    if (GameObject* inv = s.findByName("InventPanel")) {
        const char* names[2] = {"BridleStandard", "BridleRaia"};
        const float start[2] = {45, 20};
        for (int i = 0; i < 2; ++i) {
            // In the inventory's left column, above the tail's buttons.
            auto& rt = rect(s, names[i], inv, Vector2{0, 0.5f}, Vector2{360, 60.0f - 50.0f * i}, Vector2{400, 36});
            auto& sl = rt.gameObject().addComponent<engine::ui::Slider>();
            sl.setMaxValue(100);
            sl.setValue(start[i]);
            image(s, std::string(names[i]) + "Track", &rt.gameObject(), Vector2{0.5f, 0.5f}, Vector2{0, 0}, Vector2{400, 12},
                  Color{1, 1, 1, 0.6f});
            sliders[static_cast<std::size_t>(i)] = &sl;
        }
        // The launch button also launches the kite body (after the inventory's own launch).
        if (GameObject* launchGo = s.findByName("LaunchButton"))
            if (auto* launch = launchGo->getComponent<engine::ui::Button>()) UI_BIND(launch->onClick, &pipa, Pipa, Retoma);
    }

    pipa.fullDock = &dock;
    pipa.eixoDock = dock.transform().parent();
    pipa.pipVoad = &dock.transform();
    pipa.orig = &pose.transform();
    pipa.cai = &fall.transform();
    pipa.clone = &clone.transform();
    pipa.part = {&model, &clone};
    pipa.mat = {print, cloneMat};
    pipa.bcol = &cloneCol;
    pipa.rbody = &cloneBody;
    pipa.pipCol = dock.getComponent<engine::BoxCollider>();
    pipa.inp = c.mov ? c.mov->inp : nullptr;
    pipa.anim = dock.getComponent<engine::Animator>();
    pipa.pipRaia = {&ordinary, &standard, &raia};
    pipa.titanGo = &titan;
    pipa.pipaSkin = &stdFront;
    pipa.vPipaSkin = &stdBack;
    pipa.raiaSkin = &raiaFront;
    pipa.vRaiaSkin = &raiaBack;
    pipa.skinTitan = &titanSkin;
    pipa.cabreUp = &bridle.transform();
    pipa.sli = sliders;
}

}  // namespace scenes::city
