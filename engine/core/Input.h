#pragma once
#include <string>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

// A pointer (mouse button or touch finger) event, in window pixels with the origin at the bottom left.
struct PointerEvent {
    enum class Type { Down, Drag, Up };
    Type type = Type::Down;
    int id = 0;
    Vector2 position{};
};

// Pointer events of the current frame, filled by the backend at the start of the frame and consumed
// by the UI.
class Input {
public:
    static void push(const PointerEvent& e) { events_.push_back(e); }
    static const std::vector<PointerEvent>& pointerEvents() { return events_; }
    static void clear() { events_.clear(); }
    // Text typed this frame (UTF-8), for the focused input field.
    static void pushText(const char* utf8) { text_ += utf8; }
    static const std::string& text() { return text_; }
    static void clearText() { text_.clear(); }

private:
    static inline std::vector<PointerEvent> events_;
    static inline std::string text_;
};

}  // namespace engine
