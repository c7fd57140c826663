/*
 * Chooses the sky's colours and draws the sky as a single triangle covering the screen. mapSky
 * fills the zenith, horizon, ground and sun members, either from a material or from a preset
 * table, and drawSky sends them to the sky shader, so mapSky has to run before it. Because drawSky
 * relies on the depth test to skip covered pixels, it belongs after the opaque geometry.
 */
#include "engine/backend/sdl/SceneRenderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <string>

#include "engine/render/RenderSettings.h"

namespace engine::sdl {

namespace {

// The cast to unsigned char is needed because tolower is undefined for negative values, which
// bytes of non-ASCII text can be where char is signed.
std::string lower(const std::string& s) {
    std::string o = s;
    for (char& ch : o) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return o;
}

}  // namespace

// A sky material of the scene's own is drawn as it stands; a sky named by preset or name changes
// only on scene loads and is mapped when it does.
void SceneRenderer::mapSky() {
    // A material is copied on each call, so edits to it show on the next one.
    if (const SkyboxRef& sky = RenderSettings::skyboxMaterial()) {
        zenith_ = sky->zenith;
        horizon_ = sky->horizon;
        ground_ = sky->ground;
        sunColour_ = sky->sun;
        sunSize_ = sky->sunSize;
        sunGlow_ = sky->glow;
        skyPreset_ = -1;  // map the named sky again once the material goes
    } else if (skyPreset_ != RenderSettings::skyboxPreset() || skyName_ != RenderSettings::skybox()) {
        // Named skies have no sun settings of their own and take the defaults of a fresh material,
        // which also clears what an earlier material left behind.
        const SkyboxMaterial plain;
        sunColour_ = plain.sun;
        sunSize_ = plain.sunSize;
        sunGlow_ = plain.glow;
        skyPreset_ = RenderSettings::skyboxPreset();
        skyName_ = RenderSettings::skybox();
        const std::string n = lower(skyName_);
        // Matches any of the words anywhere in the lowercased name, so "Cloudy Noon" contains
        // "cloud".
        auto has = [&](std::initializer_list<const char*> ws) {
            for (const char* w : ws)
                if (n.find(w) != std::string::npos) return true;
            return false;
        };
        // The preset number gives the starting choice, and a word in the name overrides it. Preset
        // 7 alone gives 7 % 5 = 2, night; with the name "Cloudy Noon" it becomes 3. The tests run
        // in order, so a name with both "sunset" and "storm" stays a sunset.
        int kind = skyPreset_ % 5;
        if (has({"sunset", "tarde", "poente", "atardecer", "dusk"})) kind = 1;
        else if (has({"night", "noite", "noche"})) kind = 2;
        else if (has({"cloud", "nublado", "overcast", "storm", "chuva", "lluvia"})) kind = 3;
        else if (has({"dawn", "morning", "manha", "amanecer", "aurora"})) kind = 4;
        // Each row holds zenith, horizon and ground. Rows 1 to 4 are sunset, night, cloudy and
        // dawn, as chosen above; row 0 is the plain day.
        static const Color presets[5][3] = {
            {{0.18f, 0.42f, 0.85f}, {0.7f, 0.83f, 0.96f}, {0.36f, 0.35f, 0.33f}},
            {{0.25f, 0.25f, 0.55f}, {1.0f, 0.58f, 0.3f}, {0.3f, 0.24f, 0.22f}},
            {{0.02f, 0.03f, 0.09f}, {0.09f, 0.11f, 0.22f}, {0.04f, 0.04f, 0.05f}},
            {{0.48f, 0.52f, 0.58f}, {0.74f, 0.76f, 0.79f}, {0.36f, 0.36f, 0.36f}},
            {{0.38f, 0.58f, 0.9f}, {1.0f, 0.8f, 0.62f}, {0.36f, 0.33f, 0.3f}},
        };
        // The remainder of a negative number is negative in C++, so a preset below zero could
        // index before the table; such values use row 0.
        zenith_ = presets[kind < 0 ? 0 : kind][0];
        horizon_ = presets[kind < 0 ? 0 : kind][1];
        ground_ = presets[kind < 0 ? 0 : kind][2];
    }
}

void SceneRenderer::drawSky(const Matrix4x4& view, const Matrix4x4& proj, const Vector3& sunDir) {
    glDepthMask(GL_FALSE);
    // The sky's depth is exactly 1, the value a cleared depth buffer normally holds, so a strict
    // less-than test would reject it.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(skyProg_);
    const Matrix4x4 inv = (proj * view).inverse();
    glUniformMatrix4fv(skyInvVP_, 1, GL_FALSE, inv.m);
    glUniform3f(skyZenith_, zenith_.r, zenith_.g, zenith_.b);
    glUniform3f(skyHorizon_, horizon_.r, horizon_.g, horizon_.b);
    glUniform3f(skyGround_, ground_.r, ground_.g, ground_.b);
    // sunDir is the way the light travels, while the shader wants the direction toward the sun.
    glUniform3f(skySun_, -sunDir.x, -sunDir.y, -sunDir.z);
    glUniform3f(skySunColor_, sunColour_.r, sunColour_.g, sunColour_.b);
    // sunSize_ is an angular radius in degrees. At 2 the disc is full within cos 2° (0.99939) and
    // fades out by 2.5° (0.99905). A size of zero or less sends 1, which the shader takes as no
    // disc.
    const float radius = std::max(sunSize_, 0.0f) * 3.14159265f / 180.0f;
    glUniform3f(skySunDisc_, radius > 0 ? std::cos(radius) : 1.0f, std::cos(radius * 1.25f), sunGlow_);
    glUniform4fv(skyPost_.post, 1, post_);
    // The three corners come from gl_VertexID, but a core profile still needs a vertex array bound
    // to draw.
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls_;
    // Turned back on because the depth mask also governs glClear; left off, the next depth clear
    // would have no effect.
    glDepthMask(GL_TRUE);
}

}  // namespace engine::sdl
