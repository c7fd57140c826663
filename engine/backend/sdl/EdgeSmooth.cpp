#include "engine/backend/sdl/EdgeSmooth.h"

namespace engine::sdl {

namespace {

const char* kVs = R"(#version 330 core
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// A pixel whose luma steps against its right or upper neighbour is on an edge; it is blended with
// its two neighbours along the edge (up and down on a steep edge, left and right on a flat one),
// weighted by how sharp the step is, which evens out the stairs of a slanted edge. A software
// rasteriser runs every instruction for every pixel whatever the branches say, so the pass is
// four plain reads and no filtering; the sample count raises the blend's weight.
const char* kFs = R"(#version 330 core
uniform sampler2D uTex;
uniform ivec2 uTop;
uniform float uReach;
out vec4 frag;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    vec3 m = texelFetch(uTex, p, 0).rgb;
    vec3 r = texelFetch(uTex, min(p + ivec2(1, 0), uTop), 0).rgb;
    vec3 u = texelFetch(uTex, min(p + ivec2(0, 1), uTop), 0).rgb;
    float lM = luma(m);
    float gx = luma(r) - lM, gy = luma(u) - lM;
    bool steep = abs(gx) > abs(gy);
    vec3 back = texelFetch(uTex, max(p - (steep ? ivec2(0, 1) : ivec2(1, 0)), ivec2(0)), 0).rgb;
    vec3 a = (steep ? u : r) + back;
    float w = clamp((abs(gx) + abs(gy) - 0.08) * 2.0, 0.0, uReach);
    frag = vec4(mix(m, a * 0.5, w), 1.0);
}
)";

}  // namespace

bool EdgeSmooth::init(std::string& error) {
    prog_ = buildProgram(kVs, kFs, error);
    if (!prog_) return false;
    top_ = glGetUniformLocation(prog_, "uTop");
    reach_ = glGetUniformLocation(prog_, "uReach");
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
    glUniform2i(top_, w - 1, h - 1);
    glUniform1f(reach_, samples >= 8 ? 0.75f : samples >= 4 ? 0.6f : 0.45f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

}  // namespace engine::sdl
