#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/backend/sdl/Gl.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {
class Runtime;
class Renderer;
class Camera;
class Light;
class Material;
class LineRenderer;
class TrailRenderer;
}  // namespace engine

namespace engine::sdl {

// Draws the 3D part of a frame: every active, enabled renderer of the current scene from each
// enabled camera in depth order (lowest first), culled by the camera's mask and frustum. Lit by the
// first directional light (diffuse, flat ambient, optional shadow map), fogged as RenderSettings say,
// over a sky gradient picked by the skybox preset. Lines and trails are camera-facing ribbons.
// Every buffer it uses per frame is kept and reused, so a warm frame allocates nothing.
class SceneRenderer {
public:
    bool init(TextureCache& textures, std::string& error);
    void release();
    // Draws into the bound framebuffer of the given pixel size.
    void render(Runtime& rt, int width, int height);

    // Statistics of the last frame (benchmarks, tests).
    int drawCalls() const { return drawCalls_; }
    int cameraCount() const { return static_cast<int>(cams_.size()); }

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
        bool closed = true;
    };
    struct Item {
        Renderer* renderer;
        const Material* material;
        int mesh;
        float depth;  // squared distance to the camera, for the transparent sort
        float bend0, bend1;
    };
    struct LineVertex {
        float x, y, z;
        float r, g, b, a;
    };
    struct MeshUniforms {
        GLint model, normal, view, proj, lightVP, bend, uvST, color, tex, shadow, useShadow, lightDir,
            lightColor, ambient, fogMode, fogColor, fogParams, texel;
    };

    void drawCamera(Camera& cam, bool first, int width, int height);
    void collect(Camera& cam, const Vector3& camPos, const float (&planes)[6][4]);
    void renderShadowMap(Camera& cam, const Vector3& lightDir, Matrix4x4& lightVP);
    void drawItem(const Item& it, GLuint shadowMode);
    void buildRibbons(const Camera& cam, const Vector3& camPos, float pixelAngle, int height);
    void addRibbonPoint(const Vector3& p, const Vector3& tangent, const Vector3& camPos, float width, const Color& c,
                        float minHalf, bool ortho, bool haveLast);
    void drawSky(const Camera& cam, const Matrix4x4& view, const Matrix4x4& proj);
    const Light* sun() const;

    TextureCache* textures_ = nullptr;
    GpuMesh meshes_[6];
    GLuint meshProg_ = 0, shadowProg_ = 0, skyProg_ = 0, lineProg_ = 0;
    MeshUniforms mu_{};
    GLint shModel_ = -1, shLightVP_ = -1, shBend_ = -1;
    GLint skyInvVP_ = -1, skyZenith_ = -1, skyHorizon_ = -1, skyGround_ = -1;
    GLint lnView_ = -1, lnProj_ = -1, lnFogMode_ = -1, lnFogColor_ = -1, lnFogParams_ = -1;
    GLuint skyVao_ = 0;
    GLuint lineVao_ = 0, lineVbo_ = 0;
    std::size_t lineCapacity_ = 0;
    GLuint shadowFbo_ = 0, shadowTex_ = 0;
    int shadowSize_ = 0;

    std::vector<Camera*> cams_;
    std::vector<Item> opaque_, transparent_;
    std::vector<Renderer*> lines_;
    std::vector<LineVertex> lineVerts_;
    // Ribbon building state.
    LineVertex lastA_{}, lastB_{};

    // Per-frame lighting.
    Matrix4x4 view_{}, proj_{}, lightVP_{};
    Vector3 camPos_{};
    bool shadows_ = false, softShadows_ = false;
    std::string skyName_;
    int skyPreset_ = -1;
    Color zenith_{}, horizon_{}, ground_{};
    int drawCalls_ = 0;
};

}  // namespace engine::sdl
