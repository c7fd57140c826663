#include "engine/backend/sdl/SceneRenderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/backend/sdl/Patterns.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/PostEffect.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

namespace engine::sdl {

namespace {

const char* kMeshVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in float aAo;
uniform mat4 uModel;
uniform mat3 uNormal;
uniform mat4 uView;
uniform mat4 uProj;
uniform mat4 uLightVP;
uniform vec4 uUvST;
uniform float uAo;
out vec3 vNormal;
out vec2 vUv;
out vec4 vLight;
out vec3 vEye;
out vec4 vColor;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vNormal = uNormal * aNormal;
    vUv = aUv * uUvST.xy + uUvST.zw;
    vLight = uLightVP * w;
    vColor = vec4(aColor.rgb * mix(1.0, aAo, uAo), aColor.a);
    vec4 e = uView * w;
    vEye = e.xyz;
    gl_Position = uProj * e;
}
)";

// Fog and the camera's post effect, shared by the mesh, sky and line shaders. Fog: linear (1),
// exponential (2) or squared exponential (3). Post: x colour grade, y hit tint, z vignette, w on.
// The mesh shader is compiled once per combination of fog mode, shadow mode and post effect (the
// FOG_MODE, SHADOW_MODE and POST defines): a software rasteriser runs both sides of a branch, so
// what is off must not be in the program at all.
const char* kFinishGlsl = R"(
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParams;
uniform vec4 uPost;
uniform vec4 uViewport;
// Lit colours past 0.8 roll off toward 1 instead of clipping, so a bright sun on a pale pavement keeps
// its texture; everything darker is left as it is.
vec3 shoulder(vec3 c) {
    vec3 over = max(c - vec3(0.8), vec3(0.0));
    return min(c, vec3(0.8)) + 0.2 * (vec3(1.0) - exp(-over / 0.2));
}
vec3 applyFog(vec3 c, float dist) {
#if defined(FOG_MODE) && FOG_MODE == 0
    return c;
#endif
    if (uFogMode <= 0) return c;
    float f;
    if (uFogMode == 1) f = clamp((uFogParams.z - dist) / max(uFogParams.z - uFogParams.y, 1e-4), 0.0, 1.0);
    else if (uFogMode == 2) f = exp(-uFogParams.x * dist);
    else { float d = uFogParams.x * dist; f = exp(-d * d); }
    return mix(uFogColor, c, f);
}
vec3 applyPost(vec3 c) {
#if defined(POST) && POST == 0
    return c;
#endif
    if (uPost.w <= 0.0) return c;
    float l = dot(c, vec3(0.299, 0.587, 0.114));
    vec3 graded = clamp(mix(vec3(l), c, 1.35) * vec3(1.06, 1.0, 0.92), 0.0, 1.0);
    graded = graded * graded * (3.0 - 2.0 * graded);
    c = mix(c, graded, clamp(uPost.x, 0.0, 1.0));
    c = mix(c, vec3(l * 1.1, l * 0.55, l * 0.45), clamp(uPost.y, 0.0, 1.0) * 0.35);
    vec2 q = (gl_FragCoord.xy - uViewport.xy) / uViewport.zw - 0.5;
    float vig = 1.0 - dot(q, q) * (0.35 + 0.9 * uPost.z);
    return c * vig;
}
)";

const char* kMeshFsBody = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vLight;
in vec3 vEye;  // the distance is taken per fragment: it is far from linear across a big face
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform sampler2DShadow uShadow;
uniform int uUseShadow;
uniform float uTexel;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uGroundAmbient;
uniform int uTwoSided;  // a sheet (kite paper, a quad): lit on whichever side the sun is, as thin paper glows
out vec4 frag;
float shadowAt(float ndl) {
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    float z = p.z - mix(0.004, 0.0008, ndl);
#if SHADOW_MODE == 1
    return texture(uShadow, vec3(p.xy, z));
#else
    float s = 0.0;
    for (int i = -1; i <= 1; i += 2)
        for (int j = -1; j <= 1; j += 2) s += texture(uShadow, vec3(p.xy + vec2(i, j) * uTexel, z));
    return s * 0.25;
#endif
}
void main() {
    vec4 base = uColor * vColor * texture(uTex, vUv);
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float d = dot(n, -uLightDir);
    float ndl = mix(max(d, 0.0), abs(d) * 0.8 + 0.2, float(uTwoSided));
#if SHADOW_MODE > 0
    float sh = (uUseShadow > 0 && ndl > 0.0) ? shadowAt(ndl) : 1.0;
#else
    float sh = 1.0;
#endif
    vec3 amb = mix(uGroundAmbient, uAmbient, n.y * 0.5 + 0.5);
    vec3 c = shoulder(base.rgb * (amb + uLightColor * ndl * sh));
    c = applyFog(c, length(vEye));
    frag = vec4(applyPost(c), base.a);
}
)";

const char* kShadowVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uLightVP;
void main() { gl_Position = uLightVP * uModel * vec4(aPos, 1.0); }
)";

const char* kShadowFs = R"(#version 330 core
void main() {}
)";

// The sky is drawn after the opaque scenery at the far plane, so only the pixels nothing covers
// run its shader.
const char* kSkyVs = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFsBody = R"(
in vec2 vNdc;
uniform mat4 uInvVP;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSun;  // direction toward the sun
uniform vec3 uSunColor;
uniform vec3 uSunDisc;  // cosines of the disc's radius and of its soft edge, the halo's strength
out vec4 frag;
void main() {
    vec4 a = uInvVP * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInvVP * vec4(vNdc, 1.0, 1.0);
    vec3 d = normalize(b.xyz / b.w - a.xyz / a.w);
    vec3 c = d.y > 0.0 ? mix(uHorizon, uZenith, pow(d.y, 0.6)) : mix(uHorizon, uGround, min(-d.y * 6.0, 1.0));
    float s = max(dot(d, uSun), 0.0);
    float disc = uSunDisc.x < 1.0 ? smoothstep(uSunDisc.y, uSunDisc.x, s) : 0.0;
    c += uSunColor * (disc * 3.0 + pow(s, 12.0) * uSunDisc.z);
    frag = vec4(applyPost(min(c, vec3(1.0))), 1.0);
}
)";

const char* kLineVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProj;
out vec4 vColor;
out vec3 vEye;
void main() {
    vec4 e = uView * vec4(aPos, 1.0);
    vEye = e.xyz;
    vColor = aColor;
    gl_Position = uProj * e;
}
)";

const char* kLineFsBody = R"(
in vec4 vColor;
in vec3 vEye;
out vec4 frag;
void main() {
    vec3 c = applyFog(vColor.rgb, length(vEye));
    frag = vec4(applyPost(c), vColor.a);
}
)";

// Cell of the batching grid, in metres: big enough that a city of a few thousand pieces in a dozen
// materials makes a couple of hundred batches, small enough that culling by cell still drops most
// of a big map.
constexpr float kCell = 256.0f;

const float kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

const Material& defaultMaterial() {
    static const Material m("Default", Color{0.8f, 0.8f, 0.8f, 1});
    return m;
}

// Upper 3x3 of m, inverted and transposed (normals under non-uniform scale), column-major.
void normalMatrix(const Matrix4x4& m, float out[9]) {
    const float a = m(0, 0), b = m(0, 1), c = m(0, 2);
    const float d = m(1, 0), e = m(1, 1), f = m(1, 2);
    const float g = m(2, 0), h = m(2, 1), i = m(2, 2);
    // Cofactor matrix, which is det * inverse-transpose; the sign of det keeps normals outward.
    const float c00 = e * i - f * h, c01 = -(d * i - f * g), c02 = d * h - e * g;
    const float c10 = -(b * i - c * h), c11 = a * i - c * g, c12 = -(a * h - b * g);
    const float c20 = b * f - c * e, c21 = -(a * f - c * d), c22 = a * e - b * d;
    const float det = a * c00 + b * c01 + c * c02;
    const float s = det < 0 ? -1.0f : 1.0f;
    // out[col * 3 + row] = cofactor(row, col)
    out[0] = c00 * s, out[1] = c10 * s, out[2] = c20 * s;
    out[3] = c01 * s, out[4] = c11 * s, out[5] = c21 * s;
    out[6] = c02 * s, out[7] = c12 * s, out[8] = c22 * s;
}

void extractPlanes(const Matrix4x4& m, float (&p)[6][4]) {
    for (int k = 0; k < 3; ++k)
        for (int s = 0; s < 2; ++s) {
            float* pl = p[k * 2 + s];
            const float sign = s ? -1.0f : 1.0f;
            for (int c = 0; c < 4; ++c) pl[c] = m(3, c) + sign * m(k, c);
            const float len = std::sqrt(pl[0] * pl[0] + pl[1] * pl[1] + pl[2] * pl[2]);
            if (len > 0)
                for (int c = 0; c < 4; ++c) pl[c] /= len;
        }
}

bool sphereVisible(const float (&p)[6][4], const Vector3& c, float r) {
    for (const auto& pl : p)
        if (pl[0] * c.x + pl[1] * c.y + pl[2] * c.z + pl[3] < -r) return false;
    return true;
}

std::string lower(const std::string& s) {
    std::string o = s;
    for (char& ch : o) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return o;
}

// The static batching key of a renderer: its grid cell and its texture.
struct BatchKey {
    int cx, cz;
    std::uint32_t texture;
    bool transparent;
    bool operator==(const BatchKey&) const = default;
};

BatchKey keyOf(const Renderer& r, const Material& m) {
    const Vector3 p = r.worldBounds().center;
    return {static_cast<int>(std::floor(p.x / kCell)), static_cast<int>(std::floor(p.z / kCell)),
            patternHash(m.mainTexture()), m.color().a < 0.999f};
}

}  // namespace

const SceneRenderer::MeshProgram* SceneRenderer::meshProgram(int key, std::string& error) {
    MeshProgram& m = meshProgs_[key];
    if (m.prog) return &m;
    const std::string defines = "#version 330 core\n#define FOG_MODE " + std::to_string(key & 3) + "\n#define SHADOW_MODE " +
                                std::to_string((key >> 2) & 3) + "\n#define POST " + std::to_string((key >> 4) & 1) + "\n";
    const std::string fs = defines + kFinishGlsl + kMeshFsBody;
    m.prog = buildProgram(kMeshVs, fs.c_str(), error);
    if (!m.prog) return nullptr;
    auto u = [&](const char* n) { return glGetUniformLocation(m.prog, n); };
    m.u = {u("uModel"),   u("uNormal"),        u("uView"),    u("uProj"),     u("uLightVP"),    u("uUvST"),
           u("uColor"),   u("uTex"),           u("uShadow"),  u("uUseShadow"), u("uLightDir"),  u("uLightColor"),
           u("uAmbient"), u("uGroundAmbient"), u("uFogMode"), u("uFogColor"), u("uFogParams"), u("uTexel"),
           u("uAo"),      u("uPost"),          u("uViewport"), u("uTwoSided")};
    glUseProgram(m.prog);
    glUniform1i(m.u.tex, 0);
    glUniform1i(m.u.shadow, 1);
    return &m;
}

bool SceneRenderer::init(TextureCache& textures, std::string& error) {
    textures_ = &textures;
    const std::string skyFs = std::string("#version 330 core\n") + kFinishGlsl + kSkyFsBody;
    const std::string lineFs = std::string("#version 330 core\n") + kFinishGlsl + kLineFsBody;
    shadowProg_ = buildProgram(kShadowVs, kShadowFs, error);
    skyProg_ = shadowProg_ ? buildProgram(kSkyVs, skyFs.c_str(), error) : 0;
    lineProg_ = skyProg_ ? buildProgram(kLineVs, lineFs.c_str(), error) : 0;
    if (!lineProg_ || !meshProgram(0, error)) return false;
    shModel_ = glGetUniformLocation(shadowProg_, "uModel");
    shLightVP_ = glGetUniformLocation(shadowProg_, "uLightVP");
    skyInvVP_ = glGetUniformLocation(skyProg_, "uInvVP");
    skyZenith_ = glGetUniformLocation(skyProg_, "uZenith");
    skyHorizon_ = glGetUniformLocation(skyProg_, "uHorizon");
    skyGround_ = glGetUniformLocation(skyProg_, "uGround");
    skySun_ = glGetUniformLocation(skyProg_, "uSun");
    skySunColor_ = glGetUniformLocation(skyProg_, "uSunColor");
    skySunDisc_ = glGetUniformLocation(skyProg_, "uSunDisc");
    skyPost_ = {glGetUniformLocation(skyProg_, "uPost"), glGetUniformLocation(skyProg_, "uViewport")};
    lnView_ = glGetUniformLocation(lineProg_, "uView");
    lnProj_ = glGetUniformLocation(lineProg_, "uProj");
    lnFogMode_ = glGetUniformLocation(lineProg_, "uFogMode");
    lnFogColor_ = glGetUniformLocation(lineProg_, "uFogColor");
    lnFogParams_ = glGetUniformLocation(lineProg_, "uFogParams");
    linePost_ = {glGetUniformLocation(lineProg_, "uPost"), glGetUniformLocation(lineProg_, "uViewport")};

    std::vector<GpuVertex> verts;
    for (int k = 0; k < kPrimitiveMeshCount; ++k) {
        MeshData d = buildPrimitive(static_cast<PrimitiveMesh>(k));
        GpuMesh& g = meshes_[k];
        verts.clear();
        for (const MeshVertex& v : d.vertices) verts.push_back({v.px, v.py, v.pz, v.nx, v.ny, v.nz, v.u, v.v, 1, 1, 1, 1, 1});
        g.buf.create(sizeof(GpuVertex), {{0, 3, 0}, {1, 3, 3}, {2, 2, 6}, {3, 4, 8}, {4, 1, 12}}, verts.data(), verts.size(),
                     GL_STATIC_DRAW);
        g.buf.setIndices(d.indices.data(), d.indices.size());
        g.closed = d.closed;
        if (!d.shapes.empty()) g.data = std::move(d);
    }
    glGenVertexArrays(1, &skyVao_);
    lineBuf_.create(sizeof(LineVertex), {{0, 3, 0}, {1, 4, 3}}, nullptr, 4096, GL_STREAM_DRAW);

    // The shadow map starts as a 1x1 texture so the shadow sampler always has a depth texture bound.
    glGenTextures(1, &shadowTex_);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 1, 1, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    shadowSize_ = 1;
    glGenFramebuffers(1, &shadowFbo_);

    cams_.reserve(8);
    opaque_.reserve(1024);
    transparent_.reserve(256);
    lines_.reserve(256);
    lineVerts_.reserve(lineBuf_.capacity);
    blended_.reserve(64);
    return true;
}

void SceneRenderer::release() {
    for (GpuMesh& g : meshes_) {
        g.buf.release();
        g = {};
    }
    for (auto& [r, b] : blended_) b.buf.release();
    blended_.clear();
    for (Batch& b : batches_) b.buf.release();
    batches_.clear();
    staticVersion_ = ~0ull;
    for (Target& t : targets_) {
        if (textures_) textures_->alias(Tag(), 0);
        glDeleteFramebuffers(1, &t.fbo);
        glDeleteTextures(1, &t.colour);
        glDeleteRenderbuffers(1, &t.depth);
    }
    targets_.clear();
    for (MeshProgram& m : meshProgs_)
        if (m.prog) glDeleteProgram(m.prog), m.prog = 0;
    for (GLuint* p : {&shadowProg_, &skyProg_, &lineProg_})
        if (*p) glDeleteProgram(*p), *p = 0;
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
    lineBuf_.release();
    if (shadowTex_) glDeleteTextures(1, &shadowTex_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    skyVao_ = shadowTex_ = shadowFbo_ = 0;
}

const Light* SceneRenderer::sun() const {
    Runtime* rt = Runtime::currentOrNull();
    RenderModule* rm = rt ? rt->findModule<RenderModule>() : nullptr;
    if (!rm) return nullptr;
    for (const Light* l : rm->lights())
        if (l && l->type() == LightType::Directional && l->isActiveAndEnabled()) return l;
    return nullptr;
}

const SceneRenderer::Target& SceneRenderer::target(const Tag& name, int w, int h) {
    Target* t = nullptr;
    for (Target& x : targets_)
        if (x.name == name.id()) t = &x;
    if (!t) {
        targets_.push_back({name.id(), 0, 0, 0, 0, 0});
        t = &targets_.back();
        glGenFramebuffers(1, &t->fbo);
        glGenTextures(1, &t->colour);
        glGenRenderbuffers(1, &t->depth);
    }
    if (t->w != w || t->h != h) {
        t->w = w;
        t->h = h;
        glBindTexture(GL_TEXTURE_2D, t->colour);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindRenderbuffer(GL_RENDERBUFFER, t->depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->colour, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t->depth);
        textures_->alias(name, t->colour);
    }
    return *t;
}

bool SceneRenderer::readTarget(const Tag& name, std::vector<std::uint8_t>& rgba, int& width, int& height) const {
    for (const Target& t : targets_) {
        if (t.name != name.id() || t.w <= 0 || t.h <= 0) continue;
        width = t.w;
        height = t.h;
        rgba.resize(static_cast<std::size_t>(t.w) * static_cast<std::size_t>(t.h) * 4);
        GLint prev = 0;
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &prev);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, t.fbo);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, t.w, t.h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(prev));
        return true;
    }
    return false;
}

void SceneRenderer::render(Runtime& rt, int width, int height) {
    drawCalls_ = 0;
    ++frame_;
    GLint screenFbo = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &screenFbo);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    cams_.clear();
    RenderModule* rm = rt.findModule<RenderModule>();
    if (!rm) return;
    for (Camera* c : rm->cameras())
        if (c && c->isActiveAndEnabled()) cams_.push_back(c);
    // Cameras that draw into textures go first, so the screen's cameras (and the UI after them) see
    // this frame's pictures.
    std::stable_sort(cams_.begin(), cams_.end(), [](const Camera* a, const Camera* b) {
        const bool ta = !a->targetTexture().empty(), tb = !b->targetTexture().empty();
        if (ta != tb) return ta;
        return a->depth() < b->depth();
    });

    // A sky material of the scene's own is drawn as it stands; a sky named by preset or name changes
    // only on scene loads and is mapped when it does.
    if (const SkyboxRef& sky = RenderSettings::skyboxMaterial()) {
        zenith_ = sky->zenith;
        horizon_ = sky->horizon;
        ground_ = sky->ground;
        sunColour_ = sky->sun;
        sunSize_ = sky->sunSize;
        sunGlow_ = sky->glow;
        skyPreset_ = -1;  // map the named sky again once the material goes
    } else if (skyPreset_ != RenderSettings::skyboxPreset() || skyName_ != RenderSettings::skybox()) {
        const SkyboxMaterial plain;
        sunColour_ = plain.sun;
        sunSize_ = plain.sunSize;
        sunGlow_ = plain.glow;
        skyPreset_ = RenderSettings::skyboxPreset();
        skyName_ = RenderSettings::skybox();
        const std::string n = lower(skyName_);
        auto has = [&](std::initializer_list<const char*> ws) {
            for (const char* w : ws)
                if (n.find(w) != std::string::npos) return true;
            return false;
        };
        int kind = skyPreset_ % 5;
        if (has({"sunset", "tarde", "poente", "atardecer", "dusk"})) kind = 1;
        else if (has({"night", "noite", "noche"})) kind = 2;
        else if (has({"cloud", "nublado", "overcast", "storm", "chuva", "lluvia"})) kind = 3;
        else if (has({"dawn", "morning", "manha", "amanecer", "aurora"})) kind = 4;
        static const Color presets[5][3] = {
            {{0.18f, 0.42f, 0.85f}, {0.7f, 0.83f, 0.96f}, {0.36f, 0.35f, 0.33f}},
            {{0.25f, 0.25f, 0.55f}, {1.0f, 0.58f, 0.3f}, {0.3f, 0.24f, 0.22f}},
            {{0.02f, 0.03f, 0.09f}, {0.09f, 0.11f, 0.22f}, {0.04f, 0.04f, 0.05f}},
            {{0.48f, 0.52f, 0.58f}, {0.74f, 0.76f, 0.79f}, {0.36f, 0.36f, 0.36f}},
            {{0.38f, 0.58f, 0.9f}, {1.0f, 0.8f, 0.62f}, {0.36f, 0.33f, 0.3f}},
        };
        zenith_ = presets[kind < 0 ? 0 : kind][0];
        horizon_ = presets[kind < 0 ? 0 : kind][1];
        ground_ = presets[kind < 0 ? 0 : kind][2];
    }

    syncStatic(*rm);

    for (Camera* cam : cams_) {
        const ViewRect& r = cam->rect();
        int tw = width, th = height;
        if (!cam->targetTexture().empty()) {
            tw = cam->targetWidth();
            th = cam->targetHeight();
            if (tw <= 0 || th <= 0) continue;
            glBindFramebuffer(GL_FRAMEBUFFER, target(cam->targetTexture(), tw, th).fbo);
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screenFbo));
        }
        const int x0 = static_cast<int>(std::lround(r.x * static_cast<float>(tw)));
        const int y0 = static_cast<int>(std::lround(r.y * static_cast<float>(th)));
        const int x1 = static_cast<int>(std::lround((r.x + r.width) * static_cast<float>(tw)));
        const int y1 = static_cast<int>(std::lround((r.y + r.height) * static_cast<float>(th)));
        if (x1 <= x0 || y1 <= y0) continue;
        drawCamera(*cam, x0, y0, x1 - x0, y1 - y0);
    }
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screenFbo));
    glViewport(0, 0, width, height);
    glBindVertexArray(0);

    // Bent copies of renderers gone for a while are dropped (rare: kites of a closed scene).
    if (frame_ % 600 == 0) {
        for (auto it = blended_.begin(); it != blended_.end();) {
            if (frame_ - it->second.used > 600) {
                it->second.buf.release();
                it = blended_.erase(it);
            } else {
                ++it;
            }
        }
    }
}

void SceneRenderer::drawSky(const Matrix4x4& view, const Matrix4x4& proj, const Vector3& sunDir) {
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(skyProg_);
    const Matrix4x4 inv = (proj * view).inverse();
    glUniformMatrix4fv(skyInvVP_, 1, GL_FALSE, inv.m);
    glUniform3f(skyZenith_, zenith_.r, zenith_.g, zenith_.b);
    glUniform3f(skyHorizon_, horizon_.r, horizon_.g, horizon_.b);
    glUniform3f(skyGround_, ground_.r, ground_.g, ground_.b);
    glUniform3f(skySun_, -sunDir.x, -sunDir.y, -sunDir.z);
    glUniform3f(skySunColor_, sunColour_.r, sunColour_.g, sunColour_.b);
    const float radius = std::max(sunSize_, 0.0f) * 3.14159265f / 180.0f;
    glUniform3f(skySunDisc_, radius > 0 ? std::cos(radius) : 1.0f, std::cos(radius * 1.25f), sunGlow_);
    glUniform4fv(skyPost_.post, 1, post_);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls_;
    glDepthMask(GL_TRUE);
}

// --- Static batches ------------------------------------------------------------------------------

void SceneRenderer::syncStatic(RenderModule& rm) {
    if (staticModule_ != &rm || staticVersion_ != rm.staticVersion()) {
        // The set changed: regroup every static renderer (scene loads, scenery added or removed).
        staticModule_ = &rm;
        staticVersion_ = rm.staticVersion();
        for (Batch& b : batches_) b.buf.release();
        batches_.clear();
        std::vector<BatchKey> keys;
        for (Renderer* r : rm.renderers()) {
            if (!r || !r->isStatic()) continue;
            auto* m = dynamic_cast<MeshRenderer*>(r);
            if (!m) continue;
            const Material& mat = r->material() ? *r->material() : defaultMaterial();
            const BatchKey k = keyOf(*r, mat);
            std::size_t i = 0;
            while (i < keys.size() && !(keys[i] == k)) ++i;
            if (i == keys.size()) {
                keys.push_back(k);
                batches_.emplace_back();
                Batch& b = batches_.back();
                b.transparent = k.transparent;
                b.texture = textures_->named(std::string_view(mat.mainTexture()));
            }
            batches_[i].members.push_back(r);
        }
        for (Batch& b : batches_) b.state.assign(b.members.size(), 0xff);
    }
    for (Batch& b : batches_) {
        for (std::size_t i = 0; i < b.members.size(); ++i) {
            const Renderer* r = b.members[i];
            const std::uint8_t st = static_cast<std::uint8_t>((r->isActiveAndEnabled() ? 1 : 0) | (r->shadowCasting() ? 2 : 0));
            if (st != b.state[i]) {
                b.state[i] = st;
                b.dirty = true;
            }
        }
        if (b.dirty) buildBatch(b);
    }
}

void SceneRenderer::buildBatch(Batch& b) {
    b.dirty = false;
    b.scratch.clear();
    b.indices.clear();
    Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    std::vector<std::uint32_t> shadowless;
    // Casters first, so the shadow pass draws a prefix of the indices.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < b.members.size(); ++i) {
            if (!(b.state[i] & 1) || ((b.state[i] & 2) != 0) != (pass == 0)) continue;
            auto* r = static_cast<MeshRenderer*>(b.members[i]);
            const Material& mat = r->material() ? *r->material() : defaultMaterial();
            const MeshData src = buildPrimitive(r->mesh());  // build time only
            const Matrix4x4& m = r->transform().localToWorldMatrix();
            float nm[9];
            normalMatrix(m, nm);
            const Vector3 scale = r->transform().lossyScale();
            const Color c = mat.color();
            const Color top = mat.topTint();
            const Vector2 st = mat.mainTextureScale(), off = mat.mainTextureOffset();
            const auto base = static_cast<std::uint32_t>(b.scratch.size());
            const bool box = r->mesh() == PrimitiveMesh::Box;
            for (const MeshVertex& v : src.vertices) {
                const Vector3 p = m.multiplyPoint3x4(Vector3{v.px, v.py, v.pz});
                Vector3 n{nm[0] * v.nx + nm[3] * v.ny + nm[6] * v.nz, nm[1] * v.nx + nm[4] * v.ny + nm[7] * v.nz,
                          nm[2] * v.nx + nm[5] * v.ny + nm[8] * v.nz};
                n = n.normalized();
                lo = Vector3::Min(lo, p);
                hi = Vector3::Max(hi, p);
                float u = v.u, w = v.v;
                const bool up = box && v.ny > 0.5f;
                if (mat.uvMode() == UvMode::World) {
                    // Horizontal faces by x and z (a roof, tinted, takes the plain corner of the
                    // texture instead); walls along their own width and the height.
                    const bool roof = !(top == Color::white());
                    if (std::fabs(n.y) > 0.5f && roof) u = 0.04f / std::max(st.x, 1e-4f), w = 0.04f / std::max(st.y, 1e-4f);
                    else if (std::fabs(n.y) > 0.5f) u = p.x, w = p.z;
                    else u = std::fabs(n.x) > std::fabs(n.z) ? p.z : p.x, w = p.y;
                } else if (mat.uvMode() == UvMode::Strip && box) {
                    const bool alongZ = std::fabs(scale.z) >= std::fabs(scale.x);
                    const float across = alongZ ? v.px : v.pz;  // -0.5 .. 0.5 of the unit box
                    u = across + 0.5f;
                    w = alongZ ? p.z : p.x;
                    u = u / std::max(st.x, 1e-4f);  // once across whatever the scale
                }
                // Contact shadow of static scenery: wall bottoms darken toward the ground.
                const float ao = (box && std::fabs(v.ny) < 0.5f && v.py < 0) ? 0.55f : 1.0f;
                const Color vc = up ? Color{c.r * top.r, c.g * top.g, c.b * top.b, c.a} : c;
                b.scratch.push_back({p.x, p.y, p.z, n.x, n.y, n.z, u * st.x + off.x, w * st.y + off.y, vc.r, vc.g, vc.b,
                                     vc.a, ao});
            }
            auto& out = pass == 0 ? b.indices : shadowless;
            for (std::uint32_t idx : src.indices) out.push_back(base + idx);
        }
        if (pass == 0) b.casterCount = static_cast<GLsizei>(b.indices.size());
    }
    b.indices.insert(b.indices.end(), shadowless.begin(), shadowless.end());
    b.count = static_cast<GLsizei>(b.indices.size());
    b.centre = (lo + hi) * 0.5f;
    b.radius = b.count ? (hi - lo).magnitude() * 0.5f : 0;
    if (!b.buf.vao)
        b.buf.create(sizeof(GpuVertex), {{0, 3, 0}, {1, 3, 3}, {2, 2, 6}, {3, 4, 8}, {4, 1, 12}}, nullptr, 0, GL_STATIC_DRAW);
    if (b.count) {
        b.buf.stream(b.scratch.data(), b.scratch.size());
        b.buf.setIndices(b.indices.data(), b.indices.size());
    }
    b.scratch.clear();
    b.scratch.shrink_to_fit();
    b.indices.clear();
    b.indices.shrink_to_fit();
}

// --- Skinned meshes ------------------------------------------------------------------------------

bool SceneRenderer::skinnedBuffer(Renderer& r, int mesh, const VertexBuffer*& buf, GLsizei& count) {
    const GpuMesh& gm = meshes_[mesh];
    buf = &gm.buf;
    count = gm.buf.indexCount;
    auto* s = dynamic_cast<SkinnedMeshRenderer*>(&r);
    if (!s || gm.data.shapes.empty()) return true;
    const int shapes = std::min(s->blendShapeCount(), static_cast<int>(gm.data.shapes.size()));
    bool any = false;
    for (int k = 0; k < shapes; ++k) any |= s->getBlendShapeWeight(k) != 0;
    auto it = blended_.find(&r);
    if (!any && it == blended_.end()) return true;
    if (it == blended_.end()) {
        it = blended_.emplace(&r, Blended{}).first;
        it->second.buf.create(sizeof(GpuVertex), {{0, 3, 0}, {1, 3, 3}, {2, 2, 6}, {3, 4, 8}, {4, 1, 12}}, nullptr,
                              gm.data.vertices.size(), GL_STREAM_DRAW);
        it->second.buf.setIndices(gm.data.indices.data(), gm.data.indices.size());
    }
    Blended& bl = it->second;
    bl.used = frame_;
    bool same = bl.mesh == mesh && static_cast<int>(bl.weights.size()) == shapes;
    for (int k = 0; same && k < shapes; ++k) same = bl.weights[static_cast<std::size_t>(k)] == s->getBlendShapeWeight(k);
    if (!same) {
        bl.mesh = mesh;
        bl.weights.resize(static_cast<std::size_t>(shapes));
        for (int k = 0; k < shapes; ++k) bl.weights[static_cast<std::size_t>(k)] = s->getBlendShapeWeight(k);
        const std::size_t n = gm.data.vertices.size();
        blendScratch_.resize(n);
        normalScratch_.assign(n, Vector3{});
        for (std::size_t i = 0; i < n; ++i) {
            const MeshVertex& v = gm.data.vertices[i];
            float p[3] = {v.px, v.py, v.pz};
            for (int k = 0; k < shapes; ++k) {
                const float w = bl.weights[static_cast<std::size_t>(k)] * 0.01f;
                if (w == 0) continue;
                const auto& d = gm.data.shapes[static_cast<std::size_t>(k)][i];
                p[0] += d[0] * w, p[1] += d[1] * w, p[2] += d[2] * w;
            }
            blendScratch_[i] = {p[0], p[1], p[2], v.nx, v.ny, v.nz, v.u, v.v, 1, 1, 1, 1, 1};
        }
        // Normals of the bent sheet, from its faces.
        const auto& ix = gm.data.indices;
        for (std::size_t t = 0; t + 2 < ix.size(); t += 3) {
            const GpuVertex &A = blendScratch_[ix[t]], &B = blendScratch_[ix[t + 1]], &C = blendScratch_[ix[t + 2]];
            const Vector3 f = Vector3::Cross(Vector3{B.px - A.px, B.py - A.py, B.pz - A.pz}, Vector3{C.px - A.px, C.py - A.py, C.pz - A.pz});
            for (int q = 0; q < 3; ++q) normalScratch_[ix[t + static_cast<std::size_t>(q)]] += f;
        }
        for (std::size_t i = 0; i < n; ++i) {
            const Vector3 nn = normalScratch_[i].normalized();
            blendScratch_[i].nx = nn.x, blendScratch_[i].ny = nn.y, blendScratch_[i].nz = nn.z;
        }
        bl.buf.stream(blendScratch_.data(), n);
    }
    buf = &bl.buf;
    count = bl.buf.indexCount;
    return true;
}

// --- Collecting ----------------------------------------------------------------------------------

void SceneRenderer::collect(Camera& cam, const float (&planes)[6][4], float maxDist) {
    opaque_.clear();
    transparent_.clear();
    lines_.clear();
    RenderModule* rm = Runtime::current().findModule<RenderModule>();
    const std::uint32_t mask = cam.cullingMask();
    const float detail = cam.orthographic() ? 0.0f : QualitySettings::detail();
    for (Renderer* r : rm->renderers()) {
        if (!r || r->isStatic() || !r->isActiveAndEnabled()) continue;
        if (!(mask & (1u << r->gameObject().layer()))) continue;
        const BoundingSphere b = r->worldBounds();
        if (!sphereVisible(planes, b.center, b.radius)) continue;
        const Vector3 d = b.center - camPos_;
        const float dist2 = d.sqrMagnitude();
        const float reach = maxDist + b.radius;
        if (dist2 > reach * reach) continue;
        // Small things far away are dropped by the level's detail (a pedestrian at the end of the
        // avenue at low quality), but never a line: it is thin by nature and culled by its points.
        int mesh = -1;
        if (auto* m = dynamic_cast<MeshRenderer*>(r)) mesh = static_cast<int>(m->mesh());
        else if (auto* s = dynamic_cast<SkinnedMeshRenderer*>(r)) mesh = static_cast<int>(s->mesh());
        if (mesh < 0) {
            lines_.push_back(r);
            continue;
        }
        // Kites are never dropped for detail: a far kite is what the player looks for.
        const bool kite = mesh == static_cast<int>(PrimitiveMesh::Kite) || mesh == static_cast<int>(PrimitiveMesh::KiteRaia);
        if (!kite && detail > 0 && b.radius * b.radius < detail * detail * dist2) continue;
        const Material* mat = r->material() ? r->material().get() : &defaultMaterial();
        if (mat->color().a <= 0.0f) continue;  // wholly clear: a carrier of components, not a picture
        Item it{&r->transform().localToWorldMatrix(), mat, nullptr, 0, 0, meshes_[mesh].closed, r->receiveShadows(), false, dist2};
        skinnedBuffer(*r, mesh, it.buf, it.count);
        it.texture = textures_->named(std::string_view(mat->mainTexture()));
        (mat->color().a < 0.999f ? transparent_ : opaque_).push_back(it);
    }
    if (!(mask & 1u)) return;  // static scenery is on the default layer
    for (const Batch& b : batches_) {
        if (!b.count || !sphereVisible(planes, b.centre, b.radius)) continue;
        const float centre = (b.centre - camPos_).magnitude();
        if (centre - b.radius > maxDist) continue;
        // Sorted by its centre: a big batch around the camera (the ground) draws after the near
        // scenery that hides most of it.
        Item it{nullptr, &defaultMaterial(), &b.buf, b.count, b.texture, true, true, true, centre * centre};
        (b.transparent ? transparent_ : opaque_).push_back(it);
    }
}

void SceneRenderer::renderShadowMap(Camera& cam, const Vector3& lightDir, Matrix4x4& lightVP) {
    const ShadowResolution res = QualitySettings::shadowResolution();
    // The shadowed region is at most some 150 m across, so these are 7 to 100 texels a metre; a
    // software renderer clears and fills every one of them each frame.
    const int want = res == ShadowResolution::Low      ? 256
                     : res == ShadowResolution::Medium ? 512
                     : res == ShadowResolution::High   ? 1024
                                                       : 2048;
    if (want != shadowSize_) {
        shadowSize_ = want;
        glBindTexture(GL_TEXTURE_2D, shadowTex_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, want, want, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
    }
    GLint prevFbo = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &prevFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glClear(GL_DEPTH_BUFFER_BIT);

    // The shadowed region: a sphere over the first stretch of the view, as far as the shadow distance.
    const float dist = std::max(QualitySettings::shadowDistance(), 1.0f);
    const float radius = dist * 0.6f;
    const Vector3 centre = cam.transform().position() + cam.transform().forward() * (dist * 0.5f);
    Vector3 up = std::fabs(lightDir.y) > 0.99f ? Vector3::forward() : Vector3::up();
    const Matrix4x4 view = Matrix4x4::LookAt(centre - lightDir * (radius + 150.0f), centre, up);
    // Snap the centre to whole texels so shadow edges do not crawl as the camera moves.
    const float texel = 2 * radius / static_cast<float>(shadowSize_);
    Matrix4x4 snapped = view;
    const Vector3 c = view.multiplyPoint3x4(centre);
    snapped.m[12] -= c.x - std::floor(c.x / texel) * texel;
    snapped.m[13] -= c.y - std::floor(c.y / texel) * texel;
    const Matrix4x4 proj = Matrix4x4::Ortho(-radius, radius, -radius, radius, 0.5f, 2 * radius + 300.0f);
    lightVP = proj * snapped;

    glUseProgram(shadowProg_);
    glUniformMatrix4fv(shLightVP_, 1, GL_FALSE, lightVP.m);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    auto reaches = [&](const Vector3& at, float r) {
        // Keep casters whose shadow can fall into the region: distance across the light direction.
        const Vector3 d = at - centre;
        const Vector3 across = d - lightDir * Vector3::Dot(d, lightDir);
        return across.magnitude() <= radius * 1.42f + r;
    };
    RenderModule* rm = Runtime::current().findModule<RenderModule>();
    for (Renderer* r : rm->renderers()) {
        if (!r || r->isStatic() || !r->shadowCasting() || !r->isActiveAndEnabled()) continue;
        int mesh = -1;
        if (auto* m = dynamic_cast<MeshRenderer*>(r)) mesh = static_cast<int>(m->mesh());
        else if (auto* s = dynamic_cast<SkinnedMeshRenderer*>(r)) mesh = static_cast<int>(s->mesh());
        if (mesh < 0) continue;
        if (r->material() && r->material()->color().a < 0.5f) continue;
        const BoundingSphere b = r->worldBounds();
        if (!reaches(b.center, b.radius)) continue;
        const VertexBuffer* buf = nullptr;
        GLsizei count = 0;
        skinnedBuffer(*r, mesh, buf, count);
        glUniformMatrix4fv(shModel_, 1, GL_FALSE, r->transform().localToWorldMatrix().m);
        buf->bind();
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
        ++drawCalls_;
    }
    const Matrix4x4 identity = Matrix4x4::identity();
    glUniformMatrix4fv(shModel_, 1, GL_FALSE, identity.m);
    for (const Batch& b : batches_) {
        if (!b.casterCount || b.transparent || !reaches(b.centre, b.radius)) continue;
        b.buf.bind();
        glDrawElements(GL_TRIANGLES, b.casterCount, GL_UNSIGNED_INT, nullptr);
        ++drawCalls_;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prevFbo));
}

void SceneRenderer::drawItem(const Item& it, GLuint shadowMode) {
    const MeshUniforms& mu_ = *cur_;
    static const Matrix4x4 identity = Matrix4x4::identity();
    const Matrix4x4& model = it.model ? *it.model : identity;
    if (it.model) {
        float nm[9];
        normalMatrix(model, nm);
        glUniformMatrix3fv(mu_.normal, 1, GL_FALSE, nm);
    } else {
        glUniformMatrix3fv(mu_.normal, 1, GL_FALSE, kIdentity);
    }
    glUniformMatrix4fv(mu_.model, 1, GL_FALSE, model.m);
    const Material& mat = *it.material;
    if (it.batch) {
        glUniform4f(mu_.color, 1, 1, 1, 1);
        glUniform4f(mu_.uvST, 1, 1, 0, 0);
    } else {
        const Color& c = mat.color();
        glUniform4f(mu_.color, c.r, c.g, c.b, c.a);
        const Vector2& s = mat.mainTextureScale();
        const Vector2& o = mat.mainTextureOffset();
        glUniform4f(mu_.uvST, s.x, s.y, o.x, o.y);
    }
    glUniform1i(mu_.useShadow, it.receiveShadows ? static_cast<GLint>(shadowMode) : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, it.texture);
    if (it.closed) glEnable(GL_CULL_FACE);
    else glDisable(GL_CULL_FACE);
    glUniform1i(mu_.twoSided, it.closed ? 0 : 1);
    it.buf->bind();
    glDrawElements(GL_TRIANGLES, it.count, GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
}

void SceneRenderer::setFog(GLint mode, GLint colour, GLint params) {
    const Color& fc = RenderSettings::fogColor();
    glUniform1i(mode, fogMode_);
    glUniform3f(colour, fc.r, fc.g, fc.b);
    glUniform3f(params, RenderSettings::fogDensity(), RenderSettings::fogStartDistance(), RenderSettings::fogEndDistance());
}

void SceneRenderer::drawCamera(Camera& cam, int vx, int vy, int vw, int vh) {
    view_ = cam.worldToCameraMatrix();
    proj_ = cam.projectionMatrix();
    camPos_ = cam.transform().position();
    float planes[6][4];
    extractPlanes(proj_ * view_, planes);
    const float maxDist = std::min(cam.farClipPlane(), QualitySettings::drawDistance());
    collect(cam, planes, maxDist);

    // The camera's image effects.
    float ao = 0;
    post_[0] = post_[1] = post_[2] = post_[3] = 0;
    if (const auto* occ = cam.gameObject().getComponent<AmbientOcclusion>(); occ && occ->enabled())
        ao = std::clamp(occ->intensity(), 0.0f, 1.0f);
    if (const auto* fx = cam.gameObject().getComponent<PostEffect>(); fx && fx->enabled() && fx->kind() != "AmbientOcclusion") {
        post_[0] = fx->colorGradeAmount();
        post_[1] = fx->lutStrength();
        post_[2] = fx->vignette() ? 1.0f : 0.0f;
        post_[3] = 1;
    }

    // Light and shadows.
    const Light* light = sun();
    Vector3 lightDir = Vector3{0.3f, -1.0f, 0.45f}.normalized();
    Color lightCol{0.85f, 0.85f, 0.85f, 1};
    if (light) {
        lightDir = light->transform().forward().normalized();
        lightCol = Color{light->color().r * light->intensity(), light->color().g * light->intensity(),
                         light->color().b * light->intensity(), 1};
    }
    GLuint shadowMode = 0;
    if (light && light->shadows() != LightShadows::None && QualitySettings::shadows() != ShadowQuality::Disable &&
        QualitySettings::shadowDistance() > 0 && !cam.orthographic()) {
        renderShadowMap(cam, lightDir, lightVP_);
        shadowMode = (light->shadows() == LightShadows::Soft && QualitySettings::shadows() == ShadowQuality::All) ? 2 : 1;
    }

    glViewport(vx, vy, vw, vh);
    glScissor(vx, vy, vw, vh);
    glEnable(GL_SCISSOR_TEST);
    const CameraClear clear = cam.clearFlags();
    glDepthMask(GL_TRUE);
    if (clear == CameraClear::SolidColor) {
        const Color& bg = cam.backgroundColor();
        glClearColor(bg.r, bg.g, bg.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glClearColor(0, 0, 0, 1);
    } else if (clear != CameraClear::Nothing) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);  // the edge cross product points out, and our view space is left-handed
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    const float viewport[4] = {static_cast<float>(vx), static_cast<float>(vy), static_cast<float>(vw), static_cast<float>(vh)};
    // Fog is the air between the eye and what it sees: an orthographic view (a map from above) has
    // no eye distance to speak of, so it draws without.
    fogMode_ = !RenderSettings::fog() || cam.orthographic()        ? 0
               : RenderSettings::fogMode() == FogMode::Linear      ? 1
               : RenderSettings::fogMode() == FogMode::Exponential ? 2
                                                                   : 3;
    std::string error;
    const MeshProgram* mp = meshProgram(fogMode_ | static_cast<int>(shadowMode) << 2 | (post_[3] > 0 ? 16 : 0), error);
    if (!mp) mp = &meshProgs_[0];
    const MeshUniforms& mu_ = mp->u;
    cur_ = &mp->u;
    glUseProgram(mp->prog);
    glUniformMatrix4fv(mu_.view, 1, GL_FALSE, view_.m);
    glUniformMatrix4fv(mu_.proj, 1, GL_FALSE, proj_.m);
    glUniformMatrix4fv(mu_.lightVP, 1, GL_FALSE, lightVP_.m);
    glUniform3f(mu_.lightDir, lightDir.x, lightDir.y, lightDir.z);
    glUniform3f(mu_.lightColor, lightCol.r, lightCol.g, lightCol.b);
    // Ambient from the sky above, a darker share from the ground below.
    const Color& amb = RenderSettings::ambientLight();
    glUniform3f(mu_.ambient, amb.r * 1.15f, amb.g * 1.15f, amb.b * 1.25f);
    glUniform3f(mu_.groundAmbient, amb.r * 0.7f, amb.g * 0.65f, amb.b * 0.6f);
    glUniform1f(mu_.texel, 1.0f / static_cast<float>(shadowSize_));
    glUniform1f(mu_.ao, ao);
    glUniform4fv(mu_.post, 1, post_);
    glUniform4fv(mu_.viewport, 1, viewport);
    setFog(mu_.fogMode, mu_.fogColor, mu_.fogParams);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);

    // Near first, so hidden pixels fail the depth test before their shader runs.
    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) { return a.depth < b.depth; });
    for (const Item& it : opaque_) drawItem(it, shadowMode);

    if (clear == CameraClear::Skybox) {
        glUseProgram(skyProg_);
        glUniform4fv(skyPost_.viewport, 1, viewport);
        drawSky(view_, proj_, lightDir);
        glUseProgram(mp->prog);
    }

    // Transparent meshes back to front, without depth writes.
    std::sort(transparent_.begin(), transparent_.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Item& it : transparent_) drawItem(it, shadowMode);

    // Lines and trails: one streamed buffer for all of them.
    if (!lines_.empty()) {
        const float pixelAngle = 2.0f * std::tan(cam.fieldOfView() * 0.5f * 3.14159265f / 180.0f) / static_cast<float>(vh);
        buildRibbons(cam, camPos_, pixelAngle, vh);
        if (!lineVerts_.empty()) {
            glDisable(GL_CULL_FACE);
            glUseProgram(lineProg_);
            glUniformMatrix4fv(lnView_, 1, GL_FALSE, view_.m);
            glUniformMatrix4fv(lnProj_, 1, GL_FALSE, proj_.m);
            setFog(lnFogMode_, lnFogColor_, lnFogParams_);
            glUniform4fv(linePost_.post, 1, post_);
            glUniform4fv(linePost_.viewport, 1, viewport);
            lineBuf_.stream(lineVerts_.data(), lineVerts_.size());
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(lineVerts_.size()));
            ++drawCalls_;
        }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
}

void SceneRenderer::addRibbonPoint(const Vector3& p, const Vector3& tangent, const Vector3& camPos, float width,
                                   const Color& c, float minHalf, bool ortho, bool haveLast) {
    Vector3 view = camPos - p;
    if (ortho) {
        const Vector4 row = view_.getRow(2);  // camera forward in world space
        view = Vector3{row.x, row.y, row.z};
    }
    Vector3 side = Vector3::Cross(tangent, view);
    float len = side.magnitude();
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
    if (half < mh) {
        alpha *= std::max(half / mh, 0.15f);
        half = mh;
    }
    const LineVertex a{p.x + side.x * half, p.y + side.y * half, p.z + side.z * half, c.r, c.g, c.b, alpha};
    const LineVertex b{p.x - side.x * half, p.y - side.y * half, p.z - side.z * half, c.r, c.g, c.b, alpha};
    if (haveLast) {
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
            if (n < 2) continue;
            const Matrix4x4* local = l->useWorldSpace() ? nullptr : &l->transform().localToWorldMatrix();
            auto at = [&](int i) { return local ? local->multiplyPoint3x4(pts[static_cast<std::size_t>(i)]) : pts[static_cast<std::size_t>(i)]; };
            for (int i = 0; i < n; ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(n - 1);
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
                const float t = 1.0f - static_cast<float>(i) / static_cast<float>(n - 1);  // 0 at the object
                const Vector3 tangent = at(std::min(i + 1, n - 1)) - at(std::max(i - 1, 0));
                addRibbonPoint(at(i), tangent, camPos, tr->startWidth() + (tr->endWidth() - tr->startWidth()) * t,
                               tint(lerpC(tr->startColor(), tr->endColor(), t), mc), minHalf, ortho, i > 0);
            }
        }
    }
}

}  // namespace engine::sdl
