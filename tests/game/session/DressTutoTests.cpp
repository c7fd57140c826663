// The dressing room and the tutorial overlay.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/kite/Eixo.h"
#include "game/kite/MovPlayer.h"
#include "game/kite/Pipa.h"
#include "game/session/Menu.h"
#include "game/session/Persona.h"
#include "game/session/Tuto.h"
#include "game/shared/PlayerMode.h"

using namespace engine;

namespace {

// The index order is shared: storeTypes() fills its values and the tests list their expected
// values as hat, glasses, shirt, trousers, shoes, so reordering one means reordering them all.
const char* const kTypeKeys[5] = {"chapeuTipo", "oculosTipo", "camisaTipo", "calcaTipo", "soladoTipo"};

// The dressing room with every clothing object, the skin textures and the per-type materials.
struct RoomRig {
    TestWorld w;
    Persona* room;

    // Pass false to fill the store first and call w.awake() afterwards, so the component starts
    // from the values a test has written.
    explicit RoomRig(bool awake = true) {
        room = &w.create("Room").addComponent<Persona>();
        auto objs = [&](const char* prefix, int n) {
            std::vector<GameObject*> v;
            for (int i = 0; i < n; ++i) v.push_back(&w.create(prefix + std::to_string(i)));
            return v;
        };
        // Hats and glasses have one object fewer than types, because type 0 of both shows nothing.
        // Shirts and shoes have three objects per type, 5 x 3 = 15.
        room->chapeuGo = objs("Hat", 2);
        room->oculosGo = objs("Glasses", 1);
        room->camisaGo = objs("Shirt", 15);
        room->calcaGo = objs("Trousers", 6);
        room->soladoGo = objs("Shoes", 15);
        room->matSkin = {Material::create("Upper"), Material::create("Legs")};
        // The number in the name lets a test read back which texture was picked.
        for (int k = 0; k <= 9; ++k) room->skinTex.emplace_back("Skin" + std::to_string(k));
        auto mats = [](int n) {
            std::vector<MaterialRef> v;
            for (int i = 0; i < n; ++i) v.push_back(Material::create("M" + std::to_string(i)));
            return v;
        };
        // The material counts match the number of types: 3 hats, 2 glasses, 5 shirts, 3 trousers
        // and 5 shoes. The wrap-around results in the step test depend on them.
        room->chapeuMat = mats(3);
        room->oculosMat = mats(2);
        room->camisaMat = mats(5);
        room->calcaMat = mats(3);
        room->soladoMat = mats(5);
        // Thirteen reds from 0 to 1 in steps of 1/12, all different, so a material's colour
        // identifies its index: cor[5] has red 5/12.
        for (int k = 0; k <= 12; ++k) room->cor.push_back(Color{float(k) / 12, 0, 0, 1});
        room->persoPack = &w.create("Panel");
        room->persoPack->setActive(false);
        if (awake) w.awake();
    }
    bool shown(const std::vector<GameObject*>& v, int i) const { return v[static_cast<std::size_t>(i)]->activeSelf(); }
    // Setting "prima" marks the store as already initialised. Without it the room would take this
    // for a first run and store its defaults instead of these types.
    void storeTypes(int hat, int glasses, int shirt, int trousers, int shoes) {
        Prefs::setInt("prima", 1);
        const int t[5] = {hat, glasses, shirt, trousers, shoes};
        for (int i = 0; i < 5; ++i) Prefs::setInt(kTypeKeys[i], t[i]);
    }
};

}  // namespace

TEST(DressingRoom, FirstRunStoresTheDefaultsAndSwitchesNothing) {
    RoomRig r;
    r.w.seconds(0.35f);
    EXPECT_EQ(Prefs::getInt("prima"), 1);
    const int expected[5] = {0, 0, 1, 0, 0};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Prefs::getInt(kTypeKeys[i]), expected[i]) << kTypeKeys[i];
    for (auto* g : r.room->camisaGo) EXPECT_TRUE(g->activeSelf());  // the scene's outfit stays
    // An empty texture name shows that no outfit was applied, since applying one sets the skin
    // textures as well.
    EXPECT_TRUE(r.room->matSkin[0]->mainTexture().empty());
}

// A damaged or foreign store: a type far out of range or negative reads as 0, is applied as type 0
// and stored back as 0; colouring that category goes to the material of type 0.
TEST(DressingRoom, OutOfRangeStoredTypesReadAsZero) {
    // One value above the range and one below it, each with a fresh room that starts from the
    // damaged store.
    for (int bad : {99, -3}) {
        RoomRig r(false);
        r.storeTypes(bad, bad, bad, bad, bad);
        r.w.awake();
        EXPECT_EQ(r.room->chapeuTipo, 0) << bad;
        EXPECT_EQ(r.room->oculosTipo, 0) << bad;
        EXPECT_EQ(r.room->camisaTipo, 0) << bad;
        EXPECT_EQ(r.room->calcaTipo, 0) << bad;
        EXPECT_EQ(r.room->soladoTipo, 0) << bad;
        r.w.seconds(0.45f);  // applied at 0.4 s
        EXPECT_FALSE(r.shown(r.room->chapeuGo, 0));
        EXPECT_FALSE(r.shown(r.room->chapeuGo, 1));
        EXPECT_FALSE(r.shown(r.room->oculosGo, 0));
        // Shirt type 0 uses the last triple, objects 12 to 14, and not the first one.
        for (int i = 0; i < 12; ++i) EXPECT_FALSE(r.shown(r.room->camisaGo, i)) << i;
        for (int i = 12; i < 15; ++i) EXPECT_TRUE(r.shown(r.room->camisaGo, i)) << i;
        // Shoes are laid out differently from shirts: type 0 is the first triple, objects 0 to 2.
        for (int i = 0; i < 15; ++i) EXPECT_EQ(r.shown(r.room->soladoGo, i), i < 3) << i;
        EXPECT_EQ(r.room->matSkin[0]->mainTexture(), "Skin0");
        EXPECT_EQ(r.room->matSkin[1]->mainTexture(), "Skin8");
        // The types are written back a little after the outfit is applied, so the store is checked
        // only after this extra wait.
        r.w.seconds(0.1f);
        for (const char* k : kTypeKeys) EXPECT_EQ(Prefs::getInt(k), 0) << k << " " << bad;

        r.room->persoPack->setActive(true);  // the room open (closed, it falls back to category 1)
        // The order matters: the category decides which material is coloured, Cor05 picks the
        // colour and SetCor applies it.
        r.room->ChapeuSet();
        r.room->Cor05();
        r.room->SetCor();
        r.w.seconds(0.25f);
        EXPECT_EQ(r.room->chapeuMat[0]->color(), r.room->cor[5]);
    }
}

TEST(DressingRoom, TypeStepsWrapAndApplyAfterTheirWait) {
    RoomRig r(false);
    // The hat and the shoes start on their last type, the shirt and the glasses on type 0, so one
    // step wraps all four. The trousers go from 1 to 2 as the plain case.
    r.storeTypes(2, 0, 0, 1, 4);
    r.w.awake();
    r.w.seconds(0.6f);
    // MudaVai steps up and MudaVem steps down. With 5 shirts, a step down from 0 gives 4; with 3
    // hats, a step up from 2 gives 0.
    const struct {
        void (Persona::*category)();
        void (Persona::*step)();
        int Persona::*type;
        int expected;
    } cases[] = {{&Persona::ChapeuSet, &Persona::MudaVai, &Persona::chapeuTipo, 0},
                 {&Persona::CamisaSet, &Persona::MudaVem, &Persona::camisaTipo, 4},
                 {&Persona::OculosSet, &Persona::MudaVem, &Persona::oculosTipo, 1},
                 {&Persona::CalcaSet, &Persona::MudaVai, &Persona::calcaTipo, 2},
                 {&Persona::SoladoSet, &Persona::MudaVai, &Persona::soladoTipo, 0}};
    // No frame runs between choosing the category and stepping. The panel is closed here, so a
    // frame in between would put the choice back to category 1 and step the wrong type. The field
    // changes at once; only the visible outfit and the store wait.
    for (const auto& c : cases) {
        (r.room->*c.category)();
        (r.room->*c.step)();
        EXPECT_EQ(r.room->*c.type, c.expected);
    }
    // Skin, hair and eyes have no types: a step only stores the five again.
    r.room->PeleSet();
    r.room->MudaVai();
    r.w.seconds(0.35f);
    const int stored[5] = {0, 1, 4, 2, 0};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Prefs::getInt(kTypeKeys[i]), stored[i]) << kTypeKeys[i];
    EXPECT_TRUE(r.shown(r.room->oculosGo, 0));
    // Shirt 4 is the fourth triple, from 3 x (4 - 1) = 9 to 11.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(r.shown(r.room->camisaGo, i), i >= 9) << i;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(r.shown(r.room->calcaGo, i), i >= 3) << i;
    EXPECT_EQ(r.room->matSkin[0]->mainTexture(), "Skin7");  // shirt 4 with trousers 2
    EXPECT_EQ(r.room->matSkin[1]->mainTexture(), "Skin9");
}

// While open the camera flies to the category's place; closing restores the normal view; paused,
// nothing moves.
TEST(DressingRoom, OpenRoomFliesTheCameraAndClosedRestoresIt) {
    RoomRig r;
    auto& camGo = r.w.create("Cam");
    auto& cam = camGo.addComponent<Camera>();
    r.room->camP = &cam;
    r.room->camT = &camGo.transform();
    // Entry 0 is the culling mask of the normal view, entry 1 the mask while the room is open.
    r.room->corte = {0x1u, 0x3u};
    // Categories count from 1, so slot 0 stays null and nine entries hold places 1 to 8.
    r.room->tgt.assign(9, nullptr);
    r.room->look.assign(9, nullptr);
    for (int k = 1; k <= 8; ++k) {
        r.room->tgt[static_cast<std::size_t>(k)] = &r.w.create("T").transform();
        // The x coordinate equals the category number, so the camera's position tells which place
        // it flew to: x = 4 is the hat's.
        r.room->tgt[static_cast<std::size_t>(k)]->setPosition({float(k), 2, 10});
        r.room->look[static_cast<std::size_t>(k)] = &r.w.create("L").transform();
        r.room->look[static_cast<std::size_t>(k)]->setPosition({float(k), 2, 0});
    }
    r.room->baseRot = &r.w.create("Turntable").transform();
    r.w.seconds(0.6f);
    r.room->persoPack->setActive(true);
    r.room->ChapeuSet();
    r.w.seconds(2.0f);
    EXPECT_LT((camGo.transform().position() - Vector3{4, 2, 10}).magnitude(), 0.01f);
    EXPECT_FLOAT_EQ(cam.fieldOfView(), 40);
    EXPECT_EQ(cam.cullingMask(), 0x3u);

    Menu::pause = true;
    // A new category is chosen during the pause, so the camera has somewhere to go and its
    // standing still proves the pause holds it.
    r.room->SoladoSet();
    r.w.seconds(0.5f);
    EXPECT_LT((camGo.transform().position() - Vector3{4, 2, 10}).magnitude(), 0.01f);
    Menu::pause = false;

    // A visible turn of 30 degrees, so that the return to identity after closing can be told from
    // a turntable that never moved.
    r.room->baseRot->setLocalEulerAngles({0, 30, 0});
    r.room->persoPack->setActive(false);
    r.w.frames(1);
    EXPECT_FLOAT_EQ(cam.fieldOfView(), 60);
    EXPECT_EQ(cam.cullingMask(), 0x1u);
    EXPECT_EQ(r.room->escolha, 1);
    EXPECT_EQ(r.room->baseRot->localRotation(), Quaternion::identity());
}

// --- Tutorial overlay ----------------------------------------------------------------------------

namespace {

// The tutorial with its overlay, pointers, buttons and progress image, left in the state of a
// running tutorial: kite mode, kite flying, Menu::tuto at 1.
struct TutoRig {
    TestWorld w;
    Tuto* tuto;
    GameObject* overlay;
    std::vector<ui::Image*> buttons;
    ui::Image* progress;
    const Color dim{0.2f, 0.2f, 0.2f, 1};
    const Color normal{1, 1, 1, 1};

    TutoRig() {
        tuto = &w.create("Tuto").addComponent<Tuto>();
        overlay = &w.create("Overlay");
        // The overlay sits at index 1, the value of Menu::tuto while the tutorial runs; slot 0 has
        // no object.
        tuto->tutoGo = {nullptr, overlay};
        tuto->ato = {&w.create("Launch"), &w.create("Controls")};
        tuto->rectTuto.assign(7, nullptr);
        for (auto*& rt : tuto->rectTuto) rt = &ui::ensureRectTransform(w.create("Rect"));
        // Pointer 0 belongs to the stick demonstration; pointers 1 to 6 belong to buttons 0 to 5.
        tuto->btnTuto.assign(7, nullptr);
        for (auto*& g : tuto->btnTuto) g = &w.create("Pointer");
        for (int k = 0; k < 6; ++k) buttons.push_back(&w.create("Btn").addComponent<ui::Image>());
        tuto->imgBtn = buttons;
        tuto->cor = {dim, normal};
        progress = &w.create("Progress").addComponent<ui::Image>();
        tuto->otherImg = {progress};
        w.awake();
        // The first launch of the scene.
        MovPlayer::movAct = PlayerMode::Kite;
        Pipa::deda = KiteState::Flying;
        Menu::tuto = 1;
    }
    bool pointer(int k) const { return tuto->btnTuto[static_cast<std::size_t>(k)]->activeSelf(); }
    // Used together with pointer(k): a count of 1 proves that the previous pointer was switched
    // off.
    int shownPointers() const {
        int n = 0;
        for (auto* g : tuto->btnTuto) n += g->activeSelf() ? 1 : 0;
        return n;
    }
};

}  // namespace

// The line out: the stick demonstration, then the pointers in the order 2, 1, 3, 4, 5, 6, each giving
// its button the normal tint; after 14 s the overlay closes with the progress full and the state
// returns to 0 0.2 s later.
TEST(Tutorial, ControlsPhasePointsAtEachButtonThenClosesAfter14s) {
    TutoRig r;
    // A line shorter than 2 keeps the tutorial in its launch phase, with all buttons dimmed.
    Eixo::dist = 1;
    r.w.seconds(0.5f);
    EXPECT_TRUE(r.overlay->activeSelf());
    EXPECT_TRUE(r.tuto->ato[0]->activeSelf());
    for (auto* b : r.buttons) EXPECT_EQ(b->color(), r.dim);
    Eixo::dist = 10;  // launched fast: the controls phase starts once the timer passes 2.4
    const struct {
        float at;  // timer
        int pointer;
        int tinted;  // buttons 0..tinted-1 in the pointer order are back to normal
    } timeline[] = {{2.7f, 0, 0}, {5.0f, 2, 1}, {6.8f, 1, 2}, {8.2f, 3, 3}, {9.7f, 4, 4}, {11.2f, 5, 5}, {12.7f, 6, 6}, {13.8f, 6, 6}};
    // The pointer order 2, 1, 3, 4, 5, 6 less one. At 6.8 two buttons are tinted: order[0] = 1 and
    // order[1] = 0, so buttons 1 and 0 are normal and 2 to 5 still dim.
    const int order[6] = {1, 0, 2, 3, 4, 5};
    // Frames run until the tutorial's own timer reaches the mark, because that timer loops during
    // the launch phase and so lags behind elapsed time.
    for (const auto& t : timeline) {
        while (r.tuto->timer() < t.at) r.w.frames(1);
        EXPECT_TRUE(r.pointer(t.pointer)) << t.at;
        EXPECT_EQ(r.shownPointers(), 1) << t.at;
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(r.buttons[static_cast<std::size_t>(order[i])]->color(), i < t.tinted ? r.normal : r.dim) << t.at << " " << i;
    }
    // The fill is the timer's share of the 14 s, here about 0.986.
    EXPECT_NEAR(r.progress->fillAmount(), 13.8f / 14, 0.02f);
    while (r.overlay->activeSelf()) r.w.frames(1);
    EXPECT_EQ(Menu::tuto, 1);
    EXPECT_EQ(r.progress->fillAmount(), 0);
    // These frames fall within the 0.2 s in which the state is still 1, when the overlay could
    // wrongly open again.
    r.w.frames(10);
    EXPECT_FALSE(r.overlay->activeSelf());  // held hidden until the state is back to 0
    r.w.seconds(0.2f);
    EXPECT_EQ(Menu::tuto, 0);
    for (auto* b : r.buttons) EXPECT_EQ(b->color(), r.normal);
}

// With the line kept short the launch animation loops and the overlay stays; reeling back in during
// the controls phase sends the timer back to the loop.
TEST(Tutorial, LaunchPhaseLoopsWhileTheLineIsShort) {
    TutoRig r;
    Eixo::dist = 0.5f;
    float most = 0;
    for (int i = 0; i < 60 * 20; ++i) {
        r.w.frames(1);
        most = std::max(most, r.tuto->timer());
    }
    // The loop turns back just after 2.4; the margin leaves room for the frame that passes it.
    EXPECT_LE(most, 2.45f);
    EXPECT_TRUE(r.overlay->activeSelf());
    Eixo::dist = 2;  // exactly 2: no phase, the timer runs on
    r.w.seconds(1.0f);
    EXPECT_GT(r.tuto->timer(), 2.5f);
    Eixo::dist = 1;
    r.w.frames(2);
    EXPECT_LE(r.tuto->timer(), 2.1f);
    EXPECT_EQ(r.shownPointers(), 0);
}

TEST(Tutorial, ClosesOnTheFirstFrameOfEachCloseCondition) {
    const struct {
        const char* what;
        void (*set)();
    } cases[] = {{"on foot", [] { MovPlayer::movAct = PlayerMode::OnFoot; }},
                 {"kite lost", [] { Pipa::deda = KiteState::Lost; }},
                 {"duel", [] { Pipa::x1 = 1; }}};
    for (const auto& c : cases) {
        // The new rig puts the mode and the kite state back, so one case's close condition does
        // not carry over into the next.
        TutoRig r;
        Eixo::dist = 10;
        // Long enough to pass 2.4, so the close hits the controls phase with the timer well above
        // 0.
        r.w.seconds(3.0f);
        ASSERT_TRUE(r.overlay->activeSelf()) << c.what;
        c.set();
        r.w.frames(1);
        EXPECT_FALSE(r.overlay->activeSelf()) << c.what;
        EXPECT_EQ(r.tuto->timer(), 0) << c.what;
        r.w.seconds(0.25f);
        EXPECT_EQ(Menu::tuto, 0) << c.what;
    }
    // The close button: -1 at once, 0 after 0.2 s.
    TutoRig r;
    r.w.frames(5);
    r.tuto->FechaTuto();
    // Checked without running a frame: the button changes the state inside the call, whereas the
    // close after 14 s leaves it at 1 during the wait.
    EXPECT_EQ(Menu::tuto, -1);
    EXPECT_FALSE(r.overlay->activeSelf());
    r.w.seconds(0.25f);
    EXPECT_EQ(Menu::tuto, 0);
}
