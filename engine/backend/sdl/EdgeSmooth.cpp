#include "engine/backend/sdl/EdgeSmooth.h"

namespace engine::sdl {

namespace {

const char* kVs = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// A pixel whose luma steps against its right or upper neighbour is on an edge; it is blended with
// its neighbours across the edge, weighted by how sharp the step is (most pixels stop after three
// plain reads). The reach widens the blend with the sample count.
const char* kFs = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTex;
uniform vec2 uTexel;
uniform float uSpan;
out vec4 frag;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    ivec2 top = textureSize(uTex, 0) - 1;
    vec3 m = texelFetch(uTex, p, 0).rgb;
    vec3 r = texelFetch(uTex, min(p + ivec2(1, 0), top), 0).rgb;
    vec3 u = texelFetch(uTex, min(p + ivec2(0, 1), top), 0).rgb;
    float lM = luma(m);
    float gx = luma(r) - lM, gy = luma(u) - lM;
    float g = abs(gx) + abs(gy);
    if (g < 0.08) { frag = vec4(m, 1.0); return; }
    // Along the edge is across the gradient: sample both ways along it and a little across.
    vec2 along = normalize(vec2(-gy, gx) + 1e-5) * uTexel * (0.5 + 0.25 * uSpan);
    vec3 a = texture(uTex, vUv + along).rgb + texture(uTex, vUv - along).rgb;
    float w = clamp(g * 2.0, 0.0, 0.6);
    frag = vec4(mix(m, a * 0.5, w), 1.0);
}
)";

}  // namespace

bool EdgeSmooth::init(std::string& error) {
    prog_ = buildProgram(kVs, kFs, error);
    if (!prog_) return false;
    texel_ = glGetUniformLocation(prog_, "uTexel");
    span_ = glGetUniformLocation(prog_, "uSpan");
    tex_ = glGetUniformLocation(prog_, "uTex");
    glGenVertexArrays(1, &vao_);
    return true;
}

void EdgeSmooth::release() {
    if (prog_) glDeleteProgram(prog_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    prog_ = vao_ = 0;
}

void EdgeSmooth::apply(GLuint source, int w, int h, int samples) {
    glViewport(0, 0, w, h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_FALSE);
    glUseProgram(prog_);
    glUniform1i(tex_, 0);
    glUniform2f(texel_, 1.0f / static_cast<float>(w), 1.0f / static_cast<float>(h));
    glUniform1f(span_, samples >= 8 ? 3.0f : samples >= 4 ? 2.0f : 1.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

}  // namespace engine::sdl
