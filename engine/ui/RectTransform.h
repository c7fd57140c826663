#pragma once
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class Canvas;
class Graphic;

// An axis-aligned rectangle: (x, y) is its bottom-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included.
    bool contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const Rect& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
};

// A 2D affine map: p' = (a * x + c * y + tx, b * x + d * y + ty).
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vector2 apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 applyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2D operator*(const Affine2D& o) const {  // this after o
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // False (out untouched) when the map is singular, e.g. a zero x or y scale.
    bool invert(Affine2D& out) const;
    // Translate * rotate (degrees, counter-clockwise) * scale.
    static Affine2D TRS(Vector2 t, float degrees, Vector2 s);
    // A 3D rotation of the x-y plane as seen straight on: turned edge-on about x or y, the map
    // collapses (and cannot be inverted).
    static Affine2D tilt(const Quaternion& q);
    // True when r mapped by this has (next to) no extent across: a rectangle turned edge-on, or
    // scaled to nothing. Such a rectangle is neither drawn nor hit. Sides under one unit count as
    // one (a label's empty rectangle is not flat: its text overflows it).
    bool flattens(const Rect& r) const;
};

// The 2D placement of a UI object inside its parent rectangle. The object's own Transform stays for
// the 3D side and is not touched; UI maths never goes through a 3D matrix, so a z scale of 0 (which
// the game writes on purpose) cannot make anything singular. Only the Transform's local rotation is
// read (see localRotationZ).
//
// Spaces:
//  - local: relative to this rectangle's pivot, in its own (unscaled) units; rect() is in this space.
//  - parent: the parent rectangle's local space. localPosition() is the pivot there;
//    anchoredPosition() is the pivot relative to the anchor reference point
//    (lerp(anchorMin, anchorMax, pivot) inside the parent rectangle). They agree for a child whose
//    anchors are at the centre of a centre-pivoted parent.
//  - world = screen pixels, origin bottom left. A root canvas maps its units to pixels by its scale
//    factor, so canvas units are what the game's coordinates mean.
// The parent rectangle is the nearest ancestor with a RectTransform; a plain object in between is
// passed through as identity. A rectangle with no such ancestor and no canvas of its own lies in a
// zero-size parent at the screen origin.
class RectTransform : public Component {
public:
    std::string className() const override { return "RectTransform"; }

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    void setAnchorMin(Vector2 v) { anchorMin_ = v; }
    void setAnchorMax(Vector2 v) { anchorMax_ = v; }
    void setAnchors(Vector2 min, Vector2 max) { anchorMin_ = min, anchorMax_ = max; }
    Vector2 pivot() const { return pivot_; }
    void setPivot(Vector2 v) { pivot_ = v; }
    Vector2 anchoredPosition() const { return anchored_; }
    void setAnchoredPosition(Vector2 v) { anchored_ = v; }
    // Size beyond what the anchors span; equals the size when both anchors coincide.
    Vector2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vector2 v) { sizeDelta_ = v; }
    // Sets the size by adjusting sizeDelta for the current anchors and parent.
    void setSize(Vector2 size);
    Vector2 size() const { return rect().size(); }

    // The pivot in the parent's local space (x, y) and a free z.
    Vector3 localPosition() const;
    void setLocalPosition(const Vector3& p);
    void setLocalPosition(Vector2 p) { setLocalPosition(Vector3{p.x, p.y, z_}); }

    // Read back exactly as written; only x and y scale the rectangle, z is kept for the game to read.
    const Vector3& localScale() const { return scale_; }
    void setLocalScale(const Vector3& s) { scale_ = s; }

    // Rotation about the view axis only, degrees counter-clockwise. Read back wrapped to [0, 360);
    // x and y of an Euler triple written here are ignored. The object's Transform rotation is applied
    // on top, seen straight on (Affine2D::tilt): turning it about x or y shortens the rectangle by the
    // cosine of the angle, so a widget turned edge-on (90 degrees) is neither drawn nor hit.
    float localRotationZ() const { return rotZ_; }
    void setLocalRotationZ(float degrees);
    Vector3 localEulerAngles() const { return {0, 0, rotZ_}; }
    void setLocalEulerAngles(const Vector3& e) { setLocalRotationZ(e.z); }
    Quaternion localRotation() const { return Quaternion::Euler(0, 0, rotZ_); }
    void setLocalRotation(const Quaternion& q) { setLocalRotationZ(q.eulerAngles().z); }
    void rotateZ(float degrees) { setLocalRotationZ(rotZ_ + degrees); }

    // This rectangle in its local space (relative to the pivot).
    Rect rect() const;

    // The pivot in screen pixels (z: the local z summed up the chain).
    Vector3 worldPosition() const;
    // Moves the pivot to a screen point (by changing the anchored position); z becomes the local z.
    void setWorldPosition(const Vector3& p);
    Vector3 position() const { return worldPosition(); }
    void setPosition(const Vector3& p) { setWorldPosition(p); }

    // Local -> parent local, and local -> screen pixels.
    Affine2D localToParent() const;
    Affine2D localToScreen() const;
    // The four corners in screen pixels: bottom left, top left, top right, bottom right.
    void worldCorners(Vector2 (&out)[4]) const;
    // Axis-aligned bounds of the corners in screen pixels (what the renderer draws unrotated).
    Rect screenRect() const;

    // The parent rectangle (see above), or null.
    RectTransform* parentRect() const;
    // The top-most canvas above (or on) this object, or null.
    Canvas* rootCanvas() const;
    // The graphic drawn by this object, if any (one per object).
    Graphic* graphic() const { return graphic_; }

    // A screen point as a point relative to the rectangle's pivot, in its local units. False (local
    // untouched) when the rectangle is degenerate (zero x or y scale somewhere up the chain).
    static bool screenPointToLocalPointInRectangle(const RectTransform& rt, Vector2 screenPoint, Vector2& local);
    static bool screenPointToLocalPointInRectangle(const RectTransform& rt, Vector2 screenPoint,
                                                   const Camera* /*overlay: null*/, Vector2& local) {
        return screenPointToLocalPointInRectangle(rt, screenPoint, local);
    }
    static bool rectangleContainsScreenPoint(const RectTransform& rt, Vector2 screenPoint);

    // The one step of the placement maths, given the parent rectangle (null: zero-size at origin).
    // The hierarchy walks use it to carry the parent's result down instead of recomputing it.
    void resolve(const Rect* parentRect, Affine2D& toParent, Rect& rect) const;
    // A root canvas's placement: its rectangle spans the screen in canvas units.
    bool drivenByCanvas() const;

    // Children drawn and hit only inside this rectangle (a scrolled list in its page); nested clips
    // intersect. Axis-aligned in screen space.
    bool clipsChildren() const { return clip_; }
    void setClipsChildren(bool c) { clip_ = c; }

protected:
    void onAttach() override;

private:
    friend class Canvas;
    friend class Graphic;
    Vector2 anchorRef(const Rect* parent) const;
    void tiltBy(Affine2D& toParent) const;  // the Transform's rotation about the pivot
    bool parentRectOf(Rect& out) const;  // false when there is no parent rectangle

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchored_{};
    Vector2 sizeDelta_{100, 100};
    float z_ = 0;
    Vector3 scale_{1, 1, 1};
    float rotZ_ = 0;
    bool clip_ = false;
    Canvas* canvas_ = nullptr;    // a Canvas on this object
    Graphic* graphic_ = nullptr;  // the Graphic on this object
};

// The RectTransform of an object, added if it has none. UI components call it in onAttach.
RectTransform& ensureRectTransform(GameObject& go);

}  // namespace engine::ui
