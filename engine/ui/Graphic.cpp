/*
 * Maintains the cached links between a graphic, its rectangle and its outline, and splits label
 * text into lines. Graphic and Outline each look for the other on attach, so the link forms
 * whichever comes first. Text raises version_ only when a value really changes.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine::ui {

void Graphic::onAttach() {
    rt_ = &ensureRectTransform(gameObject());
    // The first graphic keeps the slot, and onDetach() clears it only for its holder.
    if (!rt_->graphic_) rt_->graphic_ = this;
    outline_ = gameObject().getComponent<Outline>();
}

void Graphic::onDetach() {
    if (rt_ && rt_->graphic_ == this) rt_->graphic_ = nullptr;
}

Canvas* Graphic::canvas() const { return rt_->rootCanvas(); }

// --- Outline ---

Graphic* Outline::graphic() const { return gameObject().getComponent<Graphic>(); }

void Outline::onAttach() {
    if (Graphic* g = graphic(); g && !g->outline_) g->outline_ = this;
}

void Outline::onDetach() {
    if (Graphic* g = graphic(); g && g->outline_ == this) g->outline_ = nullptr;
}

// --- Text ---

void Text::setText(std::string_view t) {
    if (t == text_) return;  // labels are written every frame: nothing to lay out again
    text_.assign(t.data(), t.size());
    split();
    ++version_;
}

void Text::setFontSize(int s) {
    if (s == fontSize_) return;
    fontSize_ = s;
    ++version_;
}

void Text::setAlignment(TextAnchor a) {
    if (a == alignment_) return;
    alignment_ = a;
    ++version_;
}

void Text::split() {
    lines_.clear();
    // The pieces cut below are views into text_, so each change of text_ needs a new split.
    const std::string_view s = text_;
    std::size_t start = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\r' && s[i] != '\n') continue;
        lines_.push_back(s.substr(start, i - start));
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;  // CR LF is one break
        start = i + 1;
    }
    // Runs even when no break was found: empty text gives one empty line, and "a\n" gives "a" and
    // an empty line.
    lines_.push_back(s.substr(start));
}

// --- Selectable ---

void Selectable::onAttach() { ensureRectTransform(gameObject()); }

}  // namespace engine::ui
