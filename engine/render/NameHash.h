#pragma once
#include <cstdint>
#include <string_view>

namespace engine {

// Stable 32-bit FNV-1a of a name. Parameter ids of animators and image effects are these hashes, so
// a component can compute its ids once (even at compile time) and never touch strings per frame.
constexpr std::uint32_t nameHash(std::string_view s) {
    std::uint32_t h = 2166136261u;
    for (char c : s) {
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    return h;
}

}  // namespace engine
