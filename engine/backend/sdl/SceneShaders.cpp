/*
 * Holds the GLSL sources of the scene renderer and turns them into programs with cached uniform
 * locations. The fragment bodies have no version line of their own: buildPrograms and meshProgram
 * join a version line, the shared fog and post functions, and then the body, so the helpers are
 * declared before they are called. Shadow, sky and line programs are built once up front, while
 * mesh programs are built the first time their key is asked for and then reused. A GL context must
 * be current for both building and releasing.
 */
#include "engine/backend/sdl/SceneRenderer.h"

#include <string>

#include "engine/backend/sdl/SceneParts.h"

namespace engine::sdl {

namespace {

// Takes the vertex to world space once and derives both the light-space position and the eye-space
// position from it. The texture coordinate is scaled by uUvST.xy and shifted by uUvST.zw. uAo
// blends the per-vertex occlusion in: at 0 aAo is ignored, at 1 a vertex with aAo 0.55 keeps 55%
// of its colour, and alpha is untouched. The attribute locations must agree with the vertex buffer
// layout, such as the one buildBatch creates.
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

// Needs SHADOW_MODE from meshProgram: 0 skips the lookup, 1 takes one sample, and higher values
// average four around the point. Points outside the light's box count as lit. The depth bias grows
// from 0.0008 facing the light to 0.004 at grazing angles, where one shadow texel spans more
// depth. uLightDir points away from the light, hence the minus sign. For a two-sided sheet the
// light term is abs(d) * 0.8 + 0.2, so it is 1 from straight behind and 0.2 edge-on.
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

// Reads just the position at location 0, the same slot the mesh shader uses, so mesh buffers can
// be drawn with either program without a second layout.
const char* kShadowVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uLightVP;
void main() { gl_Position = uLightVP * uModel * vec4(aPos, 1.0); }
)";

// The body is empty because the shadow framebuffer has no colour attachment, and depth is written
// without any shader output.
const char* kShadowFs = R"(#version 330 core
void main() {}
)";

// The sky is drawn after the opaque scenery at the far plane, so only the pixels nothing covers
// run its shader. The view ray is worked out at the three corners: between the near and the far
// plane it changes linearly across the screen, so the pixels get it interpolated instead of
// un-projecting two points each. The halo's power is squarings, cheaper than pow in a software
// rasteriser, which also evaluates both sides of the horizon's choice.
const char* kSkyVs = R"(#version 330 core
uniform mat4 uInvVP;
out vec3 vRay;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vec4 a = uInvVP * vec4(p, -1.0, 1.0);
    vec4 b = uInvVP * vec4(p, 1.0, 1.0);
    vRay = b.xyz / b.w - a.xyz / a.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The ground colour is reached quickly below the horizon: -d.y * 6 is 1 at d.y = -1/6. The halo is
// the twelfth power of s, made from s4 multiplied three times. A disc cosine of 1 means no disc,
// which also avoids a smoothstep whose two edges are equal, a case GLSL leaves undefined. The max
// before pow keeps its base positive for rays below the horizon.
const char* kSkyFsBody = R"(
in vec3 vRay;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSun;  // direction toward the sun
uniform vec3 uSunColor;
uniform vec3 uSunDisc;  // cosines of the disc's radius and of its soft edge, the halo's strength
out vec4 frag;
void main() {
    vec3 d = normalize(vRay);
    float up = pow(max(d.y, 1e-6), 0.6);
    vec3 c = d.y > 0.0 ? mix(uHorizon, uZenith, up) : mix(uHorizon, uGround, min(-d.y * 6.0, 1.0));
    float s = max(dot(d, uSun), 0.0);
    float s4 = s * s;
    s4 *= s4;
    float disc = uSunDisc.x < 1.0 ? smoothstep(uSunDisc.y, uSunDisc.x, s) : 0.0;
    c += uSunColor * (disc * 3.0 + s4 * s4 * s4 * uSunDisc.z);
    frag = vec4(applyPost(min(c, vec3(1.0))), 1.0);
}
)";

// There is no model matrix, so line vertices must already be in world space. Colour sits at
// location 1 here, not at 3 as in the mesh shader, so the two vertex layouts are not
// interchangeable.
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

// Built without FOG_MODE or POST defines, so fog and post effect are switched at run time by
// uFogMode and uPost.w.
const char* kLineFsBody = R"(
in vec4 vColor;
in vec3 vEye;
out vec4 frag;
void main() {
    vec3 c = applyFog(vColor.rgb, length(vEye));
    frag = vec4(applyPost(c), vColor.a);
}
)";

}  // namespace

// Returns the mesh program for a key, compiling it on first use, or null with the reason in error.
// A failed build leaves prog at 0, so the next request for that key tries again. A successful
// first build also changes the current GL program, so callers should select the returned program
// themselves.
const SceneRenderer::MeshProgram* SceneRenderer::meshProgram(int key, std::string& error) {
    MeshProgram& m = meshProgs_[key];
    if (m.prog) return &m;
    // The key packs three choices: bits 0 and 1 the fog mode, bits 2 and 3 the shadow mode, bit 4
    // the post effect. Key 22 (binary 10110) gives FOG_MODE 2, SHADOW_MODE 1 and POST 1.
    const std::string defines = "#version 330 core\n#define FOG_MODE " + std::to_string(key & 3) + "\n#define SHADOW_MODE " +
                                std::to_string((key >> 2) & 3) + "\n#define POST " + std::to_string((key >> 4) & 1) + "\n";
    // The defines must come first, since the version directive has to lead the source and the
    // later text tests the macros.
    const std::string fs = defines + kFinishGlsl + kMeshFsBody;
    m.prog = buildProgram(kMeshVs, fs.c_str(), error);
    if (!m.prog) return nullptr;
    auto u = [&](const char* n) { return glGetUniformLocation(m.prog, n); };
    // The list fills the struct by position, so its order must follow the field order of the
    // declaration. A uniform that was compiled out gets location -1, which GL ignores when it is
    // set.
    m.u = {u("uModel"),   u("uNormal"),        u("uView"),    u("uProj"),     u("uLightVP"),    u("uUvST"),
           u("uColor"),   u("uTex"),           u("uShadow"),  u("uUseShadow"), u("uLightDir"),  u("uLightColor"),
           u("uAmbient"), u("uGroundAmbient"), u("uFogMode"), u("uFogColor"), u("uFogParams"), u("uTexel"),
           u("uAo"),      u("uPost"),          u("uViewport"), u("uTwoSided")};
    // Sampler units belong to the program and never change, so they are set once here: the colour
    // texture on unit 0, the shadow map on unit 1. glUniform1i acts on the current program, hence
    // the call to glUseProgram first.
    glUseProgram(m.prog);
    glUniform1i(m.u.tex, 0);
    glUniform1i(m.u.shadow, 1);
    return &m;
}

// Builds the fixed programs and one mesh variant, then looks up their uniforms. Returns false at
// the first failure, leaving what was already built for releasePrograms.
bool SceneRenderer::buildPrograms(std::string& error) {
    const std::string skyFs = std::string("#version 330 core\n") + kFinishGlsl + kSkyFsBody;
    const std::string lineFs = std::string("#version 330 core\n") + kFinishGlsl + kLineFsBody;
    // Each build runs only if the one before it succeeded, so error keeps the message of the first
    // failure and a zero lineProg_ stands for a failure in any of the three.
    shadowProg_ = buildProgram(kShadowVs, kShadowFs, error);
    skyProg_ = shadowProg_ ? buildProgram(kSkyVs, skyFs.c_str(), error) : 0;
    lineProg_ = skyProg_ ? buildProgram(kLineVs, lineFs.c_str(), error) : 0;
    // Key 0, with no fog, shadow or post effect, is compiled now so that an error in the basic
    // mesh shader shows at start-up instead of in the middle of a frame.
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
    return true;
}

// Names are set to 0 after deletion, so a second call does nothing and meshProgram would compile
// again instead of handing out a dead program.
void SceneRenderer::releasePrograms() {
    for (MeshProgram& m : meshProgs_)
        if (m.prog) glDeleteProgram(m.prog), m.prog = 0;
    for (GLuint* p : {&shadowProg_, &skyProg_, &lineProg_})
        if (*p) glDeleteProgram(*p), *p = 0;
}

}  // namespace engine::sdl
