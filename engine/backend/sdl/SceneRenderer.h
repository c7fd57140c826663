#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/Gl.h"
#include "engine/backend/sdl/Meshes.h"
#include "engine/core/Tag.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {
class Runtime;
class Renderer;
class Camera;
class Light;
class Material;
class RenderModule;
}  // namespace engine

namespace engine::sdl {

// Draws the 3D part of a frame: every active, enabled renderer of the current scene from each
// enabled camera, cameras with a render target first, then the screen's in depth order (lowest
// first). Each camera draws into its own viewport rectangle with its own clear, culled by its mask,
// its frustum, the quality level's draw distance and detail. Lit by the first directional light
// (diffuse, sky and ground ambient, optional shadow map), fogged as RenderSettings say, over a sky
// gradient with a sun picked by the skybox preset. Lines and trails are camera-facing ribbons.
//
// Static renderers are merged by texture into batches over a coarse grid of the map (256 m cells), one draw each,
// rebuilt only when the set of static renderers changes or one of a batch's members is shown,
// hidden or changes its shadow casting. Blend shapes are applied on the CPU into a vertex buffer of
// the renderer's own, refreshed only when a weight moved. The camera's ambient occlusion shows as
// darkened contact edges of static scenery; its post effect grades the colours and vignettes in the
// same shaders (no extra pass).
//
// Every buffer used per frame is kept and reused, so a warm frame allocates nothing.
//
// The class is written in several files, one per concern: SceneRenderer.cpp (the frame, cameras,
// collecting and drawing), SceneShaders.cpp (the programs and their variants), SceneStatic.cpp
// (static batches), SceneBlend.cpp (blend shapes), SceneShadows.cpp, SceneRibbons.cpp (lines and
// trails), SceneSky.cpp and SceneTargets.cpp (render textures); SceneParts.h has the small helpers
// they share.
class SceneRenderer {
public:
    bool init(TextureCache& textures, std::string& error);
    void release();
    // Draws into the bound framebuffer of the given pixel size.
    void render(Runtime& rt, int width, int height);

    // Statistics of the last frame (benchmarks, tests).
    int drawCalls() const { return drawCalls_; }
    int cameraCount() const { return static_cast<int>(cams_.size()); }
    int staticBatches() const { return static_cast<int>(batches_.size()); }
    // The last picture a camera drew into the named render texture (rows bottom to top, RGBA);
    // false when no camera drew into it yet.
    bool readTarget(const Tag& name, std::vector<std::uint8_t>& rgba, int& width, int& height) const;

private:
    struct GpuVertex {
        float px, py, pz;
        float nx, ny, nz;
        float u, v;
        float r, g, b, a;
        float ao;  // 1 open, lower in contact corners (static scenery)
    };
    struct GpuMesh {
        VertexBuffer buf;
        bool closed = true;
        MeshData data;  // kept for meshes with blend shapes
    };
    // A skinned renderer's own bent copy of its mesh.
    struct Blended {
        VertexBuffer buf;
        int mesh = -1;
        std::vector<float> weights;
        std::uint64_t used = 0;
    };
    struct Batch {
        VertexBuffer buf;
        std::vector<Renderer*> members;
        std::vector<std::uint8_t> state;  // bit 0 shown, bit 1 casts shadows, at the last build
        std::vector<GpuVertex> scratch;
        std::vector<std::uint32_t> indices;
        GLsizei casterCount = 0, count = 0;  // casters' indices come first
        Vector3 centre{};
        float radius = 0;
        GLuint texture = 0;
        bool transparent = false;
        bool dirty = true;
    };
    struct Item {
        const Matrix4x4* model;  // null: world-space batch
        const Material* material;
        const VertexBuffer* buf;
        GLsizei count;
        GLuint texture;
        bool closed;
        bool receiveShadows;
        bool batch;
        float depth;  // squared distance to the camera
    };
    struct Target {
        std::uint32_t name = 0;
        GLuint fbo = 0, colour = 0, depth = 0;
        int w = 0, h = 0;
    };
    struct LineVertex {
        float x, y, z;
        float r, g, b, a;
    };
    struct MeshUniforms {
        GLint model, normal, view, proj, lightVP, uvST, color, tex, shadow, useShadow, lightDir, lightColor, ambient,
            groundAmbient, fogMode, fogColor, fogParams, texel, ao, post, viewport, twoSided;
    };
    struct MeshProgram {
        GLuint prog = 0;
        MeshUniforms u{};
    };
    struct PostUniforms {
        GLint post, viewport;
    };

    // Shaders (SceneShaders.cpp). The mesh program for fog mode (bits 0-1), shadow mode (bits 2-3)
    // and post effect (bit 4) is made on first use.
    bool buildPrograms(std::string& error);
    void releasePrograms();
    const MeshProgram* meshProgram(int key, std::string& error);
    // The frame (SceneRenderer.cpp): what each camera sees, and drawing it.
    void drawCamera(Camera& cam, int vx, int vy, int vw, int vh);
    void collect(Camera& cam, const float (&planes)[6][4], float maxDist);
    void drawItem(const Item& it, GLuint shadowMode);
    void setFog(GLint mode, GLint colour, GLint params);
    const Light* sun() const;
    // Blend shapes (SceneBlend.cpp): the renderer's own bent copy of its mesh, when it has weights.
    bool skinnedBuffer(Renderer& r, int mesh, const VertexBuffer*& buf, GLsizei& count);
    // Static batches (SceneStatic.cpp).
    void syncStatic(RenderModule& rm);
    void buildBatch(Batch& b);
    // Shadows (SceneShadows.cpp).
    void initShadowMap();
    void renderShadowMap(Camera& cam, const Vector3& lightDir, Matrix4x4& lightVP);
    // Lines and trails as camera-facing ribbons (SceneRibbons.cpp).
    void buildRibbons(const Camera& cam, const Vector3& camPos, float pixelAngle, int height);
    void addRibbonPoint(const Vector3& p, const Vector3& tangent, const Vector3& camPos, float width, const Color& c,
                        float minHalf, bool ortho, bool haveLast);
    // The sky (SceneSky.cpp).
    void mapSky();
    void drawSky(const Matrix4x4& view, const Matrix4x4& proj, const Vector3& sunDir);
    // Render targets (SceneTargets.cpp).
    const Target& target(const Tag& name, int w, int h);

    TextureCache* textures_ = nullptr;
    GpuMesh meshes_[kPrimitiveMeshCount];
    MeshProgram meshProgs_[32];
    const MeshUniforms* cur_ = nullptr;
    GLuint shadowProg_ = 0, skyProg_ = 0, lineProg_ = 0;
    GLint shModel_ = -1, shLightVP_ = -1;
    GLint skyInvVP_ = -1, skyZenith_ = -1, skyHorizon_ = -1, skyGround_ = -1, skySun_ = -1, skySunColor_ = -1, skySunDisc_ = -1;
    PostUniforms skyPost_{}, linePost_{};
    GLint lnView_ = -1, lnProj_ = -1, lnFogMode_ = -1, lnFogColor_ = -1, lnFogParams_ = -1;
    GLuint skyVao_ = 0;
    VertexBuffer lineBuf_;
    GLuint shadowFbo_ = 0, shadowTex_ = 0;
    int shadowSize_ = 0;

    std::vector<Camera*> cams_;
    std::vector<Item> opaque_, transparent_;
    std::vector<Renderer*> lines_;
    std::vector<LineVertex> lineVerts_;
    LineVertex lastA_{}, lastB_{};  // ribbon building state

    std::unordered_map<const Renderer*, Blended> blended_;
    std::vector<GpuVertex> blendScratch_;
    std::vector<Vector3> normalScratch_;
    std::uint64_t frame_ = 0;

    std::vector<Batch> batches_;
    std::uint64_t staticVersion_ = ~0ull;
    const void* staticModule_ = nullptr;

    std::vector<Target> targets_;

    // Per-frame lighting.
    Matrix4x4 view_{}, proj_{}, lightVP_{};
    Vector3 camPos_{};
    float post_[4] = {0, 0, 0, 0};  // colour grade, hit tint, vignette, on
    std::string skyName_;
    int skyPreset_ = -1;
    Color zenith_{}, horizon_{}, ground_{}, sunColour_{};
    float sunSize_ = 0, sunGlow_ = 0;
    int fogMode_ = 0;  // of the camera being drawn: 0 none, 1 linear, 2 exponential, 3 squared
    int drawCalls_ = 0;
};

}  // namespace engine::sdl
