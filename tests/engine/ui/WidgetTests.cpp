/*
 * Checks the widgets (image, text, button, input field, slider, scrollbar, template overlays and
 * the draw walk) by acting on them and reading back the state or callbacks that result.
 * Interaction tests build widgets on the fixture's canvas and feed pointer, text and key input
 * through the engine's static Input and Keyboard state, running a frame so that the widget sees
 * it. Callbacks append to a log local to the test, so one comparison covers which events fired and
 * in what order. The image and text tests need only a bare world, because they touch values and
 * not input.
 */
#include <cmath>
#include <limits>

#include "UiTestSupport.h"
#include "engine/core/Script.h"

namespace uitest {
namespace {

using WidgetTests = UiTest;

TEST(ImageTest, FillAmountClampsOnWrite) {
    TestWorld w;
    Image& img = w.create("Bar").addComponent<Image>();
    struct Case {
        float in, out;
    };
    // NaN needs its own row because ordinary clamping lets it through: comparisons with NaN are
    // false, so neither bound would catch it. It must read back as 0, which EXPECT_EQ can check,
    // as NaN would not even equal itself.
    for (Case c : {Case{-0.5f, 0}, Case{0, 0}, Case{0.25f, 0.25f}, Case{1, 1}, Case{1.0001f, 1}, Case{7, 1},
                   Case{std::numeric_limits<float>::quiet_NaN(), 0}}) {
        img.setFillAmount(c.in);
        EXPECT_EQ(img.fillAmount(), c.out) << c.in;
    }
    // The image is compared with a second Sprite built from the same name, so equality rests on
    // the name and not on which object was set.
    Sprite on{"spt0"}, off{"spt1"};
    img.setSprite(on);
    EXPECT_TRUE(img.sprite() == Sprite{"spt0"});
    EXPECT_FALSE(img.sprite() == off);
}

TEST(TextTest, CrLfIsOneBreakAndUnchangedTextIsNotLaidOutAgain) {
    TestWorld w;
    Text& t = w.create("Label").addComponent<Text>();
    struct Case {
        const char* text;
        std::vector<std::string_view> lines;
    };
    // A text has one line more than it has breaks, so empty text is one empty line and a trailing
    // break leaves an empty last line. "a\r\n\r\nb\r\n" has three breaks and gives four lines;
    // counting CR and LF apart would give seven. The expected views point at string literals, so
    // they stay valid for the whole loop.
    const Case cases[] = {
        {"", {""}},
        {"Salvando", {"Salvando"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\rc", {"a", "b", "c"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b", ""}},
        {"Ol\xC3\xA1\r\nAvi\xC3\xA3o", {"Ol\xC3\xA1", "Avi\xC3\xA3o"}},
    };
    for (const Case& c : cases) {
        t.setText(c.text);
        EXPECT_EQ(t.lines(), c.lines) << c.text;
    }
    t.setText("12");
    const auto v = t.layoutVersion();
    // A separate string object with the same characters must not move the version: the check is on
    // content, not on address.
    t.setText(std::string("12"));
    EXPECT_EQ(t.layoutVersion(), v);
    t.setText("13");
    EXPECT_NE(t.layoutVersion(), v);
}

// Stands in for a game script whose methods are bound to widget events; a method logs its own name
// when called. The log pointer must be set before a bound event fires, as the methods use it
// unchecked. Tests that only read binding names may leave it null.
struct Recorder : Behaviour {
    std::vector<std::string>* log = nullptr;
    void InventOn() { log->push_back("InventOn"); }
    void PauseOn() { log->push_back("PauseOn"); }
    void vaiOn() { log->push_back("vaiOn"); }
    void vaiOff() { log->push_back("vaiOff"); }
};

TEST_F(WidgetTests, ButtonClickNeedsDownAndUpOnItWhileInteractable) {
    RectTransform& br = area("Btn", {-200, 0}, {160, 80});
    RectTransform& other = area("Other", {200, 0}, {160, 80});
    Button& btn = br.gameObject().addComponent<Button>();
    Button& otherBtn = other.gameObject().addComponent<Button>();
    std::vector<std::string> log;
    Recorder& rec = w.create("Rec").addComponent<Recorder>();
    rec.log = &log;
    UI_BIND(btn.onClick, &rec, Recorder, PauseOn);
    UI_BIND(btn.onPress, &rec, Recorder, vaiOn);
    UI_BIND(btn.onRelease, &rec, Recorder, vaiOff);
    UI_BIND(otherBtn.onClick, &rec, Recorder, InventOn);
    // With the canvas centre at pixel (640, 360), the second point is 340 above it, clear of both
    // buttons, which reach only 40 up or down from their centres.
    const Vector2 on = at(br), off = {640, 700};

    struct Case {
        const char* what;
        Vector2 downAt, upAt;
        bool interactableAtUp;
        std::vector<std::string> log;
    };
    // Release comes before click, and a press that began on the button is released wherever the
    // pointer goes up, even if the button has since stopped being interactable. Click also needs
    // the up to land on the button while it is interactable. The first row moves by (70, 30),
    // still inside the half size of (80, 40), so a small slide does not lose the click.
    const Case cases[] = {
        {"down and up on it", on, on + Vector2{70, 30}, true, {"vaiOn", "vaiOff", "PauseOn"}},
        {"up outside", on, off, true, {"vaiOn", "vaiOff"}},
        {"up on another button", on, at(other), true, {"vaiOn", "vaiOff"}},
        {"down elsewhere, up on it", off, on, true, {}},
        {"made not interactable while held", on, on, false, {"vaiOn", "vaiOff"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        // Undoes what an earlier row may have left, so the down starts on a live button.
        btn.setInteractable(true);
        down(0, c.downAt);
        btn.setInteractable(c.interactableAtUp);
        drag(0, c.upAt);
        up(0, c.upAt);
        EXPECT_EQ(log, c.log);
    }
    log.clear();
    // Here the button is already off at the down, so there is no press and therefore no release to
    // balance it.
    btn.setInteractable(false);
    down(0, on);
    up(0, on);
    EXPECT_TRUE(log.empty());
}

TEST_F(WidgetTests, SeveralBindingsRunInBindingOrderAndDeadTargetsAreSkipped) {
    Button& btn = area("Btn", {0, 0}, {100, 100}).gameObject().addComponent<Button>();
    std::vector<std::string> log;
    Recorder& a = w.create("A").addComponent<Recorder>();
    Recorder& b = w.create("B").addComponent<Recorder>();
    a.log = b.log = &log;
    UI_BIND(btn.onClick, &a, Recorder, PauseOn);
    // Binds through a Handle where the neighbours pass a raw pointer; both forms must take their
    // place in the same list.
    UI_BIND(btn.onClick, Handle<Recorder>(&b), Recorder, InventOn);
    UI_BIND(btn.onClick, &a, Recorder, vaiOn);
    btn.onClick.bind("Lambda::last", [&] { log.push_back("last"); });
    // A scripted press runs the same onClick list that invoke() runs directly below.
    ASSERT_TRUE(btn.scriptPress());
    EXPECT_EQ(log, (std::vector<std::string>{"PauseOn", "InventOn", "vaiOn", "last"}));

    destroy(b.gameObject());
    // After this frame the second target is gone, and invoking must pass over its binding while
    // the ones around it keep their order.
    w.frames(1);
    log.clear();
    btn.onClick.invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"PauseOn", "vaiOn", "last"}));
}

TEST_F(WidgetTests, DescribeListsBindingsInTheDumpFormat) {
    Recorder& r = w.create("Rec").addComponent<Recorder>();
    struct Case {
        std::function<void(Button&)> bind;
        const char* text;
    };
    // Events are listed as click, press, release whatever order they were bound in; only bindings
    // of the same event keep their binding order. The last row shows both: release is bound first
    // but printed last, and PauseOn stays ahead of InventOn.
    const Case cases[] = {
        {[](Button&) {}, ""},
        {[&](Button& b) { UI_BIND(b.onClick, &r, Recorder, InventOn); }, "[click=Recorder::InventOn]"},
        {[&](Button& b) {
             UI_BIND(b.onPress, &r, Recorder, vaiOn);
             UI_BIND(b.onRelease, &r, Recorder, vaiOff);
         },
         "[press=Recorder::vaiOn release=Recorder::vaiOff]"},
        {[&](Button& b) {
             UI_BIND(b.onRelease, &r, Recorder, vaiOff);
             UI_BIND(b.onClick, &r, Recorder, PauseOn);
             UI_BIND(b.onClick, &r, Recorder, InventOn);
         },
         "[click=Recorder::PauseOn click=Recorder::InventOn release=Recorder::vaiOff]"},
    };
    for (const Case& c : cases) {
        // A new button for each row, since bindings add up on a button and would leak into the
        // next row's text.
        Button& b = w.create("B").addComponent<Button>();
        c.bind(b);
        std::string out;
        b.describe(out);
        EXPECT_EQ(out, c.text);
        EXPECT_EQ(b.className(), "Button");
    }
}

TEST_F(WidgetTests, ButtonScriptControls) {
    Button& btn = area("Drive", {0, 0}, {100, 100}).gameObject().addComponent<Button>();
    std::vector<std::string> log;
    Recorder& r = w.create("Rec").addComponent<Recorder>();
    r.log = &log;
    UI_BIND(btn.onPress, &r, Recorder, vaiOn);
    UI_BIND(btn.onRelease, &r, Recorder, vaiOff);
    // The name is looked for beyond onClick: this one is bound to onRelease only.
    EXPECT_TRUE(btn.scriptBoundTo("Recorder::vaiOff"));
    EXPECT_FALSE(btn.scriptBoundTo("Recorder::PauseOn"));
    // A leading @ finds the button by the name of a method bound to it, which is how scripted runs
    // can press a control without knowing its object.
    EXPECT_EQ(engine::Script::findTarget(w.scene(), "@Recorder::vaiOn"), static_cast<ScriptTarget*>(&btn));
    EXPECT_TRUE(btn.scriptDown());
    EXPECT_TRUE(btn.pressed());
    EXPECT_TRUE(btn.scriptUp());
    EXPECT_EQ(log, (std::vector<std::string>{"vaiOn", "vaiOff"}));
    // A script gets no more than a finger would: a button that is not interactable refuses both
    // press and down.
    btn.setInteractable(false);
    EXPECT_FALSE(btn.scriptPress());
    EXPECT_FALSE(btn.scriptDown());
    btn.gameObject().setActive(false);
    EXPECT_FALSE(btn.scriptUp());
}

TEST_F(WidgetTests, HoldButtonHiddenWhileHeldReleases) {
    RectTransform& br = area("Gas", {0, 0}, {100, 100});
    Button& btn = br.gameObject().addComponent<Button>();
    std::vector<std::string> log;
    Recorder& r = w.create("Rec").addComponent<Recorder>();
    r.log = &log;
    UI_BIND(btn.onPress, &r, Recorder, vaiOn);
    UI_BIND(btn.onRelease, &r, Recorder, vaiOff);
    UI_BIND(btn.onClick, &r, Recorder, PauseOn);
    down(0, at(br));
    // Hides the canvas, not the button, while the finger is still down, so no up event arrives.
    // The button must notice that an ancestor went inactive and release by itself, or whatever
    // vaiOn started would keep running. It is a release only: PauseOn must not appear in the log.
    canvasObj->setActive(false);
    w.frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"vaiOn", "vaiOff"}));
    EXPECT_FALSE(btn.pressed());
}

TEST_F(WidgetTests, InputFieldFocusSuppressesKeyBindingsAndTakesTypedText) {
    RectTransform& fr = area("Console", {0, 300}, {600, 60});
    InputField& field = fr.gameObject().addComponent<InputField>();
    Text& label = w.create("Shown", &fr.gameObject()).addComponent<Text>();
    field.textComponent = &label;
    std::vector<std::string> log;
    field.onSubmit.bind("Console::Run", [&] { log.push_back("submit " + field.text()); });
    field.onEndEdit.bind("Console::End", [&] { log.push_back("end"); });
    // Centred on pixel (640, 60), where the later press outside the field lands.
    area("Elsewhere", {0, -300}, {100, 100});

    Keyboard::setPresent(true);
    // W stays held for the whole test. Focus only masks it, so it must read as pressed again after
    // each edit ends, without a new key event.
    Keyboard::setKey(Key::W, true);
    w.frames(1);
    EXPECT_TRUE(Keyboard::isPressed(Key::W));

    down(0, at(fr));
    up(0, at(fr));
    EXPECT_TRUE(field.isFocused());
    EXPECT_FALSE(Keyboard::isPressed(Key::W));
    // Two pushes before one frame must both arrive, in order.
    Input::pushText("cut ");
    Input::pushText("p\xC3\xA1x");  // UTF-8
    Keyboard::setKey(Key::C, true);  // typing a bound key does not reach the game
    w.frames(1);
    EXPECT_FALSE(Keyboard::wasPressedThisFrame(Key::C));
    EXPECT_EQ(field.text(), "cut p\xC3\xA1x");
    Keyboard::setKey(Key::C, false);
    Keyboard::setKey(Key::Backspace, true);
    w.frames(1);
    Keyboard::setKey(Key::Backspace, false);
    EXPECT_EQ(field.text(), "cut p\xC3\xA1");
    // Backspace removes a character, not a byte. From "cut p\xC3\xA1" the first takes the two-byte
    // letter, the second the p, then t gives "cut t", and CR submits that. Submit therefore sees
    // the finished text, and end follows it.
    Input::pushText("\b\bt\r");  // control characters edit too; CR submits
    w.frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"submit cut t", "end"}));
    EXPECT_EQ(label.text(), "cut t");
    EXPECT_FALSE(field.isFocused());
    EXPECT_TRUE(Keyboard::isPressed(Key::W));

    // A press elsewhere ends the edit without submitting.
    log.clear();
    down(0, at(fr));
    EXPECT_FALSE(Keyboard::isPressed(Key::W));
    down(0, {640, 60});
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(log, (std::vector<std::string>{"end"}));
    EXPECT_TRUE(Keyboard::isPressed(Key::W));

    // Hiding the focused field gives the keys back.
    field.activate();
    EXPECT_TRUE(Keyboard::suppressed());
    fr.gameObject().setActive(false);
    w.frames(1);
    EXPECT_FALSE(Keyboard::suppressed());
}

TEST_F(WidgetTests, InputFieldCharacterLimitCountsCharacters) {
    InputField& f = area("F", {0, 0}, {100, 30}).gameObject().addComponent<InputField>();
    f.characterLimit = 3;
    // Four two-byte characters against a limit of 3: the first three stay, which is six bytes. A
    // limit counted in bytes would cut the second one in half.
    f.setText("\xC3\xA1\xC3\xA9\xC3\xAD\xC3\xB3");
    EXPECT_EQ(f.text(), "\xC3\xA1\xC3\xA9\xC3\xAD");
}

// Bytes that are no character (stray continuation bytes, a cut-off sequence, bytes UTF-8 never
// uses) are dropped, typed or set: the field never holds more than its limit in any form.
TEST_F(WidgetTests, InputFieldDropsMalformedUtf8AndNeverPassesItsLimit) {
    InputField& f = area("F", {0, 0}, {100, 30}).gameObject().addComponent<InputField>();
    f.characterLimit = 32;
    // Pushed text goes to the focused field, so the field must be active before the loop types
    // anything.
    f.activate();
    for (int i = 0; i < 100; ++i) {
        Input::pushText(std::string(50, '\x80').c_str());
        w.frames(1);
    }
    EXPECT_EQ(f.text(), "");
    // These rows go through setText, the loops around them through typing. Some literals are split
    // because a hex escape takes in every hex digit that follows: without the split, b, c or d
    // would become part of the byte before it.
    struct Row {
        const char* typed;
        const char* kept;
    } rows[] = {
        {"a\x80\xBF" "b", "ab"},
        {"\xC3", ""},                 // cut off
        {"\xE2\x82" "c", "c"},       // cut off before another character
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"\xFF\xFE" "d", "d"},
        {"\xC3\xA1\x80", "\xC3\xA1"},
    };
    for (const Row& r : rows) {
        f.setText(r.typed);
        EXPECT_EQ(f.text(), r.kept) << r.typed;
    }
    f.setText("");
    f.activate();
    // Forty good characters are offered, each trailed by two stray bytes. The first 32 fill the
    // field and the other eight are refused, leaving 32 x 2 = 64 bytes.
    for (int i = 0; i < 40; ++i) {
        Input::pushText("\xC3\xA1\xBF\xBF");
        w.frames(1);
    }
    EXPECT_EQ(f.text().size(), 64u) << "32 two-byte characters";
}

TEST_F(WidgetTests, SliderAndScrollbarClampValues) {
    Slider& s = area("Sli", {0, 0}, {200, 20}).gameObject().addComponent<Slider>();
    std::vector<float> changes;
    s.onValueChanged.bind("Probe::changed", [&](float v) { changes.push_back(v); });
    s.setMaxValue(10);
    struct Case {
        float set;
        bool whole;
        float read;
    };
    for (Case c : {Case{5, false, 5}, Case{-1, false, 0}, Case{11, false, 10}, Case{2.6f, true, 3}, Case{2.4f, true, 2}}) {
        s.setWholeNumbers(c.whole);
        s.setValue(c.set);
        EXPECT_EQ(s.value(), c.read) << c.set;
    }
    // The callback receives the value after clamping and rounding, not the one asked for.
    // Switching to whole numbers while the value is 10 adds no entry, since nothing changed.
    EXPECT_EQ(changes, (std::vector<float>{5, 0, 10, 3, 2}));
    s.setWholeNumbers(false);
    // Dragging across the slider sets the value from the pointer.
    RectTransform& sr = *s.gameObject().getComponent<RectTransform>();
    // The slider is 200 wide, so 50 right of its centre is 150 / 200 = 0.75 of the range, or 7.5
    // of 10. The drag after it runs far past the left end and must stop at 0.
    down(0, at(sr) + Vector2{50, 0});
    EXPECT_NEAR(s.value(), 7.5f, 1e-4);
    drag(0, at(sr) + Vector2{-500, 0});
    EXPECT_EQ(s.value(), 0);
    up(0, at(sr));

    Scrollbar& bar = area("Bar", {300, 0}, {20, 400}).gameObject().addComponent<Scrollbar>();
    bar.setSize(0.5f);
    bar.setValue(2);
    EXPECT_EQ(bar.value(), 1);
    bar.setValue(-1);
    EXPECT_EQ(bar.value(), 0);
    // The handle follows the finger: 100 units of travel over a free 200 is half the range.
    RectTransform& brt = *bar.gameObject().getComponent<RectTransform>();
    down(1, at(brt));
    // The drag counts from where the press landed, so pressing away from the handle's middle does
    // not make it jump. The handle takes half of 400, leaving 200 free, and 100 / 200 added to the
    // starting 0 gives 0.5.
    drag(1, at(brt) + Vector2{0, 100});
    EXPECT_NEAR(bar.value(), 0.5f, 1e-4);
    up(1, at(brt));
    // The same gesture again would carry the value on to 1 if the bar still listened.
    bar.draggable = false;
    down(1, at(brt));
    drag(1, at(brt) + Vector2{0, 100});
    EXPECT_NEAR(bar.value(), 0.5f, 1e-4);
}

TEST_F(WidgetTests, TemplateWithoutParentShowsOnItsOwnOverlay) {
    Template popup("Toast", [](Scene& s) -> GameObject& {
        GameObject& g = s.create("Toast");
        g.addComponent<Image>().rectTransform().setSizeDelta({300, 80});
        return g;
    });
    // With no parent given, the instance gets a canvas of its own. Its sort order of 10 puts it
    // last in the canvas list, and an offset of 180 above the centre lands at pixel (640, 540).
    GameObject* g = instantiateOverlay(popup, {0, 180}, 10);
    ASSERT_NE(g, nullptr);
    Canvas* own = g->getComponentInParent<Canvas>();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, canvas);
    EXPECT_EQ(own->sortOrder(), 10);
    const auto& cs = UiModule::get().canvases();
    EXPECT_EQ(cs.back(), own);
    RectTransform& rt = *g->getComponent<RectTransform>();
    EXPECT_EQ(at(rt), (Vector2{640, 540}));
    EXPECT_EQ(UiModule::get().raycast({640, 540}), rt.graphic());

    GameObject* wrapper = &own->gameObject();
    // Taken before the destroy, because only a handle can be asked afterwards whether the object
    // still exists. Destroying the popup must take its wrapper canvas along, or empty canvases
    // would pile up with each popup.
    Handle<GameObject> alive(wrapper);
    destroy(g);
    w.frames(3);
    EXPECT_FALSE(alive);
}

TEST_F(WidgetTests, DrawWalkVisitsActiveObjectsInHierarchyOrder) {
    RectTransform& a = area("A", {0, 0}, {100, 100});
    area("A1", {0, 0}, {10, 10}, &a.gameObject());
    area("B", {0, 0}, {100, 100}).gameObject().setActive(false);
    area("C", {0, 0}, {100, 100});
    std::string order;
    // The walk starts with the canvas's own object and goes parent first, then children, before
    // the next sibling, so A1 comes between A and C. The inactive B is left out.
    UiModule::forEachInDrawOrder(*canvas, [&](RectTransform& rt, const Affine2D&, const Rect&) {
        order += rt.gameObject().name() + " ";
    });
    EXPECT_EQ(order, "HUD A A1 C ");
}

}  // namespace
}  // namespace uitest
