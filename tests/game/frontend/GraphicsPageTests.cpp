#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Light.h"
#include "engine/render/PostEffect.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/frontend/GamePlay.h"
#include "game/frontend/Grafico.h"
#include "game/frontend/Sombras.h"
#include "scenes/pages/GraphicsPage.h"

using namespace engine;

namespace {

const Color kCyan{0, 1, 1, 1};
const Color kGreen{0, 1, 0, 1};
const Color kRed{1, 0, 0, 1};

bool sameColour(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// The page as the builder makes it, with a sun, three effects of each kind and a few scenery
// renderers in the shadow lists. Values put in the store or on the screen before build() are what
// the page finds when it starts (in the first frame, as when Menu enables it).
struct GraphicsRig {
    TestWorld w;
    Grafico* g = nullptr;
    Sombras* sh = nullptr;
    Light* sun = nullptr;
    std::array<AmbientOcclusion*, 3> ao{};
    std::array<PostEffect*, 3> post{};
    std::vector<Renderer*> scenery;

    void build(bool start = true) {
        std::array<std::vector<Renderer*>, 7> lists;
        for (std::size_t k = 0; k < lists.size(); k += 2) {  // every other list set, one with a null entry
            auto* r = &w.create("Scenery" + std::to_string(k)).addComponent<MeshRenderer>();
            scenery.push_back(r);
            lists[k] = {r};
        }
        lists[1] = {nullptr};
        GameObject& host = w.create("Host");
        GameObject& page = w.create("Page");
        const scenes::pages::GraphicsPage p = scenes::pages::buildGraphicsPage(w.scene(), host, page, &lists);
        g = p.grafico;
        sh = p.sombras;
        sun = &w.create("Sun").addComponent<Light>();
        g->sol = sun;
        for (std::size_t k = 0; k < 3; ++k) {
            ao[k] = g->mobssao[k] = &w.create("Ao" + std::to_string(k)).addComponent<AmbientOcclusion>();
            post[k] = g->mobpos[k] = &w.create("Post" + std::to_string(k)).addComponent<PostEffect>("MobilePost");
        }
        g->mobssao[1] = nullptr;  // an unset reference is skipped
        w.awake();
        if (start) enable();
    }
    void enable() {
        g->setEnabled(true);
        w.frames(1);
    }
    ui::Text* label(const std::string& name) {
        GameObject* o = w.scene().findByName(name);
        EXPECT_TRUE(o) << name;
        return o ? o->getComponent<ui::Text>() : nullptr;
    }
    std::string text(const std::string& name) {
        ui::Text* t = label(name);
        return t ? std::string(t->text()) : "<none>";
    }
    bool shown(const char* name) { return w.scene().findByName(name)->activeSelf(); }
};

// A store that went through a first run on a 1920 x 1080 screen, then was changed by the player.
void storeSettings(int res, int qualy, int antiA, int somb, int sbRes, int shadCena, int ssao, int pos, int nev, int efe) {
    const std::pair<const char*, int> keys[] = {{"defGfx", 1}, {"natLarg", 1920}, {"natAlt", 1080}, {"res", res},
                                                {"qualy", qualy}, {"antiA", antiA}, {"somb", somb}, {"sbRes", sbRes},
                                                {"shadCena", shadCena}, {"ssao", ssao}, {"pos", pos}, {"nev", nev},
                                                {"efe", efe}};
    for (const auto& [k, v] : keys) Prefs::setInt(k, v);
}

}  // namespace

// First run on a wide device: the defaults apply and are stored at once; the native size is stored at
// 0.2 s, and at 0.4 s the page drops to 1024 x 600, shown in cyan below the native size.
TEST(GraphicsPage, FirstRunOnAWideScreenStoresTheNativeSizeThenReduces) {
    GraphicsRig r;
    Screen::setResolution(2400, 1080, true);
    r.build();
    EXPECT_EQ(r.g->res, 0);
    EXPECT_EQ(Prefs::getInt("defGfx"), 0) << "the flag waits for the first-run save";
    const std::pair<const char*, int> defaults[] = {{"res", 0}, {"qualy", 3}, {"antiA", 2}, {"somb", 2}, {"sbRes", 2},
                                                    {"shadCena", 0}, {"ssao", 0}, {"pos", 0}, {"nev", 1}, {"efe", 1}};
    for (const auto& [k, v] : defaults) EXPECT_EQ(Prefs::getInt(k, -7), v) << k;
    EXPECT_EQ(Grafico::somb, 2);
    EXPECT_EQ(Grafico::efe, 1);
    EXPECT_FALSE(Prefs::hasKey("natLarg"));

    r.w.seconds(0.25f);
    EXPECT_EQ(Prefs::getInt("defGfx"), 1);
    EXPECT_EQ(r.g->defGfx, 1);
    EXPECT_EQ(Prefs::getInt("natLarg"), 2400);
    EXPECT_EQ(Prefs::getInt("natAlt"), 1080);
    EXPECT_EQ(r.g->res, 0) << "not before 0.4 s";
    EXPECT_EQ(Screen::width(), 2400);

    r.w.seconds(0.2f);
    EXPECT_EQ(r.g->res, 5);
    EXPECT_EQ(Screen::width(), 1024);
    EXPECT_EQ(Screen::height(), 600);
    r.w.frames(1);  // the label follows the size the screen reports
    EXPECT_EQ(r.text("ResolutionValue"), "1024 x 600");
    EXPECT_TRUE(sameColour(r.label("ResolutionValue")->color(), kCyan));
    EXPECT_EQ(r.text("NativeResolution"), "2400 x 1080");
    EXPECT_EQ(Prefs::getInt("res"), 5);
}

// Only a full-screen native width above 1024 reduces; a desktop window keeps the size it has.
TEST(GraphicsPage, FirstRunReducesOnlyAFullScreenAboveTenTwentyFourPixels) {
    const struct {
        int w, h;
        bool full;
        int res;
    } cases[] = {{1024, 768, true, 0}, {1025, 600, true, 5}, {800, 480, true, 0}, {1280, 720, true, 5},
                 {1280, 720, false, 0}, {2560, 1440, false, 0}};
    for (const auto& c : cases) {
        GraphicsRig r;
        Screen::setResolution(c.w, c.h, c.full);
        r.build();
        r.w.seconds(0.5f);
        EXPECT_EQ(r.g->res, c.res) << c.w << (c.full ? " full screen" : " windowed");
        EXPECT_EQ(Prefs::getInt("natLarg"), c.w);
        EXPECT_EQ(Screen::width(), c.res == 5 ? 1024 : c.w);
    }
}

// A stored set of values is loaded as it is and applied; a damaged value (out of its range) loads as
// its first-run value, is written back so, applied and labelled, and the buttons step from it.
TEST(GraphicsPage, LoadsTheStoreAndPutsDamagedValuesBackToTheirFirstRunValues) {
    {
        GraphicsRig r;
        storeSettings(8, 1, 3, 4, 0, 1, 1, 1, 0, 0);
        r.build();
        EXPECT_EQ(Screen::width(), 1920);
        EXPECT_EQ(Screen::height(), 1080);
        EXPECT_EQ(QualitySettings::getQualityLevel(), 1);
        EXPECT_EQ(QualitySettings::antiAliasing(), 8);
        EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::All);
        EXPECT_EQ(r.sun->shadows(), LightShadows::Soft);
        EXPECT_FLOAT_EQ(QualitySettings::shadowDistance(), 128);
        EXPECT_EQ(QualitySettings::shadowResolution(), ShadowResolution::Low);
        EXPECT_EQ(Grafico::shadCena, 1);
        EXPECT_TRUE(r.ao[0]->enabled());
        EXPECT_TRUE(r.post[2]->enabled());
        EXPECT_FALSE(RenderSettings::fog());
        EXPECT_EQ(Grafico::efe, 0);
        r.w.seconds(0.5f);
        EXPECT_EQ(r.g->res, 8) << "no first-run save on a loaded page";
    }

    GraphicsRig d;
    storeSettings(99, 6, -1, 5, 4, 3, 2, 3, 7, 2);
    Prefs::setInt("natLarg", 100000);
    Prefs::setInt("natAlt", 100000);
    LogCapture log;
    d.build();
    const std::pair<const char*, int> loaded[] = {{"res", 0},  {"qualy", 3}, {"antiA", 2}, {"somb", 2},
                                                  {"sbRes", 2}, {"shadCena", 0}, {"ssao", 0}, {"pos", 0},
                                                  {"nev", 1},  {"efe", 1},   {"natLarg", 1280}, {"natAlt", 720}};
    for (const auto& [k, v] : loaded) EXPECT_EQ(Prefs::getInt(k), v) << k;
    EXPECT_EQ(log.count(LogLevel::Warning), 12);
    EXPECT_EQ(d.g->res, 0);
    EXPECT_EQ(d.g->natLarg, 1280) << "a native size no screen has is replaced by the screen";
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    EXPECT_EQ(QualitySettings::getQualityLevel(), 3);
    EXPECT_EQ(QualitySettings::antiAliasing(), 4);
    EXPECT_EQ(d.sun->shadows(), LightShadows::Hard) << "shadow preset 2";
    EXPECT_FALSE(d.ao[0]->enabled());
    EXPECT_TRUE(RenderSettings::fog());
    for (const char* row : {"QualityValue", "AntiAliasingValue", "ShadowsValue", "ShadowResolutionValue",
                            "AmbientOcclusionValue", "PostProcessValue", "FogValue", "EffectsValue", "SceneShadowsValue"})
        EXPECT_NE(d.text(row), "") << row;
    d.g->ResMais();
    d.w.frames(1);
    EXPECT_EQ(d.g->res, 1) << "the buttons step from the loaded value";
}

// Each button's value rule: steps inside the range, wraps (resolution) or stops at the ends, and
// leaves a value outside the range alone.
TEST(GraphicsPage, ButtonsStepWrapAndClamp) {
    GraphicsRig r;
    r.build(false);
    Grafico& g = *r.g;
    using Fn = void (Grafico::*)();
    int* const efe = &Grafico::efe;
    int* const somb = &Grafico::somb;
    const struct {
        Fn fn;
        int* field;
        int from, to;
        const char* name;
    } cases[] = {
        {&Grafico::ResMais, &g.res, 0, 1, "ResMais 0"},      {&Grafico::ResMais, &g.res, 7, 8, "ResMais 7"},
        {&Grafico::ResMais, &g.res, 8, 0, "ResMais 8"},      {&Grafico::ResMais, &g.res, 9, 9, "ResMais 9"},
        {&Grafico::ResMais, &g.res, -1, -1, "ResMais -1"},   {&Grafico::ResMenos, &g.res, 0, 8, "ResMenos 0"},
        {&Grafico::ResMenos, &g.res, 1, 0, "ResMenos 1"},    {&Grafico::ResMenos, &g.res, 9, 9, "ResMenos 9"},
        {&Grafico::AAmais, &g.antiA, 2, 3, "AAmais 2"},      {&Grafico::AAmais, &g.antiA, 3, 3, "AAmais 3"},
        {&Grafico::AAmenos, &g.antiA, 1, 0, "AAmenos 1"},    {&Grafico::AAmenos, &g.antiA, 0, 0, "AAmenos 0"},
        {&Grafico::AAmenos, &g.antiA, 4, 4, "AAmenos 4"},    {&Grafico::SombMais, somb, 3, 4, "SombMais 3"},
        {&Grafico::SombMais, somb, 4, 4, "SombMais 4"},      {&Grafico::SombMenos, somb, 1, 0, "SombMenos 1"},
        {&Grafico::SombMenos, somb, 0, 0, "SombMenos 0"},    {&Grafico::SombMais, somb, -1, -1, "SombMais -1"},
        {&Grafico::SbResMais, &g.sbRes, 2, 3, "SbResMais 2"}, {&Grafico::SbResMais, &g.sbRes, 3, 3, "SbResMais 3"},
        {&Grafico::SbResMenos, &g.sbRes, 3, 2, "SbResMenos 3"}, {&Grafico::SbResMenos, &g.sbRes, 0, 0, "SbResMenos 0"},
        {&Grafico::SsaoMais, &g.ssao, 0, 1, "SsaoMais 0"},   {&Grafico::SsaoMenos, &g.ssao, 1, 0, "SsaoMenos 1"},
        {&Grafico::SsaoMais, &g.ssao, 2, 2, "SsaoMais 2"},   {&Grafico::PosMais, &g.pos, 1, 0, "PosMais 1"},
        {&Grafico::PosMenos, &g.pos, 0, 1, "PosMenos 0"},    {&Grafico::FogMais, &g.nev, 0, 1, "FogMais 0"},
        {&Grafico::FogMenos, &g.nev, -3, -3, "FogMenos -3"}, {&Grafico::FxMais, efe, 1, 0, "FxMais 1"},
        {&Grafico::FxMenos, efe, 0, 1, "FxMenos 0"},
    };
    for (const auto& c : cases) {
        *c.field = c.from;
        (g.*c.fn)();
        EXPECT_EQ(*c.field, c.to) << c.name;
    }
}

// A quality press shows the notice at once, steps the value at 0.2 s (the level follows next frame),
// hides the notice at 0.4 s; two quick presses step twice, and the ends hold.
TEST(GraphicsPage, QualityChangeShowsTheNoticeAndStepsLater) {
    GraphicsRig r;
    r.build();
    r.w.press("Qmais");
    r.w.frames(1);
    EXPECT_TRUE(r.shown("GraphicsLoading"));
    EXPECT_EQ(r.g->qualy, 3);
    r.w.press("Qmais");
    r.w.seconds(0.25f);
    EXPECT_EQ(r.g->qualy, 5);
    EXPECT_EQ(QualitySettings::getQualityLevel(), 5);
    EXPECT_EQ(r.text("QualityValue"), "Ultra");
    EXPECT_TRUE(r.shown("GraphicsLoading"));
    r.w.seconds(0.2f);
    EXPECT_FALSE(r.shown("GraphicsLoading"));
    r.w.press("Qmais");
    r.w.seconds(0.5f);
    EXPECT_EQ(r.g->qualy, 5) << "no level above Ultra";
    r.g->qualy = 0;
    r.g->Qmenos();
    r.w.seconds(0.5f);
    EXPECT_EQ(r.g->qualy, 0);
}

// What each value sets in the engine; a level that did not change is not applied again, and the
// values of the page win over the level's own in the frame the level changes.
TEST(GraphicsPage, AppliesEachSettingToTheEngine) {
    GraphicsRig r;
    r.build();
    const auto applied = QualitySettings::applyCount();
    r.w.frames(5);
    EXPECT_EQ(QualitySettings::applyCount(), applied) << "an unchanged level must not reload";

    for (int q = 0; q <= 5; ++q) {
        r.g->qualy = q;
        r.g->antiA = 0;
        r.w.frames(1);
        EXPECT_EQ(QualitySettings::getQualityLevel(), q);
        EXPECT_EQ(QualitySettings::antiAliasing(), 0) << "level " << q << " must not override the page";
        EXPECT_EQ(QualitySettings::shadowResolution(), ShadowResolution::High);
    }
    const int samples[] = {0, 2, 4, 8};
    for (int a = 0; a <= 3; ++a) {
        r.g->antiA = a;
        r.w.frames(1);
        EXPECT_EQ(QualitySettings::antiAliasing(), samples[a]);
    }
    const ShadowResolution res[] = {ShadowResolution::Low, ShadowResolution::Medium, ShadowResolution::High,
                                    ShadowResolution::VeryHigh};
    for (int s = 0; s <= 3; ++s) {
        r.g->sbRes = s;
        r.w.frames(1);
        EXPECT_EQ(QualitySettings::shadowResolution(), res[s]);
    }

    const struct {
        int somb, scene;
        ShadowQuality rendered;
        LightShadows sun;
        float distance;
    } shadows[] = {
        {0, 0, ShadowQuality::Disable, LightShadows::None, 2},  {0, 1, ShadowQuality::Disable, LightShadows::None, 2},
        {1, 0, ShadowQuality::HardOnly, LightShadows::Hard, 16}, {1, 1, ShadowQuality::HardOnly, LightShadows::Hard, 24},
        {2, 0, ShadowQuality::HardOnly, LightShadows::Hard, 24}, {2, 1, ShadowQuality::HardOnly, LightShadows::Hard, 32},
        {3, 0, ShadowQuality::All, LightShadows::Hard, 28},      {3, 1, ShadowQuality::All, LightShadows::Hard, 64},
        {4, 0, ShadowQuality::All, LightShadows::Soft, 32},      {4, 7, ShadowQuality::All, LightShadows::Soft, 128},
    };
    for (const auto& c : shadows) {
        Grafico::somb = c.somb;
        Grafico::shadCena = c.scene;
        r.w.frames(1);
        EXPECT_EQ(QualitySettings::shadows(), c.rendered) << c.somb << "/" << c.scene;
        EXPECT_EQ(r.sun->shadows(), c.sun) << c.somb << "/" << c.scene;
        EXPECT_FLOAT_EQ(QualitySettings::shadowDistance(), c.distance) << c.somb << "/" << c.scene;
        EXPECT_EQ(Prefs::getInt("somb"), c.somb);
        EXPECT_EQ(Prefs::getInt("shadCena"), c.scene != 0 ? 1 : 0);
    }

    for (int on = 0; on <= 1; ++on) {
        r.g->ssao = on;
        r.g->pos = on;
        r.g->nev = on;
        Grafico::efe = on;
        r.w.frames(1);
        for (std::size_t k : {0u, 2u}) EXPECT_EQ(r.ao[k]->enabled(), on == 1);
        for (PostEffect* p : r.post) EXPECT_EQ(p->enabled(), on == 1);
        EXPECT_EQ(RenderSettings::fog(), on == 1);
        EXPECT_EQ(Prefs::getInt("efe", -1), on);
    }
    EXPECT_TRUE(r.w.scene().findByName("Ao1")->getComponent<AmbientOcclusion>()->enabled()) << "not referenced";

    // While the page is off nothing is applied or stored.
    r.g->setEnabled(false);
    r.g->antiA = 1;
    r.w.frames(2);
    EXPECT_EQ(QualitySettings::antiAliasing(), 8);
    EXPECT_EQ(Prefs::getInt("antiA"), 3);
}

// Captions and value labels per language; "Ultra" and the sample counts whatever the language.
TEST(GraphicsPage, LabelsFollowTheLanguage) {
    GraphicsRig r;
    r.build();
    const struct {
        int ling;
        const char* loading;
        const char* sceneCaption;
        const char* sceneOn;
        const char* quality0;
        const char* shadow0;
        const char* fogOff;
    } cases[] = {
        {0, "Carregando", "Sombras de Cenário", "Ligado", "Muito Baixa", "Muito Baixa", "Desligado"},
        {1, "Loading", "Background shadows", "Enabled", "Very Low", "Very Low", "Disabled"},
        {2, "Cargando", "Sombras de fondo", "Activado", "Muy baja", "Muy Baja", "Desactivado"},
    };
    for (const auto& c : cases) {
        GamePlay::ling = c.ling;
        r.g->qualy = 0;
        Grafico::somb = 0;
        Grafico::shadCena = 1;
        r.g->nev = 0;
        r.w.frames(1);
        EXPECT_EQ(r.text("GraphicsLoading"), c.loading) << c.ling;
        EXPECT_EQ(r.text("SceneShadowsCaption"), c.sceneCaption) << c.ling;
        EXPECT_EQ(r.text("SceneShadowsValue"), c.sceneOn) << c.ling;
        EXPECT_EQ(r.text("QualityValue"), c.quality0) << c.ling;
        EXPECT_EQ(r.text("ShadowsValue"), c.shadow0) << c.ling;
        EXPECT_EQ(r.text("FogValue"), c.fogOff) << c.ling;
    }
    EXPECT_EQ(r.text("DefDecideLabel"), "Preestablecido");
    EXPECT_EQ(r.text("DefZeroLabel"), "Aplicar");
    EXPECT_EQ(r.text("AntiAliasingCaption"), "Antialiasing");

    // Another language keeps the last texts, except the ones that are the same in every language.
    GamePlay::ling = 4;
    r.g->qualy = 5;
    r.g->antiA = 2;
    Grafico::somb = 3;
    r.w.frames(1);
    EXPECT_EQ(r.text("QualityValue"), "Ultra");
    EXPECT_EQ(r.text("AntiAliasingValue"), "4x");
    EXPECT_EQ(r.text("ShadowsValue"), "Muy Baja");
    EXPECT_EQ(r.text("GraphicsLoading"), "Cargando");
    EXPECT_EQ(Prefs::getInt("somb"), 3) << "stored all the same";
}

// The resolution label: cyan below the native size, green at it, red above, unchanged when the screen
// is larger one way and smaller the other.
TEST(GraphicsPage, ResolutionLabelColourComparesWithTheNativeSize) {
    GraphicsRig r;
    storeSettings(0, 3, 2, 2, 2, 0, 0, 0, 1, 1);
    r.build();
    r.g->res = 9;  // out of range: the page sets no size and the test sets the screen itself
    const struct {
        int w, h;
        Color before, after;
    } cases[] = {
        {1280, 720, kRed, kCyan},   {1920, 1080, kRed, kGreen}, {2560, 1440, kGreen, kRed},
        {2560, 720, kCyan, kCyan},  {1920, 720, kGreen, kGreen}, {1280, 1440, kRed, kRed},
    };
    for (const auto& c : cases) {
        r.label("ResolutionValue")->setColor(c.before);
        Screen::setResolution(c.w, c.h);
        r.w.frames(1);
        EXPECT_TRUE(sameColour(r.label("ResolutionValue")->color(), c.after)) << c.w << "x" << c.h;
        EXPECT_EQ(r.text("ResolutionValue"), std::to_string(c.w) + " x " + std::to_string(c.h));
    }
}

// With no native size known the native choice uses the screen as it is, never 0 x 0 (a first run
// before the first-run save, or a store that lost it).
TEST(GraphicsPage, NativeChoiceWithoutAStoredSizeKeepsTheScreen) {
    for (bool firstRun : {true, false}) {
        GraphicsRig r;
        if (!firstRun) {
            storeSettings(0, 3, 2, 2, 2, 0, 0, 0, 1, 1);
            Prefs::setInt("natLarg", 0);
        }
        r.build();
        EXPECT_EQ(Screen::width(), 1280) << firstRun;
        EXPECT_EQ(Screen::height(), 720) << firstRun;
        EXPECT_EQ(r.text("NativeResolution"), "1280 x 720") << firstRun;
        EXPECT_TRUE(sameColour(r.label("ResolutionValue")->color(), kGreen)) << firstRun;
    }
}

// The Default preset: Decide asks, Cancel goes back, Apply brings back every first-run value and
// takes the native size again, without the reduced size the screen still shows.
TEST(GraphicsPage, DefaultPresetWithItsConfirmation) {
    GraphicsRig r;
    storeSettings(5, 0, 0, 4, 3, 1, 1, 1, 0, 0);
    Screen::setFullScreenState(true);  // a device
    r.build();
    EXPECT_EQ(Screen::width(), 1024);
    r.g->bar->setValue(0.5f);
    r.w.frames(1);
    EXPECT_FLOAT_EQ(r.g->optRect->anchoredPosition().y, 450);

    r.w.press("DefDecide");
    EXPECT_FALSE(r.shown("DefaultGroup"));
    EXPECT_TRUE(r.shown("DefaultConfirm"));
    r.w.press("DefCancel");
    EXPECT_TRUE(r.shown("DefaultGroup"));
    EXPECT_FALSE(r.shown("DefaultConfirm"));
    EXPECT_FLOAT_EQ(r.g->bar->value(), 0);
    EXPECT_EQ(Grafico::somb, 4) << "cancel changes nothing";

    r.g->bar->setValue(1);
    r.w.press("DefDecide");
    r.w.press("DefZero");
    EXPECT_TRUE(r.shown("DefaultGroup"));
    EXPECT_FALSE(r.shown("DefaultConfirm"));
    EXPECT_FLOAT_EQ(r.g->bar->value(), 0);
    EXPECT_EQ(r.g->defGfx, 0);
    EXPECT_EQ(Prefs::getInt("defGfx"), 1) << "the key keeps its value";
    r.w.frames(1);
    EXPECT_EQ(r.g->res, 0);
    EXPECT_EQ(Screen::width(), 1920) << "the native size stored so far";
    EXPECT_EQ(QualitySettings::getQualityLevel(), 3);
    EXPECT_EQ(QualitySettings::antiAliasing(), 4);
    EXPECT_EQ(Grafico::somb, 2);
    EXPECT_EQ(QualitySettings::shadowResolution(), ShadowResolution::High);
    EXPECT_EQ(Grafico::shadCena, 0);
    EXPECT_FALSE(r.ao[0]->enabled());
    EXPECT_FALSE(r.post[0]->enabled());
    EXPECT_TRUE(RenderSettings::fog());
    EXPECT_EQ(Grafico::efe, 1);

    // The window has not followed the switch back yet when the native size is taken again.
    for (int i = 0; i < 20; ++i) {
        Screen::setWindowSize(1024, 600);
        r.w.frames(1);
    }
    EXPECT_EQ(r.g->defGfx, 1);
    EXPECT_EQ(Prefs::getInt("natLarg"), 1920);
    EXPECT_EQ(Prefs::getInt("natAlt"), 1080);
    r.w.seconds(0.3f);
    EXPECT_EQ(r.g->res, 5) << "a native width above 1024 picks the reduced choice again";
}

// A bigger screen than the one stored (a new display) is taken as the native size by the preset.
TEST(GraphicsPage, DefaultPresetTakesALargerScreenAsNative) {
    GraphicsRig r;
    storeSettings(0, 3, 2, 2, 2, 0, 0, 0, 1, 1);
    r.build();
    r.g->DefZero();
    for (int i = 0; i < 20; ++i) {
        Screen::setWindowSize(2560, 1440);
        r.w.frames(1);
    }
    EXPECT_EQ(Prefs::getInt("natLarg"), 2560);
    EXPECT_EQ(Prefs::getInt("natAlt"), 1440);
    r.w.frames(1);
    EXPECT_EQ(r.text("NativeResolution"), "2560 x 1440");
}

// The scene shadow switch: its buttons act at once, enabled or not; while enabled it holds every
// listed renderer to the setting each frame; unset lists and entries are skipped.
TEST(GraphicsPage, SceneShadowsSwitchTheListedRenderers) {
    GraphicsRig r;
    r.build(false);
    auto* unlisted = &r.w.create("Unlisted").addComponent<MeshRenderer>();
    r.w.awake();
    auto casting = [&](bool on) {
        for (Renderer* s : r.scenery)
            if (s->shadowCasting() != on) return false;
        return true;
    };
    r.w.press("DesativarSombras");
    EXPECT_EQ(Grafico::shadCena, 0);
    EXPECT_TRUE(casting(false));
    r.w.press("AtivarSombras");
    EXPECT_EQ(Grafico::shadCena, 1);
    EXPECT_TRUE(casting(true));

    r.sh->setEnabled(true);
    Grafico::shadCena = 0;
    r.w.frames(1);
    EXPECT_TRUE(casting(false));
    r.scenery[0]->setShadowCasting(true);
    r.w.frames(1);
    EXPECT_FALSE(r.scenery[0]->shadowCasting()) << "held every frame";
    Grafico::shadCena = 3;
    r.w.frames(1);
    EXPECT_TRUE(casting(true));
    unlisted->setShadowCasting(false);
    r.w.frames(1);
    EXPECT_FALSE(unlisted->shadowCasting());

    r.sh->setEnabled(false);
    Grafico::shadCena = 0;
    r.w.frames(1);
    EXPECT_TRUE(casting(true)) << "nothing while disabled";
}

// The start screen's page: no scenery and no sun or effects; the page and the switch still run.
TEST(GraphicsPage, StartScreenPageWithoutSceneryOrSun) {
    TestWorld w;
    GameObject& host = w.create("Host");
    GameObject& page = w.create("Page");
    const scenes::pages::GraphicsPage p = scenes::pages::buildGraphicsPage(w.scene(), host, page, nullptr);
    w.awake();
    p.grafico->setEnabled(true);
    p.sombras->setEnabled(true);
    w.frames(1);
    w.press("AtivarSombras");
    w.press("SombMais");
    w.frames(2);
    EXPECT_EQ(Grafico::shadCena, 1);
    EXPECT_EQ(Grafico::somb, 3);
    EXPECT_FLOAT_EQ(QualitySettings::shadowDistance(), 64);
    EXPECT_EQ(Prefs::getInt("shadCena"), 1);
}
