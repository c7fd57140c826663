/*
 * Turns UTF-8 text into glyph slots and draws those glyphs once into a white atlas whose alpha
 * holds the coverage. build fills the metrics, pixels and texture coordinates, and has to succeed
 * before glyph lookups or measure give real sizes. nextCodepoint and index form the path from
 * bytes to a slot.
 */
#include "engine/backend/sdl/TextAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <filesystem>

namespace engine::sdl {

// i must be below s.size(). At least one byte is consumed, so loops over a string end; a byte that
// breaks a sequence is left for the next call. Example: C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
std::uint32_t nextCodepoint(std::string_view s, std::size_t& i) {
    const auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = 0;
    std::uint32_t cp = 0;
    if ((c & 0xe0) == 0xc0) extra = 1, cp = c & 0x1f;
    else if ((c & 0xf0) == 0xe0) extra = 2, cp = c & 0x0f;
    else if ((c & 0xf8) == 0xf0) extra = 3, cp = c & 0x07;
    else return 0xfffd;
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xc0) != 0x80) return 0xfffd;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3f);
    }
    return cp;
}

// Slots 0..94 hold ASCII and 95..190 Latin-1, in the order build draws them: 0xE9 gives 95 + 73 =
// 168. Other code points become '?', so the result is always a valid slot.
int TextAtlas::index(std::uint32_t cp) {
    // Typographic marks the atlas lacks fall back to their plain look-alikes.
    switch (cp) {
        case 0x2018: case 0x2019: case 0x201a: cp = '\''; break;
        case 0x201c: case 0x201d: case 0x201e: cp = '"'; break;
        case 0x2013: case 0x2014: case 0x2212: cp = '-'; break;
        case 0x2022: cp = 0xb7; break;
        case '\t': cp = ' '; break;
        default: break;
    }
    if (cp >= 0x20 && cp <= 0x7e) return static_cast<int>(cp - 0x20);
    if (cp >= 0xa0 && cp <= 0xff) return static_cast<int>(95 + cp - 0xa0);
    return '?' - 0x20;
}

std::string TextAtlas::defaultFontFile() {
    const char* candidates[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                "/usr/share/fonts/dejavu/DejaVuSans.ttf"};
    for (const char* c : candidates)
        if (std::filesystem::exists(c)) return c;
    // With neither file present the first path is returned, so build's error names it.
    return candidates[0];
}

bool TextAtlas::build(const std::string& fontFile, int basePixels, std::string& error) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("font engine: ") + TTF_GetError();
        return false;
    }
    TTF_Font* font = TTF_OpenFont(fontFile.c_str(), basePixels);
    if (!font) {
        error = "cannot open font " + fontFile + ": " + TTF_GetError();
        return false;
    }
    const float em = static_cast<float>(basePixels);
    ascent_ = static_cast<float>(TTF_FontAscent(font)) / em;
    lineHeight_ = static_cast<float>(TTF_FontLineSkip(font)) / em;
    // At 32 pixels a cell is 48 wide, and the 191 glyphs take 12 rows of 16.
    const int cellH = TTF_FontHeight(font) + 2;
    const int cellW = basePixels + basePixels / 2;
    const int perRow = 16;
    width_ = perRow * cellW;
    height_ = ((kGlyphs + perRow - 1) / perRow) * cellH;
    pixels_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
    // White under zero alpha keeps filtered glyph edges from darkening.
    for (std::size_t i = 0; i < pixels_.size(); i += 4) pixels_[i] = pixels_[i + 1] = pixels_[i + 2] = 255;

    const SDL_Color white{255, 255, 255, 255};
    for (int g = 0; g < kGlyphs; ++g) {
        const Uint16 cp = static_cast<Uint16>(g < 95 ? 0x20 + g : 0xa0 + (g - 95));
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics(font, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) continue;
        Glyph& gl = glyphs_[static_cast<std::size_t>(g)];
        // Set before rendering, so a glyph without a picture still moves the pen.
        gl.advance = static_cast<float>(advance) / em;
        SDL_Surface* s = TTF_RenderGlyph_Blended(font, cp, white);
        if (!s) continue;
        // RGBA32 fixes the byte order, so alpha is byte 3 on either endianness.
        SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (!conv) continue;
        // One pixel stays free at the right and bottom, so filtering does not pick up the
        // neighbour.
        const int w = conv->w < cellW - 1 ? conv->w : cellW - 1;
        const int h = conv->h < cellH - 1 ? conv->h : cellH - 1;
        const int ox = (g % perRow) * cellW, oy = (g / perRow) * cellH;
        SDL_LockSurface(conv);
        for (int y = 0; y < h; ++y) {
            const auto* row = static_cast<const std::uint8_t*>(conv->pixels) + static_cast<std::ptrdiff_t>(y) * conv->pitch;
            for (int x = 0; x < w; ++x)
                pixels_[(static_cast<std::size_t>(oy + y) * width_ + static_cast<std::size_t>(ox + x)) * 4 + 3] = row[x * 4 + 3];
        }
        SDL_UnlockSurface(conv);
        SDL_FreeSurface(conv);
        gl.u0 = static_cast<float>(ox) / static_cast<float>(width_);
        gl.v0 = static_cast<float>(oy) / static_cast<float>(height_);
        gl.u1 = static_cast<float>(ox + w) / static_cast<float>(width_);
        gl.v1 = static_cast<float>(oy + h) / static_cast<float>(height_);
        gl.width = static_cast<float>(w) / em;
        gl.height = static_cast<float>(h) / em;
    }
    TTF_CloseFont(font);
    return true;
}

// Sums plain advances without kerning, as layoutFor does; a line break would count as '?'.
float TextAtlas::measure(std::string_view s) const {
    float w = 0;
    for (std::size_t i = 0; i < s.size();) w += glyph(nextCodepoint(s, i)).advance;
    return w;
}

}  // namespace engine::sdl
