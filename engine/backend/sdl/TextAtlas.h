#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdl {

// The game's font (DejaVu Sans) rasterised once at a base size into an RGBA atlas (white, coverage in
// alpha) covering printable ASCII and Latin-1, so Portuguese and Spanish accents draw. Metrics are in
// em units (1 = the font size), so one atlas serves every label size.
class TextAtlas {
public:
    struct Glyph {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas texture coordinates (v down from the top row)
        float width = 0, height = 0;           // quad size, em
        float advance = 0;                     // pen advance, em
    };
    static constexpr int kGlyphs = 95 + 96;  // U+0020..U+007E and U+00A0..U+00FF

    // Loads the font and draws the atlas; false with a reason when the font cannot be used.
    bool build(const std::string& fontFile, int basePixels, std::string& error);

    const std::vector<std::uint8_t>& pixels() const { return pixels_; }  // rows top to bottom
    int width() const { return width_; }
    int height() const { return height_; }
    // Distance from the top of a line to the baseline, and from one baseline to the next, em.
    float ascent() const { return ascent_; }
    float lineHeight() const { return lineHeight_; }

    const Glyph& glyph(std::uint32_t codepoint) const { return glyphs_[static_cast<std::size_t>(index(codepoint))]; }
    const Glyph& glyphAt(int i) const { return glyphs_[static_cast<std::size_t>(i)]; }
    static int index(std::uint32_t codepoint);

    // Width of a UTF-8 run, em.
    float measure(std::string_view utf8) const;

    // The default font file of the game.
    static std::string defaultFontFile();

private:
    std::array<Glyph, kGlyphs> glyphs_{};
    std::vector<std::uint8_t> pixels_;
    int width_ = 0, height_ = 0;
    float ascent_ = 0.8f, lineHeight_ = 1.17f;
};

// Decodes the next code point of a UTF-8 string at i (advancing i); malformed bytes read as U+FFFD.
std::uint32_t nextCodepoint(std::string_view s, std::size_t& i);

}  // namespace engine::sdl
