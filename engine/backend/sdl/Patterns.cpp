/*
 * Turns a texture name into RGBA pixels by mixing two colours under a repeating pattern.
 * makeNamedTexture first offers the name to makeSurfaceTexture and draws here only when that
 * declines. Words found in the lower-cased name choose the colour and pattern, and bits of the
 * name's hash fill in whatever the words leave open. Each pixel then gets a mix factor t from the
 * pattern, and mix and put turn it into four bytes. Nothing is kept between calls.
 */
#include "engine/backend/sdl/Patterns.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/backend/sdl/Surfaces.h"
#include "engine/render/NameHash.h"

namespace engine::sdl {

namespace {

// Channels are fractions from 0 to 1; put clamps and converts them to bytes.
struct Rgb {
    float r, g, b;
};

// Matches substrings, not whole words, so "redwood" counts as both "red" and "wood". The words
// must be lower case, as the name already is.
bool has(const std::string& lower, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (lower.find(w) != std::string::npos) return true;
    return false;
}

std::string lowerCase(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char matters: tolower is undefined for negative values, which bytes of
    // accented letters can be where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

Rgb hsv(float h, float s, float v) {
    // Hue wraps, so 1.0 becomes 0 and hash bytes 0 and 255 give the same red. A hue of 0.5 lands
    // in sector 3 with f = 0, which makes q equal v and gives cyan.
    h = h - std::floor(h);
    const float i = std::floor(h * 6), f = h * 6 - i;
    const float p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
    switch (static_cast<int>(i) % 6) {
        case 0: return {v, t, p};
        case 1: return {q, v, p};
        case 2: return {p, v, t};
        case 3: return {p, q, v};
        case 4: return {t, p, v};
        default: return {v, p, q};
    }
}

// A colour word in the name (three languages) wins over the hash.
bool namedColour(const std::string& n, Rgb& out) {
    struct Word {
        std::initializer_list<const char*> words;
        Rgb c;
    };
    static const Word table[] = {
        {{"red", "vermelh", "rojo", "roja"}, {0.9f, 0.15f, 0.12f}},
        {{"blue", "azul"}, {0.15f, 0.35f, 0.95f}},
        {{"green", "verde"}, {0.15f, 0.8f, 0.25f}},
        {{"yellow", "amarel", "amarill"}, {1.0f, 0.88f, 0.1f}},
        {{"orange", "laranj", "naranj"}, {1.0f, 0.55f, 0.1f}},
        {{"pink", "rosa"}, {1.0f, 0.45f, 0.7f}},
        {{"purple", "roxo", "morad", "violet"}, {0.6f, 0.25f, 0.85f}},
        {{"black", "preto", "negro", "negra"}, {0.12f, 0.12f, 0.12f}},
        {{"white", "branc", "blanc"}, {0.97f, 0.97f, 0.97f}},
    };
    // The first matching row wins, so a name with both "red" and "blue" comes out red. Without a
    // match, out keeps the hashed colour the caller put there.
    for (const Word& w : table)
        if (has(n, w.words)) {
            out = w.c;
            return true;
        }
    return false;
}

// i counts pixels, not bytes. Adding 0.5 rounds to nearest, so a channel of 0.5 becomes 128.
void put(std::vector<std::uint8_t>& px, int i, Rgb c, float a = 1) {
    auto b = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    px[static_cast<std::size_t>(i) * 4 + 0] = b(c.r);
    px[static_cast<std::size_t>(i) * 4 + 1] = b(c.g);
    px[static_cast<std::size_t>(i) * 4 + 2] = b(c.b);
    px[static_cast<std::size_t>(i) * 4 + 3] = b(a);
}

Rgb mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// Repeatable noise from 0 to 1 inclusive: the same cell and seed give the same value. The
// arithmetic is unsigned so that overflow wraps instead of being undefined.
float hashNoise(int x, int y, std::uint32_t seed) {
    std::uint32_t h = seed ^ (static_cast<std::uint32_t>(x) * 374761393u) ^ (static_cast<std::uint32_t>(y) * 668265263u);
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

}  // namespace

std::uint32_t patternHash(std::string_view name) { return nameHash(name); }

void makeNamedTexture(std::string_view name, int size, std::vector<std::uint8_t>& px) {
    if (makeSurfaceTexture(name, size, px)) return;
    // Sizes the buffer before the loop, since put writes by index and does not grow it.
    px.assign(static_cast<std::size_t>(size) * size * 4, 255);
    const std::string n = lowerCase(name);
    // Separate bit ranges of the hash drive separate choices: bits 0-7 the main hue, 8-15 the
    // second hue, from 16 the pattern, from 20 the band count and bit 24 the stripe slant.
    // Changing a shift changes the look of existing names.
    const std::uint32_t h = patternHash(name);
    Rgb a = hsv(static_cast<float>(h & 0xff) / 255.0f, 0.75f, 0.95f);
    namedColour(n, a);
    const Rgb b = has(n, {"dark", "escur", "oscur"}) ? Rgb{0.2f, 0.2f, 0.22f}
                                                     : hsv(static_cast<float>((h >> 8) & 0xff) / 255.0f, 0.35f, 1.0f);
    enum Kind { Stripes, Checks, Dots, Diamonds, Rings, Grain, Gradient } kind;
    // Order decides when several words match: "striped wood" becomes Stripes, never Grain. The
    // hash fallback takes the remainder by 5, so it reaches only Stripes to Rings; Grain and
    // Gradient need a word. Reordering the enum would change that.
    if (has(n, {"stripe", "listr", "raya", "rayas", "faixa"})) kind = Stripes;
    else if (has(n, {"check", "xadrez", "quadric", "cuadr", "tartan"})) kind = Checks;
    else if (has(n, {"dot", "bolin", "lunar", "print", "estamp", "poa"})) kind = Dots;
    else if (has(n, {"diamond", "losang", "rombo"})) kind = Diamonds;
    else if (has(n, {"reel", "carret", "ring", "anel", "lata", "spool"})) kind = Rings;
    else if (has(n, {"wood", "madeir", "grain", "noise", "asphalt", "asfalt", "sand", "areia", "arena", "grass", "grama", "ground", "chao"}))
        kind = Grain;
    else if (has(n, {"grad", "sky", "ceu", "cielo"})) kind = Gradient;
    else kind = static_cast<Kind>((h >> 16) % 5);
    // A whole number from 4 to 7, so stripes carry on unbroken where the texture repeats.
    const int bands = 4 + static_cast<int>((h >> 20) % 4);  // stripes or cells across the texture
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
            float t = 0;
            switch (kind) {
                // An odd bit 24 adds v to u, which turns upright stripes into diagonal ones.
                case Stripes: t = std::fmod((u + ((h >> 24) & 1 ? v : 0)) * bands, 1.0f) < 0.5f ? 1.0f : 0.0f; break;
                case Checks: t = ((static_cast<int>(u * bands) + static_cast<int>(v * bands)) & 1) ? 1.0f : 0.0f; break;
                case Dots: {
                    const float cu = std::fmod(u * bands, 1.0f) - 0.5f, cv = std::fmod(v * bands, 1.0f) - 0.5f;
                    // 0.09 is the squared radius: dots reach 0.3 of a cell from its centre and so
                    // never touch.
                    t = cu * cu + cv * cv < 0.09f ? 1.0f : 0.0f;
                    break;
                }
                case Diamonds: {
                    const float cu = std::fabs(std::fmod(u * bands, 1.0f) - 0.5f), cv = std::fabs(std::fmod(v * bands, 1.0f) - 0.5f);
                    t = cu + cv < 0.35f ? 1.0f : 0.0f;
                    break;
                }
                case Rings: {
                    const float du = u - 0.5f, dv = v - 0.5f;
                    t = std::fmod(std::sqrt(du * du + dv * dv) * bands * 2, 1.0f) < 0.5f ? 1.0f : 0.0f;
                    break;
                }
                // Fine noise per pixel plus coarser noise in 4x4 pixel blocks, with a different
                // seed. t stays between 0.35 and 1, so the main colour always shows.
                case Grain: t = 0.35f + 0.3f * hashNoise(x, y, h) + 0.35f * hashNoise(x / 4, y / 4, h + 1); break;
                case Gradient: t = v; break;
            }
            // t = 1 gives the main colour a, t = 0 the second colour b.
            put(px, y * size + x, mix(b, a, t));
        }
}

}  // namespace engine::sdl
