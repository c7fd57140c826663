/*
 * Keeps one shared record of which keys are down and which went down or up since the last
 * beginFrame, and translates between keys and their names. setKey turns the backend's raw changes
 * into held state and edges, and the query methods read them through the suppression flag.
 * beginFrame has to run before a frame's setKey calls, or it would wipe the edges they just
 * recorded.
 */
#include "engine/platform/Keyboard.h"

#include <array>
#include <cctype>

namespace engine {

namespace {

struct State {
    std::array<bool, kKeyCount> down{};
    std::array<bool, kKeyCount> pressedEdge{};
    std::array<bool, kKeyCount> releasedEdge{};
    bool present = false;
    bool suppressed = false;
};

State gState;

// Indexed by the Key value, so the order must match the enum exactly. A name left out in the
// middle shifts the later ones and leaves the last slot null, which the static_assert below
// catches; two swapped names would compile.
constexpr std::array<const char*, kKeyCount> kNames = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Num0", "Num1", "Num2", "Num3", "Num4", "Num5", "Num6", "Num7", "Num8", "Num9",
    "Space", "Escape", "Enter", "Backspace", "Tab",
    "Left", "Right", "Up", "Down",
    "LeftShift", "RightShift", "LeftCtrl",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};

struct Alias {
    const char* name;
    Key key;
};

// Other spellings a settings file or a binding table may use.
constexpr Alias kAliases[] = {
    {"0", Key::Num0}, {"1", Key::Num1}, {"2", Key::Num2}, {"3", Key::Num3}, {"4", Key::Num4},
    {"5", Key::Num5}, {"6", Key::Num6}, {"7", Key::Num7}, {"8", Key::Num8}, {"9", Key::Num9},
    {"Esc", Key::Escape}, {"Return", Key::Enter}, {"LeftArrow", Key::Left},
    {"RightArrow", Key::Right}, {"UpArrow", Key::Up}, {"DownArrow", Key::Down},
    {"Shift", Key::LeftShift}, {"Ctrl", Key::LeftCtrl}, {"Control", Key::LeftCtrl},
    {"LeftControl", Key::LeftCtrl},
};

// Key::Count is rejected too, and a negative value cast to size_t becomes huge, so one comparison
// covers both ends.
bool valid(Key key) { return static_cast<std::size_t>(key) < kKeyCount; }
std::size_t index(Key key) { return static_cast<std::size_t>(key); }

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values other than EOF, hence the cast to unsigned
        // char.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

} // namespace

static_assert(kNames.back() != nullptr, "every key needs a name");

// Suppression hides the state only from the queries; setKey goes on recording. A key still held
// when suppression ends therefore reads as pressed at once.
bool Keyboard::isPressed(Key key) {
    return valid(key) && !gState.suppressed && gState.down[index(key)];
}

bool Keyboard::wasPressedThisFrame(Key key) {
    return valid(key) && !gState.suppressed && gState.pressedEdge[index(key)];
}

bool Keyboard::wasReleasedThisFrame(Key key) {
    return valid(key) && !gState.suppressed && gState.releasedEdge[index(key)];
}

bool Keyboard::present() { return gState.present; }
void Keyboard::setPresent(bool present) { gState.present = present; }

void Keyboard::beginFrame() {
    gState.pressedEdge.fill(false);
    gState.releasedEdge.fill(false);
}

void Keyboard::setKey(Key key, bool down) {
    if (!valid(key)) return;
    const std::size_t i = index(key);
    // Edges accumulate within the frame, so a tap shorter than a frame still shows both.
    // Repeated "down" events (key repeat) are not new presses.
    if (down && !gState.down[i]) gState.pressedEdge[i] = true;
    // An "up" for a key that was not down leaves no edge.
    if (!down && gState.down[i]) gState.releasedEdge[i] = true;
    gState.down[i] = down;
}

// Held keys are dropped without a released edge, so code waiting for one will not see it.
void Keyboard::reset() { gState = State{}; }

bool Keyboard::suppressed() { return gState.suppressed; }
void Keyboard::setSuppressed(bool suppressed) { gState.suppressed = suppressed; }

// Canonical names are tried before aliases, and the whole name must match: "esc" fails against
// "Escape" and is then found as an alias.
std::optional<Key> Keyboard::parse(std::string_view name) {
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        if (equalsIgnoreCase(name, kNames[i])) return static_cast<Key>(i);
    }
    for (const Alias& alias : kAliases) {
        if (equalsIgnoreCase(name, alias.name)) return alias.key;
    }
    return std::nullopt;
}

const char* Keyboard::name(Key key) { return valid(key) ? kNames[index(key)] : ""; }

} // namespace engine
