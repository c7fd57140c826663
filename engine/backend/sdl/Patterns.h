#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::sdl {

// The game ships no image files: every named texture (materials, raw images) is drawn here from its
// name; sprites are drawn from their pictures (SpritePainter).
// The same name always gives the same pixels (a hash of the name picks the pattern and colours,
// words in the name such as "stripe", "check", "dots", "red" or "azul" steer it), so two kite designs
// with different names look different and a design looks the same in every run.

// Square RGBA texture (rows bottom to top, as OpenGL takes them), `size` pixels across, tiling.
void makeNamedTexture(std::string_view name, int size, std::vector<std::uint8_t>& rgba);

std::uint32_t patternHash(std::string_view name);

}  // namespace engine::sdl
