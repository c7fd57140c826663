#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Tag.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class RenderModule;

// A half line in world space (origin, unit direction).
struct ViewRay {
    Vector3 origin;
    Vector3 direction;
    Vector3 getPoint(float d) const { return origin + direction * d; }
};

// What a camera does to its rectangle before it draws.
enum class CameraClear {
    Skybox,      // the scene's sky
    SolidColor,  // the background colour
    DepthOnly,   // keep the colour below (an overlay view), clear depth
    Nothing,     // draw over what is there
};

// A camera's viewport: a rectangle of its target in normalised units, (0,0) bottom left.
struct ViewRect {
    float x = 0, y = 0, width = 1, height = 1;
    bool operator==(const ViewRect&) const = default;
};

// A camera looking down its object's +z (left-handed, y up). It draws into a rectangle of its target
// (the screen, or a named render texture of its own size) given in normalised units, clipped to the
// target; the aspect is the rectangle's unless set. Coordinates:
//   viewport: (0,0) bottom left, (1,1) top right of the camera's rectangle, z = eye depth in world units;
//   screen:   pixels of the target, origin bottom left, z = eye depth. A point behind the camera has
//             negative z (and x, y mirrored through the centre, as a perspective divide by a negative
//             depth gives).
class Camera : public Component {
public:
    Camera() = default;

    float fieldOfView() const { return fov_; }  // vertical, degrees
    void setFieldOfView(float f) { fov_ = f < 0.01f ? 0.01f : (f > 179.0f ? 179.0f : f); }
    bool orthographic() const { return ortho_; }
    void setOrthographic(bool o) { ortho_ = o; }
    float orthographicSize() const { return orthoSize_; }  // half the view height, world units
    void setOrthographicSize(float s) { orthoSize_ = s; }
    float nearClipPlane() const { return near_; }
    void setNearClipPlane(float n) { near_ = n; }
    float farClipPlane() const { return far_; }
    void setFarClipPlane(float f) { far_ = f; }
    // Bit i set: objects on layer i are seen.
    std::uint32_t cullingMask() const { return mask_; }
    void setCullingMask(std::uint32_t m) { mask_ = m; }
    // Draw order: higher depth draws later (on top); also picks the main camera among untagged ones.
    float depth() const { return depth_; }
    void setDepth(float d) { depth_ = d; }
    const Color& backgroundColor() const { return background_; }
    void setBackgroundColor(const Color& c) { background_ = c; }

    CameraClear clearFlags() const { return clear_; }
    void setClearFlags(CameraClear c) { clear_ = c; }

    // Normalised viewport rectangle; clipped to 0..1 on write (a rectangle wholly outside is empty).
    const ViewRect& rect() const { return rect_; }
    void setRect(const ViewRect& r);
    // The rectangle in pixels of the target: x, y, width, height (rounded; never negative).
    void pixelRect(int& x, int& y, int& w, int& h) const;

    // Render target: a named texture of the given pixel size that the camera draws into instead of the
    // screen; UI raw images show it by that name. An empty name draws to the screen.
    const Tag& targetTexture() const { return target_; }
    void setTargetTexture(const Tag& name, int width, int height);
    int targetWidth() const;
    int targetHeight() const;

    // Width / height of the camera's pixel rectangle unless set with setAspect (resetAspect goes back).
    float aspect() const;
    void setAspect(float a) { aspectOverride_ = a > 0 ? a : 0; }
    void resetAspect() { aspectOverride_ = 0; }
    // The camera's rectangle in pixels.
    int pixelWidth() const;
    int pixelHeight() const;

    Vector3 worldToViewportPoint(const Vector3& world) const;
    Vector3 worldToScreenPoint(const Vector3& world) const;
    // z is the eye depth of the returned point.
    Vector3 viewportToWorldPoint(const Vector3& viewport) const;
    Vector3 screenToWorldPoint(const Vector3& screen) const;
    Vector3 screenToViewportPoint(const Vector3& screen) const;
    Vector3 viewportToScreenPoint(const Vector3& viewport) const;
    // From the near plane through the viewport (x, y) point.
    ViewRay viewportPointToRay(const Vector3& viewport) const;
    ViewRay screenPointToRay(const Vector3& screen) const;

    // For the renderer: world to camera (camera frame as it is, looking down +z) and camera to OpenGL
    // clip space.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    // The enabled camera (on an active object) tagged "MainCamera", else the enabled one with the
    // highest depth (the earliest created on a tie); null when there is none.
    static Camera* main();

protected:
    void onAttach() override;
    void onDetach() override;

private:
    friend class RenderModule;
    // Camera-frame point (x right, y up, z forward) of a world point.
    Vector3 toEye(const Vector3& world) const;
    float fov_ = 60.0f;
    bool ortho_ = false;
    float orthoSize_ = 5.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    std::uint32_t mask_ = 0xffffffffu;
    float depth_ = 0.0f;
    float aspectOverride_ = 0;
    Color background_{0.19f, 0.30f, 0.47f, 1.0f};
    CameraClear clear_ = CameraClear::Skybox;
    ViewRect rect_{};
    Tag target_{};
    int targetW_ = 0, targetH_ = 0;
    RenderModule* module_ = nullptr;
};

}  // namespace engine
