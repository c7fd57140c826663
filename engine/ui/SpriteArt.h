#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Tag.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine::ui {

// The game ships no image files: a sprite's picture is described as data, and the window backend
// draws it. A picture is a stack of shapes (bottom first) in picture units: x runs from -aspect to
// +aspect, y from -1 (bottom) to +1 (top). Shapes are white unless coloured, so an image's colour
// tints a one-colour icon; flags, emblems and the logo keep their own colours.
struct SpriteShape {
    enum class Kind : std::uint8_t {
        Box,      // centre, half extents `size`, corner `radius`, turned by `angle`
        Ellipse,  // centre, radii `size`
        Ring,     // centre, radius `size.x`, line thickness `size.y`
        Polygon,  // `points` (even-odd filled)
        Star,     // centre, outer radius `size.x`, inner radius `size.y`, `count` tips, turned by `angle`
        Stroke,   // the polyline through `points`, `size.x` thick, round ends
        Glyph,    // code point `glyph` of the icon font, `size.y` high, centred on `centre`
        Text,     // `text` in the game's bold face, `size.y` high (cap to descender), centred on `centre`
    };
    Kind kind = Kind::Box;
    Color colour = Color::white();
    Vector2 centre{0, 0};
    Vector2 size{1, 1};
    float radius = 0;
    float angle = 0;  // degrees, counter-clockwise
    int count = 5;
    std::vector<Vector2> points;
    std::uint32_t glyph = 0;
    std::string text;
    // Tinted shapes take the image's colour; the others keep their own (only the image's alpha fades
    // them) and are drawn over the tinted ones.
    bool tinted = true;
};

// What is drawn behind the picture, stretched over the image's whole rectangle and tinted by the
// image's colour times plateColour: nothing, a pill (a disc in a square), a panel with rounded
// corners, or only the rounded outline of a panel.
enum class SpritePlate : std::uint8_t { None, Round, Panel, Outline };

struct SpriteArt {
    SpritePlate plate = SpritePlate::None;
    Color plateColour = Color::white();
    // A thin rim along the plate's edge (alpha 0: none), tinted like the plate.
    Color rimColour = Color::clear();
    // Picture width over height.
    float aspect = 1;
    // The picture's height as a share of the rectangle's (it keeps its aspect and is centred), unless
    // it is stretched over the whole rectangle (flags, bars).
    float fill = 1;
    bool stretch = false;
    // A generated view of sky, horizon and ground instead of shapes (slides, previews); `seed` varies it.
    bool landscape = false;
    std::uint32_t seed = 0;
    std::vector<SpriteShape> shapes;

    bool hasPicture() const { return landscape || !shapes.empty(); }
};

// The table from sprite names to pictures. The game defines every sprite it uses once at start-up;
// the window backend draws an image whose sprite has no entry as a bare panel (and says so once).
class SpriteBook {
public:
    static void define(std::string_view name, SpriteArt art);
    static const SpriteArt* find(const Tag& name);
    // Every defined name, in definition order.
    static std::vector<std::string> names();
    // Every sprite name the program has made a Sprite of so far (scene data and component tables),
    // so a check can find the names that have no picture.
    static std::vector<std::string> namesInUse();
    // Internal (Sprite): a sprite of this name exists.
    static void noteInUse(const Tag& name);
};

}  // namespace engine::ui
