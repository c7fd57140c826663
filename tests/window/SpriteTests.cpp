// The sprite pictures: every entry of the game's sprite table paints a picture the player can see,
// with glyphs the icon font has; the UI renderer draws a captionless icon (no text of the sprite's
// name on it), and draws a widget turned about y as seen straight on (narrower; edge-on: nothing).
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SpritePainter.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteArt.h"
#include "scenes/Sprites.h"

using namespace engine;

namespace {

// Share of pixels at least half opaque.
float coverage(const std::vector<std::uint8_t>& rgba) {
    std::size_t n = 0;
    for (std::size_t i = 3; i < rgba.size(); i += 4) n += rgba[i] >= 128;
    return static_cast<float>(n) / static_cast<float>(rgba.size() / 4);
}

std::unique_ptr<sdl::SdlBackend> hiddenWindow(std::string& error) {
    sdl::SdlBackendOptions o;
    o.hidden = true;
    o.vsync = false;
    o.audio = false;
    return sdl::SdlBackend::create(o, error);
}

// A camera and one image of the given size in the middle of a root canvas.
ui::Image& oneImage(TestWorld& w, const char* name, Vector2 size) {
    GameObject& cam = w.create("Cam");
    cam.addComponent<Camera>().setBackgroundColor(Color::black());
    GameObject& hud = w.create("Hud");
    hud.addComponent<ui::Canvas>();
    GameObject& go = w.create(name, &hud);
    auto& rt = ui::ensureRectTransform(go);
    rt.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt.setSizeDelta(size);
    return go.addComponent<ui::Image>();
}

}  // namespace

TEST(SpritePictures, EveryTableEntryPaintsAVisiblePictureFromGlyphsTheFontHas) {
    scenes::defineSprites();
    sdl::SpritePainter painter;
    std::string error;
    ASSERT_TRUE(painter.init(error)) << error;
    const std::vector<std::string> names = ui::SpriteBook::names();
    ASSERT_GT(names.size(), 100u);
    for (const std::string& n : names) {
        const ui::SpriteArt* art = ui::SpriteBook::find(Tag(n));
        ASSERT_NE(art, nullptr) << n;
        for (const ui::SpriteShape& s : art->shapes) {
            if (s.kind == ui::SpriteShape::Kind::Glyph) {
                EXPECT_TRUE(painter.hasGlyph(s.glyph)) << n << " uses a glyph the icon font lacks";
            }
        }
        if (!art->hasPicture()) {
            EXPECT_NE(art->plate, ui::SpritePlate::None) << n << " draws nothing";
            continue;
        }
        std::vector<std::uint8_t> tinted, own;
        int w = 0;
        const bool a = painter.paint(*art, 64, tinted, w, true);
        const bool b = painter.paint(*art, 64, own, w, false);
        const float cov = (a ? coverage(tinted) : 0) + (b ? coverage(own) : 0);
        EXPECT_GT(cov, 0.01f) << n << " paints almost nothing";
    }
}

TEST(SpritePictures, AnIconDrawsItsGlyphAndNoCaption) {
    std::string error;
    auto backend = hiddenWindow(error);
    if (!backend) GTEST_SKIP() << "no window: " << error;
    TestWorld w;
    // One big pause button in the middle of the screen.
    ui::Image& img = oneImage(w, "Pause", {400, 400});
    img.setSprite(ui::Sprite("PauseIcon"));
    w.awake();
    w.frames(1);
    backend->render(w.runtime());
    std::vector<std::uint8_t> px;
    int fw = 0, fh = 0;
    ASSERT_TRUE(backend->readFrame(px, fw, fh));
    // The pause glyph's two white bars cross the middle row; between and beside them the dark plate
    // shows. A caption would put white text across the lower half instead.
    auto white = [&](int x, int y) {
        const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * fw + x) * 4];
        return p[0] > 200 && p[1] > 200 && p[2] > 200;
    };
    const int cx = fw / 2, cy = fh / 2;
    const float unit = static_cast<float>(fh) / 720.0f;
    int runs = 0;
    bool prev = false;
    for (int x = cx - static_cast<int>(150 * unit); x <= cx + static_cast<int>(150 * unit); ++x) {
        const bool on = white(x, cy);
        runs += on && !prev;
        prev = on;
    }
    EXPECT_EQ(runs, 2) << "the two bars of the pause glyph";
    int lowerWhite = 0;
    for (int y = cy + static_cast<int>(90 * unit); y < cy + static_cast<int>(170 * unit); ++y)
        for (int x = cx - static_cast<int>(120 * unit); x <= cx + static_cast<int>(120 * unit); ++x) lowerWhite += white(x, y);
    EXPECT_LT(lowerWhite, 20) << "no caption under the glyph";
}

TEST(SpritePictures, AWidgetTurnedEdgeOnIsNotDrawn) {
    std::string error;
    auto backend = hiddenWindow(error);
    if (!backend) GTEST_SKIP() << "no window: " << error;
    TestWorld w;
    // A white box 400 canvas units wide in the middle of the screen (the sky behind it is not white).
    GameObject& go = oneImage(w, "Box", {400, 200}).gameObject();
    w.awake();
    // The white pixels on every eighth row.
    auto litAcross = [&] {
        w.frames(1);
        backend->render(w.runtime());
        std::vector<std::uint8_t> px;
        int fw = 0, fh = 0;
        EXPECT_TRUE(backend->readFrame(px, fw, fh));
        int n = 0;
        for (int y = 0; y < fh; y += 8)
            for (int x = 0; x < fw; ++x) {
                const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * fw + x) * 4];
                n += p[0] > 240 && p[1] > 240 && p[2] > 240;
            }
        return n;
    };
    const int flat = litAcross();
    ASSERT_GT(flat, 1000);
    go.transform().setLocalEulerAngles({0, 60, 0});
    EXPECT_NEAR(litAcross(), flat / 2, flat / 20) << "turned 60 degrees about y: half as wide";
    go.transform().setLocalEulerAngles({0, 90, 0});
    EXPECT_EQ(litAcross(), 0) << "edge-on about y";
    go.transform().setLocalEulerAngles({90, 0, 0});
    EXPECT_EQ(litAcross(), 0) << "edge-on about x";
    go.transform().setLocalRotation(Quaternion::identity());
    EXPECT_EQ(litAcross(), flat);
}
