#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/SpriteArt.h"

typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

// Paints sprite pictures (engine/ui/SpriteArt.h) into RGBA pixels on the CPU: each shape by the
// coverage of its signed distance (anti-aliased over one pixel), icon glyphs from the icon font and
// text in the bold face through SDL_ttf, composited bottom to top.
class SpritePainter {
public:
    SpritePainter() = default;
    ~SpritePainter();
    SpritePainter(const SpritePainter&) = delete;
    SpritePainter& operator=(const SpritePainter&) = delete;

    // Opens the fonts; false with a reason when the icon font or the bold face cannot be read.
    bool init(std::string& error);
    void release();

    // Paints the tinted (or the untinted) shapes of `art` at `height` pixels (width from its aspect,
    // at least 1): rows bottom to top, as OpenGL takes them. Transparent pixels are white with alpha 0,
    // so mipmaps keep icon edges clean. False when that layer has nothing to paint.
    bool paint(const ui::SpriteArt& art, int height, std::vector<std::uint8_t>& rgba, int& width, bool tinted = true);

    // Whether the icon font draws this code point.
    bool hasGlyph(std::uint32_t codepoint) const;

    // The icon font and the bold face of the game (Debian's Material Design icons and DejaVu Sans Bold).
    static std::string iconFontFile();
    static std::string boldFontFile();

private:
    void blitText(TTF_Font* font, const ui::SpriteShape& s, bool glyph, float aspect, int w, int h,
                  std::vector<std::uint8_t>& rgba);

    TTF_Font* icons_ = nullptr;
    TTF_Font* bold_ = nullptr;
};

}  // namespace engine::sdl
