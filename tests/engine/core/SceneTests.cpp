/*
 * Checks scenes and the scripts that drive them: lookups, the deferred scene change, templates,
 * the text dumps, and the parsing, running and loading of scripts. A test builds a small world,
 * acts on it and then inspects objects, handles or the text written to a stream. FakeButton serves
 * both the dump and the script tests as a control with a known binding and a click counter. Script
 * tests go through parse and then runDue with rising times, since a command runs once its time is
 * due.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <sstream>

#include "TestWorld.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Dump.h"
#include "engine/core/NamedValues.h"
#include "engine/core/Script.h"
#include "engine/core/ScriptTarget.h"
#include "engine/core/Template.h"

using namespace engine;

namespace {
// Global because the counted objects are gone by the time the count is read; a test resets it
// before the part it measures.
int g_destroyed = 0;
struct Counted : Behaviour {
    void onDestroy() override { ++g_destroyed; }
};
// Answers to one binding name and accepts presses. It overrides no other action, and the script
// test with "down Btn" relies on that being refused.
struct FakeButton : Component, ScriptTarget {
    int clicks = 0;
    bool scriptBoundTo(std::string_view m) const override { return m == "Menu::PauseOn"; }
    bool scriptPress() override { return ++clicks, true; }
    void describe(std::string& out) const override { out += "[click=Menu::PauseOn]"; }
    std::string className() const override { return "Button"; }
};
}  // namespace

TEST(Scenes, LookupsByNameTagAndPath) {
    TestWorld w;
    auto& a = w.create("Player");
    a.setTag("Player");
    auto& b = w.create("Kite", &a);
    b.setTag("Pipa");
    auto& c = w.create("Kite2");
    c.setTag("Pipa");
    // Kite2 shares its tag with Kite, so switching it off shows that the tag lookups skip it while
    // the name lookup does not.
    c.setActive(false);
    EXPECT_EQ(w.scene().findWithTag("Pipa"), &b);
    EXPECT_EQ(w.scene().findAllWithTag("Pipa").size(), 1u) << "inactive objects are not found by tag";
    EXPECT_EQ(w.scene().findByName("Kite2"), &c) << "by name finds inactive objects too";
    EXPECT_EQ(w.scene().findWithTag("Nothing"), nullptr);
    EXPECT_EQ(b.path(), "Player/Kite");
    EXPECT_TRUE(b.compareTag(Tag("Pipa")));
}

TEST(Scenes, DeferredLoadKeepsTheLastRequestAndDestroysTheOldScene) {
    TestWorld w;
    SceneManager::registerScene("SceneT1", [](Scene& s) { s.create("One").addComponent<Counted>(); });
    SceneManager::registerScene("SceneT2", [](Scene& s) { s.create("Two"); });
    ASSERT_TRUE(w.loadScene("SceneT1"));
    // Reset after the first load, so that the count covers just the scene change below.
    g_destroyed = 0;
    EXPECT_FALSE(SceneManager::loadScene("NoSuchScene"));
    EXPECT_TRUE(SceneManager::loadScene("SceneT1"));
    // Replaces the pending request for SceneT1. The single destroy counted later belongs to the
    // scene that was already running.
    EXPECT_TRUE(SceneManager::loadScene("SceneT2"));
    EXPECT_EQ(w.scene().name(), "SceneT1") << "deferred to the end of the frame";
    w.frames(1);
    EXPECT_EQ(w.scene().name(), "SceneT2");
    EXPECT_EQ(g_destroyed, 1);
    EXPECT_EQ(w.scene().findByName("One"), nullptr);
}

TEST(Scenes, TemplatesBuildFreshAwakeCopiesAndHandlesGoNull) {
    TestWorld w;
    struct Fx : Behaviour {
        bool woke = false;
        void awake() override { woke = true; }
    };
    Template spark("Spark", [](Scene& s) -> GameObject& {
        auto& g = s.create("Spark");
        g.addComponent<Fx>();
        return g;
    });
    // The builder runs for each call, giving separate objects, and awake has run by the time
    // instantiate returns: the test never calls w.awake().
    auto* a = instantiate(spark, {1, 2, 3}, Quaternion::Euler(0, 90, 0));
    auto* b = instantiate(spark, {4, 5, 6}, Quaternion::identity());
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->getComponent<Fx>()->woke);
    EXPECT_NEAR(a->transform().position().y, 2, 1e-5);
    Handle<Fx> h(a->getComponent<Fx>());
    destroy(a, 0.1f);
    // Three frames fall short of the 0.1 s delay; the four after them bring the total to seven,
    // which passes it.
    w.frames(3);
    EXPECT_TRUE(h);
    w.frames(4);
    EXPECT_FALSE(h);
    EXPECT_EQ(h.get(), nullptr);
}

TEST(Scenes, DumpListsObjectsComponentsAndBindings) {
    TestWorld w;
    auto& hud = w.create("HUD");
    auto& btn = w.create("Pause", &hud);
    btn.addComponent<FakeButton>();
    btn.setTag("Bonus");
    w.awake();
    std::ostringstream out;
    dumpScene(w.scene(), out);
    // The format is path, tag, active flag and layer, then a bar and the components, with a
    // component's own description straight after its class name.
    EXPECT_NE(out.str().find("HUD/Pause tag=Bonus active=1 layer=0 | Button[click=Menu::PauseOn]"), std::string::npos)
        << out.str();
}

// A kept template is dumped as one copy, its children under its name, and the copy goes at the end
// of the frame; the templates are not in the scene's own dump.
TEST(Scenes, DumpListsWhatTheKeptTemplatesCarry) {
    TestWorld w;
    w.scene().keepTemplate(Template("Popup", [](Scene& s) -> GameObject& {
        GameObject& g = s.create("Popup");
        s.create("Note", &g).addComponent<FakeButton>();
        return g;
    }));
    w.awake();
    std::ostringstream scene, templates;
    dumpScene(w.scene(), scene);
    EXPECT_EQ(scene.str().find("Popup"), std::string::npos) << scene.str();
    dumpTemplates(w.scene(), templates);
    // The root has no components, so its line ends right after the bar.
    EXPECT_NE(templates.str().find("template Popup: Popup tag=Untagged active=1 layer=0 |\n"), std::string::npos) << templates.str();
    EXPECT_NE(templates.str().find("template Popup: Popup/Note tag=Untagged active=1 layer=0 | Button[click=Menu::PauseOn]"),
              std::string::npos)
        << templates.str();
    w.frames(1);
    EXPECT_EQ(w.scene().findByName("Popup"), nullptr);
}

TEST(Scripts, ParseErrorsCarryTheLineNumber) {
    TestWorld w;
    // Static, so that the registered address stays valid after the test returns.
    static int value = 3;
    NamedValues::add("Test::value", &value);
    struct Row {
        const char* text;
        const char* error;  // empty: valid
    } rows[] = {
        {"at 1 press @Menu::PauseOn\n# comment\n\nat 2 expect Test::value == 3\n", ""},
        {"at 1 press\n", "line 1"},
        {"at x press A\n", "line 1"},
        {"at 1 press A\nat 2 fly A\n", "line 2"},
        {"at 1 expect Test::nothing == 1\n", "line 1"},
        {"at 1 expect Test::value ~ 1\n", "line 1"},
        {"at 1 key Q sideways\n", "line 1"},
        {"at 1 key NoKey down\n", "line 1"},
        {"at 1 load NoScene\n", "line 1"},
        {"at 1 set Test::value 4\nat 2 set Test::value true\n", ""},
        {"at 1 set Test::nothing 4\n", "line 1"},
        {"at 1 set Test::value\n", "line 1"},
        {"at 1 set Test::value four\n", "line 1"},
        {"at -1 print Test::value\n", "line 1"},
        // A command no run reaches: past a day, or past the end the run was given.
        {"at 86400 print Test::value\n", ""},
        {"at 1e6 print Test::value\n", "line 1: time 1e6 is past the end of the run (86400 s)"},
        {"at 1 print Test::value\nat 30.5 print Test::value\n", "line 2: time 30.5 is past the end of the run (30 s)"},
    };
    for (auto& r : rows) {
        Script s;
        std::string err;
        // The row with 30.5 gets a run of 30 s and the others the maximum, which is inclusive:
        // 86400 parses and 1e6 does not.
        bool ok = s.parse(r.text, err, std::string_view(r.text).find("30.5") == std::string_view::npos ? Script::kMaxTime : 30);
        EXPECT_EQ(ok, *r.error == 0) << r.text << " -> " << err;
        if (!ok) {
            // A match at position 0 is a prefix test, so a row may give just the line number and
            // leave the rest of the message open.
            EXPECT_EQ(err.rfind(r.error, 0), 0u) << err;
        }
    }
}

TEST(Scripts, RunsPressesAndExpectsAtTheirTimes) {
    TestWorld w;
    static int value;
    // Assigned apart from the declaration, because a static initialiser would not run again if the
    // test were repeated in one process.
    value = 5;
    NamedValues::add("Test::value2", &value);
    auto& fb = w.create("Btn").addComponent<FakeButton>();
    w.awake();
    Script s;
    std::string err;
    // The two presses reach the same button, one through its binding and one through its object
    // name, which makes two clicks.
    ASSERT_TRUE(s.parse("at 0.5 press @Menu::PauseOn\nat 0.5 press Btn\nat 1 expect Test::value2 >= 5\n"
                        "at 2 expect Test::value2 == 6\nat 3 set Test::value2 6\nat 3 expect Test::value2 == 6\n",
                        err))
        << err;
    std::ostringstream out;
    // Nothing is due at 0.4, and a call with nothing to run succeeds.
    EXPECT_TRUE(s.runDue(0.4, w.scene(), out));
    EXPECT_EQ(fb.clicks, 0);
    EXPECT_TRUE(s.runDue(1.0, w.scene(), out));
    EXPECT_EQ(fb.clicks, 2);
    // The value is still 5, so the fourth line's expect of 6 fails.
    EXPECT_FALSE(s.runDue(2.0, w.scene(), out));
    EXPECT_NE(out.str().find("line 4"), std::string::npos) << out.str();
    EXPECT_FALSE(s.finished());
    // The earlier failure does not carry over: the result covers the commands run by this call.
    // The set and the expect share time 3 and run in the order written, so the expect sees 6.
    EXPECT_TRUE(s.runDue(3.0, w.scene(), out)) << out.str();
    EXPECT_EQ(value, 6);
    EXPECT_TRUE(s.finished());
}

// A press, down, up or drag that reaches no control fails the run like a failed expect, with its
// line; so does one the control refuses.
TEST(Scripts, AnActionOnAMissingOrRefusingControlFailsWithItsLine) {
    TestWorld w;
    w.create("Btn").addComponent<FakeButton>();
    w.awake();
    const char* rows[] = {"at 0 press Nothing", "at 0 down @Nobody::vaiOn", "at 0 up Nothing", "at 0 drag Nothing 1 2",
                          "at 0 down Btn"};
    for (const char* row : rows) {
        Script s;
        std::string err;
        ASSERT_TRUE(s.parse(std::string("# first\n") + row + "\n", err)) << err;
        std::ostringstream out;
        EXPECT_FALSE(s.runDue(0, w.scene(), out)) << row;
        EXPECT_EQ(out.str().rfind("script line 2: ", 0), 0u) << out.str();
    }
}

// Only a regular file of at most a megabyte is read as a script: a folder, a device or a pipe is
// refused before anything is read, so nothing blocks or grows without bound.
TEST(Scripts, LoadReadsOnlyASmallRegularFile) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "kitecity-script-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the pattern holds the real folder name from
    // here on.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const fs::path big = dir / "big.txt";
    {
        std::ofstream f(big);
        // The two characters in front and the newline make the file three bytes larger than the
        // limit. It is a valid comment, so size is the sole ground for refusing it.
        f << "# " << std::string(Script::kMaxSize, 'x') << "\n";
    }
    const fs::path fifo = dir / "pipe";
    // A pipe with no writer blocks a plain open for reading, so a loader that opened it first
    // would hang the test here.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Row {
        fs::path file;
        const char* error;
    } rows[] = {{dir, "a folder"}, {"/dev/zero", "a device"}, {fifo, "a pipe"}, {big, "larger than 1 MB"},
                {dir / "none.txt", "missing"}};
    for (const Row& r : rows) {
        Script s;
        std::string err;
        EXPECT_FALSE(s.load(r.file.string(), err)) << r.file;
        EXPECT_EQ(err, std::string("cannot read the script: ") + r.error);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before load
    // reads it.
    std::ofstream(dir / "ok.txt") << "at 1 key C down\n";
    Script s;
    std::string err;
    EXPECT_TRUE(s.load((dir / "ok.txt").string(), err)) << err;
    EXPECT_EQ(s.commands().size(), 1u);
    fs::remove_all(dir);
}
