#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Module.h"
#include "engine/core/Object.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Runtime;
class Transform;
}  // namespace engine

namespace engine::ui {

class Canvas;
class Graphic;
class InputField;

// The UI's frame service, created on first use by a Canvas or RectTransform. In frameBegin (frame
// step 1) it delivers the frame's pointer events (Input::pointerEvents()) to their receivers:
//  - down: the top-most hit raycast target (highest canvas sortOrder, then latest in hierarchy
//    order) finds its receiver, the first active and enabled PointerHandler on its object or an
//    ancestor; that receiver gets the down;
//  - drag and up go to the receiver of that pointer's down, wherever the pointer is;
//  - a receiver that is hidden while held (object deactivated, component or canvas disabled) gets
//    its up at once: checked before each frame's events and again after lateUpdate (step 6), so
//    a stick hidden during a frame is released in that same frame;
//  - each pointer id is routed on its own, so several fingers work at once.
// It also feeds the focused input field. The renderer walks canvases() and forEachInDrawOrder().
class UiModule : public RuntimeModule {
public:
    explicit UiModule(Runtime&);
    ~UiModule() override;
    static UiModule& get();

    void frameBegin() override;
    void visibility() override;
    void sceneUnloaded() override;

    // Delivers one pointer event now (frameBegin does this for the frame's events).
    void dispatch(const PointerEvent& e);
    // Gives every held pointer's receiver a cancelled up (window focus lost).
    void cancelAll();

    // The top-most raycast target at a screen point, or null.
    Graphic* raycast(Vector2 screen);
    // The receiver a press at this point would reach (null when the hit has none, or nothing is hit).
    Component* receiverAt(Vector2 screen);
    // The receiver holding a pointer id, or null.
    Component* receiverOf(int pointerId) const;
    std::size_t heldPointers() const;

    // Root canvases sorted bottom to top (sortOrder, then creation), active or not; the renderer
    // skips those that are not isActiveAndEnabled(). Valid until the next canvas is created.
    const std::vector<Canvas*>& canvases();

    // Visits every active object of a root canvas in draw order (depth first, children in sibling
    // order, the canvas itself first) with its rectangle and its local -> screen map.
    // f(RectTransform&, const Affine2D& toScreen, const Rect& rect).
    template <class F>
    static void forEachInDrawOrder(const Canvas& canvas, F&& f);
    // The same with the screen rectangle its clipping ancestors leave it (see clipsChildren):
    // f(RectTransform&, const Affine2D& toScreen, const Rect& rect, const ScreenClip& clip). An
    // object wholly clipped away is still visited (its children may lie elsewhere); callers test.
    struct ScreenClip {
        bool on = false;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool contains(Vector2 p) const { return !on || (p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1); }
    };
    template <class F>
    static void forEachInDrawOrderClipped(const Canvas& canvas, F&& f);

    InputField* focusedField() const { return focused_.get(); }
    // Moves the focus (the old field's onEndEdit runs) and suppresses the game's keys while any
    // field has it.
    void setFocus(InputField* f);
    // Internal: a focused field going away loses focus without events.
    void dropFocus(InputField* f);

    // Internal (Canvas).
    void addCanvas(Canvas& c);
    void removeCanvas(Canvas& c);
    void canvasOrderChanged() { sorted_ = false; }

private:
    struct Held {
        int id = -1;
        Handle<Component> receiver;
        PointerHandler* handler = nullptr;
        Handle<Canvas> canvas;
        Vector2 press{}, last{};
    };
    Held* findHeld(int id);
    void release(Held& h, Vector2 pos, bool cancelled);
    void releaseHidden();
    bool receiverHidden(const Held& h) const;
    void feedFocused();
    void removeEmptyWrappers();

    template <class F>
    static void walk(const Transform& t, const Affine2D& toScreen, const Rect& parentRect, const ScreenClip& clip, F& f);
    static ScreenClip clipTo(const ScreenClip& outer, const Affine2D& toScreen, const Rect& r);

    static Component* handlerFor(Graphic& g, PointerHandler*& handler);
    std::vector<Canvas*> canvases_;  // every canvas, nested ones too
    std::vector<Canvas*> roots_;
    bool sorted_ = true;
    std::vector<Held> held_;
    Handle<InputField> focused_;
};

// --- template bodies ---------------------------------------------------------------------------

}  // namespace engine::ui

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

inline UiModule::ScreenClip UiModule::clipTo(const ScreenClip& outer, const Affine2D& m, const Rect& r) {
    ScreenClip c;
    c.on = true;
    c.x0 = c.y0 = 1e30f;
    c.x1 = c.y1 = -1e30f;
    for (Vector2 p : {Vector2{r.x, r.y}, Vector2{r.xMax(), r.y}, Vector2{r.x, r.yMax()}, Vector2{r.xMax(), r.yMax()}}) {
        const Vector2 s = m.apply(p);
        c.x0 = s.x < c.x0 ? s.x : c.x0;
        c.y0 = s.y < c.y0 ? s.y : c.y0;
        c.x1 = s.x > c.x1 ? s.x : c.x1;
        c.y1 = s.y > c.y1 ? s.y : c.y1;
    }
    if (outer.on) {
        c.x0 = c.x0 > outer.x0 ? c.x0 : outer.x0;
        c.y0 = c.y0 > outer.y0 ? c.y0 : outer.y0;
        c.x1 = c.x1 < outer.x1 ? c.x1 : outer.x1;
        c.y1 = c.y1 < outer.y1 ? c.y1 : outer.y1;
    }
    return c;
}

template <class F>
void UiModule::walk(const Transform& t, const Affine2D& toScreen, const Rect& parentRect, const ScreenClip& clip, F& f) {
    for (Transform* c : t.children()) {
        GameObject& g = c->gameObject();
        if (!g.activeSelf() || g.destroyed()) continue;
        if (RectTransform* rt = g.getComponent<RectTransform>()) {
            Affine2D toParent;
            Rect r;
            rt->resolve(&parentRect, toParent, r);
            Affine2D m = toScreen * toParent;
            f(*rt, m, r, clip);
            if (rt->clipsChildren()) walk(*c, m, r, clipTo(clip, m, r), f);
            else walk(*c, m, r, clip, f);
        } else {
            walk(*c, toScreen, parentRect, clip, f);
        }
    }
}

template <class F>
void UiModule::forEachInDrawOrderClipped(const Canvas& canvas, F&& f) {
    if (!canvas.gameObject().activeInHierarchy()) return;
    RectTransform& rt = canvas.rectTransform();
    Affine2D m = rt.localToScreen();
    Rect r = rt.rect();
    const ScreenClip none;
    f(rt, m, r, none);
    walk(canvas.gameObject().transform(), m, r, none, f);
}

template <class F>
void UiModule::forEachInDrawOrder(const Canvas& canvas, F&& f) {
    forEachInDrawOrderClipped(canvas, [&](RectTransform& rt, const Affine2D& m, const Rect& r, const ScreenClip&) { f(rt, m, r); });
}

}  // namespace engine::ui
