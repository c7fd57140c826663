#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                        LowerLeft, LowerCenter, LowerRight };

// A UTF-8 label. The game writes most labels every frame, so writing the text it already shows does
// nothing: the line split and the layout version only change with the content, and the renderer
// re-lays out a label only when layoutVersion() moved. "\r\n", "\n" and "\r" are each one break.
// Texts do not catch pointers by default (a label over a touch area must not block it).
class Text : public Graphic {
public:
    Text() : Graphic(Kind::Text, false) {}
    std::string className() const override { return "Text"; }

    const std::string& text() const { return text_; }
    void setText(std::string_view t);

    int fontSize() const { return fontSize_; }
    void setFontSize(int s);
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor a);

    // The lines of the text, without their breaks (one empty line for an empty text).
    const std::vector<std::string_view>& lines() const { return lines_; }
    // Bumped whenever the text, size or alignment changed.
    std::uint64_t layoutVersion() const { return version_; }

private:
    void split();
    std::string text_;
    std::vector<std::string_view> lines_{std::string_view{}};
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    std::uint64_t version_ = 1;
};

}  // namespace engine::ui
