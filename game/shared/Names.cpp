/*
 * Builds the numbered tags on first use and hands out references to them. Each function keeps its
 * own static table, filled once by numbered(), and checks the number before indexing, so a number
 * out of range gets the shared empty tag.
 */
#include "game/shared/Names.h"

#include <array>
#include <cstdio>

namespace {

template <std::size_t N>
std::array<engine::Tag, N + 1> numbered(const char* pattern) {
    std::array<engine::Tag, N + 1> out{};  // slot 0 stays the empty tag
    // The longest name here, "EnterCar06", takes 11 bytes with its terminator; snprintf would
    // silently cut a name of more than 15 characters.
    char buf[16];
    for (std::size_t i = 1; i <= N; ++i) {
        std::snprintf(buf, sizeof buf, pattern, i);
        out[i] = engine::Tag(buf);
    }
    return out;
}

const engine::Tag kEmpty{};

}  // namespace

namespace Tags {
const engine::Tag& botLine(int id) {
    static const auto tags = numbered<10>("B%02zu");
    return id >= 1 && id <= 10 ? tags[static_cast<std::size_t>(id)] : kEmpty;
}
}  // namespace Tags

namespace Names {
const engine::Tag& area(int n) {
    static const auto names = numbered<12>("A%02zu");
    return n >= 1 && n <= 12 ? names[static_cast<std::size_t>(n)] : kEmpty;
}
const engine::Tag& carMov(int n) {
    static const auto names = numbered<4>("Car%02zumov");
    return n >= 1 && n <= 4 ? names[static_cast<std::size_t>(n)] : kEmpty;
}
const engine::Tag& colCar(int n) {
    static const auto names = numbered<4>("ColCar%02zu");
    return n >= 1 && n <= 4 ? names[static_cast<std::size_t>(n)] : kEmpty;
}
const engine::Tag& enterCar(int k) {
    static const auto names = numbered<6>("EnterCar%02zu");
    return k >= 1 && k <= 6 ? names[static_cast<std::size_t>(k)] : kEmpty;
}
}  // namespace Names
