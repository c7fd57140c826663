/*
 * Rasterises vector sprite descriptions on the CPU into RGBA pixels with straight alpha, rows
 * running bottom to top. The paint method walks the art's shapes in order, turns each geometric
 * one into a signed distance per pixel and that into edge coverage, and lays the result over what
 * is already there with blend. Glyph and text shapes take another path: SDL_ttf renders them and
 * blitText copies their alpha in. Both paths share the two fonts that init opens and release
 * closes, so init must succeed before glyphs or text show up; the other shapes need no font.
 */
#include "engine/backend/sdl/SpritePainter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace engine::sdl {

namespace {

using ui::SpriteShape;

constexpr float kPi = 3.14159265358979f;

float length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

Vector2 rotate(Vector2 p, float degrees) {
    const float a = degrees * kPi / 180, c = std::cos(a), s = std::sin(a);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

// Signed distance to a rounded box centred on the origin, negative inside. The radius is capped at
// the smaller half side. With half (1, 0.5), r 0.2 and p (1.3, 0), qx is 0.5 and qy is -0.3,
// giving 0.5 + 0 - 0.2 = 0.3.
float boxDistance(Vector2 p, Vector2 half, float r) {
    r = std::min({r, half.x, half.y});
    const float qx = std::fabs(p.x) - (half.x - r), qy = std::fabs(p.y) - (half.y - r);
    return length({std::max(qx, 0.0f), std::max(qy, 0.0f)}) + std::min(std::max(qx, qy), 0.0f) - r;
}

// An estimate of the distance, exactly zero on the outline, where k0 is 1. For radii (2, 1) and p
// (3, 0), k0 is 1.5 and k1 is 0.75, giving 1.5 * 0.5 / 0.75 = 1.
float ellipseDistance(Vector2 p, Vector2 r) {
    r.x = std::max(r.x, 1e-4f);
    r.y = std::max(r.y, 1e-4f);
    const float k0 = length({p.x / r.x, p.y / r.y});
    const float k1 = length({p.x / (r.x * r.x), p.y / (r.y * r.y)});
    // At the centre both k0 and k1 vanish, so the division is replaced by the depth to the nearest
    // side.
    if (k1 < 1e-6f) return -std::min(r.x, r.y);
    return k0 * (k0 - 1) / k1;
}

float segmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 pa{p.x - a.x, p.y - a.y}, ba{b.x - a.x, b.y - a.y};
    const float bb = dot(ba, ba);
    // h is the nearest point's place along the segment, held to its ends. A segment of zero length
    // falls back to the distance from point a.
    const float h = bb > 0 ? std::clamp(dot(pa, ba) / bb, 0.0f, 1.0f) : 0.0f;
    return length({pa.x - ba.x * h, pa.y - ba.y * h});
}

// Distance to the outline, negative inside by the even-odd rule.
float polygonDistance(Vector2 p, const std::vector<Vector2>& v) {
    if (v.size() < 3) return 1e9f;
    float d = 1e9f;
    bool inside = false;
    // j trails i and starts at the last vertex, so the closing edge is included without repeating
    // the first point.
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        d = std::min(d, segmentDistance(p, v[j], v[i]));
        // Counts edges crossed by a ray going right from p. The strict comparison on both ends
        // counts a shared vertex once and skips horizontal edges, which would divide by zero.
        if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return inside ? -d : d;
}

// Alternates outer points at radius size.x with inner ones at size.y, the first pointing up when
// angle is 0. A count of 5 gives 10 points, 36 degrees apart.
std::vector<Vector2> starPoints(const SpriteShape& s) {
    std::vector<Vector2> pts;
    const int n = std::max(2, s.count);
    for (int i = 0; i < 2 * n; ++i) {
        const float a = (90.0f + s.angle) * kPi / 180 + static_cast<float>(i) * kPi / static_cast<float>(n);
        const float r = i % 2 == 0 ? s.size.x : s.size.y;
        pts.push_back({s.centre.x + r * std::cos(a), s.centre.y + r * std::sin(a)});
    }
    return pts;
}

// Source-over of one pixel; colours are not premultiplied.
void blend(std::vector<std::uint8_t>& px, std::size_t i, const Color& c, float coverage) {
    const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    // Leaving here also keeps oa above zero for the division below.
    if (a <= 0) return;
    std::uint8_t* d = &px[i * 4];
    const float da = static_cast<float>(d[3]) / 255.0f;
    const float oa = a + da * (1 - a);
    auto ch = [&](int k, float src) {
        const float dc = static_cast<float>(d[k]) / 255.0f;
        // Dividing by oa undoes the alpha weighting. On a fully transparent pixel da is 0, so the
        // source colour is stored unchanged.
        const float v = (src * a + dc * da * (1 - a)) / oa;
        d[k] = static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    ch(0, c.r);
    ch(1, c.g);
    ch(2, c.b);
    d[3] = static_cast<std::uint8_t>(oa * 255.0f + 0.5f);
}

// A view of sky fading to its horizon over two rows of rolling hills and a sun, varied by the seed.
void paintLandscape(std::uint32_t h, int w, int ht, std::vector<std::uint8_t>& px) {
    auto mix = [](Color a, Color b, float t) { return Color::LerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f)); };
    // Each trait is cut from a few bits of the seed, so the same seed and size give the same
    // picture.
    const Color sky{0.3f + 0.25f * static_cast<float>(h & 7) / 7, 0.55f, 0.92f};
    const Color far{0.45f, 0.6f + 0.1f * static_cast<float>((h >> 9) & 3) / 3, 0.6f};
    const Color near{0.28f, 0.48f + 0.22f * static_cast<float>((h >> 3) & 7) / 7, 0.26f};
    const float phase = static_cast<float>((h >> 6) & 63) / 10;
    const float sunX = 0.15f + 0.7f * static_cast<float>((h >> 12) & 15) / 15, sunY = 0.72f + 0.12f * static_cast<float>((h >> 16) & 3) / 3;
    const float aspect = static_cast<float>(w) / static_cast<float>(ht), soft = 1.5f / static_cast<float>(ht);
    for (int y = 0; y < ht; ++y)
        for (int x = 0; x < w; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w), v = (static_cast<float>(y) + 0.5f) / static_cast<float>(ht);
            const float farLine = 0.5f + 0.07f * std::sin(u * 7 + 2 * phase) + 0.03f * std::sin(u * 17 + phase);
            const float nearLine = 0.36f + 0.06f * std::sin(u * 9 + phase) + 0.025f * std::sin(u * 23 + 3 * phase);
            const float du = (u - sunX) * aspect, dv = v - sunY;
            // Layers go back to front: sky, sun, far hills, near hills. Each edge blends over 1.5
            // rows around its line, with a weight of 0.5 on the line itself.
            Color c = mix(Color{0.95f, 0.97f, 1}, sky, (v - 0.45f) / 0.55f);
            c = mix(c, Color{1, 0.96f, 0.75f}, 0.5f - (std::sqrt(du * du + dv * dv) - 0.07f) / soft);
            c = mix(c, mix(far, Color{0.6f, 0.72f, 0.75f}, (v - 0.3f) / 0.3f), 0.5f - (v - farLine) / soft);
            c = mix(c, mix(near, Color{0.2f, 0.32f, 0.18f}, 1 - v / nearLine), 0.5f - (v - nearLine) / soft);
            blend(px, static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x), c, 1);
        }
}

std::string firstExisting(std::initializer_list<const char*> files) {
    for (const char* f : files)
        if (std::filesystem::exists(f)) return f;
    // With no file found, the first path is still returned, so the failed open can name it in its
    // error. The list must not be empty.
    return *files.begin();
}

}  // namespace

SpritePainter::~SpritePainter() { release(); }

std::string SpritePainter::iconFontFile() {
    return firstExisting({"/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"});
}

std::string SpritePainter::boldFontFile() {
    return firstExisting({"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf"});
}

bool SpritePainter::init(std::string& error) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("font engine: ") + TTF_GetError();
        return false;
    }
    const std::string iconFile = iconFontFile(), boldFile = boldFontFile();
    icons_ = TTF_OpenFont(iconFile.c_str(), 64);
    if (!icons_) {
        error = "cannot open the icon font " + iconFile + " (scripts/setup installs it): " + TTF_GetError();
        return false;
    }
    bold_ = TTF_OpenFont(boldFile.c_str(), 64);
    if (!bold_) {
        error = "cannot open font " + boldFile + ": " + TTF_GetError();
        // Closes the icon font already opened, so a failed init holds neither font.
        release();
        return false;
    }
    return true;
}

void SpritePainter::release() {
    // Fonts belong to the font engine, which may have been shut down with the window already.
    if (TTF_WasInit()) {
        if (icons_) TTF_CloseFont(icons_);
        if (bold_) TTF_CloseFont(bold_);
    }
    // Cleared pointers let release run again, as it does from the destructor after a failed init.
    icons_ = bold_ = nullptr;
}

bool SpritePainter::hasGlyph(std::uint32_t cp) const { return icons_ && TTF_GlyphIsProvided32(icons_, cp) != 0; }

// Draws one glyph or line of text centred on the shape, size.y * h / 2 pixels tall before any
// shrinking. It changes the font's size, so each call sets its own.
void SpritePainter::blitText(TTF_Font* font, const SpriteShape& s, bool glyph, float aspect, int w, int h,
                             std::vector<std::uint8_t>& px) {
    if (!font) return;
    const float unit = static_cast<float>(h) / 2;  // pixels per picture unit
    const float target = s.size.y * unit;
    if (target < 2) return;
    // Icon glyphs fill their em square; a text line is sized by the face's full height.
    int pt = static_cast<int>(std::lround(target));
    TTF_SetFontSize(font, pt);
    if (!glyph) {
        const int fh = std::max(1, TTF_FontHeight(font));
        // Rescales by the measured face height: a target of 64 with a height of 75 gives 64 * 64 /
        // 75, rounded to 55.
        pt = std::max(1, static_cast<int>(std::lround(target * target / static_cast<float>(fh))));
        TTF_SetFontSize(font, pt);
        // Long words shrink to the picture's width.
        int tw = 0, th = 0;
        if (TTF_SizeUTF8(font, s.text.c_str(), &tw, &th) == 0 && tw > w - 4) {
            pt = std::max(1, pt * (w - 4) / tw);
            TTF_SetFontSize(font, pt);
        }
    }
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* raw = glyph ? TTF_RenderGlyph32_Blended(font, s.glyph, white) : TTF_RenderUTF8_Blended(font, s.text.c_str(), white);
    if (!raw) return;
    // RGBA32 fixes the byte order in memory, so alpha is at offset 3 on any platform. Only that
    // alpha is used; the colour comes from the shape.
    SDL_Surface* surf = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!surf) return;
    SDL_LockSurface(surf);
    const auto* src = static_cast<const std::uint8_t*>(surf->pixels);
    // Centre the ink, not the cell, on the shape's centre.
    int x0 = surf->w, x1 = -1, y0 = surf->h, y1 = -1;
    for (int y = 0; y < surf->h; ++y)
        for (int x = 0; x < surf->w; ++x)
            if (src[y * surf->pitch + x * 4 + 3] > 8) {
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    // x1 stays -1 when no pixel has visible ink, as for a blank, and nothing is drawn.
    if (x1 >= 0) {
        const float cx = (s.centre.x + aspect) * unit, cy = (s.centre.y + 1) * unit;  // from the bottom
        const int left = static_cast<int>(std::lround(cx - static_cast<float>(x0 + x1 + 1) / 2));
        const int top = static_cast<int>(std::lround(cy + static_cast<float>(y0 + y1 + 1) / 2));  // row 0 of the surface
        for (int y = y0; y <= y1; ++y) {
            // Flips surface rows, which run downwards, into the picture's upward rows. With cy 64
            // and ink rows 10 to 29, top is 84 and the ink lands on rows 73 down to 54, centred on
            // 64.
            const int dy = top - 1 - y;
            if (dy < 0 || dy >= h) continue;
            for (int x = x0; x <= x1; ++x) {
                const int dx = left + x;
                if (dx < 0 || dx >= w) continue;
                const float cov = static_cast<float>(src[y * surf->pitch + x * 4 + 3]) / 255.0f;
                blend(px, static_cast<std::size_t>(dy) * static_cast<std::size_t>(w) + static_cast<std::size_t>(dx), s.colour, cov);
            }
        }
    }
    SDL_UnlockSurface(surf);
    SDL_FreeSurface(surf);
}

// Paints one of two layers: only shapes whose tinted flag matches, plus the landscape in the
// tinted one. Returns whether the layer had anything to paint, even if no pixel changed. A height
// of 64 with aspect 2 gives a width of 128.
bool SpritePainter::paint(const ui::SpriteArt& art, int height, std::vector<std::uint8_t>& px, int& width, bool tinted) {
    const float aspect = std::max(art.aspect, 0.05f);
    const int h = std::max(height, 1);
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * aspect)));
    width = w;
    // Starts as transparent white rather than black, so filtering between pixels does not darken
    // soft edges.
    px.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 255);
    for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 0;
    bool any = false;
    if (art.landscape && tinted) {
        paintLandscape(art.seed, w, h, px);
        any = true;
    }
    const float unit = static_cast<float>(h) / 2;
    const float pixel = 1 / unit;  // one pixel in picture units
    std::vector<Vector2> star;
    for (const SpriteShape& s : art.shapes) {
        if (s.tinted != tinted) continue;
        any = true;
        if (s.kind == SpriteShape::Kind::Glyph) {
            blitText(icons_, s, true, aspect, w, h, px);
            continue;
        }
        if (s.kind == SpriteShape::Kind::Text) {
            blitText(bold_, s, false, aspect, w, h, px);
            continue;
        }
        if (s.kind == SpriteShape::Kind::Star) star = starPoints(s);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Pixel centres in picture units: y spans -1 to 1 upwards, x spans -aspect to
                // aspect.
                const Vector2 p{(static_cast<float>(x) + 0.5f) * pixel - aspect, (static_cast<float>(y) + 0.5f) * pixel - 1};
                const Vector2 q{p.x - s.centre.x, p.y - s.centre.y};
                float d = 1e9f;
                switch (s.kind) {
                    // Turning the point back by the angle lets the box be measured along its own
                    // axes.
                    case SpriteShape::Kind::Box: d = boxDistance(rotate(q, -s.angle), s.size, s.radius); break;
                    case SpriteShape::Kind::Ellipse: d = ellipseDistance(q, s.size); break;
                    // size.x is the radius of the band's middle and size.y its thickness: 0.8 and
                    // 0.2 cover 0.7 to 0.9.
                    case SpriteShape::Kind::Ring: d = std::fabs(length(q) - s.size.x) - s.size.y / 2; break;
                    // Polygon and stroke points are measured from the picture's origin, so centre
                    // and angle have no effect on them.
                    case SpriteShape::Kind::Polygon: d = polygonDistance(p, s.points); break;
                    case SpriteShape::Kind::Star: d = polygonDistance(p, star); break;
                    case SpriteShape::Kind::Stroke:
                        // The nearest segment wins, which rounds ends and joints. Fewer than two
                        // points leave d huge and draw nothing.
                        for (std::size_t i = 1; i < s.points.size(); ++i)
                            d = std::min(d, segmentDistance(p, s.points[i - 1], s.points[i]) - s.size.x / 2);
                        break;
                    case SpriteShape::Kind::Glyph:
                    case SpriteShape::Kind::Text: break;
                }
                // Fades the edge over one pixel: 0.5 on the outline, 0.75 a quarter pixel inside,
                // 0 from half a pixel outside.
                const float cov = std::clamp(0.5f - d / pixel, 0.0f, 1.0f);
                if (cov > 0) blend(px, static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x), s.colour, cov);
            }
    }
    return any;
}

}  // namespace engine::sdl
