/*
 * Runs the gameplay, controls and sound settings pages in a simulated world and checks what they
 * load, show, apply and store. A rig creates the page, attaches its labels, wakes the world and
 * runs one frame, so the page has started and updated once when build() returns. Most page values
 * are static or global (language, difficulty, look settings, mixer volume): tests write them
 * directly or through the button methods, run a frame, then read the labels and Prefs. What a page
 * is meant to find at its start has to be in place before build(). A stored flag per page
 * separates a first run, which takes defaults, from a later one, which loads the stored keys.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "TestWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Locale.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/frontend/Controle.h"
#include "game/frontend/GamePlay.h"
#include "game/frontend/Som.h"
#include "game/frontend/UiVirtJoyLook.h"
#include "game/session/Menu.h"

using namespace engine;

namespace {

// The label lives on an object of its own in the world; the caller gets a plain pointer to it and
// has nothing to free.
ui::Text* text(TestWorld& w, const std::string& name) { return &w.create(name).addComponent<ui::Text>(); }

// Index 0 is the caption and index 1 the value, the order that the shown() helpers and the
// expectations below rely on.
std::array<ui::Text*, 2> pair(TestWorld& w, const std::string& name) { return {text(w, name + "Caption"), text(w, name + "Value")}; }

// A gameplay page with all its labels, six density groups and a scroll bar. The page starts in the
// first frame, as when Menu enables it.
struct GameplayRig {
    TestWorld w;
    GamePlay* gp = nullptr;
    // Slots 1 to 6 are filled, matching the page's own pedGo numbering; slot 0 stays null and must
    // not be dereferenced.
    std::array<GameObject*, 7> groups{};
    ui::Scrollbar* bar = nullptr;

    GameplayRig() { Locale::set("C"); }
    // Values set on the board or in the store before start() count as what the scene found.
    void build() {
        GameObject& g = w.create("Gameplay");
        gp = &g.addComponent<GamePlay>();
        gp->difTxt = pair(w, "Dif");
        gp->hudTxt = pair(w, "Hud");
        gp->pedTxt = pair(w, "Ped");
        for (std::size_t k = 1; k <= 6; ++k) groups[k] = gp->pedGo[k] = &w.create("Group" + std::to_string(k));
        bar = &w.create("Bar").addComponent<ui::Scrollbar>();
        gp->bar = bar;
        // The labels, groups and bar have to be attached by now, because the page fills in its
        // texts during the first frame.
        w.awake();
        w.frames(1);
    }
    std::string shown(const std::array<ui::Text*, 2>& p, int i) const { return std::string(p[static_cast<std::size_t>(i)]->text()); }
    // Packs the six active states into one number, group k in bit k - 1, so one comparison covers
    // them all: groups 1, 2 and 3 alone give 0b000111.
    int groupsOn() const {
        int mask = 0;
        for (std::size_t k = 1; k <= 6; ++k)
            if (groups[k]->activeSelf()) mask |= 1 << (k - 1);
        return mask;
    }
};

}  // namespace

TEST(GamePlayPage, FirstRunTakesTheDefaultsStoresThemAtOnceAndTheFlagAfterAFifthOfASecond) {
    GameplayRig r;
    r.build();
    EXPECT_EQ(GamePlay::ling, 0);
    EXPECT_EQ(GamePlay::hud, 1);
    EXPECT_EQ(Menu::dif, 3);
    EXPECT_EQ(r.gp->peds, 2);
    EXPECT_EQ(r.shown(r.gp->difTxt, 1), "Normal");
    EXPECT_EQ(r.shown(r.gp->hudTxt, 1), "Ligado");
    EXPECT_EQ(r.shown(r.gp->pedTxt, 1), "50 %");
    EXPECT_EQ(r.groupsOn(), 0b111111);
    // The fallback of -1 tells a stored 0 from a missing key; with a fallback of 0 the check on
    // "ling" would pass even if nothing had been written.
    for (auto [key, v] : {std::pair{"ling", 0}, {"dif", 3}, {"hud", 1}, {"peds", 2}}) EXPECT_EQ(Prefs::getInt(key, -1), v) << key;
    EXPECT_EQ(Prefs::getInt("defGp"), 0);
    EXPECT_EQ(r.gp->defGp, 0);
    // The two waits bracket the delay: about 0.15 s in all is still short of 0.2 s, and the next
    // 0.1 s brings it to about 0.25 s.
    r.w.seconds(0.15f);
    EXPECT_EQ(Prefs::getInt("defGp"), 0) << "the flag waits 0.2 s";
    r.w.seconds(0.1f);
    EXPECT_EQ(Prefs::getInt("defGp"), 1);
    EXPECT_EQ(r.gp->defGp, 1);
}

// A language chosen before the page first ran (the boot screen's buttons) is kept by the first run,
// shown and stored; the other values still take their defaults.
TEST(GamePlayPage, FirstRunKeepsALanguageChosenBeforeIt) {
    for (int lang : {1, 2}) {
        GameplayRig r;
        // Written after the rig exists and before build(), so it is on the board when the page
        // starts. The default language is 0, so 1 and 2 are the values that reveal an overwrite.
        GamePlay::ling = lang;
        r.build();
        SCOPED_TRACE(lang);
        EXPECT_EQ(GamePlay::ling, lang);
        EXPECT_EQ(Prefs::getInt("ling", -1), lang);
        EXPECT_EQ(Menu::dif, 3);
        EXPECT_EQ(r.shown(r.gp->hudTxt, 1), lang == 1 ? "On" : "Activado");
    }
}

// With the flag set the keys are loaded as stored; a value out of range (a damaged store) takes its
// first-run value, is written back so and warned about: the labels show it and the buttons step
// from it.
TEST(GamePlayPage, LoadPutsWhatIsOutOfRangeBackToItsFirstRunValue) {
    // The first four numbers go into the store and the next four are what must come out of it;
    // warnings counts the fields that had to be replaced.
    struct Case {
        int ling, dif, hud, peds;
        int lingLoaded, difLoaded, hudLoaded, pedsLoaded;
        const char* difShown;
        const char* pedShown;
        int warnings;
    };
    // Accepted values are 0 to 2 for ling, 2, 3, 4 and 6 for dif, 0 and 1 for hud, and 0 to 4 for
    // peds. The third row shows that dif is a set and not a range: 5 lies between valid choices
    // yet becomes 3, and with hud 7 becoming 1 that makes two warnings. In the fifth row all four
    // values are bad, hence four warnings.
    const Case cases[] = {
        {1, 4, 0, 3, 1, 4, 0, 3, "Hard", "75 %", 0},
        {2, 6, 1, 4, 2, 6, 1, 4, "Extremo", "100 %", 0},
        {2, 5, 7, 1, 2, 3, 1, 1, "Normal", "25 %", 2},
        {0, -3, -1, 0, 0, 3, 1, 0, "Normal", "0 %", 2},
        {7, 0, 2, 9, 0, 3, 1, 2, "Normal", "50 %", 4},
        {-1, 2, 1, -5, 0, 2, 1, 2, "Fácil", "50 %", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ling) + " " + std::to_string(c.dif) + " " + std::to_string(c.hud) + " " +
                     std::to_string(c.peds));
        GameplayRig r;
        Prefs::setInt("defGp", 1);
        Prefs::setInt("ling", c.ling);
        Prefs::setInt("dif", c.dif);
        Prefs::setInt("hud", c.hud);
        Prefs::setInt("peds", c.peds);
        // The capture has to be in place before build(), since the warnings come while the page
        // loads in its first frame.
        LogCapture log;
        r.build();
        EXPECT_EQ(GamePlay::ling, c.lingLoaded);
        EXPECT_EQ(Menu::dif, c.difLoaded);
        EXPECT_EQ(GamePlay::hud, c.hudLoaded);
        EXPECT_EQ(r.gp->peds, c.pedsLoaded);
        for (auto [key, v] : {std::pair{"ling", c.lingLoaded}, {"dif", c.difLoaded}, {"hud", c.hudLoaded},
                              {"peds", c.pedsLoaded}})
            EXPECT_EQ(Prefs::getInt(key, -9), v) << key;
        EXPECT_EQ(log.count(LogLevel::Warning), c.warnings);
        EXPECT_NE(r.shown(r.gp->difTxt, 0), "") << "a caption in the loaded language";
        EXPECT_EQ(r.shown(r.gp->difTxt, 1), c.difShown);
        EXPECT_EQ(r.shown(r.gp->pedTxt, 1), c.pedShown);
        // The buttons step from what was loaded.
        r.gp->PedMenos();
        r.gp->DifMenos();
        r.w.frames(1);
        // One step down with a floor of 0: a loaded 4 gives 3, a loaded 0 stays 0.
        EXPECT_EQ(r.gp->peds, std::max(c.pedsLoaded - 1, 0));
        // There is no difficulty 5, so a loaded 6 steps to 4; below that the step is 1 with a
        // floor of 2, so 4 gives 3 and 2 stays 2.
        EXPECT_EQ(Menu::dif, c.difLoaded == 6 ? 4 : std::max(c.difLoaded - 1, 2));
        // Half a second is well past the first-run delay of 0.2 s, so a late write to the flag
        // would show here.
        r.w.seconds(0.5f);
        EXPECT_EQ(Prefs::getInt("defGp"), 1);
    }

    // Missing keys read their first-run values too.
    GameplayRig missing;
    // With the flag set and no other key written, the page takes the loading path with nothing to
    // load. An absent key is not a damaged one, so the defaults come without a warning.
    Prefs::setInt("defGp", 1);
    LogCapture log;
    missing.build();
    EXPECT_EQ(Menu::dif, 3);
    EXPECT_EQ(GamePlay::hud, 1);
    EXPECT_EQ(missing.gp->peds, 2);
    EXPECT_EQ(Prefs::getInt("dif"), 3);
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

TEST(GamePlayPage, DifficultyStepsThroughTheFourChoices) {
    struct Case {
        int from;
        void (GamePlay::*button)();
        int seq[4];
    };
    // Three presses cross the four choices and the fourth shows that the end holds: from 2 upward
    // the values are 3, 4, 6 and again 6. The last four rows start from values that are not
    // choices: 0 rises to 3 but does not go down, 5 does not rise, and 9 drops to 4 and continues
    // from there.
    const Case cases[] = {
        {2, &GamePlay::DifMais, {3, 4, 6, 6}},
        {6, &GamePlay::DifMenos, {4, 3, 2, 2}},
        {0, &GamePlay::DifMais, {3, 4, 6, 6}},
        {0, &GamePlay::DifMenos, {0, 0, 0, 0}},
        {5, &GamePlay::DifMais, {5, 5, 5, 5}},
        {9, &GamePlay::DifMenos, {4, 3, 2, 2}},
    };
    GameplayRig r;
    r.build();
    for (const Case& c : cases) {
        // No frame runs between this write and the presses, so the results come from the button
        // methods alone, without the page's update.
        Menu::dif = c.from;
        for (int i = 0; i < 4; ++i) {
            (r.gp->*c.button)();
            EXPECT_EQ(Menu::dif, c.seq[i]) << "from " << c.from << " press " << i + 1;
        }
    }
}

TEST(GamePlayPage, DensityLabelsAndGroups) {
    struct Case {
        int peds;
        const char* shown;
        int groups;
    };
    // Density 1 keeps the first three groups and 2 already turns on all six, so 2, 3 and 4 differ
    // in label and stored value but not in groups.
    const Case cases[] = {{0, "0 %", 0}, {1, "25 %", 0b000111}, {2, "50 %", 0b111111}, {3, "75 %", 0b111111}, {4, "100 %", 0b111111}};
    GameplayRig r;
    r.build();
    for (const Case& c : cases) {
        r.gp->peds = c.peds;
        r.w.frames(1);
        EXPECT_EQ(r.shown(r.gp->pedTxt, 1), c.shown);
        EXPECT_EQ(r.groupsOn(), c.groups) << c.peds;
        EXPECT_EQ(Prefs::getInt("peds", -1), c.peds);
    }
    // The buttons stop at both ends.
    r.gp->peds = 4;
    r.gp->PedMais();
    EXPECT_EQ(r.gp->peds, 4);
    r.gp->PedMenos();
    EXPECT_EQ(r.gp->peds, 3);
    r.gp->peds = 0;
    r.gp->PedMenos();
    EXPECT_EQ(r.gp->peds, 0);
    r.gp->PedMais();
    EXPECT_EQ(r.gp->peds, 1);
    r.gp->peds = 7;  // out of range: neither button moves it
    r.gp->PedMais();
    r.gp->PedMenos();
    EXPECT_EQ(r.gp->peds, 7);
}

TEST(GamePlayPage, IndicatorToggleAndScrollReset) {
    GameplayRig r;
    r.build();
    // The toggle swaps 0 and 1 and leaves another value alone, as the 3 shows.
    for (auto [from, to] : {std::pair{0, 1}, {1, 0}, {3, 3}}) {
        GamePlay::hud = from;
        r.gp->HudPipa();
        EXPECT_EQ(GamePlay::hud, to) << from;
    }
    // Moved off zero first, so that the reset made by SaiGP can be seen.
    r.bar->setValue(0.7f);
    r.gp->SaiGP();
    EXPECT_FLOAT_EQ(r.bar->value(), 0);
}

TEST(GamePlayPage, CaptionsAndValuesFollowTheLanguage) {
    struct Case {
        int ling;
        const char* difCaption;
        const char* pedCaption;
        const char* easy;
        const char* on;
        const char* off;
    };
    const Case cases[] = {
        {0, "Dificuldade", "Quantidade de pedestres", "Fácil", "Ligado", "Desligado"},
        {1, "Difficulty", "Number of pedestrians", "Easy", "On", "Off"},
        {2, "Dificultad", "Número de peatones", "Fácil", "Activado", "Desactivado"},
    };
    GameplayRig r;
    r.build();
    for (const Case& c : cases) {
        // One frame is enough for a language change to reach the captions, the values and the
        // store.
        GamePlay::ling = c.ling;
        Menu::dif = 2;
        // Set again in each pass because the pass before ended with the indicator off.
        GamePlay::hud = 1;
        r.w.frames(1);
        EXPECT_EQ(r.shown(r.gp->difTxt, 0), c.difCaption);
        EXPECT_EQ(r.shown(r.gp->pedTxt, 0), c.pedCaption);
        EXPECT_EQ(r.shown(r.gp->difTxt, 1), c.easy);
        EXPECT_EQ(r.shown(r.gp->hudTxt, 1), c.on);
        EXPECT_EQ(Prefs::getInt("ling", -1), c.ling);
        GamePlay::hud = 0;
        r.w.frames(1);
        EXPECT_EQ(r.shown(r.gp->hudTxt, 1), c.off);
    }
    // A language outside the three leaves every text as it was and the stored language alone.
    GamePlay::ling = 3;
    // The loop ended in Spanish with difficulty 2, so those are the texts that must remain. The
    // new difficulty is valid and still gets stored, although no label can show it in language 3.
    Menu::dif = 4;
    r.w.frames(1);
    EXPECT_EQ(r.shown(r.gp->difTxt, 0), "Dificultad");
    EXPECT_EQ(r.shown(r.gp->difTxt, 1), "Fácil");
    EXPECT_EQ(Prefs::getInt("ling"), 2);
    EXPECT_EQ(Prefs::getInt("dif"), 4);
}

TEST(GamePlayPage, ADisabledPageNeitherShowsNorStoresAndDoesNotReloadWhenEnabledAgain) {
    GameplayRig r;
    r.build();
    r.gp->setEnabled(false);
    // Changes the shared value behind the page's back: with the page off, the store keeps 3 and
    // the label keeps "Normal".
    Menu::dif = 6;
    r.w.frames(2);
    EXPECT_EQ(Prefs::getInt("dif"), 3);
    EXPECT_EQ(r.shown(r.gp->difTxt, 1), "Normal");
    r.w.seconds(0.5f);  // the first-run save still ends while the page is off
    EXPECT_EQ(Prefs::getInt("defGp"), 1);
    r.gp->setEnabled(true);
    r.w.frames(1);
    // A second load would have brought back the stored 3. Instead the board's 6 survives, and the
    // same frame writes it to the store.
    EXPECT_EQ(Menu::dif, 6) << "the page started once in this scene";
    EXPECT_EQ(Prefs::getInt("dif"), 6);
}

// --- Controls page -------------------------------------------------------------------------------

namespace {

// No gameplay page is created here, so nothing loads a language: the Portuguese texts expected
// below depend on GamePlay::ling being 0.
struct ControlsRig {
    TestWorld w;
    Controle* ctr = nullptr;
    void build() {
        ctr = &w.create("Controls").addComponent<Controle>();
        ctr->senTxt = pair(w, "Sen");
        ctr->fadTxt = pair(w, "Fad");
        ctr->eyeTxt = pair(w, "Eye");
        w.awake();
        w.frames(1);
    }
    std::string shown(const std::array<ui::Text*, 2>& p, int i) const { return std::string(p[static_cast<std::size_t>(i)]->text()); }
};

}  // namespace

TEST(ControlePage, FirstRunDefaultsAndFlag) {
    for (bool dev : {false, true}) {
        // Set before build() because the page picks its fade default while starting, and switched
        // back right after it so that later tests do not run as development builds.
        Platform::setEditor(dev);
        ControlsRig r;
        UiVirtJoyLook::sensi = 50;
        // The opposite of the expected result: 0 when dev expects 1, and 1 when it is false and
        // expects 0. With the 50 and the 1 around it, this makes sure the first run replaces what
        // was on the board instead of happening to agree with it.
        UiVirtJoyLook::fadeMode = 1 - dev;
        UiVirtJoyLook::viewEye = 1;
        r.build();
        Platform::setEditor(false);
        EXPECT_FLOAT_EQ(UiVirtJoyLook::sensi, 35);
        EXPECT_EQ(UiVirtJoyLook::fadeMode, dev ? 1 : 0) << "development runs fade";
        EXPECT_EQ(UiVirtJoyLook::viewEye, 0);
        // The label is the gain minus 27, which maps 28 to 42 onto 1 to 15; the default 35 reads
        // "8".
        EXPECT_EQ(r.shown(r.ctr->senTxt, 1), "8");
        EXPECT_EQ(r.shown(r.ctr->fadTxt, 1), dev ? "Desvanecimento ligado" : "Desvanecimento desligado");
        EXPECT_EQ(r.shown(r.ctr->eyeTxt, 1), "Sempre oculto");
        EXPECT_FLOAT_EQ(Prefs::getFloat("sensiV"), 35);
        EXPECT_EQ(Prefs::getInt("fadeJoy", -1), dev ? 1 : 0);
        EXPECT_EQ(Prefs::getInt("eye", -1), 0);
        // The next pass expects 0 here again although this one ends with the flag at 1, so the
        // loop needs a fresh store with every rig.
        EXPECT_EQ(Prefs::getInt("defCtr"), 0);
        r.w.seconds(0.3f);
        EXPECT_EQ(Prefs::getInt("defCtr"), 1);
    }
}

// A damaged store cannot give the look stick a gain its labels cannot show: a gain outside 28..42 or
// between two steps, and a switch out of range, load as the first-run value and are written back so.
TEST(ControlePage, LoadPutsWhatIsOutOfRangeBackToItsFirstRunValue) {
    struct Case {
        float stored;
        int fade, eye;
        float loaded;
        int fadeLoaded, eyeLoaded;
        const char* shown;
        const char* fadeShown;
    };
    // The first three rows are valid and come back unchanged, including both ends of the range.
    // The last row lies inside the range but between whole steps, so 30.5 is refused and becomes
    // 35. The fade default is 0 here because the editor mode is off, so a stored 9 or 4 turns into
    // 0.
    const Case cases[] = {
        {28, 1, 1, 28, 1, 1, "1", "Desvanecimento ligado"},
        {29, 0, 1, 29, 0, 1, "2", "Desvanecimento desligado"},
        {42, 1, 0, 42, 1, 0, "15", "Desvanecimento ligado"},
        {20, 1, 1, 35, 1, 1, "8", "Desvanecimento ligado"},
        {0, 9, -1, 35, 0, 0, "8", "Desvanecimento desligado"},
        {100, 4, 2, 35, 0, 0, "8", "Desvanecimento desligado"},
        {30.5f, 1, 1, 35, 1, 1, "8", "Desvanecimento ligado"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " " + std::to_string(c.fade) + " " + std::to_string(c.eye));
        ControlsRig r;
        Prefs::setInt("defCtr", 1);
        Prefs::setFloat("sensiV", c.stored);
        Prefs::setInt("fadeJoy", c.fade);
        Prefs::setInt("eye", c.eye);
        r.build();
        EXPECT_FLOAT_EQ(UiVirtJoyLook::sensi, c.loaded);
        EXPECT_EQ(UiVirtJoyLook::fadeMode, c.fadeLoaded);
        EXPECT_EQ(UiVirtJoyLook::viewEye, c.eyeLoaded);
        EXPECT_EQ(r.shown(r.ctr->senTxt, 1), c.shown);
        EXPECT_EQ(r.shown(r.ctr->fadTxt, 1), c.fadeShown);
        EXPECT_EQ(r.shown(r.ctr->eyeTxt, 1), c.eyeLoaded ? "Mostrar ao tocar" : "Sempre oculto");
        EXPECT_FLOAT_EQ(Prefs::getFloat("sensiV"), c.loaded);
        EXPECT_EQ(Prefs::getInt("fadeJoy"), c.fadeLoaded);
        EXPECT_EQ(Prefs::getInt("eye"), c.eyeLoaded);
        // The buttons step from what was loaded.
        r.ctr->FadeMais();
        r.ctr->SensibMenos();
        // The loaded fade is 0 or 1, and a press on the plus button ends at 1 from either.
        EXPECT_EQ(UiVirtJoyLook::fadeMode, 1);
        // One step down, held at the lower end: 35 gives 34, while 28 stays 28.
        EXPECT_FLOAT_EQ(UiVirtJoyLook::sensi, std::max(c.loaded - 1, 28.0f));
    }
}

TEST(ControlePage, ButtonsStepAndStayWithinTheirValues) {
    struct Case {
        void (Controle::*button)();
        float from, to;
    };
    // A press moves by 1 and then limits the result to 28..42: 10 becomes 11 and is raised to 28,
    // and 60 becomes 59 and is lowered to 42. The buttons do not round to whole steps, so 30.5
    // goes to 31.5; refusing such values is left to the load.
    const Case sensi[] = {{&Controle::SensibMais, 35, 36}, {&Controle::SensibMais, 41, 42}, {&Controle::SensibMais, 42, 42},
                          {&Controle::SensibMais, 10, 28}, {&Controle::SensibMenos, 29, 28}, {&Controle::SensibMenos, 28, 28},
                          {&Controle::SensibMenos, 60, 42}, {&Controle::SensibMais, 30.5f, 31.5f}};
    ControlsRig r;
    r.build();
    for (const Case& c : sensi) {
        UiVirtJoyLook::sensi = c.from;
        (r.ctr->*c.button)();
        EXPECT_FLOAT_EQ(UiVirtJoyLook::sensi, c.to) << c.from;
    }
    struct Switch {
        void (Controle::*button)();
        int* value;
        int from, to;
    };
    // A switch button moves between 0 and 1 and holds at its own end. The rows starting at 2 and
    // -1 show that a value outside the pair is left as it is.
    const Switch switches[] = {{&Controle::FadeMais, &UiVirtJoyLook::fadeMode, 0, 1}, {&Controle::FadeMais, &UiVirtJoyLook::fadeMode, 1, 1},
                               {&Controle::FadeMenos, &UiVirtJoyLook::fadeMode, 1, 0}, {&Controle::FadeMenos, &UiVirtJoyLook::fadeMode, 2, 2},
                               {&Controle::EyeMais, &UiVirtJoyLook::viewEye, 0, 1}, {&Controle::EyeMais, &UiVirtJoyLook::viewEye, -1, -1},
                               {&Controle::EyeMenos, &UiVirtJoyLook::viewEye, 1, 0}, {&Controle::EyeMenos, &UiVirtJoyLook::viewEye, 0, 0}};
    for (const Switch& s : switches) {
        *s.value = s.from;
        (r.ctr->*s.button)();
        EXPECT_EQ(*s.value, s.to) << s.from;
    }
    // The label follows the value in the next frame.
    UiVirtJoyLook::sensi = 40;
    r.w.frames(1);
    EXPECT_EQ(r.shown(r.ctr->senTxt, 1), "13");
}

TEST(ControlePage, CaptionsFollowTheLanguage) {
    struct Case {
        int ling;
        const char* sen;
        const char* eyeOn;
    };
    const Case cases[] = {{0, "Sensibilidade da visão", "Mostrar ao tocar"},
                          {1, "Vision sensitivity", "Show on touch"},
                          {2, "Sensibilidad de la visión", "Mostrar al tacto"}};
    ControlsRig r;
    r.build();
    // Has to come after build(), since the first run sets this value back to 0 and the label would
    // then read as hidden.
    UiVirtJoyLook::viewEye = 1;
    for (const Case& c : cases) {
        GamePlay::ling = c.ling;
        r.w.frames(1);
        EXPECT_EQ(r.shown(r.ctr->senTxt, 0), c.sen);
        EXPECT_EQ(r.shown(r.ctr->eyeTxt, 1), c.eyeOn);
    }
}

// --- Sound page ----------------------------------------------------------------------------------

namespace {

struct SoundRig {
    TestWorld w;
    Som* som = nullptr;
    ui::Image* bar = nullptr;
    SoundRig() {
        // The volume labels have a decimal part, and the expected texts such as "0.9" need the
        // point as separator.
        Locale::set("C");
        // Differs from the full volume of a first run, so a mixer at 1 after build() is the page's
        // doing.
        AudioListener::setVolume(0.5f);
    }
    Som& build() {
        som = &w.create("Sound").addComponent<Som>();
        som->txt = pair(w, "Vol");
        bar = som->bar = &w.create("VolBar").addComponent<ui::Image>();
        w.awake();
        w.frames(1);
        return *som;
    }
    std::string shown() const { return std::string(som->txt[1]->text()); }
};

}  // namespace

TEST(SomPage, FirstRunPlaysAtFullVolume) {
    SoundRig r;
    r.build();
    EXPECT_FLOAT_EQ(r.som->volG, 1);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
    EXPECT_EQ(r.shown(), "1.0");
    EXPECT_FLOAT_EQ(r.bar->fillAmount(), 1);
    EXPECT_EQ(std::string(r.som->txt[0]->text()), "Volume Geral");
    EXPECT_FLOAT_EQ(Prefs::getFloat("volG"), 1);
    r.w.seconds(0.3f);
    EXPECT_EQ(Prefs::getInt("defSom"), 1);
}

// Ten steps down from 1 end a hair below zero in float; the mixer, the label and the store all get
// exactly 0 ("0.0", never "-0.0"), every step on the way is stored, and the next scene starts at
// the last step.
TEST(SomPage, TenStepsDownReachSilenceAndEveryStepIsStored) {
    SoundRig r;
    r.build();
    const char* labels[] = {"0.9", "0.8", "0.7", "0.6", "0.5", "0.4", "0.3", "0.2", "0.1", "0.0"};
    for (int i = 0; i < 10; ++i) {
        r.som->Menos();
        r.w.frames(1);
        EXPECT_EQ(r.shown(), labels[i]) << i;
        // The expected volume after press i + 1: 0.9 for i = 0, 0.6 for i = 3. At i = 9 the
        // subtraction may leave a tiny remainder around zero, and max keeps the expectation from
        // being negative.
        const float step = std::max(0.9f - 0.1f * static_cast<float>(i), 0.0f);
        // The page reaches its value by repeated subtraction and the test by one multiplication,
        // so the two may differ by rounding; the final zero is compared exactly further down.
        EXPECT_NEAR(Prefs::getFloat("volG"), step, 1e-5f) << i;
        EXPECT_NEAR(AudioListener::volume(), step, 1e-5f) << "the mixer plays the step shown";
    }
    EXPECT_EQ(r.som->volG, 0.0f);
    // Negative zero compares equal to 0, so the check above cannot notice it; the sign bit can,
    // and it is what would put "-0.0" on the label.
    EXPECT_FALSE(std::signbit(r.som->volG));
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_EQ(Prefs::getFloat("volG", -1), 0.0f);
    EXPECT_FLOAT_EQ(r.bar->fillAmount(), 0);
    // A press at the bottom must not take the volume below zero or change the label.
    r.som->Menos();
    r.w.frames(1);
    EXPECT_EQ(r.som->volG, 0.0f);
    EXPECT_EQ(r.shown(), "0.0");

    // Two steps up from exact zero give the 0.2 that the next page has to find.
    r.som->Mais();
    r.som->Mais();
    // Leaves time for both the volume and the first-run flag to be stored; without the flag the
    // next page would count as a first run and start at 1.
    r.w.seconds(0.3f);
    // A second page in the same world stands for the next scene. Reassigning r.som makes shown()
    // read the new page's label, which is why its txt is attached before awake().
    Som& next = *(r.som = &r.w.create("NextSound").addComponent<Som>());
    next.txt = pair(r.w, "Next");
    r.w.awake();
    r.w.frames(1);
    EXPECT_FLOAT_EQ(next.volG, 0.2f);
    EXPECT_EQ(r.shown(), "0.2");
}

// A damaged stored volume never reaches the mixer, even for the first frame: outside 0..1 it loads
// as the first-run full volume and is written back so.
TEST(SomPage, StoredVolumeOutOfRangeLoadsAsFullVolume) {
    struct Case {
        float stored, applied;
        const char* shown;
    };
    // A stored 0 is a valid choice of silence and must not be treated as a missing or damaged
    // value, unlike 5 and -2, which both load as 1.
    for (const Case& c : {Case{5, 1, "1.0"}, Case{-2, 1, "1.0"}, Case{0.3f, 0.3f, "0.3"}, Case{0, 0, "0.0"}}) {
        SoundRig r;
        Prefs::setInt("defSom", 1);
        Prefs::setFloat("volG", c.stored);
        r.build();
        EXPECT_FLOAT_EQ(AudioListener::volume(), c.applied) << c.stored;
        EXPECT_FLOAT_EQ(r.som->volG, c.applied) << c.stored;
        EXPECT_EQ(r.shown(), c.shown) << c.stored;
        EXPECT_FLOAT_EQ(Prefs::getFloat("volG"), c.applied) << c.stored;
    }
    // The buttons step only from within range: at 1 a step up is undone by the clamp.
    SoundRig r;
    r.build();
    r.som->Mais();
    r.w.frames(1);
    EXPECT_FLOAT_EQ(r.som->volG, 1);
    // Only the language changes here, and the caption follows it in the next frame just as on the
    // other pages.
    GamePlay::ling = 1;
    r.w.frames(1);
    EXPECT_EQ(std::string(r.som->txt[0]->text()), "General Volume");
}
