#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Locale.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frontend/Controle.h"
#include "game/frontend/GamePlay.h"
#include "game/frontend/Grafico.h"
#include "game/frontend/Hard.h"
#include "game/frontend/Som.h"
#include "game/frontend/Sombras.h"
#include "game/frontend/TelaIni.h"
#include "game/session/Menu.h"
#include "scenes/city/City.h"

using namespace engine;

namespace {

// The real start screen. Loading it switches the city's pre-load tour on; it goes back off so later
// tests load a city as the command line does.
struct Start {
    TestWorld w;
    TelaIni* t = nullptr;
    // `before` runs on the fresh engine before the scene loads (the store, the board).
    explicit Start(const std::function<void()>& before = {}) {
        Locale::set("C");
        if (before) before();
        EXPECT_TRUE(w.loadScene("IniTela"));
        t = w.scene().findComponent<TelaIni>();
        EXPECT_NE(t, nullptr);
    }
    ~Start() { scenes::setCityTour(false); }
    // Past the splash, on the main menu.
    Start& menu() {
        w.seconds(1.1f);
        return *this;
    }
    std::string sceneName() { return w.scene().name(); }
    // Bit k set: panel k shown.
    int panels() const {
        int mask = 0;
        for (std::size_t k = 0; k < 10; ++k)
            if (t->tl[k]->activeSelf()) mask |= 1 << k;
        return mask;
    }
    // Bit 0 GamePlay, 1 Controle, 2 Som, 3 Grafico, 4 Sombras: enabled.
    int components() const {
        const Behaviour* b[5] = {t->hub->getComponent<GamePlay>(), t->hub->getComponent<Controle>(), t->hub->getComponent<Som>(),
                                 t->hub->getComponent<Grafico>(), t->hub->getComponent<Sombras>()};
        int mask = 0;
        for (int k = 0; k < 5; ++k)
            if (b[k] && b[k]->enabled()) mask |= 1 << k;
        return mask;
    }
};

constexpr int kAll = 0b11111;
constexpr int kGamePlayOnly = 0b00001;

}  // namespace

// The splash for a second, then the main menu; the money label shows the stored "din" (zero when the
// key is missing) from then on.
TEST(StartScreen, SplashThenMainMenuWithTheStoredMoney) {
    for (bool stored : {true, false}) {
        SCOPED_TRACE(stored);
        Start s([stored] {
            if (stored) Prefs::setFloat("din", 15.5f);
            Menu::din = 99;
        });
        s.w.frames(1);
        EXPECT_EQ(s.t->tela, 0);
        EXPECT_EQ(s.panels(), 1 << 0);
        EXPECT_FLOAT_EQ(Menu::din, stored ? 15.5f : 0);
        EXPECT_EQ(s.t->dinHud->text(), "") << "empty during the splash";
        s.w.seconds(0.95f);
        EXPECT_EQ(s.t->tela, 0) << "the splash lasts a second";
        s.w.frames(3);
        EXPECT_EQ(s.t->tela, 1);
        EXPECT_EQ(s.panels(), 1 << 1);
        EXPECT_EQ(s.t->dinHud->text(), stored ? "$15.50" : "$0.00");
        Menu::din = 20;
        s.w.frames(1);
        EXPECT_EQ(s.t->dinHud->text(), "$20.00");
    }
}

// The buttons move between the panels; exactly the panel of `tela` shows. The settings components
// run from the start, go off (all but the gameplay page) on the main menu, come on with the options
// menu and stay on through the settings pages; the other panels leave them as they are.
TEST(StartScreen, PanelNavigationAndTheSettingsComponents) {
    Start s;
    s.w.frames(1);
    EXPECT_EQ(s.components(), kAll);
    s.menu();
    EXPECT_EQ(s.components(), kGamePlayOnly);
    struct Step {
        const char* press;
        int tela;
        int components;
    };
    const Step steps[] = {
        {"@TelaIni::Single", 2, kGamePlayOnly}, {"@TelaIni::Volta", 1, kGamePlayOnly}, {"@TelaIni::Multi", 3, kGamePlayOnly},
        {"@TelaIni::Volta", 1, kGamePlayOnly},  {"@TelaIni::Extra", 4, kGamePlayOnly},  {"@TelaIni::Volta", 1, kGamePlayOnly},
        {"@TelaIni::Opt", 5, kAll},             {"@TelaIni::Gplay", 6, kAll},          {"@TelaIni::Volta", 5, kAll},
        {"@TelaIni::Control", 7, kAll},         {"@TelaIni::Volta", 5, kAll},          {"@TelaIni::Som", 8, kAll},
        {"@TelaIni::Volta", 5, kAll},           {"@TelaIni::Gfx", 9, kAll},            {"@TelaIni::Volta", 5, kAll},
        {"@TelaIni::Volta", 1, kGamePlayOnly},  {"@TelaIni::Single", 2, kGamePlayOnly}, {"@TelaIni::Volta", 1, kGamePlayOnly},
        {"@TelaIni::Opt", 5, kAll},             {"@TelaIni::Volta", 1, kGamePlayOnly},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(std::string(st.press) + " to " + std::to_string(st.tela));
        s.w.press(st.press);
        s.w.frames(1);
        EXPECT_EQ(s.t->tela, st.tela);
        EXPECT_EQ(s.panels(), 1 << st.tela);
        EXPECT_EQ(s.components(), st.components);
    }
    // Back on the splash or the main menu does nothing.
    s.t->Volta();
    EXPECT_EQ(s.t->tela, 1);
    s.t->tela = 0;
    s.t->Volta();
    EXPECT_EQ(s.t->tela, 0);
}

// The two arrows toggle the map 1 <-> 2; the number and both previews follow at the next frame.
// Values no button gives stay (MapVai lifts anything below 2 to 2).
TEST(StartScreen, MapToggles) {
    Start s;
    s.menu();
    s.w.press("@TelaIni::Single");
    s.w.frames(1);
    EXPECT_EQ(s.t->map, 1);
    const char* presses[] = {"@TelaIni::MapVai", "@TelaIni::MapVai", "@TelaIni::MapVem", "@TelaIni::MapVem"};
    const int after[] = {2, 1, 2, 1};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(presses[i]);
        s.w.press(presses[i]);
        s.w.frames(1);
        EXPECT_EQ(s.t->map, after[i]);
        EXPECT_EQ(s.t->mapNumb->text(), std::to_string(after[i]));
        for (ui::Image* img : s.t->mapImg) EXPECT_EQ(img->sprite(), s.t->mapSpt[static_cast<std::size_t>(after[i])]);
    }
    struct Odd {
        int from, vai, vem;
    };
    for (const Odd& o : {Odd{0, 2, 0}, Odd{-3, 2, -3}, Odd{5, 5, 5}}) {
        s.t->map = o.from;
        s.t->MapVai();
        EXPECT_EQ(s.t->map, o.vai) << o.from;
        s.t->map = o.from;
        s.t->MapVem();
        EXPECT_EQ(s.t->map, o.vem) << o.from;
    }
}

// Start: the loading panel at once and the clock at 0:00 at once (also when a city left it running),
// the chosen map 0.2 s later; a second press while loading starts nothing more.
TEST(StartScreen, StartLoadsTheChosenMapOnceWithTheClockAtZero) {
    struct Case {
        bool toggle;
        const char* scene;
    };
    for (const Case& c : {Case{false, "DedaW01"}, Case{true, "DedaStage02"}}) {
        SCOPED_TRACE(c.scene);
        Start s;
        s.menu();
        Menu::clockS = 37;
        Menu::clockM = 2;
        s.w.press("@TelaIni::Single");
        s.w.frames(1);
        if (c.toggle) s.w.press("@TelaIni::MapVai");
        s.w.press("@TelaIni::StartMap");
        EXPECT_TRUE(s.t->load->activeSelf());
        EXPECT_EQ(Menu::clockS, 0);
        EXPECT_EQ(Menu::clockM, 0);
        s.w.frames(3);
        const std::size_t running = s.t->runningSequences();
        s.w.press("@TelaIni::StartMap");
        EXPECT_EQ(s.t->runningSequences(), running) << "no second load under way";
        s.w.seconds(0.1f);
        EXPECT_EQ(s.sceneName(), "IniTela");
        s.w.seconds(0.1f);
        EXPECT_EQ(s.sceneName(), c.scene);
        EXPECT_TRUE(scenes::cityTour());
    }
}

// The exit confirmation shows and hides; its yes button stores the settings and quits.
TEST(StartScreen, ExitConfirmation) {
    Start s;
    s.menu();
    EXPECT_FALSE(s.t->conf->activeSelf());
    s.w.press("@TelaIni::ConfSair");
    EXPECT_TRUE(s.t->conf->activeSelf());
    s.w.press("@TelaIni::ConfCancel");
    EXPECT_FALSE(s.t->conf->activeSelf());
    EXPECT_FALSE(s.w.runtime().quitRequested());
    s.w.press("@TelaIni::ConfSair");
    s.w.press("@TelaIni::Sair");
    EXPECT_TRUE(s.w.runtime().quitRequested());
    EXPECT_FALSE(Prefs::dirty());
}

// The labels and the language marker follow the language every frame.
TEST(StartScreen, LabelsByLanguage) {
    struct Case {
        const char* button;
        int ling;
        const char* single;
        const char* back;  // the map panel's return button
        const char* gameplay;
    };
    const Case cases[] = {
        {"LangEn", 1, "Single Player", "Return", "GamePlay"},
        {"LangEs", 2, "Un jugador", "Regresar", "Opciones de juego"},
        {"LangPt", 0, "Jogo Solo", "voltar", "GamePlay"},
    };
    Start s;
    s.menu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        s.w.press(c.button);
        EXPECT_EQ(GamePlay::ling, c.ling);
        s.w.frames(1);
        EXPECT_EQ(s.t->idi[0]->text(), "Orvalune");
        EXPECT_EQ(s.t->idi[1]->text(), c.single);
        EXPECT_EQ(s.t->idi[7]->text(), c.back);
        EXPECT_EQ(s.t->idi[12]->text(), c.gameplay);
        EXPECT_EQ(s.t->set[9]->anchoredPosition(), s.t->set[static_cast<std::size_t>(c.ling)]->anchoredPosition());
    }
    // The gameplay page, on all along, keeps the last choice.
    s.w.frames(1);
    EXPECT_EQ(Prefs::getInt("ling", -1), 0);
}

// The slideshow: one tick a second from the object "Clock" once the splash is over; the first new
// picture comes 0.1 s after the third tick into the faded-out picture [1]; the pictures cross-fade
// and the frames scale on the 12-tick cycle. Nothing else ticks it.
TEST(StartScreen, SlideshowTicksAndCrossFades) {
    Start s;
    s.menu();  // 1.1 s: the arm has turned for 0.1 s, half a turn to the first tick
    EXPECT_EQ(s.t->clockTicks(), 0);
    s.w.seconds(0.5f);
    EXPECT_EQ(s.t->clockTicks(), 1);
    s.w.seconds(1);
    EXPECT_EQ(s.t->clockTicks(), 2);
    // Picture [0] is shown and [1] hidden, frame [1] grown toward 1.1.
    EXPECT_GT(s.t->imgPrint[0]->color().a, 0.99f);
    EXPECT_LT(s.t->imgPrint[1]->color().a, 0.01f);
    EXPECT_NEAR(s.t->imgRect[1]->localScale().x, 1.1f, 1e-4f);
    EXPECT_EQ(s.t->imgRect[1]->localScale().z, 0);

    const ui::Sprite none("NoPicture");
    s.t->imgPrint[0]->setSprite(none);
    s.t->imgPrint[1]->setSprite(none);
    int guard = 0;
    while (s.t->clockTicks() < 3 && ++guard < 120) s.w.frames(1);
    ASSERT_EQ(s.t->clockTicks(), 3);
    s.w.seconds(0.05f);
    EXPECT_EQ(s.t->imgPrint[1]->sprite(), none) << "not before 0.1 s";
    s.w.seconds(0.07f);
    const ui::Sprite drawn = s.t->imgPrint[1]->sprite();
    EXPECT_NE(drawn, none);
    bool known = false;
    for (const ui::Sprite& p : s.t->imgTex) known = known || p == drawn;
    EXPECT_TRUE(known);
    EXPECT_EQ(s.t->imgPrint[0]->sprite(), none) << "the shown picture stays";

    // Ticks 6..11 show picture [1]: 1.5 s after the sixth tick the fade has turned round.
    while (s.t->clockTicks() < 6 && ++guard < 600) s.w.frames(1);
    s.w.seconds(1.5f);
    EXPECT_EQ(s.t->clockTicks(), 7);
    EXPECT_GT(s.t->imgPrint[1]->color().a, 0.99f);
    EXPECT_LT(s.t->imgPrint[0]->color().a, 0.01f);
    EXPECT_GT(s.t->imgRect[0]->localScale().x, 1.07f);
    EXPECT_LT(s.t->imgRect[1]->localScale().x, 1.03f);
    EXPECT_EQ(s.t->imgRect[0]->localScale().z, 0);
    // After the twelfth tick the count starts again.
    s.w.seconds(5);
    EXPECT_EQ(s.t->clockTicks(), 0);

    // Only the object named exactly "Clock" ticks.
    const Vector3 at = s.t->transform().position();
    for (const char* name : {"ClockUni", "clock"}) {
        GameObject& g = s.w.create(name);
        g.transform().setPosition(at + Vector3{0, 0, 5});
        g.addComponent<Rigidbody>().setIsKinematic(true);
        g.addComponent<SphereCollider>().setIsTrigger(true);
        s.w.awake();
        s.w.steps(1);
        g.transform().setPosition(at);
        s.w.steps(2);
    }
    EXPECT_EQ(s.t->clockTicks(), 0);
}

// Both screens left without any scene reference run their frames and buttons without touching one.
TEST(FrontScreens, UnsetReferencesAreSkipped) {
    TestWorld w;
    Hard& hard = w.create("Hard").addComponent<Hard>();
    TelaIni& t = w.create("TelaIni").addComponent<TelaIni>();
    w.awake();
    w.seconds(1.2f);
    EXPECT_EQ(t.tela, 1);
    for (void (TelaIni::*fn)() : {&TelaIni::Single, &TelaIni::Opt, &TelaIni::Gfx, &TelaIni::ConfSair, &TelaIni::ConfCancel,
                                  &TelaIni::Bip00, &TelaIni::Bip04, &TelaIni::MapVai}) {
        (t.*fn)();
        w.frames(1);
    }
    hard.Pula();
    hard.Bip00();
    GamePlay::ling = 1;
    w.frames(2);
    t.StartMap();
    w.seconds(0.3f);
    EXPECT_EQ(w.scene().name(), "DedaStage02") << "the chosen map loads also without a loading panel";
}
