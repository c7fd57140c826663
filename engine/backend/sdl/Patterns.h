#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::sdl {

// The game ships no image files: every named texture and sprite is drawn here from its name.
// The same name always gives the same pixels (a hash of the name picks the pattern and colours,
// words in the name such as "stripe", "check", "dots", "red" or "azul" steer it), so two kite designs
// with different names look different and a design looks the same in every run.

// Square RGBA texture (rows bottom to top, as OpenGL takes them), `size` pixels across, tiling.
void makeNamedTexture(std::string_view name, int size, std::vector<std::uint8_t>& rgba);

enum class SpriteStyle { Flat, Disc, Icon, Picture };
// Background-like sprite names draw flat (bars, panels); knobs draw as discs; pictures (slides,
// previews, photos) fill their rectangle with a scene of sky, horizon and ground; anything else is
// an icon with its name written on it.
SpriteStyle spriteStyle(std::string_view name);
// Square RGBA icon for a sprite name: a light shape on a transparent ground (the image colour tints it).
void makeSpriteIcon(std::string_view name, int size, std::vector<std::uint8_t>& rgba);

std::uint32_t patternHash(std::string_view name);

}  // namespace engine::sdl
