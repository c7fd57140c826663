#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/Gl.h"
#include "engine/backend/sdl/SpritePainter.h"
#include "engine/backend/sdl/TextAtlas.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Runtime;
}
namespace engine::ui {
class Image;
class RawImage;
class Text;
}  // namespace engine::ui

namespace engine::sdl {

// Draws the root canvases over the 3D view, bottom to top: images (a sprite's plate stretched over the
// rectangle with rounded corners, then its picture, both tinted by the image's colour; fills in their
// fill direction), raw images, texts (wrapped, aligned, outlined) and the focused input field's
// text cursor. Sliders and scrollbars are drawn through their fill and handle images. Quads are
// batched per texture in one streamed buffer; text layouts are cached per label and rebuilt only
// when the label's layout version or width changes.
class UiRenderer {
public:
    bool init(TextureCache& textures, std::string& error);
    void release();
    void render(Runtime& rt, int width, int height);
    int drawCalls() const { return drawCalls_; }
    const TextAtlas& atlas() const { return atlas_; }

private:
    struct Vert {
        float x, y, u, v, r, g, b, a;
    };
    struct GlyphPos {
        std::uint16_t glyph;
        std::uint16_t line;
        float x;  // em from the line start
    };
    struct Layout {
        std::shared_ptr<Life> life;
        std::uint64_t version = 0;
        float wrapEm = -1;
        std::vector<GlyphPos> glyphs;
        std::vector<float> lineWidths;  // em
        std::uint64_t usedFrame = 0;
    };

    void setTexture(GLuint t);
    void flush();
    void tri(const Vert& a, const Vert& b, const Vert& c);
    void quad(const ui::Affine2D& m, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
              const Color& c);
    void drawImage(const ui::Image& img, const ui::Affine2D& m, const ui::Rect& r);
    void drawRadial(const ui::Affine2D& m, const ui::Rect& r, Vector2 centre, float start, float sweep, const Color& c);
    void drawText(const ui::Text& t, const ui::Affine2D& m, const ui::Rect& r, bool caret);
    void drawTextPass(const Layout& lay, const ui::Text& t, const ui::Affine2D& m, const ui::Rect& r, Vector2 offset,
                      const Color& c);
    // The sprite's picture (painted on first use) and its entry in the sprite book.
    struct SpriteTexture {
        const ui::SpriteArt* art = nullptr;
        GLuint picture = 0;  // the tinted shapes
        GLuint own = 0;      // the shapes in their own colours
    };
    const SpriteTexture& spriteFor(const Tag& id);
    // A rectangle drawn from a round texture: its corners are quarter discs of `corner` local units,
    // its edges and middle the texture's stretched centre lines.
    void nineSlice(const ui::Affine2D& m, const ui::Rect& r, float corner, GLuint tex, const Color& c);
    const Layout& layoutFor(const ui::Text& t, float wrapEm);

    TextureCache* textures_ = nullptr;
    SpritePainter painter_;
    GLuint discTex_ = 0, ringTex_ = 0, rimTex_ = 0;
    std::unordered_map<std::uint32_t, SpriteTexture> sprites_;
    std::vector<std::uint8_t> paintScratch_;
    TextAtlas atlas_;
    GLuint atlasTex_ = 0;
    GLuint prog_ = 0;
    VertexBuffer buffer_;
    GLint uScreen_ = -1, uTex_ = -1;
    std::vector<Vert> verts_;
    GLuint current_ = 0;
    std::unordered_map<const ui::Text*, Layout> layouts_;
    std::vector<std::uint16_t> scratch_;
    std::uint64_t frame_ = 0;
    int drawCalls_ = 0;
};

}  // namespace engine::sdl
