#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Space, Escape, Enter, Backspace, Tab,
    Left, Right, Up, Down,
    LeftShift, RightShift, LeftCtrl,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

// Keyboard state for the frame. The backend feeds key changes with setKey() and calls
// beginFrame() before delivering each frame's events; the game reads held state and edges.
class Keyboard {
public:
    static bool isPressed(Key key);
    static bool wasPressedThisFrame(Key key);
    static bool wasReleasedThisFrame(Key key);

    // Whether a physical keyboard is attached (set by the backend; false until it says so).
    static bool present();
    static void setPresent(bool present);

    // Backend side.
    static void beginFrame(); // clears this frame's edges, keeps held state
    static void setKey(Key key, bool down);
    static void reset();      // everything released, no edges, not present, not suppressed

    // While a text field has focus the game's key bindings read as not pressed.
    static bool suppressed();
    static void setSuppressed(bool suppressed);

    // "C", "W", "Space", "F11", "Num0" or "0", "Esc"... case-insensitive.
    static std::optional<Key> parse(std::string_view name);
    // The canonical name, which parse() reads back; "" for Key::Count.
    static const char* name(Key key);
};

} // namespace engine
