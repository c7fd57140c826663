// The picture of every sprite the game uses, in one table. Sprite names stay the names the scenes and
// the components use (the components swap sprites by name, e.g. the options button's closed and open
// pictures); each name maps to a picture made of shapes and icon-font glyphs (engine/ui/SpriteArt.h).
//
// Styles: HUD and menu buttons are a dark round plate with a light rim and a white glyph, so the
// image's colour (set by the scene or the game: resting, held, tinted, faded) tints the whole button;
// panels are rounded rectangles in the image's colour; flags, the logo and the ratings keep their own
// colours. Text buttons keep their caption (the game's own texts) on a light rounded plate.
#include "scenes/Sprites.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/SpriteArt.h"
#include "scenes/city/Skies.h"

namespace scenes {

namespace {

using engine::Color;
using engine::Vector2;
using engine::ui::SpriteArt;
using engine::ui::SpriteBook;
using engine::ui::SpritePlate;
using engine::ui::SpriteShape;
using K = SpriteShape::Kind;
using Shapes = std::vector<SpriteShape>;

constexpr float kPi = 3.14159265358979f;

const Color kWhite = Color::white();
const Color kPlate{0.07f, 0.09f, 0.13f, 0.66f};
const Color kRim{1, 1, 1, 0.55f};
const Color kGold{1, 0.8f, 0.15f, 1};
const Color kDark{0.1f, 0.1f, 0.14f, 1};
const Color kShadow{0, 0, 0, 0.45f};

// Code points of the icon font (Material Design icons).
namespace glyphs {
// Several sprites share a constant, so changing one changes them together: chevronRight, for
// instance, is drawn by ArrowRight, BikeRight, CarRight and TutoArrowR.
constexpr std::uint32_t pause = 0xe034, play = 0xe037, settings = 0xe8b8, gamepad = 0xea28, touch = 0xe913,
                        volume = 0xe050, monitor = 0xef5b, back = 0xe5c4, exitApp = 0xe879, check = 0xe5ca,
                        close = 0xe5cd, zoomIn = 0xe8ff, gift = 0xe8f6, redeem = 0xe8b1, map = 0xe55b,
                        eye = 0xe8f4, videocam = 0xe04b, walk = 0xe536, sync = 0xe627, syncOff = 0xe628,
                        pullDown = 0xead0, arrowUp = 0xe5d8, add = 0xe145, remove = 0xe15b, store = 0xea12,
                        cartAdd = 0xe854, bike = 0xe52f, car = 0xe531, save = 0xe161, hanger = 0xf19e,
                        place = 0xe55f, flag = 0xe153, brush = 0xe3ae, palette = 0xe40a, medal = 0xea3f,
                        star = 0xe838, coin = 0xe263, group = 0xe7ef, chevronLeft = 0xe5cb, chevronRight = 0xe5cc,
                        tune = 0xe429, block = 0xe14b, scissors = 0xe14e, skip = 0xe044, checkCircle = 0xe86c,
                        hand = 0xe769, autorenew = 0xe863, undo = 0xe166, face = 0xe87c, navigation = 0xe55d,
                        fastForward = 0xe01f, swapHoriz = 0xe8d4, restart = 0xf053, trophy = 0xea23, arrowDown = 0xe5db,
                        gasStation = 0xe546, flame = 0xe80e, trendingUp = 0xe8e5;
}  // namespace glyphs

// Common base of the helpers below. The meaning of `size` depends on the kind: half extents for a
// box, radii for an ellipse, radius and thickness for a ring, outer and inner radius for a star,
// the width for a stroke. Positions are measured from the picture's centre with y upwards; the
// picture is 2 high, from -1 to 1, and its half width equals its aspect.
SpriteShape shape(K kind, Vector2 at, Vector2 size, Color c) {
    SpriteShape s;
    s.kind = kind;
    s.centre = at;
    s.size = size;
    s.colour = c;
    return s;
}
// The default size of 2 matches the full height of the picture, unlike a box, whose size is given
// as half extents.
SpriteShape glyph(std::uint32_t cp, float size = 2, Vector2 at = {0, 0}, Color c = kWhite) {
    SpriteShape s = shape(K::Glyph, at, {size, size}, c);
    s.glyph = cp;
    return s;
}
SpriteShape text(const char* t, float size, Vector2 at, Color c = kWhite) {
    SpriteShape s = shape(K::Text, at, {size, size}, c);
    s.text = t;
    return s;
}
// The colour comes before the radius, so a rounded box has to name its colour even when it is
// white.
SpriteShape box(Vector2 at, Vector2 half, Color c = kWhite, float radius = 0, float angle = 0) {
    SpriteShape s = shape(K::Box, at, half, c);
    s.radius = radius;
    s.angle = angle;
    return s;
}
SpriteShape disc(Vector2 at, float r, Color c = kWhite) { return shape(K::Ellipse, at, {r, r}, c); }
SpriteShape ellipse(Vector2 at, Vector2 r, Color c = kWhite) { return shape(K::Ellipse, at, r, c); }
SpriteShape ring(Vector2 at, float r, float thickness, Color c = kWhite) { return shape(K::Ring, at, {r, thickness}, c); }
// With the centre at zero and a size of 1, the points are plain picture coordinates; to move a
// polygon, change its points.
SpriteShape polygon(std::vector<Vector2> pts, Color c = kWhite) {
    SpriteShape s = shape(K::Polygon, {0, 0}, {1, 1}, c);
    s.points = std::move(pts);
    return s;
}
SpriteShape star(Vector2 at, float outer, float inner, int tips, Color c = kWhite, float angle = 0) {
    SpriteShape s = shape(K::Star, at, {outer, inner}, c);
    s.count = tips;
    s.angle = angle;
    return s;
}
SpriteShape stroke(std::vector<Vector2> pts, float width, Color c = kWhite) {
    SpriteShape s = shape(K::Stroke, {0, 0}, {width, width}, c);
    s.points = std::move(pts);
    return s;
}
// Keeps its own colour whatever the image's colour (only the image's alpha fades it).
SpriteShape own(SpriteShape s) {
    s.tinted = false;
    return s;
}
// Works on its own copy of the list, so a caller that passes a named list keeps its shapes
// unchanged.
Shapes own(Shapes v) {
    for (SpriteShape& s : v) s.tinted = false;
    return v;
}
// The shapes of `b` go after those of `a`. Order matters because later shapes are painted over
// earlier ones, which the flags, the kite and the sky pictures rely on.
Shapes operator+(Shapes a, const Shapes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A sampled curve: points of f(t) for t in [0, 1].
template <class F>
std::vector<Vector2> curve(F f, int n = 16) {
    // Gives n + 1 points, both ends included: the default 16 yields 17 points at steps of 1/16.
    // `n` must be at least 1, as it is the divisor.
    std::vector<Vector2> pts;
    for (int i = 0; i <= n; ++i) pts.push_back(f(static_cast<float>(i) / static_cast<float>(n)));
    return pts;
}

// --- pictures -------------------------------------------------------------------------------

// A diamond kite with its spars and a wavy tail, centred on `at`, `h` high (tail included).
Shapes kite(Vector2 at, float h, Color paper = kWhite, Color paper2 = kWhite, Color spar = Color{0, 0, 0, 0.35f},
            Color tail = kWhite) {
    // All offsets are multiples of the half height. The top lies at +s, the paper's lower corner
    // at -0.35s, and the tail drops another 0.65s to end at -s, so with h = 1.9 the picture runs
    // from 0.95 to -0.95.
    const float s = h / 2;
    const Vector2 top{at.x + 0.15f * s, at.y + s}, left{at.x - 0.45f * s, at.y + 0.45f * s},
        right{at.x + 0.7f * s, at.y + 0.38f * s}, bottom{at.x - 0.05f * s, at.y - 0.35f * s};
    // The four paper pieces meet at the middle of the cross spar. Pieces diagonally opposite share
    // a colour: upper left and lower right take `paper`, the other two `paper2`.
    const Vector2 mid{(left.x + right.x) / 2, (left.y + right.y) / 2};
    Shapes v;
    v.push_back(polygon({top, left, mid}, paper));
    v.push_back(polygon({top, mid, right}, paper2));
    v.push_back(polygon({left, bottom, mid}, paper2));
    v.push_back(polygon({mid, bottom, right}, paper));
    // The spars follow the paper pieces in the list so that they are drawn on top of them.
    v.push_back(stroke({top, bottom}, 0.05f * s, spar));
    v.push_back(stroke({left, right}, 0.05f * s, spar));
    v.push_back(stroke(curve([&](float t) {
                           return Vector2{bottom.x - 0.55f * s * t + 0.12f * s * std::sin(t * 3 * kPi), bottom.y - 0.65f * s * t};
                       }),
                       0.07f * s, tail));
    for (float t : {0.33f, 0.66f}) {
        // This repeats the tail's curve formula to put the two bows on the tail, at about one and
        // two thirds of its length. A change to the curve above has to be made here as well, or
        // the bows come off it.
        const Vector2 p{bottom.x - 0.55f * s * t + 0.12f * s * std::sin(t * 3 * kPi), bottom.y - 0.65f * s * t};
        v.push_back(stroke({{p.x - 0.1f * s, p.y + 0.05f * s}, {p.x + 0.1f * s, p.y - 0.05f * s}}, 0.08f * s, tail));
    }
    return v;
}

// A four-way arrow ring: the stick's base.
Shapes stickBase() {
    Shapes v{disc({0, 0}, 0.96f, Color{1, 1, 1, 0.14f}), ring({0, 0}, 0.92f, 0.07f, Color{1, 1, 1, 0.85f})};
    for (int k = 0; k < 4; ++k) {
        const float a = static_cast<float>(k) * kPi / 2, c = std::cos(a), s = std::sin(a);
        // Rotates a point given as distance outwards and sideways by the arrow's angle. For k = 1
        // the angle is 90 degrees, so the tip at(0.8, 0) lands at (0, 0.8), the upper arrow. The
        // tips stay inside the ring, whose inner edge is at 0.885.
        auto at = [&](float along, float side) { return Vector2{c * along - s * side, s * along + c * side}; };
        v.push_back(polygon({at(0.8f, 0), at(0.64f, 0.14f), at(0.64f, -0.14f)}, Color{1, 1, 1, 0.85f}));
    }
    return v;
}

// Signal bars, `lit` of three lit in `c`.
Shapes rating(int lit, Color c) {
    Shapes v;
    for (int k = 0; k < 3; ++k) {
        // The bars are 0.45, 0.95 and 1.45 high. Each centre is raised by half its bar's height,
        // so that all three stand on -0.85 and their tops reach -0.4, 0.1 and 0.6.
        const float h = 0.45f + 0.5f * static_cast<float>(k);
        v.push_back(box({-0.6f + 0.6f * static_cast<float>(k), -0.9f + h / 2 + 0.05f}, {0.22f, h / 2}, k < lit ? c : Color{1, 1, 1, 0.25f}, 0.06f));
    }
    return own(v);
}

// Two kites on crossing lines: the duel challenge; `spark` marks the cut.
Shapes duel(bool spark) {
    // The kites reach beyond x = -1 and x = 1 and the lines start at -1.5 and 1.5, so this picture
    // needs an aspect wider than 1; its callers pass 200 / 120, a half width of about 1.67.
    Shapes v = own(kite({-0.95f, 0.25f}, 1.2f, Color{0.95f, 0.25f, 0.2f}, Color{1, 0.85f, 0.2f}, Color{0, 0, 0, 0.3f},
                        Color{1, 0.85f, 0.2f}));
    v = v + own(kite({0.95f, 0.25f}, 1.2f, Color{0.2f, 0.5f, 1}, Color{0.9f, 0.95f, 1}, Color{0, 0, 0, 0.3f}, Color{0.9f, 0.95f, 1}));
    v.push_back(own(stroke({{-1.5f, -1}, {0.9f, -0.05f}}, 0.04f, kWhite)));
    v.push_back(own(stroke({{1.5f, -1}, {-0.9f, -0.05f}}, 0.04f, kWhite)));
    // The lines cross at about (0, -0.41), inside the star's outer radius of 0.36 around (0,
    // -0.5), so the spark sits over the crossing.
    if (spark) v.push_back(own(star({0, -0.5f}, 0.36f, 0.14f, 8, kGold)));
    return v;
}

// --- flags (their own colours, stretched over the button) --------------------------------------------

SpriteArt flagArt(float aspect, Shapes shapes) {
    // `aspect` must match the half width the shapes were laid out with, since a background box of
    // {w, 1} then covers the whole picture. The sky pictures use this helper too, to keep their
    // colours.
    SpriteArt a;
    a.aspect = aspect;
    a.stretch = true;
    a.shapes = own(std::move(shapes));
    return a;
}

SpriteArt brazil() {
    // Half the flag's width, with the half height being 1. The rhombus keeps a margin of 0.17 on
    // each side, both across and in height.
    const float w = 1.43f;
    const Color green{0, 0.61f, 0.23f}, yellow{1, 0.87f, 0}, blue{0, 0.15f, 0.46f};
    Shapes v{box({0, 0}, {w, 1}, green), polygon({{-w + 0.17f, 0}, {0, 0.83f}, {w - 0.17f, 0}, {0, -0.83f}}, yellow),
             disc({0, 0}, 0.5f, blue)};
    // The band falls from y = 0.04 on the left to -0.08 on the right, and the sine term arches it
    // up to 0.12 in the middle. Its ends, at x = -0.47 and 0.47, are still within the disc's
    // radius of 0.5.
    v.push_back(stroke(curve([](float t) { return Vector2{-0.47f + 0.94f * t, 0.04f + 0.14f * std::sin(t * kPi) - 0.12f * t}; }), 0.09f,
                       kWhite));
    for (Vector2 p : {Vector2{-0.22f, -0.18f}, Vector2{0.05f, -0.28f}, Vector2{0.25f, -0.15f}, Vector2{-0.05f, -0.1f}})
        v.push_back(disc(p, 0.035f, kWhite));
    return flagArt(w, v);
}

SpriteArt unitedKingdom() {
    const float w = 2;
    const Color blue{0, 0.14f, 0.41f}, red{0.78f, 0.06f, 0.18f};
    Shapes v{box({0, 0}, {w, 1}, blue)};
    // The layers depend on their order: the white diagonals, the red ones on them, then the
    // upright cross over both. The red bars are 0.2 in half width against 0.33 for the white,
    // which leaves a white border of 0.13.
    v.push_back(stroke({{-w, -1}, {w, 1}}, 0.4f, kWhite));
    v.push_back(stroke({{-w, 1}, {w, -1}}, 0.4f, kWhite));
    v.push_back(stroke({{-w, -1}, {w, 1}}, 0.13f, red));
    v.push_back(stroke({{-w, 1}, {w, -1}}, 0.13f, red));
    v.push_back(box({0, 0}, {w, 0.33f}, kWhite));
    v.push_back(box({0, 0}, {0.33f, 1}, kWhite));
    v.push_back(box({0, 0}, {w, 0.2f}, red));
    v.push_back(box({0, 0}, {0.2f, 1}, red));
    return flagArt(w, v);
}

SpriteArt spain() {
    const float w = 1.5f;
    const Color red{0.67f, 0.08f, 0.11f}, yellow{0.98f, 0.77f, 0};
    // The yellow box has half the flag's half height, so the stripes take a quarter, a half and a
    // quarter of the height.
    Shapes v{box({0, 0}, {w, 1}, red), box({0, 0}, {w, 0.5f}, yellow)};
    // The arms, simplified: a crowned shield between two pillars, left of the middle.
    v.push_back(box({-0.5f, -0.03f}, {0.16f, 0.22f}, red, 0.08f));
    v.push_back(box({-0.5f, 0.25f}, {0.16f, 0.05f}, Color{0.8f, 0.6f, 0.1f}, 0.02f));
    v.push_back(box({-0.78f, -0.05f}, {0.04f, 0.25f}, Color{0.85f, 0.85f, 0.85f}));
    v.push_back(box({-0.22f, -0.05f}, {0.04f, 0.25f}, Color{0.85f, 0.85f, 0.85f}));
    return flagArt(w, v);
}

// --- art kinds ------------------------------------------------------------------------------------

// A HUD or menu button: the dark round plate with its rim and the picture on it.
SpriteArt button(Shapes content, float fill = 0.62f, float aspect = 1) {
    // Takes the fill before the aspect, while bare() below takes the aspect before the fill. Both
    // are plain floats, so swapping them compiles without complaint.
    SpriteArt a;
    a.plate = SpritePlate::Round;
    a.plateColour = kPlate;
    a.rimColour = kRim;
    a.fill = fill;
    a.aspect = aspect;
    a.shapes = std::move(content);
    return a;
}
// Has no aspect parameter, so a button made from a code point alone is square; a wider one needs
// the shape list version, as RaiaTail does.
SpriteArt button(std::uint32_t cp, float fill = 0.62f) { return button(Shapes{glyph(cp)}, fill); }

// A picture without a plate, fitted into the rectangle.
SpriteArt bare(Shapes content, float aspect = 1, float fill = 1) {
    SpriteArt a;
    a.aspect = aspect;
    a.fill = fill;
    a.shapes = std::move(content);
    return a;
}
SpriteArt bare(std::uint32_t cp, float fill = 1) { return bare(Shapes{glyph(cp)}, 1, fill); }

// A panel in the image's colour, optionally with an emblem in its own colours (`aspect` is the
// panel's, so the emblem keeps its place at the panel's edge).
SpriteArt panel(Shapes emblem = {}, float aspect = 1, float alpha = 1) {
    // The white plate colour leaves the hue to the image, and `alpha` makes the plate itself
    // translucent. The emblem goes through own(), so the image's colour does not reach it.
    SpriteArt a;
    a.plate = SpritePlate::Panel;
    a.plateColour = Color{1, 1, 1, alpha};
    a.aspect = aspect;
    a.shapes = own(std::move(emblem));
    return a;
}

SpriteArt outline() {
    SpriteArt a;
    a.plate = SpritePlate::Outline;
    return a;
}

// The seed is the only thing that differs between two landscapes; no shapes are added here.
SpriteArt landscape(std::uint32_t seed) {
    SpriteArt a;
    a.landscape = true;
    a.stretch = true;
    a.aspect = 16.0f / 9.0f;
    a.seed = seed;
    return a;
}

// A full-screen vignette: dark outside an ellipse (the scope) or a coloured frame (the hit).
SpriteArt vignette(float inner, bool crosshair) {
    // The outer radius has to reach past the corners of the picture. These lie sqrt(1.78 * 1.78 +
    // 1), about 2.04, from the centre, so 2.2 covers them.
    const float w = 16.0f / 9.0f, outer = 2.2f;
    SpriteArt a;
    a.aspect = w;
    a.stretch = true;
    // A ring's thickness is centred on its radius, so the band from `inner` to `outer` needs their
    // mean as radius. For inner = 0.95 that is radius 1.575 and thickness 1.25. Its white leaves
    // the colour to the image.
    a.shapes.push_back(ring({0, 0}, (inner + outer) / 2, outer - inner));
    if (crosshair) {
        // Four arms run inwards from the rim and stop 0.12 short of the centre, so the aimed point
        // stays uncovered.
        a.shapes.push_back(stroke({{-inner, 0}, {-0.12f, 0}}, 0.012f));
        a.shapes.push_back(stroke({{0.12f, 0}, {inner, 0}}, 0.012f));
        a.shapes.push_back(stroke({{0, -inner}, {0, -0.12f}}, 0.012f));
        a.shapes.push_back(stroke({{0, 0.12f}, {0, inner}}, 0.012f));
        a.shapes.push_back(ring({0, 0}, inner, 0.02f));
    }
    return a;
}

void def(const std::string& name, SpriteArt art) { SpriteBook::define(name, std::move(art)); }

void defineButtons() {
    // Menu and pause pages.
    def("PauseIcon", button(glyphs::pause));
    def("PlayIcon", button(glyphs::play));
    def("GearIcon", button(glyphs::settings));
    def("GameplayIcon", button(glyphs::gamepad));
    def("ControlsIcon", button(glyphs::touch));
    def("SoundIcon", button(glyphs::volume));
    def("GraphicsIcon", button(glyphs::monitor));
    def("BackIcon", button(glyphs::back));
    def("ExitIcon", button(glyphs::exitApp));
    def("YesIcon", button(glyphs::check));
    def("NoIcon", button(glyphs::close));
    def("CloseIcon", button(glyphs::close));
    def("SkipIcon", button(glyphs::skip));
    def("ArrowLeft", button(glyphs::chevronLeft, 0.8f));
    def("ArrowRight", button(glyphs::chevronRight, 0.8f));
    def("StarIcon", button(glyphs::star));
    def("MultiIcon", bare(glyphs::group, 0.9f));
    // The options button: closed it offers the quick options, open it closes them.
    def("BarClosed", button(glyphs::tune));
    def("BarOpen", button(glyphs::close));
    // The reward button blinks between a gift and an opened gift.
    def("Reward0", button(glyphs::gift));
    // The translucent disc comes first, so it glows behind the glyph instead of veiling it.
    def("Reward1", button(Shapes{disc({0, 0}, 1, Color{1, 0.85f, 0.3f, 0.35f}), glyph(glyphs::redeem)}, 0.7f));

    // On foot.
    def("KiteIcon", button(kite({0, 0}, 1.9f), 0.66f));
    def("ZoomIcon", button(glyphs::zoomIn));
    def("BonusIcon", button(glyphs::gift));
    def("MapIcon", button(glyphs::map));
    def("EyeIcon", button(glyphs::eye));
    def("DiskIcon", button(glyphs::save));
    def("ShirtIcon", button(glyphs::hanger));
    def("MapPinIcon", button(glyphs::place));
    def("UseIcon", button(glyphs::restart));
    def("BikeIcon", button(glyphs::bike));
    def("JumpIcon", button(glyphs::arrowUp));
    def("CarIcon", button(glyphs::car));
    // An empty list gives the bare plate and rim.
    def("RoundButton", button(Shapes{}));
    def("ResetIcon", button(glyphs::restart, 0.7f));

    // Riding and driving: the shared drive buttons show the bicycle's or the car's pictures.
    def("BikePedal", button(glyphs::arrowUp));
    def("BikeBrake", button(glyphs::arrowDown));
    def("BikeRight", button(glyphs::chevronRight));
    def("BikeLeft", button(glyphs::chevronLeft));
    def("BikeWheelie", button(glyphs::trendingUp));
    def("BikeGetOff", button(glyphs::exitApp));
    def("CarGas", button(glyphs::gasStation));
    def("CarBrake", button(glyphs::arrowDown));
    def("CarRight", button(glyphs::chevronRight));
    def("CarLeft", button(glyphs::chevronLeft));
    def("CarGetOut", button(glyphs::exitApp));
    def("NitroIcon", button(glyphs::flame));
    def("RevIcon", button(glyphs::fastForward));
    def("CamFollowIcon", button(glyphs::navigation));

    // Kite flight.
    def("LetOutIcon", button(glyphs::add));
    def("PlusIcon", button(glyphs::add, 0.7f));
    def("MinusIcon", button(glyphs::remove, 0.7f));
    def("ReelInIcon", button(glyphs::remove));
    def("PullIcon", button(glyphs::pullDown));
    def("ViewIcon", button(glyphs::videocam));
    // The kite view's mark: the camera follows the kite.
    def("KiteViewMark", bare(Shapes{glyph(glyphs::videocam, 0.9f, {-0.45f, -0.45f})} + kite({0.3f, 0.25f}, 1.4f)));
    def("IconFly", bare(kite({0, 0}, 1.9f)));
    def("IconWalk", bare(glyphs::walk));
    def("SpinOn", button(glyphs::sync));
    def("SpinOff", button(glyphs::syncOff));
    // The arrow fills the left part and the kite the right; the kite is added last, so it covers
    // the arrow where the two overlap.
    def("LaunchIcon", button(Shapes{glyph(glyphs::arrowUp, 1.1f, {-0.45f, -0.1f})} + kite({0.35f, 0.05f}, 1.7f), 0.7f));
    def("TapIcon", bare(glyphs::touch));
    def("Arrow", bare(glyphs::arrowUp));
    def("FlagIcon", button(glyphs::flag));
    // The line's wins and losses: a trophy and a cut line.
    def("LineWinMark", bare(Shapes{own(glyph(glyphs::trophy, 1.9f, {0, 0}, kGold))}));
    def("LineLossMark", bare(Shapes{own(glyph(glyphs::scissors, 1.8f, {0, 0}, Color{1, 0.45f, 0.4f, 1}))}));
    def("Spin", bare(glyphs::autorenew));
    def("VolumeMark", bare(glyphs::volume));

    // Inventory, shop, editor and dressing room.
    def("TailLength", button(Shapes{stroke(curve([](float t) { return Vector2{0.3f * std::sin(t * 3 * kPi), 0.9f - 1.8f * t}; }), 0.22f)}));
    // Two full waves from x = -1.2 to 1.2. This is wider than a square picture, hence the aspect
    // of 2.
    def("RaiaTail", button(Shapes{stroke(curve([](float t) { return Vector2{-1.2f + 2.4f * t, 0.35f * std::sin(t * 4 * kPi)}; }), 0.18f)},
                           0.5f, 2));
    def("EditIcon", button(glyphs::brush));
    def("RaiaIcon", button(glyphs::palette));
    def("TitanIcon", button(glyphs::medal));
    // The line sags: halfway along, the straight course would pass (-0.1, -0.05), and the sine
    // term pulls it down to -0.55. It ends at (0.7, 0.7) behind the kite, which is added after it
    // and hides the end.
    def("LineIcon", button(Shapes{stroke(curve([](float t) { return Vector2{-0.9f + 1.6f * t, -0.8f + 1.5f * t - 0.5f * std::sin(t * kPi)}; }),
                                         0.1f)} +
                           kite({0.7f, 0.6f}, 0.8f)));
    def("ReelIcon", button(Shapes{ring({0, 0}, 0.8f, 0.2f), disc({0, 0}, 0.22f), stroke({{-0.6f, 0}, {0.6f, 0}}, 0.1f),
                                  stroke({{0, -0.6f}, {0, 0.6f}}, 0.1f)}));
    def("BuyIcon", button(glyphs::cartAdd));
    def("ShopIcon", bare(glyphs::store));
    def("DressSkin", button(glyphs::hand, 0.7f));
    def("DressHair", button(glyphs::scissors, 0.7f));
    def("DressEyes", button(glyphs::eye, 0.7f));
    def("DressHat", button(Shapes{ellipse({0, -0.3f}, {0.95f, 0.18f}), box({0, 0.15f}, {0.5f, 0.45f}, kWhite, 0.25f)}, 0.7f));
    // The rims' outer edges come within 0.08 of the middle, so the bridge from -0.15 to 0.15
    // overlaps both and leaves no gap.
    def("DressGlasses", button(Shapes{ring({-0.5f, 0}, 0.35f, 0.14f), ring({0.5f, 0}, 0.35f, 0.14f),
                                      stroke({{-0.15f, 0.05f}, {0.15f, 0.05f}}, 0.12f)},
                               0.7f));
    // The outline goes down the left side, across the hem, up the right side and back through the
    // collar dip at y = 0.62. It mirrors about x = 0, so a point moved on one side needs its
    // counterpart moved too.
    def("DressShirt", button(Shapes{polygon({{-0.35f, 0.8f}, {-0.95f, 0.45f}, {-0.7f, 0.05f}, {-0.45f, 0.2f}, {-0.45f, -0.85f},
                                             {0.45f, -0.85f}, {0.45f, 0.2f}, {0.7f, 0.05f}, {0.95f, 0.45f}, {0.35f, 0.8f},
                                             {0.15f, 0.62f}, {-0.15f, 0.62f}})},
                             0.7f));
    // The point at (0, 0.2) is where the legs part; moving it up or down changes their length
    // without touching the waist or the hems.
    def("DressTrousers", button(Shapes{polygon({{-0.55f, 0.85f}, {0.55f, 0.85f}, {0.65f, -0.9f}, {0.15f, -0.9f}, {0, 0.2f},
                                                {-0.15f, -0.9f}, {-0.65f, -0.9f}})},
                                0.7f));
    def("DressShoes", button(Shapes{polygon({{-0.9f, -0.5f}, {-0.9f, 0.4f}, {-0.35f, 0.4f}, {-0.1f, 0.05f}, {0.7f, -0.1f},
                                             {0.95f, -0.35f}, {0.95f, -0.5f}})},
                             0.7f));
}

void defineSticks() {
    def("StickBase", bare(stickBase()));
    // The small translucent disc, up and to the left of the centre, is drawn last as a highlight
    // on the knob.
    def("StickKnob", bare(Shapes{disc({0, 0}, 0.95f, Color{1, 1, 1, 0.9f}), ring({0, 0}, 0.8f, 0.06f, Color{0, 0, 0, 0.15f}),
                                 disc({-0.2f, 0.25f}, 0.3f, Color{1, 1, 1, 0.5f})}));
    def("TutoKnob", bare(Shapes{disc({0, 0}, 0.7f, Color{1, 1, 1, 0.9f}), ring({0, 0}, 0.58f, 0.05f, Color{0, 0, 0, 0.2f})}));
}

void definePanels() {
    // These names share one look and differ only by the colour and size their images give them.
    // The panel is built anew on each pass because def() consumes its argument.
    for (const char* name : {"PausePage", "OptionsBar", "Bar", "LocalFrame", "X1Frame", "X1Points", "X1Closing", "TutoPrompt",
                             "TutoBarA", "TutoBarB", "MapFrame"})
        def(name, panel());
    // The lambda is called on the spot, so that one field of a standard panel can be changed
    // inside the def() call.
    def("ButtonPlate", [] {
        SpriteArt a = panel();
        a.rimColour = Color{0, 0, 0, 0.12f};
        return a;
    }());
    // Sets no plate colour, unlike button(), and so keeps the SpriteArt default under its bright
    // rim.
    def("Swatch", [] {
        SpriteArt a;
        a.plate = SpritePlate::Round;
        a.rimColour = Color{1, 1, 1, 0.9f};
        return a;
    }());
    def("Frame", outline());
    def("Dot", bare(Shapes{disc({0, 0}, 0.5f)}));
    // Panels carrying their emblem at the left edge (the label sits right of it).
    def("MoneyPanel", panel(Shapes{disc({-3.45f, 0}, 0.66f, kGold), glyph(glyphs::coin, 1.25f, {-3.45f, 0}, Color{0.55f, 0.4f, 0, 1})},
                            260.0f / 60.0f, 0.5f));
    // The quotient is the panel's width over its height, here 4.4, which puts the left edge at x =
    // -4.4. The glyph is centred at -3.5 and 1.3 wide, so it starts at -4.15, a margin of 0.25. If
    // a panel's proportions change, both the quotient and the emblem's x need adjusting.
    def("SavingPanel", panel(Shapes{glyph(glyphs::save, 1.3f, {-3.5f, 0})}, 220.0f / 50.0f, 0.5f));
    def("XpIcon", panel(Shapes{star({-3.3f, 0}, 0.75f, 0.33f, 5, kGold)}, 260.0f / 64.0f));
    def("LevelUp", panel(Shapes{star({-3.1f, 0.1f}, 0.62f, 0.27f, 5, kGold), star({3.1f, 0.1f}, 0.62f, 0.27f, 5, kGold)}, 520.0f / 140.0f));
    def("LimitIcon", panel(Shapes{glyph(glyphs::block, 1.3f, {-4.2f, 0}), glyph(glyphs::undo, 1.1f, {4.2f, 0})}, 420.0f / 80.0f));
    // Here the emblem sits in the middle of the upper half instead of at the left edge, which
    // leaves the lower half free.
    def("ConfirmPanel", panel(Shapes{glyph(glyphs::exitApp, 0.75f, {0, 0.55f})}, 2));
}

void defineMarkers() {
    // Eight arcs start 45 degrees apart and each sweeps pi / 6.5, about 27.7 degrees, leaving gaps
    // of about 17.3. An arc is short enough for 6 sampling steps instead of 16.
    def("Ring", bare([] {
            Shapes v;
            for (int k = 0; k < 8; ++k) {
                const float a0 = static_cast<float>(k) * kPi / 4;
                v.push_back(stroke(curve([&](float t) {
                                       const float a = a0 + t * kPi / 6.5f;
                                       return Vector2{0.88f * std::cos(a), 0.88f * std::sin(a)};
                                   },
                                         6),
                                   0.1f));
            }
            return v;
        }()));
    // Only the disc takes the image's colour; the mark on it stays white.
    def("Pin", bare(Shapes{disc({0, 0}, 0.95f), own(text("!", 1.3f, {0, 0}))}));
    def("Tick", bare(Shapes{disc({0, 0}, 0.95f), own(glyph(glyphs::check, 1.5f, {0, 0}, kWhite))}));
    def("BotMarker", bare(Shapes{polygon({{-0.7f, 0.6f}, {0.7f, 0.6f}, {0, -0.8f}}), disc({0, 0.55f}, 0.42f)}));
    // Twelve wedges from the centre, 30 degrees apart. Each spans pi / 26 to either side of its
    // axis, about 13.8 degrees in all, so the gaps are slightly wider than the rays.
    def("Rays", bare([] {
            Shapes v;
            for (int k = 0; k < 12; ++k) {
                const float a = static_cast<float>(k) * kPi / 6, d = kPi / 26;
                v.push_back(polygon({{0, 0}, {std::cos(a - d), std::sin(a - d)}, {std::cos(a + d), std::sin(a + d)}}));
            }
            return v;
        }()));
    def("CoinIcon", bare(Shapes{disc({0, 0}, 0.95f), own(glyph(glyphs::coin, 1.8f, {0, 0}, Color{0.55f, 0.4f, 0, 1}))}));
    // An inner radius of 0.95 keeps the whole opening within the screen's half height of 1. The
    // 1.35 of HitFrame exceeds it, so that band covers the sides and corners and leaves the middle
    // of the top and bottom edges clear.
    def("Scope", vignette(0.95f, true));
    def("HitFrame", vignette(1.35f, false));
    def("RateLow", bare(rating(1, Color{0.95f, 0.3f, 0.25f})));
    def("RateMid", bare(rating(2, Color{1, 0.8f, 0.2f})));
    def("RateHigh", bare(rating(3, Color{0.3f, 0.9f, 0.4f})));
    def("X1Ask0", bare(duel(false), 200.0f / 120.0f));
    def("X1Ask1", bare(duel(true), 200.0f / 120.0f));
    def("X1Fight", bare(Shapes{stroke({{-0.8f, -0.8f}, {0.8f, 0.8f}}, 0.22f), stroke({{-0.8f, 0.8f}, {0.8f, -0.8f}}, 0.22f),
                               star({0, 0}, 0.45f, 0.2f, 8, kGold)},
                        1));
    // The tutorial's launch demonstration: a kite card, a hand and the two swipe arrows.
    def("TutoCard", bare(Shapes{box({0, 0}, {0.75f, 0.95f}, Color{1, 1, 1, 0.9f}, 0.15f)} +
                         own(kite({0, 0}, 1.5f, Color{0.95f, 0.3f, 0.2f}, Color{1, 0.85f, 0.2f}, Color{0, 0, 0, 0.3f}, Color{0.2f, 0.5f, 1}))));
    def("TutoHand", bare(glyphs::touch));
    def("TutoArrowL", bare(glyphs::chevronLeft));
    def("TutoArrowR", bare(glyphs::chevronRight));
}

void defineFlagsAndLogo() {
    // Each flag is stored under two names, so an edit to its builder shows under both.
    for (const char* n : {"FlagPt", "LangPt"}) def(n, brazil());
    for (const char* n : {"FlagEn", "LangEn"}) def(n, unitedKingdom());
    for (const char* n : {"FlagEs", "LangEs"}) def(n, spain());
    // The title: the game's name under a kite flying on its line.
    SpriteArt logo;
    logo.aspect = 2.4f;
    // Drawn from back to front: the sagging line, the kite near its upper end, then the title
    // twice. The first title is the shadow, shifted 0.05 right and 0.06 down, and must precede the
    // white one.
    logo.shapes = own(Shapes{stroke(curve([](float t) { return Vector2{-2.1f + 3.55f * t, -0.95f + 1.3f * t - 0.45f * std::sin(t * kPi)}; }),
                                    0.025f, Color{1, 1, 1, 0.8f})} +
                      kite({1.65f, 0.42f}, 1.15f, Color{0.95f, 0.25f, 0.2f}, Color{1, 0.82f, 0.15f}, Color{0.3f, 0.1f, 0.05f, 0.5f},
                           Color{0.25f, 0.6f, 1}) +
                      Shapes{text("Orvalune", 0.95f, {-0.2f + 0.05f, -0.35f - 0.06f}, kShadow), text("Orvalune", 0.95f, {-0.2f, -0.35f})});
    // Passed as a copy on purpose of use: the splash below still reads the logo's shapes and
    // aspect, so moving it here would leave the splash without its picture.
    def("GameLogo", logo);
    SpriteArt splash = panel();
    // Assigned past panel()'s own() call, which is fine because the logo's shapes are already
    // marked to keep their colours. The aspect has to come along, as the shapes are laid out for a
    // half width of 2.4.
    splash.shapes = logo.shapes;
    splash.aspect = logo.aspect;
    splash.fill = 0.5f;
    def("Splash", splash);
}

void defineLandscapes() {
    char name[16];
    for (int k = 0; k < 20; ++k) {
        std::snprintf(name, sizeof name, "Slide%02d", k);
        // The product wraps modulo 2^32, which is well defined for unsigned numbers: k = 1 gives
        // 0x3c6ef372. The multiplier is odd, so different k give different seeds, and k + 1 keeps
        // the first one from being 0.
        def(name, landscape(0x9e3779b9u * static_cast<std::uint32_t>(k + 1)));
    }
    for (int k = 1; k <= 12; ++k) {
        std::snprintf(name, sizeof name, "LocalA%02d", k);
        // The two series use different multipliers, so LocalA and LocalB of the same number get
        // different seeds. Changing a multiplier redraws its whole series.
        def(name, landscape(0x85ebca6bu * static_cast<std::uint32_t>(k)));
        std::snprintf(name, sizeof name, "LocalB%02d", k);
        def(name, landscape(0xc2b2ae35u * static_cast<std::uint32_t>(k)));
    }
    def("Map1Preview", landscape(0x27d4eb2fu));
    def("Map2Preview", landscape(0x165667b1u));
}

// The sky button's pictures: each sky's gradient from the zenith down to the horizon, its sun and a
// row of roofs against it.
void defineSkies() {
    const float w = 220.0f / 124.0f;
    const auto mix = Color::Lerp;
    // Room for "Sky", up to four digits and the terminator; snprintf would cut a longer name
    // short.
    char name[8];
    for (int k = 1; k <= city::kSkyCount; ++k) {
        const city::SkyLook& l = city::skyLook(k);
        Shapes v;
        constexpr int kBands = 6;  // the gradient in bands, the zenith at the top
        for (int b = 0; b < kBands; ++b) {
            // The bands divide the upper 0.8 of the picture, from y = 1 down to -0.6. With six
            // bands each is about 0.267 high, and the last one starts at about -0.33.
            const float top = 1 - 2.0f * static_cast<float>(b) / kBands * 0.8f;
            const float h = 2.0f * 0.8f / kBands;
            // The extra 0.01 of half height makes neighbouring bands overlap, so no seam shows.
            // The divisor is kBands - 1 so that the first band is the pure zenith colour and the
            // last the pure horizon colour.
            v.push_back(box({0, top - h / 2}, {w, h / 2 + 0.01f}, mix(l.zenith, l.horizon, static_cast<float>(b) / (kBands - 1))));
        }
        // Equals the lower end of the bands, 1 - 2 * 0.8; the two have to change together.
        const float horizon = -0.6f;
        // A pictureSun of 0 puts the sun's centre on the horizon, 0.5 puts it at 0.08 and 1 at
        // 0.76. The roofs are added later, so a low sun stands partly behind them.
        const float sunY = horizon + l.pictureSun * (1 - horizon) * 0.85f;
        if (l.sunSize > 0) {
            v.push_back(disc({0.45f * w, sunY}, 0.36f, mix(l.horizon, l.sun, 0.5f)));
            v.push_back(disc({0.45f * w, sunY}, 0.2f, l.sun));
        } else {
            // A sky whose sunSize is not positive gets a pale flat ellipse in place of the sun and
            // its halo.
            v.push_back(ellipse({0.3f * w, 0.35f}, {0.6f, 0.18f}, mix(l.zenith, Color::white(), 0.6f)));
        }
        const Color roofs = mix(l.ground, Color::black(), 0.35f);
        v.push_back(box({0, -0.8f}, {w, 0.2f}, roofs));
        for (int i = 0; i < 7; ++i) {
            // Centres the seven houses in equal slots of 2w / 7, about 0.51. Each is 2w / 8.5
            // wide, about 0.42, so narrow gaps of sky remain between them.
            const float x = -w + (2 * w) * (static_cast<float>(i) + 0.5f) / 7;
            // Half the house's height, one of 0.12, 0.21, 0.30 and 0.39. Adding k shifts the
            // pattern from sky to sky: for k = 1 the first house gets 0.21. The feet are all at
            // -0.65, just inside the ground strip, while the roof tops vary.
            const float h = 0.12f + 0.09f * static_cast<float>((i * 5 + k) % 4);
            v.push_back(box({x, horizon + h - 0.05f}, {w / 8.5f, h}, roofs));
        }
        std::snprintf(name, sizeof name, "Sky%d", k);
        def(name, flagArt(w, v));
    }
}

}  // namespace

void defineSprites() {
    // Guards the book on its own, so a direct call is as harmless to repeat as one through
    // registerAll.
    static bool done = false;
    if (done) return;
    done = true;
    defineButtons();
    defineSticks();
    definePanels();
    defineMarkers();
    defineFlagsAndLogo();
    defineLandscapes();
    defineSkies();
}

}  // namespace scenes
