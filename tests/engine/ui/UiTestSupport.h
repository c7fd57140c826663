#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Input.h"
#include "engine/platform/Keyboard.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Ui.h"

namespace uitest {

using namespace engine;
using namespace engine::ui;

// Records the pointer events it receives, as the game's touch sticks would get them.
struct Probe : Behaviour, PointerHandler {
    struct Ev {
        char kind;  // 'd' down, 'm' drag, 'u' up
        PointerData data;
    };
    std::vector<Ev> events;
    void onPointerDown(const PointerData& d) override { events.push_back({'d', d}); }
    void onDrag(const PointerData& d) override { events.push_back({'m', d}); }
    void onPointerUp(const PointerData& d) override { events.push_back({'u', d}); }
    std::string kinds() const {
        std::string s;
        for (auto& e : events) s += e.kind;
        return s;
    }
};

// A fresh engine with one root canvas (1280 x 720 canvas units at any window height).
class UiTest : public ::testing::Test {
protected:
    UiTest() { canvasObj = &w.create("HUD"); canvas = &canvasObj->addComponent<Canvas>(); }
    ~UiTest() override {
        Input::clear();
        Input::clearText();
        Screen::reset();
        Keyboard::reset();
    }

    // A centre-pivoted rectangle with an image, anchored at `anchor` of its parent.
    RectTransform& area(const std::string& name, Vector2 anchored, Vector2 size, GameObject* parent = nullptr,
                        Vector2 anchor = {0.5f, 0.5f}) {
        GameObject& g = w.create(name, parent ? parent : canvasObj);
        g.addComponent<Image>();
        auto& rt = *g.getComponent<RectTransform>();
        rt.setAnchors(anchor, anchor);
        rt.setAnchoredPosition(anchored);
        rt.setSizeDelta(size);
        return rt;
    }

    // Pointer events, each delivered in one frame.
    void down(int id, Vector2 p) { send(PointerEvent::Type::Down, id, p); }
    void drag(int id, Vector2 p) { send(PointerEvent::Type::Drag, id, p); }
    void up(int id, Vector2 p) { send(PointerEvent::Type::Up, id, p); }
    void send(PointerEvent::Type t, int id, Vector2 p) {
        Input::push({t, id, p});
        w.frames(1);
    }
    // The screen pixel of a rectangle's pivot.
    static Vector2 at(const RectTransform& rt) {
        Vector3 p = rt.worldPosition();
        return {p.x, p.y};
    }

    TestWorld w;
    GameObject* canvasObj = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace uitest
