/*
 * Turns the lines and trails gathered for a camera into triangles that face it. buildRibbons()
 * walks each renderer's points in order and works out tangent, width and colour; addRibbonPoint()
 * widens each point into a left and right vertex and joins them to the previous pair, held in
 * lastA_ and lastB_. The result collects in lineVerts_, which drawCamera() streams and draws in
 * one call. view_ must already belong to the same camera.
 */
#include "engine/backend/sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace engine::sdl {

// Points of one line must come in order, with haveLast false for the first, or the ribbon would be
// joined to the end of the previous line.
void SceneRenderer::addRibbonPoint(const Vector3& p, const Vector3& tangent, const Vector3& camPos, float width,
                                   const Color& c, float minHalf, bool ortho, bool haveLast) {
    Vector3 view = camPos - p;
    if (ortho) {
        const Vector4 row = view_.getRow(2);  // camera forward in world space
        view = Vector3{row.x, row.y, row.z};
    }
    // Perpendicular to both the line and the view direction, which turns the flat side to the
    // camera.
    Vector3 side = Vector3::Cross(tangent, view);
    float len = side.magnitude();
    // The cross product vanishes when the line runs straight at the eye or neighbouring points
    // coincide. The camera's up axis then serves as the side.
    if (len < 1e-6f) {
        const Vector4 row = view_.getRow(1);
        side = Vector3{row.x, row.y, row.z};
        len = side.magnitude();
    }
    side = side / (len > 0 ? len : 1.0f);
    float half = width * 0.5f;
    float alpha = c.a;
    // Lines thinner than a pixel keep one pixel of width and fade by their real coverage instead,
    // so a far kite line stays a steady thin thread rather than breaking up.
    const float mh = ortho ? minHalf : minHalf * (p - camPos).magnitude();
    // With half at 0.01 and mh at 0.04, alpha is scaled by 0.25 and the ribbon widened to 0.04.
    // The floor of 0.15 keeps very thin lines visible.
    if (half < mh) {
        alpha *= std::max(half / mh, 0.15f);
        half = mh;
    }
    const LineVertex a{p.x + side.x * half, p.y + side.y * half, p.z + side.z * half, c.r, c.g, c.b, alpha};
    const LineVertex b{p.x - side.x * half, p.y - side.y * half, p.z - side.z * half, c.r, c.g, c.b, alpha};
    if (haveLast) {
        // Two triangles per segment sharing the edge from lastB_ to a, so a line of 5 points gives
        // 24 vertices.
        lineVerts_.push_back(lastA_);
        lineVerts_.push_back(lastB_);
        lineVerts_.push_back(a);
        lineVerts_.push_back(lastB_);
        lineVerts_.push_back(b);
        lineVerts_.push_back(a);
    }
    lastA_ = a;
    lastB_ = b;
}

void SceneRenderer::buildRibbons(const Camera& cam, const Vector3& camPos, float pixelAngle, int height) {
    lineVerts_.clear();
    const bool ortho = cam.orthographic();
    // In perspective this is a half width per unit of distance: 0.00107 times 0.6 is about
    // 0.00064, or 0.064 at distance 100.
    const float minHalf = ortho ? cam.orthographicSize() / static_cast<float>(height) * 0.6f : pixelAngle * 0.6f;
    auto lerpC = [](const Color& a, const Color& b, float t) {
        return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    };
    auto tint = [](const Color& a, const Color& m) { return Color{a.r * m.r, a.g * m.g, a.b * m.b, a.a * m.a}; };
    for (Renderer* r : lines_) {
        const Color mc = r->material() ? r->material()->color() : Color::white();
        if (auto* l = dynamic_cast<LineRenderer*>(r)) {
            const std::vector<Vector3>& pts = l->positions();
            const int n = static_cast<int>(pts.size());
            // A single point has no direction, and n - 1 would be a zero divisor below.
            if (n < 2) continue;
            const Matrix4x4* local = l->useWorldSpace() ? nullptr : &l->transform().localToWorldMatrix();
            auto at = [&](int i) { return local ? local->multiplyPoint3x4(pts[static_cast<std::size_t>(i)]) : pts[static_cast<std::size_t>(i)]; };
            for (int i = 0; i < n; ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(n - 1);
                // Taken from the neighbours on both sides, which smooths the bends; the clamped
                // indices make it one-sided at the ends. Its length does not matter, as the side
                // vector is normalised later.
                const Vector3 tangent = at(std::min(i + 1, n - 1)) - at(std::max(i - 1, 0));
                addRibbonPoint(at(i), tangent, camPos, l->startWidth() + (l->endWidth() - l->startWidth()) * t,
                               tint(lerpC(l->startColor(), l->endColor(), t), mc), minHalf, ortho, i > 0);
            }
        } else if (auto* tr = dynamic_cast<TrailRenderer*>(r)) {
            const auto& pts = tr->points();
            const int n = static_cast<int>(pts.size()) + 1;  // the object itself is the newest point
            if (n < 2) continue;
            const Vector3 head = tr->transform().position();
            auto at = [&](int i) { return i < n - 1 ? pts[static_cast<std::size_t>(i)].position : head; };
            for (int i = 0; i < n; ++i) {
                // Stored points come first and the object last, so t runs backwards: with n = 5 it
                // is 1, 0.75, 0.5, 0.25, 0. Start width and colour therefore belong to the
                // object's end.
                const float t = 1.0f - static_cast<float>(i) / static_cast<float>(n - 1);  // 0 at the object
                const Vector3 tangent = at(std::min(i + 1, n - 1)) - at(std::max(i - 1, 0));
                addRibbonPoint(at(i), tangent, camPos, tr->startWidth() + (tr->endWidth() - tr->startWidth()) * t,
                               tint(lerpC(tr->startColor(), tr->endColor(), t), mc), minHalf, ortho, i > 0);
            }
        }
    }
}

}  // namespace engine::sdl
