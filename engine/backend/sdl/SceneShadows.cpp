/*
 * Creates the depth texture that receives the sun's shadows and fills it with the casters near the
 * camera. initShadowMap must run first; renderShadowMap then sizes the texture to the quality
 * setting, fits a light-space box over the first part of the view, and draws moving renderers one
 * by one and static ones as batches. The matrix it hands back through lightVP is the one the mesh
 * shader needs to look the map up. It relies on batches_ being up to date, since the caster prefix
 * of each batch is drawn straight from there.
 */
#include "engine/backend/sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

namespace engine::sdl {

// Creates the texture and framebuffer names. The framebuffer gets its attachment later, in
// renderShadowMap: a size of 1 matches none of the sizes chosen there, so the first call always
// allocates and attaches.
void SceneRenderer::initShadowMap() {
    // The shadow map starts as a 1x1 texture so the shadow sampler always has a depth texture bound.
    glGenTextures(1, &shadowTex_);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 1, 1, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The mesh shader reads this through a sampler2DShadow, which requires comparison mode. A
    // lookup then yields how much of the spot is lit, not a depth, and linear filtering can blend
    // neighbouring comparisons.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    shadowSize_ = 1;
    glGenFramebuffers(1, &shadowFbo_);
}

// Expects lightDir to be a unit vector pointing away from the light. Viewport, scissor, blend and
// culling are left as set here, so the code that draws next must set its own.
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
        // A framebuffer with depth alone has no colour buffer to draw to or read from, so both are
        // switched off.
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
    // With a shadow distance of 100 the radius is 60 and the centre lies 50 ahead, so the region
    // runs from 10 behind the camera to 110 in front. The minimum distance of 1 keeps the box from
    // collapsing.
    const float radius = dist * 0.6f;
    const Vector3 centre = cam.transform().position() + cam.transform().forward() * (dist * 0.5f);
    // LookAt needs an up vector that is not parallel to the view direction, so a light that is
    // nearly vertical uses forward instead.
    Vector3 up = std::fabs(lightDir.y) > 0.99f ? Vector3::forward() : Vector3::up();
    const Matrix4x4 view = Matrix4x4::LookAt(centre - lightDir * (radius + 150.0f), centre, up);
    // Snap the centre to whole texels so shadow edges do not crawl as the camera moves.
    const float texel = 2 * radius / static_cast<float>(shadowSize_);
    Matrix4x4 snapped = view;
    const Vector3 c = view.multiplyPoint3x4(centre);
    snapped.m[12] -= c.x - std::floor(c.x / texel) * texel;
    snapped.m[13] -= c.y - std::floor(c.y / texel) * texel;
    // The eye stands radius + 150 back from the centre, which leaves 150 of depth on both sides of
    // the sphere. For a radius of 60 the sphere covers depths 150 to 270 of 420, so tall casters
    // toward the light still land in the map.
    const Matrix4x4 proj = Matrix4x4::Ortho(-radius, radius, -radius, radius, 0.5f, 2 * radius + 300.0f);
    lightVP = proj * snapped;

    glUseProgram(shadowProg_);
    glUniformMatrix4fv(shLightVP_, 1, GL_FALSE, lightVP.m);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Both sides of a face are drawn, so an open sheet casts a shadow whichever way it is turned.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths slightly away from the light, more on steep faces, so surfaces do not
    // shadow themselves. It works together with the bias in the mesh shader.
    glPolygonOffset(1.5f, 3.0f);
    auto reaches = [&](const Vector3& at, float r) {
        // Keep casters whose shadow can fall into the region: distance across the light direction.
        const Vector3 d = at - centre;
        // Removing the part of d along the light leaves the sideways distance, because a caster
        // far up the light's path can still throw its shadow into the region. The factor 1.42 is
        // just over the square root of 2 and reaches the corners of the square map: for a radius
        // of 60, casters up to 85.2 plus their own radius are kept.
        const Vector3 across = d - lightDir * Vector3::Dot(d, lightDir);
        return across.magnitude() <= radius * 1.42f + r;
    };
    RenderModule* rm = Runtime::current().findModule<RenderModule>();
    for (Renderer* r : rm->renderers()) {
        // Static renderers are left to the batch loop below; drawing them here as well would do
        // the work twice.
        if (!r || r->isStatic() || !r->shadowCasting() || !r->isActiveAndEnabled()) continue;
        int mesh = -1;
        if (auto* m = dynamic_cast<MeshRenderer*>(r)) mesh = static_cast<int>(m->mesh());
        else if (auto* s = dynamic_cast<SkinnedMeshRenderer*>(r)) mesh = static_cast<int>(s->mesh());
        // Still -1 when the renderer is neither of the two mesh kinds, so there is no mesh to
        // draw.
        if (mesh < 0) continue;
        // Mostly transparent things cast no shadow; a renderer without a material counts as solid.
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
    // Batch vertices were moved to world space when the batch was built, so the model matrix must
    // be identity for them.
    glUniformMatrix4fv(shModel_, 1, GL_FALSE, identity.m);
    for (const Batch& b : batches_) {
        // buildBatch puts casters at the front of the index buffer, so drawing casterCount indices
        // leaves out members that cast no shadow.
        if (!b.casterCount || b.transparent || !reaches(b.centre, b.radius)) continue;
        b.buf.bind();
        glDrawElements(GL_TRIANGLES, b.casterCount, GL_UNSIGNED_INT, nullptr);
        ++drawCalls_;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prevFbo));
}

}  // namespace engine::sdl
