/*
 * Routes pointer events to UI components and owns the keyboard focus. A down is hit-tested through
 * the canvases and climbs to a handler, which is remembered in a Held slot; later events for that
 * id look the slot up instead of testing again, until release() frees it. Focus changes switch
 * keyboard suppression along with them. Each frame, hidden receivers are let go before new events
 * are delivered, and the focused field is fed last.
 */
#include "engine/ui/UiModule.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Keyboard.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"

namespace engine::ui {

UiModule::UiModule(Runtime&) {
    canvases_.reserve(16);
    roots_.reserve(16);
    held_.reserve(16);
}

UiModule::~UiModule() {
    if (focused_) focused_->focused_ = false;
    // Suppression is tested as well as focus: a destroyed field leaves the handle null while the
    // keys are still suppressed.
    if (focused_ || Keyboard::suppressed()) Keyboard::setSuppressed(false);
}

UiModule& UiModule::get() { return Runtime::current().module<UiModule>(); }

// --- canvases ---

void UiModule::addCanvas(Canvas& c) {
    canvases_.push_back(&c);
    sorted_ = false;
}

void UiModule::removeCanvas(Canvas& c) {
    std::erase(canvases_, &c);
    std::erase(roots_, &c);
}

// The result refers to roots_, which the next call clears and refills, so code looping over it
// must not call this again, directly or through raycast().
const std::vector<Canvas*>& UiModule::canvases() {
    // Rebuilt on each call: a canvas becomes nested or root when its object is reparented. The
    // vector keeps its capacity, so this does not allocate in the steady state.
    roots_.clear();
    for (Canvas* c : canvases_)
        if (!c->gameObject().destroyed() && c->isRootCanvas()) roots_.push_back(c);
    std::stable_sort(roots_.begin(), roots_.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortOrder() != b->sortOrder()) return a->sortOrder() < b->sortOrder();
        return a->creationOrder() < b->creationOrder();
    });
    sorted_ = true;
    return roots_;
}

// --- hit testing ---

Graphic* UiModule::raycast(Vector2 screen) {
    // Canvases are tried from the top down. A hit ends the search even if nothing there handles
    // presses, so a plain raycast target blocks the canvases beneath it.
    const auto& cs = canvases();
    for (std::size_t i = cs.size(); i-- > 0;) {
        const Canvas& c = *cs[i];
        if (!c.isActiveAndEnabled()) continue;
        Graphic* best = nullptr;
        // Later in draw order is drawn on top, so the last hit wins within a canvas.
        forEachInDrawOrderClipped(c, [&](RectTransform& rt, const Affine2D& toScreen, const Rect& r, const ScreenClip& clip) {
            Graphic* g = rt.graphic();
            if (!g || !g->raycastTarget() || !g->enabled() || !clip.contains(screen)) return;
            Affine2D inv;
            if (toScreen.flattens(r) || !toScreen.invert(inv)) return;  // edge-on: nothing to press
            // The point is brought into the graphic's local space, so rotated and scaled
            // rectangles are tested exactly.
            if (r.contains(inv.apply(screen))) best = g;
        });
        if (best) return best;
    }
    return nullptr;
}

Component* UiModule::handlerFor(Graphic& g, PointerHandler*& handler) {
    for (GameObject* go = &g.gameObject(); go; go = go->parent()) {
        for (const auto& c : go->components()) {
            // A disabled handler is passed over and the climb continues. Interactability is not
            // asked here: a Slider with it off still receives the press and ignores it itself, so
            // the press does not reach a parent.
            if (!c->isActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<PointerHandler*>(c.get())) {
                handler = h;
                return c.get();
            }
        }
    }
    handler = nullptr;
    return nullptr;
}

Component* UiModule::receiverAt(Vector2 screen) {
    Graphic* g = raycast(screen);
    if (!g) return nullptr;
    PointerHandler* h = nullptr;
    return handlerFor(*g, h);
}

// --- pointers ---

UiModule::Held* UiModule::findHeld(int id) {
    for (Held& h : held_)
        if (h.id == id) return &h;
    return nullptr;
}

Component* UiModule::receiverOf(int pointerId) const {
    for (const Held& h : held_)
        if (h.id == pointerId) return h.receiver.get();
    return nullptr;
}

std::size_t UiModule::heldPointers() const {
    std::size_t n = 0;
    // Free slots have id -1; a slot whose receiver was destroyed keeps its id until it is cleaned
    // up, so both are tested.
    for (const Held& h : held_)
        if (h.id >= 0 && h.receiver) ++n;
    return n;
}

void UiModule::release(Held& h, Vector2 pos, bool cancelled) {
    PointerData d;
    d.pointerId = h.id;
    d.position = pos;
    d.delta = pos - h.last;
    d.pressPosition = h.press;
    d.cancelled = cancelled;
    // Copied out because the slot is emptied below, before the handler runs. The raw handler
    // pointer is only usable while the receiver handle is non-null.
    Component* receiver = h.receiver.get();
    PointerHandler* handler = h.handler;
    // Free the slot before calling out: the handler may press or release other pointers.
    h.id = -1;
    h.receiver.reset();
    h.canvas.reset();
    h.handler = nullptr;
    if (!receiver) return;
    // The hit test climbs to a handler as a press does, so letting go over another child of the
    // same control still counts as over it. A cancelled release never does.
    d.overReceiver = !cancelled && receiverAt(pos) == receiver;
    handler->onPointerUp(d);
}

bool UiModule::receiverHidden(const Held& h) const {
    const Component* r = h.receiver.get();
    // A destroyed receiver is not reported as hidden; releaseHidden() clears such slots itself.
    if (!r) return false;
    const Canvas* c = h.canvas.get();
    return !r->isActiveAndEnabled() || !c || !c->isActiveAndEnabled();
}

void UiModule::releaseHidden() {
    // Walked by index with the size read again each time, since a handler called from release()
    // may dispatch a down that grows held_.
    for (std::size_t i = 0; i < held_.size(); ++i) {
        Held& h = held_[i];
        if (h.id < 0) continue;
        if (!h.receiver) {
            h = Held{};  // receiver destroyed: nobody to tell
            continue;
        }
        if (receiverHidden(h)) release(h, h.last, true);
    }
}

void UiModule::cancelAll() {
    for (std::size_t i = 0; i < held_.size(); ++i)
        if (held_[i].id >= 0) release(held_[i], held_[i].last, true);
}

void UiModule::dispatch(const PointerEvent& e) {
    switch (e.type) {
    case PointerEvent::Type::Down: {
        // A down for a pointer still held means its up was lost: end the old press first.
        if (Held* old = findHeld(e.id)) release(*old, old->last, true);
        PointerHandler* handler = nullptr;
        Component* receiver = nullptr;
        Graphic* hit = raycast(e.position);
        if (hit) receiver = handlerFor(*hit, handler);
        // A press anywhere but on the focused field takes its focus.
        if (focused_ && receiver != focused_.get()) setFocus(nullptr);
        if (!receiver) return;
        // Looks for a free slot, marked by id -1, so the vector grows only when more pointers are
        // down than ever before.
        Held* slot = findHeld(-1);
        if (!slot) {
            held_.emplace_back();
            slot = &held_.back();
        }
        slot->id = e.id;
        slot->receiver = Handle<Component>(receiver);
        slot->handler = handler;
        // The root canvas of the graphic that was hit is kept so that disabling it, or losing it,
        // ends the press even if the receiver stays enabled.
        slot->canvas = Handle<Canvas>(hit->rectTransform().rootCanvas());
        // Starting last at the press point makes the first drag relative to it: a press at (10,
        // 10) dragged to (14, 10) gives a delta of (4, 0).
        slot->press = slot->last = e.position;
        PointerData d;
        d.pointerId = e.id;
        d.position = d.pressPosition = e.position;
        handler->onPointerDown(d);
        break;
    }
    case PointerEvent::Type::Drag: {
        Held* h = findHeld(e.id);
        if (!h) return;
        if (!h->receiver) {
            *h = Held{};
            return;
        }
        PointerData d;
        d.pointerId = e.id;
        d.position = e.position;
        d.delta = e.position - h->last;
        d.pressPosition = h->press;
        // Stored before the call, because the handler may change held_ and leave h dangling.
        h->last = e.position;
        h->handler->onDrag(d);
        break;
    }
    case PointerEvent::Type::Up: {
        if (Held* h = findHeld(e.id)) release(*h, e.position, false);
        break;
    }
    }
}

// --- focus ---

void UiModule::setFocus(InputField* f) {
    InputField* old = focused_.get();
    // Pressing the field that already has focus stops here, so its edit does not end.
    if (old == f) return;
    focused_ = Handle<InputField>(f);
    if (f) f->focused_ = true;
    Keyboard::setSuppressed(f != nullptr);
    // The old field is told last, when the new focus and the suppression are in place, so an
    // onEndEdit binding sees the final state and may move the focus again.
    if (old) {
        old->focused_ = false;
        old->onEndEdit.invoke();
    }
}

void UiModule::dropFocus(InputField* f) {
    // A field that does not hold the focus must not clear another's.
    if (focused_.get() != f) return;
    f->focused_ = false;
    focused_.reset();
    Keyboard::setSuppressed(false);
}

void UiModule::feedFocused() {
    InputField* f = focused_.get();
    if (!f) return;
    // The editing keys come through the keyboard, which reads as released while a field has focus:
    // look past the suppression for them only.
    Keyboard::setSuppressed(false);
    const bool enter = Keyboard::wasPressedThisFrame(Key::Enter);
    const bool backspace = Keyboard::wasPressedThisFrame(Key::Backspace);
    const bool escape = Keyboard::wasPressedThisFrame(Key::Escape);
    // Restored before feeding, so code run from feed() still finds the game's keys suppressed.
    Keyboard::setSuppressed(true);
    f->feed(Input::text(), enter, backspace, escape);
}

// --- frame ---

void UiModule::removeEmptyWrappers() {
    for (Canvas* c : canvases_)
        if (c->isOverlayWrapper() && c->transform().childCount() == 0 && !c->gameObject().destroyed())
            destroy(c->gameObject());
}

void UiModule::frameBegin() {
    // Runs first so that this frame's events cannot reach a control hidden since the last check.
    // Feeding comes after dispatch, so a press that moves the focus decides which field gets this
    // frame's text.
    releaseHidden();
    if (InputField* f = focused_.get(); f && !f->isActiveAndEnabled()) setFocus(nullptr);
    const auto& events = Input::pointerEvents();
    for (std::size_t i = 0; i < events.size(); ++i) dispatch(events[i]);
    feedFocused();
    removeEmptyWrappers();
}

void UiModule::visibility() {
    // After the frame's updates: a stick or hold button hidden during this frame lets go now.
    releaseHidden();
    if (InputField* f = focused_.get(); f && !f->isActiveAndEnabled()) setFocus(nullptr);
}

void UiModule::sceneUnloaded() {
    // Presses and focus are dropped silently: no onPointerUp or onEndEdit runs into the scene
    // being unloaded.
    held_.clear();
    if (focused_ || Keyboard::suppressed()) {
        focused_.reset();
        Keyboard::setSuppressed(false);
    }
}

}  // namespace engine::ui
