#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/Gl.h"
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

// Draws the root canvases over the 3D view, bottom to top: images (sprite icons, colour, fills in
// their fill direction), raw images, texts (wrapped, aligned, outlined) and the focused input field's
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
    void drawLabel(std::string_view s, const ui::Affine2D& m, const ui::Rect& r, const Color& c);
    const Layout& layoutFor(const ui::Text& t, float wrapEm);

    TextureCache* textures_ = nullptr;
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
