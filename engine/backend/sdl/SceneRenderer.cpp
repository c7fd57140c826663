#include "engine/backend/sdl/SceneRenderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/backend/sdl/Meshes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

namespace engine::sdl {

namespace {

const char* kMeshVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec3 aBend0;
layout(location = 4) in vec3 aBend1;
uniform mat4 uModel;
uniform mat3 uNormal;
uniform mat4 uView;
uniform mat4 uProj;
uniform mat4 uLightVP;
uniform vec2 uBend;
uniform vec4 uUvST;
out vec3 vNormal;
out vec2 vUv;
out vec4 vLight;
out vec3 vEye;
void main() {
    vec3 p = aPos + aBend0 * uBend.x + aBend1 * uBend.y;
    vec4 w = uModel * vec4(p, 1.0);
    vNormal = uNormal * aNormal;
    vUv = aUv * uUvST.xy + uUvST.zw;
    vLight = uLightVP * w;
    vec4 e = uView * w;
    vEye = e.xyz;
    gl_Position = uProj * e;
}
)";

// Fog shared by the mesh and line shaders: linear (1), exponential (2) or squared exponential (3).
const char* kFogGlsl = R"(
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParams;
vec3 applyFog(vec3 c, float dist) {
    if (uFogMode <= 0) return c;
    float f;
    if (uFogMode == 1) f = clamp((uFogParams.z - dist) / max(uFogParams.z - uFogParams.y, 1e-4), 0.0, 1.0);
    else if (uFogMode == 2) f = exp(-uFogParams.x * dist);
    else { float d = uFogParams.x * dist; f = exp(-d * d); }
    return mix(uFogColor, c, f);
}
)";

const char* kMeshFsBody = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vLight;
in vec3 vEye;  // the distance is taken per fragment: it is far from linear across a big face
uniform vec4 uColor;
uniform sampler2D uTex;
uniform sampler2DShadow uShadow;
uniform int uUseShadow;
uniform float uTexel;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 frag;
float shadowAt(float ndl) {
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    float z = p.z - mix(0.004, 0.0008, ndl);
    if (uUseShadow == 1) return texture(uShadow, vec3(p.xy, z));
    float s = 0.0;
    for (int i = -1; i <= 1; i += 2)
        for (int j = -1; j <= 1; j += 2) s += texture(uShadow, vec3(p.xy + vec2(i, j) * uTexel, z));
    return s * 0.25;
}
void main() {
    vec4 base = uColor * texture(uTex, vUv);
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float ndl = max(dot(n, -uLightDir), 0.0);
    float sh = (uUseShadow > 0 && ndl > 0.0) ? shadowAt(ndl) : 1.0;
    vec3 c = base.rgb * (uAmbient + uLightColor * ndl * sh);
    float vDist = length(vEye);
    c = applyFog(c, vDist);
    frag = vec4(c, base.a);
}
)";

const char* kShadowVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec3 aBend0;
layout(location = 4) in vec3 aBend1;
uniform mat4 uModel;
uniform mat4 uLightVP;
uniform vec2 uBend;
void main() { gl_Position = uLightVP * uModel * vec4(aPos + aBend0 * uBend.x + aBend1 * uBend.y, 1.0); }
)";

const char* kShadowFs = R"(#version 330 core
void main() {}
)";

const char* kSkyVs = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* kSkyFs = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInvVP;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 frag;
void main() {
    vec4 a = uInvVP * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInvVP * vec4(vNdc, 1.0, 1.0);
    vec3 d = normalize(b.xyz / b.w - a.xyz / a.w);
    vec3 c = d.y > 0.0 ? mix(uHorizon, uZenith, pow(d.y, 0.6)) : mix(uHorizon, uGround, min(-d.y * 6.0, 1.0));
    frag = vec4(c, 1.0);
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
    vec3 c = vColor.rgb;
    float vDist = length(vEye);
    c = applyFog(c, vDist);
    frag = vec4(c, vColor.a);
}
)";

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

}  // namespace

bool SceneRenderer::init(TextureCache& textures, std::string& error) {
    textures_ = &textures;
    const std::string meshFs = std::string("#version 330 core\n") + kFogGlsl + kMeshFsBody;
    const std::string lineFs = std::string("#version 330 core\n") + kFogGlsl + kLineFsBody;
    meshProg_ = buildProgram(kMeshVs, meshFs.c_str(), error);
    shadowProg_ = meshProg_ ? buildProgram(kShadowVs, kShadowFs, error) : 0;
    skyProg_ = shadowProg_ ? buildProgram(kSkyVs, kSkyFs, error) : 0;
    lineProg_ = skyProg_ ? buildProgram(kLineVs, lineFs.c_str(), error) : 0;
    if (!lineProg_) return false;

    auto u = [&](const char* n) { return glGetUniformLocation(meshProg_, n); };
    mu_ = {u("uModel"), u("uNormal"), u("uView"), u("uProj"), u("uLightVP"), u("uBend"), u("uUvST"), u("uColor"),
           u("uTex"), u("uShadow"), u("uUseShadow"), u("uLightDir"), u("uLightColor"), u("uAmbient"), u("uFogMode"),
           u("uFogColor"), u("uFogParams"), u("uTexel")};
    glUseProgram(meshProg_);
    glUniform1i(mu_.tex, 0);
    glUniform1i(mu_.shadow, 1);
    shModel_ = glGetUniformLocation(shadowProg_, "uModel");
    shLightVP_ = glGetUniformLocation(shadowProg_, "uLightVP");
    shBend_ = glGetUniformLocation(shadowProg_, "uBend");
    skyInvVP_ = glGetUniformLocation(skyProg_, "uInvVP");
    skyZenith_ = glGetUniformLocation(skyProg_, "uZenith");
    skyHorizon_ = glGetUniformLocation(skyProg_, "uHorizon");
    skyGround_ = glGetUniformLocation(skyProg_, "uGround");
    lnView_ = glGetUniformLocation(lineProg_, "uView");
    lnProj_ = glGetUniformLocation(lineProg_, "uProj");
    lnFogMode_ = glGetUniformLocation(lineProg_, "uFogMode");
    lnFogColor_ = glGetUniformLocation(lineProg_, "uFogColor");
    lnFogParams_ = glGetUniformLocation(lineProg_, "uFogParams");

    for (int k = 0; k < 6; ++k) {
        const MeshData d = buildPrimitive(static_cast<PrimitiveMesh>(k));
        GpuMesh& g = meshes_[k];
        glGenVertexArrays(1, &g.vao);
        glBindVertexArray(g.vao);
        glGenBuffers(1, &g.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.vertices.size() * sizeof(MeshVertex)), d.vertices.data(),
                     GL_STATIC_DRAW);
        glGenBuffers(1, &g.ibo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.indices.size() * sizeof(std::uint32_t)),
                     d.indices.data(), GL_STATIC_DRAW);
        const GLsizei stride = sizeof(MeshVertex);
        const int offsets[5] = {0, 3, 6, 8, 11};
        const int sizes[5] = {3, 3, 2, 3, 3};
        for (GLuint a = 0; a < 5; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offsets[a] * sizeof(float))));
        }
        g.count = static_cast<GLsizei>(d.indices.size());
        g.closed = d.closed;
    }
    glGenVertexArrays(1, &skyVao_);

    glGenVertexArrays(1, &lineVao_);
    glBindVertexArray(lineVao_);
    glGenBuffers(1, &lineVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
    lineCapacity_ = 4096;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lineCapacity_ * sizeof(LineVertex)), nullptr, GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex), reinterpret_cast<const void*>(3 * sizeof(float)));
    glBindVertexArray(0);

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
    lineVerts_.reserve(lineCapacity_);
    return true;
}

void SceneRenderer::release() {
    for (GpuMesh& g : meshes_) {
        if (g.vao) glDeleteVertexArrays(1, &g.vao);
        if (g.vbo) glDeleteBuffers(1, &g.vbo);
        if (g.ibo) glDeleteBuffers(1, &g.ibo);
        g = {};
    }
    for (GLuint* p : {&meshProg_, &shadowProg_, &skyProg_, &lineProg_})
        if (*p) glDeleteProgram(*p), *p = 0;
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
    if (lineVao_) glDeleteVertexArrays(1, &lineVao_);
    if (lineVbo_) glDeleteBuffers(1, &lineVbo_);
    if (shadowTex_) glDeleteTextures(1, &shadowTex_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    skyVao_ = lineVao_ = lineVbo_ = shadowTex_ = shadowFbo_ = 0;
}

const Light* SceneRenderer::sun() const {
    Runtime* rt = Runtime::currentOrNull();
    RenderModule* rm = rt ? rt->findModule<RenderModule>() : nullptr;
    if (!rm) return nullptr;
    for (const Light* l : rm->lights())
        if (l && l->type() == LightType::Directional && l->isActiveAndEnabled()) return l;
    return nullptr;
}

void SceneRenderer::render(Runtime& rt, int width, int height) {
    drawCalls_ = 0;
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
    std::stable_sort(cams_.begin(), cams_.end(), [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });

    // The sky preset only changes on scene loads; map it when it does.
    if (skyPreset_ != RenderSettings::skyboxPreset() || skyName_ != RenderSettings::skybox()) {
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
            {{0.22f, 0.45f, 0.85f}, {0.72f, 0.83f, 0.95f}, {0.36f, 0.35f, 0.33f}},
            {{0.25f, 0.25f, 0.55f}, {1.0f, 0.58f, 0.3f}, {0.3f, 0.24f, 0.22f}},
            {{0.02f, 0.03f, 0.09f}, {0.09f, 0.11f, 0.22f}, {0.04f, 0.04f, 0.05f}},
            {{0.48f, 0.52f, 0.58f}, {0.74f, 0.76f, 0.79f}, {0.36f, 0.36f, 0.36f}},
            {{0.38f, 0.58f, 0.9f}, {1.0f, 0.8f, 0.62f}, {0.36f, 0.33f, 0.3f}},
        };
        zenith_ = presets[kind < 0 ? 0 : kind][0];
        horizon_ = presets[kind < 0 ? 0 : kind][1];
        ground_ = presets[kind < 0 ? 0 : kind][2];
    }

    for (std::size_t i = 0; i < cams_.size(); ++i) drawCamera(*cams_[i], i == 0, width, height);
    glBindVertexArray(0);
}

void SceneRenderer::drawSky(const Camera&, const Matrix4x4& view, const Matrix4x4& proj) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glUseProgram(skyProg_);
    const Matrix4x4 inv = (proj * view).inverse();
    glUniformMatrix4fv(skyInvVP_, 1, GL_FALSE, inv.m);
    glUniform3f(skyZenith_, zenith_.r, zenith_.g, zenith_.b);
    glUniform3f(skyHorizon_, horizon_.r, horizon_.g, horizon_.b);
    glUniform3f(skyGround_, ground_.r, ground_.g, ground_.b);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls_;
    glDepthMask(GL_TRUE);
}

void SceneRenderer::collect(Camera& cam, const Vector3& camPos, const float (&planes)[6][4]) {
    opaque_.clear();
    transparent_.clear();
    lines_.clear();
    RenderModule* rm = Runtime::current().findModule<RenderModule>();
    const std::uint32_t mask = cam.cullingMask();
    for (Renderer* r : rm->renderers()) {
        if (!r || !r->isActiveAndEnabled()) continue;
        if (!(mask & (1u << r->gameObject().layer()))) continue;
        const BoundingSphere b = r->worldBounds();
        if (!sphereVisible(planes, b.center, b.radius)) continue;
        int mesh = -1;
        float b0 = 0, b1 = 0;
        if (auto* m = dynamic_cast<MeshRenderer*>(r)) {
            mesh = static_cast<int>(m->mesh());
        } else if (auto* s = dynamic_cast<SkinnedMeshRenderer*>(r)) {
            mesh = static_cast<int>(s->mesh());
            b0 = s->getBlendShapeWeight(0) * 0.01f;
            b1 = s->getBlendShapeWeight(1) * 0.01f;
        } else {
            lines_.push_back(r);
            continue;
        }
        const Material* mat = r->material() ? r->material().get() : &defaultMaterial();
        const Vector3 d = b.center - camPos;
        Item it{r, mat, mesh, d.sqrMagnitude(), b0, b1};
        (mat->color().a < 0.999f ? transparent_ : opaque_).push_back(it);
    }
}

void SceneRenderer::renderShadowMap(Camera& cam, const Vector3& lightDir, Matrix4x4& lightVP) {
    const ShadowResolution res = QualitySettings::shadowResolution();
    const int want = res == ShadowResolution::Low ? 512 : res == ShadowResolution::Medium ? 1024 : 2048;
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
    RenderModule* rm = Runtime::current().findModule<RenderModule>();
    for (Renderer* r : rm->renderers()) {
        if (!r || !r->shadowCasting() || !r->isActiveAndEnabled()) continue;
        int mesh = -1;
        float b0 = 0, b1 = 0;
        if (auto* m = dynamic_cast<MeshRenderer*>(r)) {
            mesh = static_cast<int>(m->mesh());
        } else if (auto* s = dynamic_cast<SkinnedMeshRenderer*>(r)) {
            mesh = static_cast<int>(s->mesh());
            b0 = s->getBlendShapeWeight(0) * 0.01f;
            b1 = s->getBlendShapeWeight(1) * 0.01f;
        } else {
            continue;
        }
        if (r->material() && r->material()->color().a < 0.5f) continue;
        // Keep casters whose shadow can fall into the region: distance across the light direction.
        const BoundingSphere b = r->worldBounds();
        const Vector3 d = b.center - centre;
        const Vector3 across = d - lightDir * Vector3::Dot(d, lightDir);
        if (across.magnitude() > radius * 1.42f + b.radius) continue;
        glUniformMatrix4fv(shModel_, 1, GL_FALSE, r->transform().localToWorldMatrix().m);
        glUniform2f(shBend_, b0, b1);
        const GpuMesh& g = meshes_[mesh];
        glBindVertexArray(g.vao);
        glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
        ++drawCalls_;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prevFbo));
}

void SceneRenderer::drawItem(const Item& it, GLuint shadowMode) {
    const Matrix4x4& model = it.renderer->transform().localToWorldMatrix();
    float nm[9];
    normalMatrix(model, nm);
    glUniformMatrix4fv(mu_.model, 1, GL_FALSE, model.m);
    glUniformMatrix3fv(mu_.normal, 1, GL_FALSE, nm);
    glUniform2f(mu_.bend, it.bend0, it.bend1);
    const Material& mat = *it.material;
    const Color& c = mat.color();
    glUniform4f(mu_.color, c.r, c.g, c.b, c.a);
    const Vector2& s = mat.mainTextureScale();
    const Vector2& o = mat.mainTextureOffset();
    glUniform4f(mu_.uvST, s.x, s.y, o.x, o.y);
    glUniform1i(mu_.useShadow, it.renderer->receiveShadows() ? static_cast<GLint>(shadowMode) : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_->named(std::string_view(mat.mainTexture())));
    const GpuMesh& g = meshes_[it.mesh];
    if (g.closed) glEnable(GL_CULL_FACE);
    else glDisable(GL_CULL_FACE);
    glBindVertexArray(g.vao);
    glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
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

void SceneRenderer::drawCamera(Camera& cam, bool first, int width, int height) {
    view_ = cam.worldToCameraMatrix();
    proj_ = cam.projectionMatrix();
    camPos_ = cam.transform().position();
    float planes[6][4];
    extractPlanes(proj_ * view_, planes);
    collect(cam, camPos_, planes);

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
        glViewport(0, 0, width, height);
    }

    if (first) drawSky(cam, view_, proj_);
    else glClear(GL_DEPTH_BUFFER_BIT);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CW);  // the edge cross product points out, and our view space is left-handed
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    glUseProgram(meshProg_);
    glUniformMatrix4fv(mu_.view, 1, GL_FALSE, view_.m);
    glUniformMatrix4fv(mu_.proj, 1, GL_FALSE, proj_.m);
    glUniformMatrix4fv(mu_.lightVP, 1, GL_FALSE, lightVP_.m);
    glUniform3f(mu_.lightDir, lightDir.x, lightDir.y, lightDir.z);
    glUniform3f(mu_.lightColor, lightCol.r, lightCol.g, lightCol.b);
    const Color& amb = RenderSettings::ambientLight();
    glUniform3f(mu_.ambient, amb.r, amb.g, amb.b);
    glUniform1f(mu_.texel, 1.0f / static_cast<float>(shadowSize_));
    const int fogMode = !RenderSettings::fog() ? 0
                        : RenderSettings::fogMode() == FogMode::Linear      ? 1
                        : RenderSettings::fogMode() == FogMode::Exponential ? 2
                                                                            : 3;
    const Color& fc = RenderSettings::fogColor();
    glUniform1i(mu_.fogMode, fogMode);
    glUniform3f(mu_.fogColor, fc.r, fc.g, fc.b);
    glUniform3f(mu_.fogParams, RenderSettings::fogDensity(), RenderSettings::fogStartDistance(),
                RenderSettings::fogEndDistance());
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);

    for (const Item& it : opaque_) drawItem(it, shadowMode);

    // Transparent meshes back to front, without depth writes.
    std::sort(transparent_.begin(), transparent_.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Item& it : transparent_) drawItem(it, shadowMode);

    // Lines and trails: one streamed buffer for all of them.
    if (!lines_.empty()) {
        const float pixelAngle = 2.0f * std::tan(cam.fieldOfView() * 0.5f * 3.14159265f / 180.0f) / static_cast<float>(height);
        buildRibbons(cam, camPos_, pixelAngle, height);
        if (!lineVerts_.empty()) {
            glDisable(GL_CULL_FACE);
            glUseProgram(lineProg_);
            glUniformMatrix4fv(lnView_, 1, GL_FALSE, view_.m);
            glUniformMatrix4fv(lnProj_, 1, GL_FALSE, proj_.m);
            glUniform1i(lnFogMode_, fogMode);
            glUniform3f(lnFogColor_, fc.r, fc.g, fc.b);
            glUniform3f(lnFogParams_, RenderSettings::fogDensity(), RenderSettings::fogStartDistance(),
                        RenderSettings::fogEndDistance());
            glBindVertexArray(lineVao_);
            glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
            if (lineVerts_.size() > lineCapacity_) {
                lineCapacity_ = lineVerts_.capacity();
                glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lineCapacity_ * sizeof(LineVertex)), nullptr, GL_STREAM_DRAW);
            } else {
                // Orphan the old storage so the driver need not wait for the previous frame's draw.
                glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lineCapacity_ * sizeof(LineVertex)), nullptr, GL_STREAM_DRAW);
            }
            glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(lineVerts_.size() * sizeof(LineVertex)), lineVerts_.data());
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(lineVerts_.size()));
            ++drawCalls_;
        }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
}

}  // namespace engine::sdl
