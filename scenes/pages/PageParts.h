#pragma once
// Internal to the settings page builders: the row of a setting (caption across the top, value between
// two step buttons below), its step buttons and the page's scroll bar, shared by every page.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"

namespace engine::ui {
class Scrollbar;
class Text;
}  // namespace engine::ui

namespace scenes::pages {

inline const engine::Vector2 kCentre{0.5f, 0.5f};
inline const engine::Vector2 kRight{1, 0.5f};
inline const engine::Color kButton{1, 1, 1, 0.9f};
inline constexpr float kRowTop = 150;
inline constexpr float kRowStep = 120;

struct Row {
    engine::ui::Text* caption;
    engine::ui::Text* value;
    engine::GameObject* row;
};

// Row `index` of a column of rows under `parent`, counted from the top.
Row row(engine::Scene& s, const std::string& name, engine::GameObject* parent, int index);

// A step button at `x` on a row's value line, calling `fn` on `target` (bound by `method`).
engine::ui::Button& stepButton(engine::Scene& s, const char* name, engine::GameObject* parent, float x, const char* text);
template <class T>
engine::ui::Button& step(engine::Scene& s, const char* name, engine::GameObject* parent, float x, const char* text, T* target,
                         void (T::*fn)(), const char* method) {
    engine::ui::Button& b = stepButton(s, name, parent, x, text);
    b.onClick.bind(method, [target, fn] { (target->*fn)(); });
    return b;
}

// The page's vertical scroll bar at its right edge, top to bottom.
engine::ui::Scrollbar& scrollBar(engine::Scene& s, const std::string& name, engine::GameObject& page);

}  // namespace scenes::pages
