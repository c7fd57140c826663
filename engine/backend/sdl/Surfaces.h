#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::sdl {

// The city's surface textures, by name: "city facade" (a wall with one window, a storey high and a
// bay wide, white so the material colour paints the wall), "city road" (asphalt across one lane
// pair: edge lines and a dashed centre line, 6 m long), "city pavement" (paving slabs, 2 m),
// "city grass", "city sand", "city water", "city bark", "city leaves", and for people "city skin"
// (white, the material colour is the tone) and "city jeans" (denim painted on a leg). False for other
// names.
bool makeSurfaceTexture(std::string_view name, int size, std::vector<std::uint8_t>& rgba);

}  // namespace engine::sdl
