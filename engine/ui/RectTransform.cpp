/*
 * Computes where a UI rectangle lies, from its anchors, pivot, size, rotation and scale up to
 * screen pixels. resolve() does one level: given the parent's rectangle, it yields this rectangle
 * and the map to the parent. rect() and localToParent() each keep one of those results, and
 * localToScreen() chains the maps up to the root canvas. Hit tests and world positions invert or
 * apply that chain. Results are worked out anew on each call, so setters only store values and
 * need no layout pass afterwards.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiModule.h"
#include "engine/render/RenderSettings.h"

namespace engine::ui {

bool Affine2D::invert(Affine2D& out) const {
    const float det = a * d - b * c;
    // Written as a negated comparison so that a NaN determinant fails as well.
    if (!(std::fabs(det) > 1e-12f) || !std::isfinite(det)) return false;
    const float inv = 1.0f / det;
    Affine2D r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // The inverse offset is the old one sent through the inverted 2x2 part and negated: scale 2
    // with offset 10 becomes scale 0.5 with offset -5, which takes 30 back to 10.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    out = r;
    return true;
}

Affine2D Affine2D::TRS(Vector2 t, float degrees, Vector2 s) {
    float cs = 1, sn = 0;
    if (degrees != 0) {
        const float rad = degrees * Mathf::Deg2Rad;
        cs = std::cos(rad);
        sn = std::sin(rad);
    }
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

Affine2D Affine2D::tilt(const Quaternion& q) {
    // The rotation's x and y axes seen straight on (orthographically), i.e. the upper-left 2x2 of
    // its matrix: a turn about x shortens y by its cosine, a turn about y shortens x, and a turn
    // about z is a plain rotation.
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    // A turn of 60 degrees about x has x = 0.5, so d = 1 - 2 * 0.25 = 0.5: half the height is
    // left.
    return {1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 0, 0};
}

bool Affine2D::flattens(const Rect& r) const {
    // The parallelogram's height over its longest side, in pixels; well under a pixel is nothing.
    // A side under one unit counts as one: a label in an empty rectangle still shows its text.
    const float w = std::max(std::fabs(r.width), 1.0f), h = std::max(std::fabs(r.height), 1.0f);
    const float area = std::fabs(a * d - b * c) * w * h;
    const float side = std::max(std::hypot(a, b) * w, std::hypot(c, d) * h);
    // With a = 1 and d = 0.00001, a 100 x 50 rectangle has area 0.05 and longest side 100; 0.05 is
    // not above 0.1, so it counts as flat. The negation makes NaN flat too.
    return !(area > 1e-3f * side) || !std::isfinite(area);
}

RectTransform& ensureRectTransform(GameObject& go) {
    if (auto* rt = go.getComponent<RectTransform>()) return *rt;
    return go.addComponent<RectTransform>();
}

void RectTransform::onAttach() {
    if (Runtime* rt = Runtime::currentOrNull()) rt->module<UiModule>();
}

void RectTransform::setLocalRotationZ(float degrees) {
    if (!std::isfinite(degrees)) return;
    // fmod keeps the sign of its input, so -450 gives -90 and the next step lifts it to 270.
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f) r = 0;  // -1e-8 wraps to 360 in float
    rotZ_ = r;
}

bool RectTransform::drivenByCanvas() const { return canvas_ && canvas_->isRootCanvas(); }

RectTransform* RectTransform::parentRect() const {
    for (GameObject* g = gameObject().parent(); g; g = g->parent())
        if (auto* rt = g->getComponent<RectTransform>()) return rt;
    return nullptr;
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    // Walks on to the top without stopping at the first hit, so the last canvas found is the
    // outermost.
    for (const GameObject* g = &gameObject(); g; g = g->parent())
        if (auto* c = g->getComponent<Canvas>()) found = c;
    return found;
}

bool RectTransform::parentRectOf(Rect& out) const {
    if (RectTransform* p = parentRect()) {
        out = p->rect();
        return true;
    }
    return false;
}

Vector2 RectTransform::anchorRef(const Rect* parent) const {
    if (!parent) return {};
    // The pivot picks the point between the anchors: anchors 0 and 1 with pivot 0.25 in a parent
    // spanning -50 to 50 give -50 + 0.25 * 100 = -25.
    const Vector2 ref{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
                      anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return {parent->x + ref.x * parent->width, parent->y + ref.y * parent->height};
}

void RectTransform::resolve(const Rect* parent, Affine2D& toParent, Rect& r) const {
    if (drivenByCanvas()) {
        // A root canvas spans the screen: its units times the scale factor are pixels.
        const float sf = canvas_->scaleFactor();
        const Vector2 size = canvas_->size();
        r = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
        toParent = Affine2D::TRS({Screen::width() * 0.5f, Screen::height() * 0.5f}, 0, {sf, sf});
        tiltBy(toParent);
        return;
    }
    Vector2 size = sizeDelta_;
    if (parent) {
        // The anchor span adds to sizeDelta: anchors 0 and 1 in a parent 200 wide with a sizeDelta
        // of -20 give 180.
        size.x += (anchorMax_.x - anchorMin_.x) * parent->width;
        size.y += (anchorMax_.y - anchorMin_.y) * parent->height;
    }
    // Puts the pivot at the local origin: width 100 with pivot 0.25 runs from -25 to 75. Rotation
    // and scale in the map below therefore act about the pivot.
    r = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    toParent = Affine2D::TRS(anchorRef(parent) + anchored_, rotZ_, {scale_.x, scale_.y});
    tiltBy(toParent);
}

void RectTransform::tiltBy(Affine2D& toParent) const {
    const Quaternion& q = gameObject().transform().localRotation();
    if (q.x == 0 && q.y == 0 && q.z == 0) return;  // the usual case: not turned
    const Affine2D t = Affine2D::tilt(q);
    const Vector2 at{toParent.tx, toParent.ty};
    // The offset is taken out while the tilt is applied and put back after, or the tilt would also
    // move the pivot within the parent.
    toParent.tx = toParent.ty = 0;
    toParent = t * toParent;
    toParent.tx = at.x, toParent.ty = at.y;
}

Rect RectTransform::rect() const {
    Rect pr;
    const bool hasParent = !drivenByCanvas() && parentRectOf(pr);
    Affine2D m;
    Rect r;
    resolve(hasParent ? &pr : nullptr, m, r);
    return r;
}

Affine2D RectTransform::localToParent() const {
    Rect pr;
    const bool hasParent = !drivenByCanvas() && parentRectOf(pr);
    Affine2D m;
    Rect r;
    resolve(hasParent ? &pr : nullptr, m, r);
    return m;
}

Affine2D RectTransform::localToScreen() const {
    if (drivenByCanvas()) return localToParent();
    RectTransform* p = parentRect();
    if (!p) return localToParent();
    const Rect pr = p->rect();
    Affine2D m;
    Rect r;
    resolve(&pr, m, r);
    // The right-hand map applies first: local to parent, then parent to screen. Each level also
    // asks for its parent's rect(), which climbs the chain again, so a walk over many objects does
    // better to carry results down through resolve().
    return p->localToScreen() * m;
}

void RectTransform::setSize(Vector2 size) {
    Rect pr;
    if (!drivenByCanvas() && parentRectOf(pr)) {
        // Undoes the anchor span that resolve() adds: a width of 180 in a parent 200 wide with
        // anchors 0 and 1 stores -20. A later change of parent size or anchors changes the
        // resulting size.
        size.x -= (anchorMax_.x - anchorMin_.x) * pr.width;
        size.y -= (anchorMax_.y - anchorMin_.y) * pr.height;
    }
    sizeDelta_ = size;
}

Vector3 RectTransform::localPosition() const {
    Rect pr;
    const bool hasParent = parentRectOf(pr);
    const Vector2 p = anchorRef(hasParent ? &pr : nullptr) + anchored_;
    return {p.x, p.y, z_};
}

void RectTransform::setLocalPosition(const Vector3& p) {
    Rect pr;
    const bool hasParent = parentRectOf(pr);
    // Only the offset from the anchor point is stored, so a later change of anchors, pivot or
    // parent rectangle can move the local position.
    anchored_ = Vector2{p.x, p.y} - anchorRef(hasParent ? &pr : nullptr);
    z_ = p.z;
}

Vector3 RectTransform::worldPosition() const {
    const Vector2 p = localToScreen().apply({0, 0});
    float z = 0;
    for (const RectTransform* t = this; t; t = t->parentRect()) z += t->z_;
    return {p.x, p.y, z};
}

void RectTransform::setWorldPosition(const Vector3& p) {
    if (drivenByCanvas()) return;  // a root canvas is where the screen is
    Affine2D parentToScreen;       // identity without a parent
    if (RectTransform* parent = parentRect()) parentToScreen = parent->localToScreen();
    Affine2D inv;
    if (!parentToScreen.invert(inv)) return;  // a collapsed parent has no point to move to
    const Vector2 local = inv.apply({p.x, p.y});
    // The z is stored as the local one while worldPosition() adds the ancestors' z, so it reads
    // back equal only if those sum to zero.
    setLocalPosition(Vector3{local.x, local.y, p.z});
}

void RectTransform::worldCorners(Vector2 (&out)[4]) const {
    const Affine2D m = localToScreen();
    const Rect r = rect();
    out[0] = m.apply({r.xMin(), r.yMin()});
    out[1] = m.apply({r.xMin(), r.yMax()});
    out[2] = m.apply({r.xMax(), r.yMax()});
    out[3] = m.apply({r.xMax(), r.yMin()});
}

Rect RectTransform::screenRect() const {
    Vector2 c[4];
    worldCorners(c);
    // Rotation or a negative scale can make any corner the extreme one, so all four are compared;
    // a 100 x 100 square turned 45 degrees gets bounds about 141 wide.
    Vector2 lo = c[0], hi = c[0];
    for (int i = 1; i < 4; ++i) {
        lo = Vector2::Min(lo, c[i]);
        hi = Vector2::Max(hi, c[i]);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::screenPointToLocalPointInRectangle(const RectTransform& rt, Vector2 screenPoint,
                                                       Vector2& local) {
    Affine2D inv;
    if (!rt.localToScreen().invert(inv)) return false;
    local = inv.apply(screenPoint);
    return true;
}

bool RectTransform::rectangleContainsScreenPoint(const RectTransform& rt, Vector2 screenPoint) {
    Vector2 local;
    const Rect r = rt.rect();
    // The flatness test is needed besides the inversion, which still succeeds for a nearly edge-on
    // rectangle: a determinant of 0.00001 is far above its 1e-12 limit.
    return !rt.localToScreen().flattens(r) && screenPointToLocalPointInRectangle(rt, screenPoint, local) && r.contains(local);
}

}  // namespace engine::ui
