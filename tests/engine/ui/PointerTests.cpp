/*
 * Checks how pointer events pushed into Input find their UI handler. A press picks the topmost
 * receiver under it, and that receiver gets the pointer's later drags and its up, until the
 * pointer is released, cancelled or its receiver destroyed. Probe components log what they get,
 * and kinds() returns it as a string with d for down, m for drag and u for up. Queued events are
 * delivered when a frame runs, while receiver queries and cancelAll act at once.
 */
#include "UiTestSupport.h"

namespace uitest {
namespace {

using PointerTests = UiTest;

TEST_F(PointerTests, DragAndUpStayWithTheReceiverOutsideItsArea) {
    RectTransform& a = area("A", {-300, 0}, {200, 200});
    RectTransform& b = area("B", {300, 0}, {200, 200});
    auto& pa = a.gameObject().addComponent<Probe>();
    auto& pb = b.gameObject().addComponent<Probe>();

    const Vector2 start = at(a);
    down(0, start);
    drag(0, at(b));  // over the other control
    drag(0, {5, 5}); // over nothing
    up(0, at(b));
    // A gets both drags and the up although the pointer was elsewhere, and B gets nothing: the
    // receiver is fixed at the press.
    EXPECT_EQ(pa.kinds(), "dmmu");
    EXPECT_EQ(pb.kinds(), "");
    ASSERT_EQ(pa.events.size(), 4u);
    // Each delta counts from the pointer's previous event, here the press, whereas pressPosition
    // keeps the starting point for the whole hold.
    EXPECT_EQ(pa.events[1].data.delta, at(b) - start);
    EXPECT_EQ(pa.events[2].data.pressPosition, start);
    // Released outside is not the same as cancelled: a handler can tell a normal up beyond its
    // area from an interrupted press.
    EXPECT_FALSE(pa.events[3].data.overReceiver);
    EXPECT_FALSE(pa.events[3].data.cancelled);
    EXPECT_EQ(UiModule::get().heldPointers(), 0u);
}

TEST_F(PointerTests, TwoPointersOnTwoControlsAreRoutedApart) {
    RectTransform& move = area("Move", {-400, -200}, {300, 300});
    RectTransform& look = area("Look", {400, -200}, {300, 300});
    auto& pm = move.gameObject().addComponent<Probe>();
    auto& pl = look.gameObject().addComponent<Probe>();

    // Both fingers' events arrive in one frame, interleaved.
    Input::push({PointerEvent::Type::Down, 0, at(move)});
    Input::push({PointerEvent::Type::Down, 1, at(look)});
    Input::push({PointerEvent::Type::Drag, 1, at(look) + Vector2{10, 0}});
    Input::push({PointerEvent::Type::Drag, 0, at(move) + Vector2{0, 20}});
    // A single frame delivers all four queued events, so the hold has to be kept per pointer id
    // and not just once per frame.
    w.frames(1);
    EXPECT_EQ(UiModule::get().receiverOf(0), &pm);
    EXPECT_EQ(UiModule::get().receiverOf(1), &pl);
    up(1, at(look));
    drag(0, at(move) + Vector2{0, 30});
    EXPECT_EQ(pm.kinds(), "dmm");
    EXPECT_EQ(pl.kinds(), "dmu");
    EXPECT_EQ(pl.events[1].data.pointerId, 1);
    // From +20 to +30 is 10, measured from this pointer's own last position, although the other
    // finger moved in between.
    EXPECT_EQ(pm.events[2].data.delta, (Vector2{0, 10}));
}

TEST_F(PointerTests, TopMostActiveRaycastTargetTakesTheDown) {
    // Later siblings draw on top; a higher canvas sortOrder beats hierarchy order.
    RectTransform& low = area("Low", {0, 0}, {200, 200});
    RectTransform& high = area("High", {0, 0}, {200, 200});
    auto& pLow = low.gameObject().addComponent<Probe>();
    auto& pHigh = high.gameObject().addComponent<Probe>();
    UiModule& ui = UiModule::get();
    const Vector2 p = at(low);
    EXPECT_EQ(ui.receiverAt(p), &pHigh);

    // Each way of taking High out of the search is tried alone and then undone: the raycast flag,
    // the object, the graphic. Without the undo, the next check would pass for the wrong reason.
    high.graphic()->setRaycastTarget(false);
    EXPECT_EQ(ui.receiverAt(p), &pLow);
    high.graphic()->setRaycastTarget(true);
    high.gameObject().setActive(false);
    EXPECT_EQ(ui.receiverAt(p), &pLow);
    high.gameObject().setActive(true);
    high.graphic()->setEnabled(false);
    EXPECT_EQ(ui.receiverAt(p), &pLow);
    high.graphic()->setEnabled(true);

    GameObject& menuObj = w.create("Pause");  // created later, sorted lower
    Canvas& menu = menuObj.addComponent<Canvas>();
    // A negative order puts the whole menu under the fixture's canvas even though it was created
    // later.
    menu.setSortOrder(-1);
    RectTransform& panel = area("Panel", {0, 0}, {400, 400}, &menuObj);
    auto& pPanel = panel.gameObject().addComponent<Probe>();
    EXPECT_EQ(ui.receiverAt(p), &pHigh);
    menu.setSortOrder(5);
    EXPECT_EQ(ui.receiverAt(p), &pPanel);
    menuObj.setActive(false);
    EXPECT_EQ(ui.receiverAt(p), &pHigh);

    // A label child without a handler passes the press to its parent's handler.
    Text& label = w.create("Label", &high.gameObject()).addComponent<Text>();
    label.setRaycastTarget(true);
    label.rectTransform().setSizeDelta({50, 50});
    // The raycast returns the graphic that was hit, while receiverAt climbs from it to the nearest
    // handler, so the two differ here.
    EXPECT_EQ(ui.raycast(p), &label);
    EXPECT_EQ(ui.receiverAt(p), &pHigh);
}

TEST_F(PointerTests, ReceiverHiddenWhileHeldGetsACancelledUp) {
    // Hidden from game code during a frame: the up arrives in that same frame.
    struct Hider : Behaviour {
        std::function<void()> hide;
        bool armed = false;
        void update() override {
            // Disarms itself after one call, so the hiding happens in a single frame.
            if (armed) hide(), armed = false;
        }
    };
    struct Case {
        const char* what;
        std::function<void(GameObject& stick, Probe& p, Canvas& c)> hide;
    };
    const Case cases[] = {
        {"object deactivated", [](GameObject& s, Probe&, Canvas&) { s.setActive(false); }},
        {"handler disabled", [](GameObject&, Probe& p, Canvas&) { p.setEnabled(false); }},
        {"canvas hidden", [](GameObject&, Probe&, Canvas& c) { c.gameObject().setActive(false); }},
        {"canvas disabled", [](GameObject&, Probe&, Canvas& c) { c.setEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before may have hidden or disabled the shared canvas, so both are restored
        // before the next stick is built.
        canvasObj->setActive(true);
        canvas->setEnabled(true);
        RectTransform& stick = area("Stick", {0, 0}, {200, 200});
        auto& probe = stick.gameObject().addComponent<Probe>();
        auto& hider = w.create("Hider").addComponent<Hider>();
        // Captures this pass's locals by reference, which is why the hider is destroyed before the
        // pass ends.
        hider.hide = [&] { c.hide(stick.gameObject(), probe, *canvas); };
        down(3, at(stick));
        drag(3, at(stick) + Vector2{30, 0});
        hider.armed = true;
        w.frames(1);
        ASSERT_EQ(probe.kinds(), "dmu");
        EXPECT_TRUE(probe.events[2].data.cancelled);
        // No new event came with the hiding, so the cancelled up repeats the last dragged
        // position.
        EXPECT_EQ(probe.events[2].data.position, (at(stick) + Vector2{30, 0}));
        // The finger's later events reach nobody.
        up(3, {0, 0});
        EXPECT_EQ(probe.kinds(), "dmu");
        destroy(stick.gameObject());
        destroy(hider.gameObject());
        // Lets the destruction finish before the next pass creates its own stick and hider.
        w.frames(1);
    }
}

TEST_F(PointerTests, CancelAllReleasesEveryHeldPointer) {
    auto& pa = area("A", {-300, 0}, {200, 200}).gameObject().addComponent<Probe>();
    auto& pb = area("B", {300, 0}, {200, 200}).gameObject().addComponent<Probe>();
    // The areas' centres in a 1280 x 720 window: 640 - 300 = 340 and 640 + 300 = 940, at half the
    // height.
    Input::push({PointerEvent::Type::Down, 0, {340, 360}});
    Input::push({PointerEvent::Type::Down, 1, {940, 360}});
    w.frames(1);
    UiModule::get().cancelAll();
    // Checked without another frame, so cancelAll must deliver the ups itself.
    EXPECT_EQ(pa.kinds(), "du");
    EXPECT_EQ(pb.kinds(), "du");
    EXPECT_TRUE(pb.events[1].data.cancelled);
}

TEST_F(PointerTests, DestroyedReceiverIsForgotten) {
    RectTransform& a = area("A", {0, 0}, {200, 200});
    a.gameObject().addComponent<Probe>();
    down(0, at(a));
    destroy(a.gameObject());
    w.frames(1);
    // These late events belong to a pointer whose receiver is gone, and must neither reach the
    // destroyed object nor leave the pointer held.
    drag(0, {10, 10});
    up(0, {10, 10});
    EXPECT_EQ(UiModule::get().heldPointers(), 0u);
}

}  // namespace
}  // namespace uitest
