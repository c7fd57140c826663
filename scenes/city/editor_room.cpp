// The kite editor on the editor page of the kite inventory (prints, shape sliders, the preview camera)
// and the dressing room of the player character (its panel, the clothing on the avatar, materials,
// camera places, the room light and the turntable).
#include <cstdio>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiEvent.h"
#include "game/kite/MovPlayer.h"
#include "game/kite/Pipa.h"
#include "game/session/Compra.h"
#include "game/session/Editpip.h"
#include "game/session/Invent.h"
#include "game/session/Persona.h"
#include "game/session/Save.h"
#include "scenes/city/CityParts.h"

namespace scenes::city {

namespace {

engine::ui::Slider& slider(engine::Scene& s, const std::string& name, GameObject* parent, Vector2 pos, float width) {
    auto& rt = rect(s, name, parent, kCentre, pos, {width, 30});
    auto& sl = rt.gameObject().addComponent<engine::ui::Slider>();
    sl.setMinValue(0);
    sl.setMaxValue(100);
    image(s, name + "Track", &rt.gameObject(), kCentre, {0, 0}, {width, 8}, Color{1, 1, 1, 0.5f}).setRaycastTarget(false);
    auto& knob = image(s, name + "Knob", &rt.gameObject(), {0, 0.5f}, {0, 0}, {20, 28}, Color{1, 0.85f, 0.2f, 1});
    knob.setRaycastTarget(false);
    sl.handleRect = engine::Handle<engine::ui::RectTransform>(&knob.rectTransform());
    return sl;
}

constexpr const char* kPreviewTexture = "KiteEditorPreview";
const Vector3 kPreviewPlace{512, -400, 512};

// Keeps the preview's kite copies as the editor leaves the kite's own models: shown or hidden, and
// bent by the same blend-shape weights.
class PreviewMirror : public engine::Behaviour {
public:
    std::string className() const override { return "PreviewMirror"; }
    std::vector<std::pair<engine::SkinnedMeshRenderer*, engine::SkinnedMeshRenderer*>> skins;
    std::vector<std::pair<GameObject*, GameObject*>> shown;
    void lateUpdate() override {
        for (auto& [from, to] : shown)
            if (to->activeSelf() != from->activeSelf()) to->setActive(from->activeSelf());
        for (auto& [from, to] : skins)
            for (int i = 0; i < from->blendShapeCount(); ++i) to->setBlendShapeWeight(i, from->getBlendShapeWeight(i));
    }
};

// The preview camera draws only while the editor runs on a shown panel.
class PreviewSwitch : public engine::Behaviour {
public:
    std::string className() const override { return "PreviewSwitch"; }
    Editpip* editor = nullptr;
    engine::Camera* cam = nullptr;
    GameObject* panel = nullptr;
    PreviewMirror* mirror = nullptr;
    void lateUpdate() override {
        const bool on = editor && editor->enabled() && panel && panel->activeInHierarchy();
        if (cam && cam->enabled() != on) cam->setEnabled(on);
        if (mirror && mirror->enabled() != on) mirror->setEnabled(on);
    }
};

// Grows a kite mesh's blend-shape list at build time, so the editor's weights never resize it in play.
void shapes(engine::SkinnedMeshRenderer* r, int count) {
    if (r && r->blendShapeCount() < count) r->setBlendShapeWeight(count - 1, r->getBlendShapeWeight(count - 1));
}

void buildEditor(City& c, Editpip& ed) {
    engine::Scene& s = c.scene;
    Pipa* pipa = s.findComponent<Pipa>();
    Compra* shop = s.findComponent<Compra>();
    GameObject* panelGo = s.findByName("KiteEditorPanel");
    if (!panelGo) panelGo = &panel(s, "KiteEditorPanel", c.hud).gameObject();

    // The models the editor bends and previews are the player's own kite models.
    if (pipa) {
        ed.pipaSkin = pipa->pipaSkin;
        ed.vPipaSkin = pipa->vPipaSkin;
        ed.raiaSkin = pipa->raiaSkin;
        ed.vRaiaSkin = pipa->vRaiaSkin;
        ed.prGo = {pipa->pipRaia[1], pipa->pipRaia[2]};
        ed.matPip = pipa->mat[0];
        ed.matBic = pipa->mat[1];
        if (pipa->pipRaia[1]) {
            auto& nose = c.scene.create("KiteNose", pipa->pipRaia[1]);
            nose.transform().setLocalPosition(Vector3{0, 0.45f, 0.01f});
            nose.transform().setLocalScale(Vector3{0.2f, 0.2f, 1});
            auto& r = nose.addComponent<engine::SkinnedMeshRenderer>(engine::PrimitiveMesh::Kite, 2);
            r.setMaterial(pipa->mat[0]);
            ed.ePipaSkin = &r;
        }
    }
    shapes(ed.pipaSkin, 9);
    shapes(ed.vPipaSkin, 10);
    shapes(ed.ePipaSkin, 2);
    shapes(ed.raiaSkin, 7);
    shapes(ed.vRaiaSkin, 7);
    if (shop) {
        ed.pipaOri = shop->pipaOri;
        ed.pack = {nullptr, nullptr, shop->packLj.size() > 2 ? shop->packLj[2] : nullptr};
    }

    // The preview camera draws the kite into a picture of its own, shown on the editor's panel. The
    // kite itself is put away while the editor runs, so the preview has copies of its models, far
    // below the city where no other camera looks, bent as the editor bends the kite's own models.
    // The editor places the camera in the kite's frame as it was modelled; a frame in front of the
    // copies' face takes those places (the plain model's framing lands straight ahead), and the far
    // clip stops behind the kite.
    GameObject& rig = point(s, "KitePreviewRig", nullptr, kPreviewPlace);
    auto& mirror = rig.addComponent<PreviewMirror>();
    if (pipa) {
        auto copyOf = [&](engine::SkinnedMeshRenderer* src, GameObject& parent) {
            if (!src) return;
            GameObject& g = s.create(src->gameObject().name() + "Preview", &parent);
            g.transform().setLocalPosition(src->transform().localPosition());
            g.transform().setLocalScale(src->transform().localScale());
            auto& r = g.addComponent<engine::SkinnedMeshRenderer>(src->mesh(), src->blendShapeCount());
            r.setMaterial(src->material());
            mirror.skins.emplace_back(src, &r);
        };
        for (int k = 0; k < 2; ++k) {
            GameObject* src = pipa->pipRaia[static_cast<std::size_t>(k + 1)];
            if (!src) continue;
            GameObject& set = s.create(src->name() + "Preview", &rig);
            mirror.shown.emplace_back(src, &set);
            for (engine::Transform* ch : src->transform().children()) copyOf(ch->gameObject().getComponent<engine::SkinnedMeshRenderer>(), set);
        }
    }
    GameObject& frame = point(s, "EditorCameraFrame", &rig, Vector3{-1.24f, 2, -3.08f});
    GameObject& camGo = point(s, "EditorCamera", &frame, Vector3{1.28f, -2, 0.1f});
    auto& cam = camGo.addComponent<engine::Camera>();
    cam.setOrthographic(true);
    cam.setOrthographicSize(0.72f);
    cam.setNearClipPlane(0.5f);
    cam.setFarClipPlane(4.0f);
    cam.setClearFlags(engine::CameraClear::SolidColor);
    cam.setBackgroundColor(Color{0.2f, 0.3f, 0.42f, 1});
    cam.setTargetTexture(engine::Tag(kPreviewTexture), 256, 256);
    cam.setEnabled(false);
    ed.essaCam = &cam;
    ed.camEdit = &camGo.transform();
    GameObject& back = mesh(s, "EditorBackdrop", &camGo, engine::PrimitiveMesh::Quad, Vector3{0, 0, 4}, Vector3{0.625f, 0.625f, 62.5f},
                            Color{0.2f, 0.3f, 0.4f, 1});
    back.getComponent<engine::Renderer>()->setEnabled(false);
    ed.fundo = &back.transform();
    // The picture lies behind the sliders (built before them) and takes no touches.
    auto& shot = rect(s, "EditorPreview", panelGo, kCentre, {0, -20}, {300, 300});
    auto& picture = shot.gameObject().addComponent<engine::ui::RawImage>();
    picture.setTexture(engine::Tag(kPreviewTexture));
    picture.setRaycastTarget(false);
    auto& live = s.create("EditorPreviewSwitch").addComponent<PreviewSwitch>();
    live.editor = &ed;
    live.cam = &cam;
    live.panel = panelGo;
    live.mirror = &mirror;

    // Mode buttons.
    engine::ui::Button& prints = button(s, "EditorPrints", panelGo, kCentre, {-110, 210}, {200, 50}, kButton, "Print");
    UI_BIND(prints.onClick, &ed, Editpip, EstampaEdit);
    engine::ui::Button& shape = button(s, "EditorShape", panelGo, kCentre, {110, 210}, {200, 50}, kButton, "Shape");
    UI_BIND(shape.onClick, &ed, Editpip, AjusteEdit);

    // Print panel: twelve buttons and the page arrows.
    GameObject& printPanel = panel(s, "EditorPrintPanel", panelGo).gameObject();
    void (Editpip::*choices[12])() = {&Editpip::Est01, &Editpip::Est02, &Editpip::Est03, &Editpip::Est04,
                                      &Editpip::Est05, &Editpip::Est06, &Editpip::Est07, &Editpip::Est08,
                                      &Editpip::Est09, &Editpip::Est10, &Editpip::Est11, &Editpip::Est12};
    ed.slotRaw.assign(13, nullptr);
    for (int n = 1; n <= 12; ++n) {
        auto& rt = rect(s, numbered("EditorPrint", n), &printPanel, kCentre,
                        {-150.0f + 100.0f * float((n - 1) % 4), 120.0f - 100.0f * float((n - 1) / 4)}, {90, 90});
        auto& raw = rt.gameObject().addComponent<engine::ui::RawImage>();
        auto& b = rt.gameObject().addComponent<engine::ui::Button>();
        bindTo(b, &ed, choices[n - 1], numbered("Editpip::Est", n));
        ed.slotRaw[static_cast<std::size_t>(n)] = &raw;
    }
    engine::ui::Button& left = button(s, "EditorPageLeft", &printPanel, kCentre, {-120, -190}, {80, 50}, kButton, "<");
    UI_BIND(left.onClick, &ed, Editpip, EstLeft);
    engine::ui::Button& right = button(s, "EditorPageRight", &printPanel, kCentre, {120, -190}, {80, 50}, kButton, ">");
    UI_BIND(right.onClick, &ed, Editpip, EstRight);
    ed.tex.assign(Editpip::kPages * Editpip::kPerPage + 1, engine::Tag());
    for (int t = 1; t <= Editpip::kPages * Editpip::kPerPage; ++t) ed.tex[static_cast<std::size_t>(t)] = engine::Tag(numbered("Print", t, 3));

    // Shape panel: the standard set's seven sliders and the raia set's five.
    GameObject& shapePanel = panel(s, "EditorShapePanel", panelGo).gameObject();
    GameObject& stdGroup = panel(s, "EditorSlidersStandard", &shapePanel).gameObject();
    GameObject& raiaGroup = panel(s, "EditorSlidersRaia", &shapePanel).gameObject();
    ed.sli.assign(Editpip::kSliders + 1, nullptr);
    for (int k = 1; k <= Editpip::kSliders; ++k) {
        const bool standard = k <= 7;
        const int row = standard ? k - 1 : k - 8;
        ed.sli[static_cast<std::size_t>(k)] =
            &slider(s, std::string("EditorSlider_") + Editpip::key(k), standard ? &stdGroup : &raiaGroup, {0, 150.0f - 50.0f * float(row)}, 360);
    }
    raiaGroup.setActive(false);
    shapePanel.setActive(false);
    ed.grupoSli = {&stdGroup, &raiaGroup};
    ed.edit = {&printPanel, &shapePanel};

    // The kite and raia tabs of the inventory also pick the editor's shape set.
    for (const char* name : {"TabKite", "TabRaia"})
        if (GameObject* g = s.findByName(name))
            if (auto* b = g->getComponent<engine::ui::Button>()) {
                if (name[3] == 'K')
                    UI_BIND(b->onClick, &ed, Editpip, PipaEdit);
                else
                    UI_BIND(b->onClick, &ed, Editpip, RaiaEdit);
            }
}

// --- Dressing room -------------------------------------------------------------------------------

// Scene glue of the dressing room's door: the panel's close button (hide the panel now, switch the
// room off 0.2 s later, as the city-area component does on a hazard), and, in a scene without the
// city-area component, its open button and its switch-off 1 s after the start.
class DressDoor : public engine::Behaviour {
public:
    std::string className() const override { return "DressDoor"; }
    Persona* room = nullptr;
    GameObject* panel = nullptr;
    bool standIn = false;

    void Open() {
        if (room) room->setEnabled(true);
        if (panel) panel->setActive(true);
    }
    void Close() {
        if (panel) panel->setActive(false);
        startSequence(Off(0.2f));
    }
    void awake() override {
        if (standIn) startSequence(Off(1.0f));
    }

private:
    engine::Sequence Off(float after) {
        co_await engine::wait(after);
        if (room) room->setEnabled(false);
    }
};

GameObject& piece(engine::Scene& s, const std::string& name, GameObject* parent, const Vector3& pos, const Vector3& size,
                  const engine::MaterialRef& m, bool on) {
    GameObject& g = mesh(s, name, parent, engine::PrimitiveMesh::Box, pos, size, Color::white());
    g.getComponent<engine::Renderer>()->setMaterial(m);
    g.setActive(on);
    return g;
}

void buildDressingRoom(City& c, Persona& room) {
    engine::Scene& s = c.scene;
    GameObject& av = *c.avatar;

    // Materials: skin, hair, eyes, one per clothing type.
    room.matSkin = {material("SkinUpper", Color{0.9f, 0.75f, 0.6f, 1}), material("SkinLegs", Color{0.9f, 0.75f, 0.6f, 1})};
    // The skin textures by outfit: plain skin everywhere (the clothes are pieces of their own) but
    // the legs' texture without trousers pieces (trousers type 0, the first run's), which paints
    // jeans on the legs. The first run's outfit wears them from the start.
    room.skinTex.assign(10, engine::Tag("city skin"));
    room.skinTex[8] = engine::Tag("city jeans");
    room.matSkin[0]->setMainTexture("city skin");
    room.matSkin[1]->setMainTexture("city jeans");
    room.cabeloMat = {material("Hair", Color{0.2f, 0.12f, 0.05f, 1})};
    room.olhoMat = {material("Eyes", Color{0.2f, 0.4f, 0.2f, 1})};
    auto typeMats = [](const char* prefix, int count, const Color& base) {
        std::vector<engine::MaterialRef> v;
        for (int t = 0; t < count; ++t) v.push_back(material(numbered(prefix, t), base));
        return v;
    };
    room.chapeuMat = typeMats("Hat", 3, Color{0.8f, 0.1f, 0.1f, 1});
    room.oculosMat = typeMats("Glasses", 2, Color{0.05f, 0.05f, 0.05f, 1});
    room.camisaMat = typeMats("Shirt", 5, Color{0.9f, 0.9f, 0.9f, 1});
    room.calcaMat = typeMats("Trousers", 3, Color{0.2f, 0.25f, 0.5f, 1});
    room.soladoMat = typeMats("Shoes", 5, Color{0.3f, 0.2f, 0.1f, 1});
    room.pele = {Color::white(), {1, 0.87f, 0.75f, 1}, {0.9f, 0.75f, 0.6f, 1}, {0.8f, 0.6f, 0.45f, 1},
                 {0.6f, 0.42f, 0.3f, 1}, {0.45f, 0.3f, 0.2f, 1}, {0.3f, 0.2f, 0.12f, 1}};
    room.cabe = {Color::white(), {0.05f, 0.05f, 0.05f, 1}, {0.2f, 0.12f, 0.05f, 1}, {0.45f, 0.3f, 0.1f, 1},
                 {0.9f, 0.8f, 0.4f, 1}, {0.6f, 0.2f, 0.1f, 1}, {0.6f, 0.6f, 0.6f, 1}, {0.2f, 0.3f, 0.9f, 1},
                 {0.9f, 0.2f, 0.6f, 1}, {0.2f, 0.7f, 0.3f, 1}};
    room.olhoTex.assign(1, engine::Tag());
    for (int k = 1; k <= 9; ++k) room.olhoTex.emplace_back(numbered("EyeTex", k));
    room.cor = {Color::white(),        {1, 1, 1, 1},          {0.1f, 0.1f, 0.1f, 1}, {0.9f, 0.1f, 0.1f, 1},
                {1, 0.5f, 0.1f, 1},    {1, 0.9f, 0.1f, 1},    {0.2f, 0.8f, 0.2f, 1}, {0.1f, 0.6f, 0.9f, 1},
                {0.2f, 0.2f, 0.8f, 1}, {0.6f, 0.2f, 0.8f, 1}, {1, 0.5f, 0.8f, 1},    {0.5f, 0.3f, 0.1f, 1},
                {0.6f, 0.6f, 0.6f, 1}};

    // The clothing on the avatar's figure, on the joints it moves with, in the avatar's own units.
    // The outfit shown here is the first run's. The figure's own parts are its skin, hair and eyes.
    const Figure& fig = c.avatarFigure;
    const FigureDims& d = fig.dims;
    for (engine::Renderer* r : fig.parts) {
        const std::string& n = r->gameObject().name();
        if (n == "Hair") r->setMaterial(room.cabeloMat[0]);
        else if (n == "Eye") r->setMaterial(room.olhoMat[0]);
        else if (n == "Legs" || n.rfind("Thigh", 0) == 0 || n.rfind("Shin", 0) == 0) r->setMaterial(room.matSkin[1]);
        else if (n.rfind("Shoe", 0) == 0) r->setEnabled(false);  // the shoes below are worn instead
        else r->setMaterial(room.matSkin[0]);
    }
    GameObject& wardrobe = s.create("Wardrobe", &av);
    GameObject* head = &fig.head->gameObject();
    GameObject* chest = &fig.chest->gameObject();
    GameObject* hips = &fig.hips->gameObject();
    const float hd = d.headD(), top = hd * 1.2f;
    room.chapeuGo = {&piece(s, "Hat1", head, {0, top, 0}, {hd * 1.5f, hd * 0.25f, hd * 1.5f}, room.chapeuMat[1], false),
                     &piece(s, "Hat2", head, {0, top + hd * 0.2f, 0}, {hd * 1.05f, hd * 0.55f, hd * 1.05f}, room.chapeuMat[2], false)};
    room.oculosGo = {&piece(s, "Glasses1", head, {0, hd * 0.7f, hd * 0.47f}, {hd * 0.85f, hd * 0.2f, hd * 0.08f}, room.oculosMat[1], false)};
    // Shirts: the torso and the two sleeves on the shoulders (type 2 has short sleeves); then the
    // bare torso.
    const Vector3 torsoAt{0, d.torsoH() * 0.5f, 0}, torsoSize{d.torsoW() * 1.06f, d.torsoH() * 1.02f, d.torsoD() * 1.12f};
    auto shirt = [&](const std::string& name, const engine::MaterialRef& m, float sleeve, bool on, int at) {
        room.camisaGo[static_cast<std::size_t>(at)] = &piece(s, name + "_0", chest, torsoAt, torsoSize, m, on);
        for (int i = 0; i < 2; ++i) {
            const float len = d.upperArm() * sleeve;
            room.camisaGo[static_cast<std::size_t>(at + 1 + i)] =
                &piece(s, name + "_" + std::to_string(i + 1), &fig.shoulder[static_cast<std::size_t>(i)]->gameObject(), {0, -len * 0.5f, 0},
                       {d.limbW() * 1.4f, len, d.limbW() * 1.4f}, m, on);
        }
    };
    room.camisaGo.assign(15, nullptr);
    for (int t = 1; t <= 4; ++t) shirt(numbered("Shirt", t), room.camisaMat[static_cast<std::size_t>(t)], t == 2 ? 0.55f : 1.0f, t == 1, 3 * (t - 1));
    shirt("BareTorso", room.matSkin[0], 0.3f, false, 12);
    // Trousers: the seat on the hips and a leg on each thigh; long ones (type 1) also cover the
    // shins, with pieces that follow the thigh pieces on and off.
    room.calcaGo.assign(6, nullptr);
    for (int t = 1; t <= 2; ++t) {
        const std::string name = numbered("Trousers", t);
        const auto& m = room.calcaMat[static_cast<std::size_t>(t)];
        room.calcaGo[static_cast<std::size_t>(3 * (t - 1))] =
            &piece(s, name + "_0", hips, {0, -0.02f * d.h, 0}, {0.23f * d.h, 0.11f * d.h, 0.14f * d.h}, m, false);
        for (int i = 0; i < 2; ++i) {
            const float len = d.thigh() * (t == 1 ? 1.0f : 0.55f);
            GameObject& leg = piece(s, name + "_" + std::to_string(i + 1), &fig.hip[static_cast<std::size_t>(i)]->gameObject(),
                                    {0, -len * 0.5f, 0}, {d.legW() * 1.3f, len, d.legW() * 1.3f}, m, false);
            room.calcaGo[static_cast<std::size_t>(3 * (t - 1) + 1 + i)] = &leg;
            if (t == 1 && c.avatarPose) {
                GameObject& shin = piece(s, name + "_" + std::to_string(i + 1) + "Shin", &fig.knee[static_cast<std::size_t>(i)]->gameObject(),
                                         {0, -d.shin() * 0.45f, 0}, {d.legW() * 1.2f, d.shin() * 0.9f, d.legW() * 1.2f}, m, false);
                c.avatarPose->follow.emplace_back(&leg, &shin);
            }
        }
    }
    // Shoes: one on each foot and a sole mark under the feet.
    room.soladoGo.assign(15, nullptr);
    for (int t = 0; t <= 4; ++t)
        for (int i = 0; i < 3; ++i) {
            const int at = t <= 3 ? 3 * t + i : 12 + i;
            const std::string name = numbered("Shoes", t) + "_" + std::to_string(i);
            const auto& m = room.soladoMat[static_cast<std::size_t>(t)];
            room.soladoGo[static_cast<std::size_t>(at)] =
                i < 2 ? &piece(s, name, &fig.knee[static_cast<std::size_t>(i)]->gameObject(), {0, -d.shin() + 0.012f * d.h, 0.035f * d.h},
                               {0.085f * d.h, (0.05f + 0.006f * float(t)) * d.h, 0.155f * d.h}, m, t == 0)
                      : &piece(s, name, &wardrobe, {0, 0.01f, 0}, {0.1f, 0.1f, 0.1f}, m, t == 0);
        }

    // The turntable under the feet, shown only in the room, and the room light.
    GameObject& table = mesh(s, "DressTurntable", &av, engine::PrimitiveMesh::Cylinder, {0, -0.1f, 0}, {6, 0.2f, 6},
                             Color{0.5f, 0.5f, 0.55f, 1});
    table.setActive(false);
    room.baseRot = &table.transform();
    room.obj = {&table};
    GameObject& lamp = point(s, "DressLight", &av, {0, 8, 8});
    auto& light = lamp.addComponent<engine::Light>(engine::LightType::Point);
    light.setRange(20);
    light.setEnabled(false);
    room.luz = &light;
    GameObject* sun = s.findByName("Sun");
    GameObject& roomSun = point(s, "DressSunAngle", nullptr, {});
    roomSun.transform().setEulerAngles(Vector3{35, 180, 0});
    room.dirLight = {sun ? &sun->transform() : nullptr, &roomSun.transform()};

    // The camera and where it goes per category (place, look point), in front of the avatar.
    room.camP = c.mainCamera;
    room.camT = c.mainCamera ? &c.mainCamera->transform() : nullptr;
    if (c.mov) room.fLook = c.mov->fLook;
    room.corte = {c.mainCamera ? c.mainCamera->cullingMask() : 0xffffffffu, 0xffffffffu};
    const float heights[9] = {0, 4.0f, 7.0f, 6.5f, 7.4f, 6.5f, 4.0f, 2.0f, 0.5f};
    const float distances[9] = {0, 14, 7, 5, 8, 5, 10, 10, 7};
    room.tgt.assign(9, nullptr);
    room.look.assign(9, nullptr);
    for (int k = 1; k <= 8; ++k) {
        room.tgt[static_cast<std::size_t>(k)] = &point(s, numbered("DressCam", k), &av, {0, heights[k] + 1, distances[k]}).transform();
        room.look[static_cast<std::size_t>(k)] = &point(s, numbered("DressLook", k), &av, {0, heights[k], 0}).transform();
    }

    // The panel, on a canvas of its own (the in-game HUD hides while the room is open).
    GameObject& canvasGo = s.create("DressHud");
    canvasGo.addComponent<engine::ui::Canvas>();
    GameObject& pack = panel(s, "DressPanel", &canvasGo).gameObject();
    room.persoPack = &pack;
    room.inGame = c.hud;
    room.hideUi.clear();
    for (const char* name : {"OptionsButton", "PauseButton", "MoneyPanel"})
        if (GameObject* g = s.findByName(name)) room.hideUi.push_back(&g->transform());

    // Category buttons down the left, with the marker behind the chosen one.
    auto& marker = image(s, "DressMarker", &pack, {0, 0.5f}, {90, 215}, {110, 64}, Color{1, 0.85f, 0.2f, 0.8f});
    marker.setRaycastTarget(false);
    room.setCat.assign(9, nullptr);
    room.setCat[0] = &marker.rectTransform();
    struct Cat {
        const char* name;
        void (Persona::*fn)();
        const char* method;
    };
    const Cat cats[8] = {{"DressSkin", &Persona::PeleSet, "Persona::PeleSet"},     {"DressHair", &Persona::CabeloSet, "Persona::CabeloSet"},
                         {"DressEyes", &Persona::OlhoSet, "Persona::OlhoSet"},     {"DressHat", &Persona::ChapeuSet, "Persona::ChapeuSet"},
                         {"DressGlasses", &Persona::OculosSet, "Persona::OculosSet"}, {"DressShirt", &Persona::CamisaSet, "Persona::CamisaSet"},
                         {"DressTrousers", &Persona::CalcaSet, "Persona::CalcaSet"}, {"DressShoes", &Persona::SoladoSet, "Persona::SoladoSet"}};
    for (int k = 1; k <= 8; ++k) {
        engine::ui::Button& b = button(s, cats[k - 1].name, &pack, {0, 0.5f}, {90, 215.0f - 64.0f * float(k - 1)}, {100, 56}, kButton, nullptr,
                                       cats[k - 1].name);
        bindTo(b, &room, cats[k - 1].fn, cats[k - 1].method);
        room.setCat[static_cast<std::size_t>(k)] = b.gameObject().getComponent<engine::ui::RectTransform>();
    }

    // The choice rows along the bottom: clothing colours, skin, hair, eyes, and the type steps.
    room.packColor.assign(5, nullptr);
    GameObject& clothing = rect(s, "DressClothingColours", &pack, {0.5f, 0}, {0, 80}, {800, 80}).gameObject();
    for (int n = 1; n <= 12; ++n) {
        engine::ui::Button& b = button(s, numbered("DressColour", n), &clothing, kCentre, {-330.0f + 50.0f * float(n - 1), 0}, {44, 44},
                                       room.cor[static_cast<std::size_t>(n)], nullptr);
        bindTo(b, &room, Persona::kColourButtons[n - 1], numbered("Persona::Cor", n));
    }
    engine::ui::Button& apply = button(s, "DressColourApply", &clothing, kCentre, {330, 0}, {80, 50}, kButton, "OK");
    UI_BIND(apply.onClick, &room, Persona, SetCor);
    room.packColor[0] = &clothing;

    auto swatchRow = [&](const char* name, const std::vector<Color>* colours, int count, void (Persona::*const* fns)(), const char* method) {
        GameObject& row = rect(s, name, &pack, {0.5f, 0}, {0, 80}, {800, 80}).gameObject();
        for (int n = 1; n <= count; ++n) {
            const Color col = colours ? (*colours)[static_cast<std::size_t>(n)] : Color{0.3f + 0.07f * float(n), 0.5f, 0.9f - 0.07f * float(n), 1};
            engine::ui::Button& b = button(s, numbered(name, n), &row, kCentre, {-220.0f + 55.0f * float(n - 1), 0}, {46, 46}, col, nullptr);
            bindTo(b, &room, fns[n - 1], numbered(method, n));
        }
        row.setActive(false);
        return &row;
    };
    void (Persona::*skins[6])() = {&Persona::CorPele01, &Persona::CorPele02, &Persona::CorPele03,
                                   &Persona::CorPele04, &Persona::CorPele05, &Persona::CorPele06};
    void (Persona::*hairs[9])() = {&Persona::CabeCor01, &Persona::CabeCor02, &Persona::CabeCor03, &Persona::CabeCor04, &Persona::CabeCor05,
                                   &Persona::CabeCor06, &Persona::CabeCor07, &Persona::CabeCor08, &Persona::CabeCor09};
    void (Persona::*eyes[9])() = {&Persona::OlhoCor01, &Persona::OlhoCor02, &Persona::OlhoCor03, &Persona::OlhoCor04, &Persona::OlhoCor05,
                                  &Persona::OlhoCor06, &Persona::OlhoCor07, &Persona::OlhoCor08, &Persona::OlhoCor09};
    room.packColor[1] = swatchRow("DressSkinColour", &room.pele, 6, skins, "Persona::CorPele");
    room.packColor[2] = swatchRow("DressHairColour", &room.cabe, 9, hairs, "Persona::CabeCor");
    room.packColor[3] = swatchRow("DressEyeColour", nullptr, 9, eyes, "Persona::OlhoCor");
    clothing.setActive(false);

    GameObject& steps = rect(s, "DressTypeSteps", &pack, {0.5f, 0}, {0, 170}, {400, 80}).gameObject();
    engine::ui::Button& prev = button(s, "DressTypePrev", &steps, kCentre, {-120, 0}, {90, 60}, kButton, "<");
    UI_BIND(prev.onClick, &room, Persona, MudaVem);
    engine::ui::Button& next = button(s, "DressTypeNext", &steps, kCentre, {120, 0}, {90, 60}, kButton, ">");
    UI_BIND(next.onClick, &room, Persona, MudaVai);
    steps.setActive(false);
    room.packColor[4] = &steps;

    // The turn control: a slider whose handle's local x turns the turntable past +-20; and the
    // button that puts the turntable back.
    auto& turnRt = rect(s, "DressTurn", &pack, {1, 0}, {-260, 80}, {200, 40});
    // Its track takes the presses (the handle does not), so the whole control can be grabbed.
    auto& track = turnRt.gameObject().addComponent<engine::ui::Image>();
    track.setColor(Color{1, 1, 1, 0.35f});
    track.setSprite(engine::ui::Sprite("Bar"));
    auto& turn = turnRt.gameObject().addComponent<engine::ui::Slider>();
    turn.setMinValue(-100);
    turn.setMaxValue(100);
    turn.setValue(0);
    auto& knob = image(s, "DressTurnKnob", &turnRt.gameObject(), kCentre, {0, 0}, {30, 40}, Color{1, 0.85f, 0.2f, 1});
    knob.setRaycastTarget(false);
    turn.handleRect = engine::Handle<engine::ui::RectTransform>(&knob.rectTransform());
    turn.setValue(0);
    room.ctrView = &knob.rectTransform();
    engine::ui::Button& reset = button(s, "DressTurnReset", &pack, {1, 0}, {-100, 80}, {80, 50}, kButton, nullptr, "ResetIcon");
    UI_BIND(reset.onClick, &room, Persona, Def);
    pack.setActive(false);
}

}  // namespace

void buildEditorRoom(City& c) {
    engine::Scene& s = c.scene;

    // The editor lives on an object that is never hidden; the kite button starts it with the shop and
    // closing the screen stops it.
    GameObject& edGo = s.create("KiteEditor");
    Editpip& ed = edGo.addComponent<Editpip>();
    ed.setEnabled(false);
    buildEditor(c, ed);
    if (Invent* inv = s.findComponent<Invent>()) {
        if (inv->mono.size() < 4) inv->mono.resize(4, nullptr);
        inv->mono[3] = &ed;
    }
    if (c.mov) {
        if (c.mov->mono.size() < 8) c.mov->mono.resize(8, nullptr);
        c.mov->mono[7] = &ed;
    }

    if (!c.avatar) return;
    GameObject& roomGo = s.create("DressingRoom");
    Persona& room = roomGo.addComponent<Persona>();
    buildDressingRoom(c, room);

    // The city-area component opens the room (and switches it off after the start and on hazards);
    // the door is the panel's close button, and stands in for the opener where that component is
    // missing.
    DressDoor& door = roomGo.addComponent<DressDoor>();
    door.room = &room;
    door.panel = room.persoPack;
    GameObject* pack = room.persoPack;
    engine::ui::Button& close = button(s, "DressClose", pack, {1, 1}, {-80, -80}, {90, 90}, kButton, nullptr, "CloseIcon");
    UI_BIND(close.onClick, &door, DressDoor, Close);
    if (Save* save = s.findComponent<Save>()) {
        // The city-area component's dressing button opens the room.
        if (save->mono.size() < 2) save->mono.resize(2, nullptr);
        save->mono[1] = &room;
        if (save->extraPack.empty()) save->extraPack.resize(1, nullptr);
        save->extraPack[0] = pack;
    } else {
        door.standIn = true;
        engine::ui::Button& open = button(s, "DressOpen", c.canv[1], {1, 0}, {-380, 90}, {100, 100}, kButton, nullptr, "ShirtIcon");
        UI_BIND(open.onClick, &door, DressDoor, Open);
    }
}

}  // namespace scenes::city
