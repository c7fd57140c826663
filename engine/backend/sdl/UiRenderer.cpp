/*
 * Draws the UI canvases over the frame with one shader and one vertex stream. render walks the
 * elements in draw order and hands them to drawImage, drawText or a plain quad, which transform
 * corners on the CPU and append triangles to verts_. A batch is drawn when the texture or the clip
 * changes and at the end, so painting order is kept. Sprite pictures and text layouts are built on
 * first use and cached. init must succeed before render.
 */
#include "engine/backend/sdl/UiRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/SpriteArt.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"

namespace engine::sdl {

namespace {

constexpr float kPi = 3.14159265358979f;

// Positions arrive in pixels from the bottom left; at 1920 wide, x = 960 maps to 0 and 1920 to 1
// in clip space.
const char* kUiVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kUiFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 frag;
void main() { frag = vColor * texture(uTex, vUv); }
)";

// Corner radius of panels, in the rectangle's local units (canvas units on an unscaled HUD).
constexpr float kPanelCorner = 14;
// Picture heights in texels: icons are drawn up to about 200 pixels high, flags and the logo larger.
constexpr int kIconTexels = 128;
constexpr int kWideTexels = 256;

// Pixels per local unit along x of an affine map.
float scaleOf(const ui::Affine2D& m) { return std::sqrt(m.a * m.a + m.b * m.b); }

}  // namespace

// Needs a current OpenGL context and keeps a pointer to textures, which must outlive this
// renderer. The painter comes before the plates because it paints them.
bool UiRenderer::init(TextureCache& textures, std::string& error) {
    textures_ = &textures;
    if (!atlas_.build(TextAtlas::defaultFontFile(), 32, error)) return false;
    if (!painter_.init(error)) return false;
    // The plates: a disc and a ring, nine-sliced into pills, panels and outlines of any size.
    int w = 0;
    auto plate = [](ui::SpriteShape::Kind kind, Vector2 size) {
        ui::SpriteShape s;
        s.kind = kind;
        s.size = size;
        return s;
    };
    ui::SpriteArt disc;
    disc.shapes.push_back(plate(ui::SpriteShape::Kind::Ellipse, {1, 1}));
    // paintScratch_ is refilled by each paint, so a plate is uploaded before the next one is
    // painted.
    painter_.paint(disc, 64, paintScratch_, w);
    discTex_ = TextureCache::upload(paintScratch_.data(), w, 64, false, true);
    ui::SpriteArt ring;
    ring.shapes.push_back(plate(ui::SpriteShape::Kind::Ring, {0.86f, 0.25f}));
    painter_.paint(ring, 64, paintScratch_, w);
    ringTex_ = TextureCache::upload(paintScratch_.data(), w, 64, false, true);
    ui::SpriteArt rim;
    rim.shapes.push_back(plate(ui::SpriteShape::Kind::Ring, {0.93f, 0.1f}));
    painter_.paint(rim, 64, paintScratch_, w);
    rimTex_ = TextureCache::upload(paintScratch_.data(), w, 64, false, true);
    atlasTex_ = TextureCache::upload(atlas_.pixels().data(), atlas_.width(), atlas_.height(), false, true);
    prog_ = buildProgram(kUiVs, kUiFs, error);
    if (!prog_) return false;
    uScreen_ = glGetUniformLocation(prog_, "uScreen");
    uTex_ = glGetUniformLocation(prog_, "uTex");
    buffer_.create(sizeof(Vert), {{0, 2, 0}, {1, 2, 2}, {2, 4, 4}}, nullptr, 16384, GL_STREAM_DRAW);
    verts_.reserve(buffer_.capacity);
    layouts_.reserve(256);
    return true;
}

// Names are zeroed after deletion, so a second call does not delete them again. The cache behind
// textures_ is not owned and stays untouched.
void UiRenderer::release() {
    if (atlasTex_) glDeleteTextures(1, &atlasTex_);
    for (auto& [id, st] : sprites_)
        for (GLuint t : {st.picture, st.own})
            if (t) glDeleteTextures(1, &t);
    sprites_.clear();
    if (discTex_) glDeleteTextures(1, &discTex_);
    if (ringTex_) glDeleteTextures(1, &ringTex_);
    if (rimTex_) glDeleteTextures(1, &rimTex_);
    discTex_ = ringTex_ = rimTex_ = 0;
    painter_.release();
    if (prog_) glDeleteProgram(prog_);
    buffer_.release();
    atlasTex_ = prog_ = 0;
}

// The waiting triangles belong to the old texture, so they are drawn before current_ changes.
void UiRenderer::setTexture(GLuint t) {
    if (t == current_) return;
    flush();
    current_ = t;
}

void UiRenderer::flush() {
    if (verts_.empty()) return;
    glBindTexture(GL_TEXTURE_2D, current_);
    buffer_.stream(verts_.data(), verts_.size());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts_.size()));
    ++drawCalls_;
    verts_.clear();
}

void UiRenderer::tri(const Vert& a, const Vert& b, const Vert& c) {
    verts_.push_back(a);
    verts_.push_back(b);
    verts_.push_back(c);
}

// (x0, y0), the low corner as y points up, takes (u0, v0). Applying the matrix here and not in the
// shader lets differently placed elements share a batch.
void UiRenderer::quad(const ui::Affine2D& m, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                      float v1, const Color& c) {
    const Vector2 p00 = m.apply({x0, y0}), p10 = m.apply({x1, y0}), p11 = m.apply({x1, y1}), p01 = m.apply({x0, y1});
    const Vert a{p00.x, p00.y, u0, v0, c.r, c.g, c.b, c.a};
    const Vert b{p10.x, p10.y, u1, v0, c.r, c.g, c.b, c.a};
    const Vert d{p11.x, p11.y, u1, v1, c.r, c.g, c.b, c.a};
    const Vert e{p01.x, p01.y, u0, v1, c.r, c.g, c.b, c.a};
    tri(a, b, d);
    tri(a, d, e);
}

// Fills the part of r swept around c as a fan of triangles reaching the rectangle's border. Angles
// are in radians, anticlockwise from +x, so a negative sweep goes clockwise. c must be inside r or
// on its border.
void UiRenderer::drawRadial(const ui::Affine2D& m, const ui::Rect& r, Vector2 c, float start, float sweep,
                            const Color& col) {
    // Finds where a ray from c leaves the rectangle: the nearest side it heads for. Components
    // below 1e-6 are ignored because the cosine of a right angle is not exactly zero in float;
    // with c on an edge that remainder would give distance 0 and collapse the wedge.
    auto edge = [&](float ang) {
        const float dx = std::cos(ang), dy = std::sin(ang);
        float t = 1e30f;
        if (dx > 1e-6f) t = std::min(t, (r.xMax() - c.x) / dx);
        if (dx < -1e-6f) t = std::min(t, (r.xMin() - c.x) / dx);
        if (dy > 1e-6f) t = std::min(t, (r.yMax() - c.y) / dy);
        if (dy < -1e-6f) t = std::min(t, (r.yMin() - c.y) / dy);
        if (t > 1e29f) t = 0;
        return Vector2{c.x + dx * t, c.y + dy * t};
    };
    // Texture coordinates come from the position in r, so the picture stays still while the wedge
    // grows.
    auto vert = [&](Vector2 p) {
        const Vector2 s = m.apply(p);
        const float u = r.width != 0 ? (p.x - r.x) / r.width : 0, v = r.height != 0 ? (p.y - r.y) / r.height : 0;
        return Vert{s.x, s.y, u, v, col.r, col.g, col.b, col.a};
    };
    // Steps are at most 3 degrees, so a quarter turn takes about 30 triangles.
    const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / (kPi / 60))));
    const Vert centre = vert(c);
    Vert prev = vert(edge(start));
    for (int i = 1; i <= steps; ++i) {
        const Vert next = vert(edge(start + sweep * static_cast<float>(i) / static_cast<float>(steps)));
        tri(centre, prev, next);
        prev = next;
    }
}

// Looks up a sprite's textures, painting them on first use. Ids without art are cached too, so the
// warning is not repeated each frame.
const UiRenderer::SpriteTexture& UiRenderer::spriteFor(const Tag& id) {
    static const SpriteTexture none;
    if (id.empty()) return none;
    auto it = sprites_.find(id.id());
    if (it != sprites_.end()) return it->second;
    SpriteTexture st;
    st.art = ui::SpriteBook::find(id);
    if (!st.art) Log::warning("sprite \"" + id.str() + "\" has no picture; drawn as a plain rectangle");
    if (st.art && st.art->hasPicture()) {
        const int h = st.art->landscape ? kWideTexels : st.art->aspect > 1.4f ? kWideTexels : kIconTexels;
        int w = 0;
        // Tinted and untinted shapes go into separate textures, as only the first takes the
        // image's colour; a layer with nothing to paint gets none.
        if (painter_.paint(*st.art, h, paintScratch_, w, true)) st.picture = TextureCache::upload(paintScratch_.data(), w, h, false, true);
        if (painter_.paint(*st.art, h, paintScratch_, w, false)) st.own = TextureCache::upload(paintScratch_.data(), w, h, false, true);
    }
    return sprites_.emplace(id.id(), st).first->second;
}

// Stretches a round plate over r while its corners keep their size. Holding corner to half the
// shorter side keeps the slices from overlapping.
void UiRenderer::nineSlice(const ui::Affine2D& m, const ui::Rect& r, float corner, GLuint tex, const Color& c) {
    corner = std::max(0.0f, std::min({corner, r.width * 0.5f, r.height * 0.5f}));
    setTexture(tex);
    const float xs[4] = {r.x, r.x + corner, r.xMax() - corner, r.xMax()};
    const float ys[4] = {r.y, r.y + corner, r.yMax() - corner, r.yMax()};
    // Corners take the texture's quarters; the middle column and row sample the single line at
    // 0.5, so stretching them shows no distortion.
    const float uv[4] = {0, 0.5f, 0.5f, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // For 100 by 40 with corner 20 the ys are 0, 20, 20, 40, so the empty middle row is
            // skipped.
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            quad(m, xs[i], ys[j], xs[i + 1], ys[j + 1], uv[i], uv[j], uv[i + 1], uv[j + 1], c);
        }
}

// Paints from back to front: plate, rim, tinted picture, then the picture in its own colours.
// Filled images return early and get no plate.
void UiRenderer::drawImage(const ui::Image& img, const ui::Affine2D& m, const ui::Rect& r) {
    const Color& c = img.color();
    const SpriteTexture& st = spriteFor(img.sprite().id());
    if (img.type == ui::Image::Type::Filled) {
        // Bars and timers: the picture (or a plain colour) cut to the fill amount.
        setTexture(st.picture ? st.picture : st.own ? st.own : textures_->white());
        const float f = img.fillAmount();
        if (f <= 0) return;
        const int o = img.fillOrigin;
        const bool cw = img.fillClockwise;
        switch (img.fillMethod) {
            case ui::Image::FillMethod::Horizontal:
                // The texture is cut with the rectangle, not squeezed: 0.25 of a width of 200 from
                // the right draws the last 50 units with u from 0.75 to 1.
                if (o == 1) quad(m, r.xMax() - r.width * f, r.y, r.xMax(), r.yMax(), 1 - f, 0, 1, 1, c);
                else quad(m, r.x, r.y, r.x + r.width * f, r.yMax(), 0, 0, f, 1, c);
                break;
            case ui::Image::FillMethod::Vertical:
                if (o == 1) quad(m, r.x, r.yMax() - r.height * f, r.xMax(), r.yMax(), 0, 1 - f, 1, 1, c);
                else quad(m, r.x, r.y, r.xMax(), r.y + r.height * f, 0, 0, 1, f, c);
                break;
            case ui::Image::FillMethod::Radial360: {
                // Origins 0 to 3 start at the bottom, right, top and left. Clockwise from the
                // bottom, a fill of 0.25 sweeps from -90 to -180 degrees, the lower left quarter.
                const float start = (-90.0f + 90.0f * static_cast<float>(o & 3)) * kPi / 180;
                drawRadial(m, r, r.center(), start, (cw ? -2 : 2) * kPi * f, c);
                break;
            }
            case ui::Image::FillMethod::Radial180: {
                // Centre on the origin edge (0 bottom, 1 right, 2 top, 3 left); sweep half a turn.
                static const float inward[4] = {90, 180, 270, 0};
                const Vector2 centres[4] = {{r.center().x, r.y}, {r.xMax(), r.center().y}, {r.center().x, r.yMax()},
                                            {r.x, r.center().y}};
                // Starts a quarter turn beside the inward direction: origin 0 clockwise runs from
                // 180 down to 0 degrees, and half full stops at 90, straight up.
                const float n = inward[o & 3] * kPi / 180;
                drawRadial(m, r, centres[o & 3], cw ? n + kPi / 2 : n - kPi / 2, (cw ? -1 : 1) * kPi * f, c);
                break;
            }
            case ui::Image::FillMethod::Radial90: {
                // Centre on the origin corner (0 BL, 1 TL, 2 TR, 3 BR); sweep a quarter turn.
                static const float diag[4] = {45, -45, -135, 135};
                const Vector2 corners[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
                // diag points from the corner inwards; origin 0 clockwise starts at 45 + 45 = 90
                // degrees and ends at 0 when full.
                const float d = diag[o & 3] * kPi / 180;
                drawRadial(m, r, corners[o & 3], cw ? d + kPi / 4 : d - kPi / 4, (cw ? -0.5f : 0.5f) * kPi * f, c);
                break;
            }
        }
        return;
    }
    const ui::SpriteArt* art = st.art;
    if (!art) {
        setTexture(textures_->white());
        quad(m, r.x, r.y, r.xMax(), r.yMax(), 0, 0, 1, 1, c);
        return;
    }
    if (art->plate != ui::SpritePlate::None) {
        const float corner = art->plate == ui::SpritePlate::Round ? std::min(r.width, r.height) * 0.5f : kPanelCorner;
        nineSlice(m, r, corner, art->plate == ui::SpritePlate::Outline ? ringTex_ : discTex_, c * art->plateColour);
        if (art->rimColour.a > 0) nineSlice(m, r, corner, rimTex_, c * art->rimColour);
    }
    // Stretched over the rectangle, or fitted: keeping its aspect, centred, `fill` of the height at most.
    ui::Rect box = r;
    if (!art->stretch) {
        // The floor keeps the division below finite for an aspect of 0. In a 100 by 50 rectangle,
        // aspect 1 and fill 0.8 give h = min(50, 100) * 0.8 = 40, a 40 by 40 box.
        const float aspect = std::max(art->aspect, 0.05f);
        const float h = std::min(r.height, r.width / aspect) * art->fill, w = h * aspect;
        const Vector2 ctr = r.center();
        box = ui::Rect{ctr.x - w * 0.5f, ctr.y - h * 0.5f, w, h};
    }
    if (st.picture) {
        setTexture(st.picture);
        quad(m, box.x, box.y, box.xMax(), box.yMax(), 0, 0, 1, 1, c);
    }
    // Own colours ignore the tint but follow its alpha, so fading the image fades both layers.
    if (st.own) {
        setTexture(st.own);
        quad(m, box.x, box.y, box.xMax(), box.yMax(), 0, 0, 1, 1, Color{1, 1, 1, c.a});
    }
}

// Returns the label's wrapped glyphs, with positions in em, rebuilt only when something changed.
// The key is an address that a later label may reuse, so the life token and version are compared
// as well. usedFrame is stamped on hits too, since render drops entries by it.
const UiRenderer::Layout& UiRenderer::layoutFor(const ui::Text& t, float wrapEm) {
    Layout& lay = layouts_[&t];
    lay.usedFrame = frame_;
    if (lay.life == t.lifeToken() && lay.version == t.layoutVersion() && std::fabs(lay.wrapEm - wrapEm) < 0.01f)
        return lay;
    lay.life = t.lifeToken();
    lay.version = t.layoutVersion();
    lay.wrapEm = wrapEm;
    lay.glyphs.clear();
    lay.lineWidths.clear();
    const auto space = static_cast<std::uint16_t>(TextAtlas::index(' '));
    std::uint16_t line = 0;
    for (std::string_view src : t.lines()) {
        scratch_.clear();
        for (std::size_t i = 0; i < src.size();) scratch_.push_back(static_cast<std::uint16_t>(TextAtlas::index(nextCodepoint(src, i))));
        std::size_t start = 0;
        for (;;) {
            // Greedy word wrap: break at the last space that keeps the line inside the rectangle.
            float w = 0;
            std::size_t lastSpace = std::string::npos, i = start;
            for (; i < scratch_.size(); ++i) {
                const float a = atlas_.glyphAt(scratch_[i]).advance;
                if (scratch_[i] == space) lastSpace = i;
                // A line takes at least one glyph, however narrow the rectangle, or the loop would
                // never advance. A wrapEm of 0 turns wrapping off.
                if (wrapEm > 0 && w + a > wrapEm && i > start) break;
                w += a;
            }
            std::size_t end = i;
            // With unit advances and a wrap of 4, "aa bb" overflows at index 4 and breaks at the
            // space, index 2. A word without a usable space is cut at i instead.
            if (i < scratch_.size() && lastSpace != std::string::npos && lastSpace > start) end = lastSpace;
            float x = 0;
            for (std::size_t k = start; k < end; ++k) {
                lay.glyphs.push_back({scratch_[k], line, x});
                x += atlas_.glyphAt(scratch_[k]).advance;
            }
            // Empty source lines also get a width, 0, so they keep their height in the block.
            lay.lineWidths.push_back(x);
            ++line;
            if (end >= scratch_.size()) break;
            start = scratch_[end] == space ? end + 1 : end;
        }
    }
    return lay;
}

void UiRenderer::drawTextPass(const Layout& lay, const ui::Text& t, const ui::Affine2D& m, const ui::Rect& r,
                              Vector2 off, const Color& c) {
    const float fs = static_cast<float>(t.fontSize());
    const float lh = atlas_.lineHeight() * fs;
    const float total = lh * static_cast<float>(lay.lineWidths.size());
    const int a = static_cast<int>(t.alignment());
    // Alignment counts across, then down: 5 gives column 2 and row 1, right and middle.
    const int col = a % 3, row = a / 3;
    // The upper edge of the whole block: three lines of 20 centred on y = 100 have their tops at
    // 130, 110 and 90.
    const float top = (row == 0 ? r.yMax() : row == 1 ? r.center().y + total * 0.5f : r.y + total) + off.y;
    for (const GlyphPos& gp : lay.glyphs) {
        const float lw = lay.lineWidths[gp.line] * fs;
        const float x0 = (col == 0 ? r.x : col == 1 ? r.center().x - lw * 0.5f : r.xMax() - lw) + off.x;
        const TextAtlas::Glyph& g = atlas_.glyphAt(gp.glyph);
        if (g.width <= 0) continue;
        const float x = x0 + gp.x * fs, y = top - lh * gp.line;
        // v1 goes to the low edge because atlas rows run downwards while y points up.
        quad(m, x, y - g.height * fs, x + g.width * fs, y, g.u0, g.v1, g.u1, g.v0, c);
    }
}

void UiRenderer::drawText(const ui::Text& t, const ui::Affine2D& m, const ui::Rect& r, bool caret) {
    const float fs = static_cast<float>(t.fontSize());
    if (fs <= 0) return;
    const Layout& lay = layoutFor(t, r.width > 0 ? r.width / fs : 0);
    setTexture(atlasTex_);
    const Color& c = t.color();
    if (const ui::Outline* o = t.outline(); o && o->isActiveAndEnabled()) {
        Color oc = o->effectColor;
        if (o->useGraphicAlpha) oc.a *= c.a;
        const Vector2 d = o->effectDistance;
        // The four shifted copies go first so the face covers them; all passes use the atlas and
        // can share a batch.
        const Vector2 offs[4] = {{d.x, d.y}, {-d.x, d.y}, {d.x, -d.y}, {-d.x, -d.y}};
        for (const Vector2& off : offs) drawTextPass(lay, t, m, r, off, oc);
    }
    drawTextPass(lay, t, m, r, {0, 0}, c);
    // The caret shows for 530 ms and hides for the next 530.
    if (caret && (SDL_GetTicks() / 530) % 2 == 0) {
        const float lh = atlas_.lineHeight() * fs;
        const std::size_t last = lay.lineWidths.size() - 1;
        const float total = lh * static_cast<float>(lay.lineWidths.size());
        const int a = static_cast<int>(t.alignment());
        const int col = a % 3, row = a / 3;
        const float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + total * 0.5f : r.y + total;
        const float lw = lay.lineWidths[last] * fs;
        const float x0 = col == 0 ? r.x : col == 1 ? r.center().x - lw * 0.5f : r.xMax() - lw;
        const float x = x0 + lw + fs * 0.05f, y = top - lh * static_cast<float>(last);
        setTexture(textures_->white());
        // The caret is 0.08 of the font size wide but at least one screen pixel: at size 10 and
        // scale 1, 0.8 is raised to 1.
        quad(m, x, y - lh, x + std::max(fs * 0.08f, 1.0f / std::max(scaleOf(m), 1e-3f)), y, 0, 0, 1, 1, c);
    }
}

// Leaves blending, depth test, face culling and scissor test off on return, so later 3D drawing
// must enable what it needs. Without a UI module it changes no GL state.
void UiRenderer::render(Runtime& rt, int width, int height) {
    drawCalls_ = 0;
    ++frame_;
    auto* ui = rt.findModule<ui::UiModule>();
    if (!ui) return;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5 = 1,
    // where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(prog_);
    glUniform2f(uScreen_, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(uTex_, 0);
    glActiveTexture(GL_TEXTURE0);
    buffer_.bind();
    current_ = 0;

    ui::InputField* focused = ui->focusedField();
    const ui::Text* caretText = focused && focused->isActiveAndEnabled() ? focused->textComponent.get() : nullptr;
    ui::UiModule::ScreenClip scissor;
    for (ui::Canvas* canvas : ui->canvases()) {
        if (!canvas || !canvas->isActiveAndEnabled()) continue;
        ui::UiModule::forEachInDrawOrderClipped(*canvas, [&](ui::RectTransform& rtf, const ui::Affine2D& m, const ui::Rect& r,
                                                               const ui::UiModule::ScreenClip& clip) {
            ui::Graphic* g = rtf.graphic();
            if (!g || !g->enabled()) return;
            if (m.flattens(r)) return;  // turned edge-on (a HUD piece hidden that way) or scaled to nothing
            // A clipped list draws inside its clipping rectangle only: the batch so far is drawn
            // first with the old scissor.
            if (clip.on != scissor.on || (clip.on && (clip.x0 != scissor.x0 || clip.y0 != scissor.y0 || clip.x1 != scissor.x1 ||
                                                      clip.y1 != scissor.y1))) {
                flush();
                scissor = clip;
                if (clip.on) {
                    glEnable(GL_SCISSOR_TEST);
                    // Rounding outwards keeps partly covered pixels: 10.4 to 20.2 becomes x = 10
                    // and width 11. A negative size would be a GL error, so it is held at 0.
                    const GLint x = static_cast<GLint>(std::floor(clip.x0)), y = static_cast<GLint>(std::floor(clip.y0));
                    glScissor(x, y, std::max(0, static_cast<GLint>(std::ceil(clip.x1)) - x), std::max(0, static_cast<GLint>(std::ceil(clip.y1)) - y));
                } else {
                    glDisable(GL_SCISSOR_TEST);
                }
            }
            switch (g->kind()) {
                case ui::Graphic::Kind::Image:
                    // Fully transparent images are skipped here, but text is not: an outline may
                    // have an alpha of its own.
                    if (g->color().a > 0) drawImage(static_cast<const ui::Image&>(*g), m, r);
                    break;
                case ui::Graphic::Kind::RawImage: {
                    const auto& raw = static_cast<const ui::RawImage&>(*g);
                    if (raw.color().a <= 0) break;
                    setTexture(textures_->named(raw.texture()));
                    quad(m, r.x, r.y, r.xMax(), r.yMax(), raw.uvX, raw.uvY, raw.uvX + raw.uvWidth, raw.uvY + raw.uvHeight,
                         raw.color());
                    break;
                }
                case ui::Graphic::Kind::Text: {
                    const auto& t = static_cast<const ui::Text&>(*g);
                    drawText(t, m, r, &t == caretText);
                    break;
                }
            }
        });
    }
    // The last batch has to go out while its scissor is still set.
    flush();
    glDisable(GL_SCISSOR_TEST);
    // Forget layouts of labels not drawn for a while (destroyed or long hidden).
    if (frame_ % 600 == 0)
        std::erase_if(layouts_, [&](const auto& kv) { return frame_ - kv.second.usedFrame > 600; });
    // Depth writes must be on again, as glClear leaves the depth buffer alone while they are
    // masked.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace engine::sdl
