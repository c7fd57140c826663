/*
 * Builds the parts that the settings pages share: a setting's row with its two texts, a step
 * button and a vertical scroll bar. A page builder calls row first, then hands the row object it
 * returns to stepButton as parent, so the buttons move with their row. The pages keep the returned
 * pointers and references and do the updating; nothing here holds state.
 */
#include "scenes/pages/PageParts.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "scenes/city/CityParts.h"

using engine::Color;
using engine::GameObject;
using scenes::city::button;
using scenes::city::image;
using scenes::city::label;

namespace scenes::pages {

namespace {
const Color kRow{1, 1, 1, 0.08f};
}

Row row(engine::Scene& s, const std::string& name, GameObject* parent, int index) {
    // Row 0 sits at 150, row 1 at 30 and row 9 at -930; rows 110 high leave a gap of 10.
    const float y = kRowTop - kRowStep * static_cast<float>(index);
    // Right of the page's back button and its caption, left of the scroll bar.
    GameObject& r = image(s, name + "Row", parent, kCentre, {35, y}, {560, 110}, kRow, "Bar").gameObject();
    r.getComponent<engine::ui::Image>()->setRaycastTarget(false);
    engine::ui::Text& caption = label(s, name + "Caption", &r, kCentre, {0, 28}, {540, 40}, 24);
    engine::ui::Text& value = label(s, name + "Value", &r, kCentre, {0, -22}, {300, 50}, 28);
    return {&caption, &value, &r};
}

engine::ui::Button& stepButton(engine::Scene& s, const char* name, GameObject* parent, float x, const char* text) {
    // The steps down and up draw as minus and plus pictures.
    const std::string_view t(text ? text : "");
    // Other text, such as "<>", gets no picture and stays as the label.
    const char* sprite = t == "-" ? "MinusIcon" : t == "+" ? "PlusIcon" : nullptr;
    return button(s, name, parent, kCentre, {x, -22}, {80, 60}, kButton, sprite ? nullptr : text, sprite);
}

engine::ui::Scrollbar& scrollBar(engine::Scene& s, const std::string& name, GameObject& page) {
    engine::ui::Image& barImg = image(s, name, &page, kRight, {-25, 0}, {20, 440}, Color{1, 1, 1, 0.2f}, "Bar");
    engine::ui::Image& handle = image(s, name + "Handle", &barImg.gameObject(), kCentre, {0, 0}, {20, 120}, kButton, "Bar");
    // The Scrollbar sits on the track, so the handle lets the pointer through to it.
    handle.setRaycastTarget(false);
    auto& bar = barImg.gameObject().addComponent<engine::ui::Scrollbar>();
    bar.handleRect = &handle.rectTransform();
    bar.direction = engine::ui::Scrollbar::Direction::TopToBottom;
    bar.setSize(0.3f);
    return bar;
}

}  // namespace scenes::pages
