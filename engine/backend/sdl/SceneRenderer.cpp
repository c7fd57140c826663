/*
 * Turns the scene into GL draws, one camera at a time. render() clears the bound framebuffer,
 * orders the cameras, brings the static batches up to date and calls drawCamera() for each visible
 * rectangle. drawCamera() stores the view, projection and eye position in members, has collect()
 * fill the opaque, transparent and line lists from them, then draws opaque items, sky, transparent
 * items and lines in that order. drawItem() and setFog() work on whichever GL program is in use
 * and on state drawCamera() has set, so they make sense only inside it. init() must succeed before
 * the first render().
 */
#include "engine/backend/sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/SceneParts.h"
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

// Keeps a pointer to the texture cache, which therefore has to outlive the renderer or at least
// its release(). A shader failure returns before any mesh or buffer is made, with the message left
// in error.
bool SceneRenderer::init(TextureCache& textures, std::string& error) {
    textures_ = &textures;
    if (!buildPrograms(error)) return false;

    std::vector<GpuVertex> verts;
    for (int k = 0; k < kPrimitiveMeshCount; ++k) {
        MeshData d = buildPrimitive(static_cast<PrimitiveMesh>(k));
        GpuMesh& g = meshes_[k];
        verts.clear();
        // The five trailing ones are a white vertex colour and an ao of 1, so an unbatched mesh
        // takes its tint from the material alone and shows no darkened corners.
        for (const MeshVertex& v : d.vertices) verts.push_back({v.px, v.py, v.pz, v.nx, v.ny, v.nz, v.u, v.v, 1, 1, 1, 1, 1});
        // Each triple is attribute slot, number of floats and offset in floats, and must follow
        // GpuVertex: position at 0, normal at 3, uv at 6, colour at 8, ao at 12, 13 floats in all.
        // A field added to the struct has to be added here too.
        g.buf.create(sizeof(GpuVertex), {{0, 3, 0}, {1, 3, 3}, {2, 2, 6}, {3, 4, 8}, {4, 1, 12}}, verts.data(), verts.size(),
                     GL_STATIC_DRAW);
        g.buf.setIndices(d.indices.data(), d.indices.size());
        g.closed = d.closed;
        // The move comes last because the uploads above still read d. Meshes without shapes drop
        // their CPU copy at the end of the pass.
        if (!d.shapes.empty()) g.data = std::move(d);
    }
    glGenVertexArrays(1, &skyVao_);
    lineBuf_.create(sizeof(LineVertex), {{0, 3, 0}, {1, 4, 3}}, nullptr, 4096, GL_STREAM_DRAW);

    initShadowMap();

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
        // Also drops the CPU mesh data and puts the closed flag back to its default.
        g = {};
    }
    for (auto& [r, b] : blended_) b.buf.release();
    blended_.clear();
    for (Batch& b : batches_) b.buf.release();
    batches_.clear();
    // Back to the member's starting value, since the batches that the stored version described are
    // gone.
    staticVersion_ = ~0ull;
    for (Target& t : targets_) {
        if (textures_) textures_->alias(Tag(), 0);
        glDeleteFramebuffers(1, &t.fbo);
        glDeleteTextures(1, &t.colour);
        glDeleteRenderbuffers(1, &t.depth);
    }
    targets_.clear();
    releasePrograms();
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
    lineBuf_.release();
    if (shadowTex_) glDeleteTextures(1, &shadowTex_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    // With the names at zero, a second call skips the guarded deletes.
    skyVao_ = shadowTex_ = shadowFbo_ = 0;
}

// Order in the module's list decides, so a disabled first light hands over to the next directional
// one. Null covers a missing runtime, module or light alike, and drawCamera() then uses a fixed
// direction and grey.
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
    ++frame_;
    GLint screenFbo = 0;
    // The caller's framebuffer need not be 0, so it is remembered here, bound for each screen
    // camera and restored at the end.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &screenFbo);
    // glClear obeys both the scissor box and the depth mask. A scissor left on would clear only
    // part of the picture, and a mask left off would keep the old depth.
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
        // A texture camera with depth 5 still goes before a screen camera with depth 0. Depth
        // decides only within a group, and the stable sort keeps the module's order for equal
        // depths.
        const bool ta = !a->targetTexture().empty(), tb = !b->targetTexture().empty();
        if (ta != tb) return ta;
        return a->depth() < b->depth();
    });

    mapSky();

    // Must come before the camera loop, because collect() stores pointers to the buffers inside
    // batches_.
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
        // Edges are rounded rather than sizes, so neighbouring views share an edge. Two halves of
        // a 1001 pixel wide target become 0 to 501 and 501 to 1001, with no gap or overlap.
        const int x0 = static_cast<int>(std::lround(r.x * static_cast<float>(tw)));
        const int y0 = static_cast<int>(std::lround(r.y * static_cast<float>(th)));
        const int x1 = static_cast<int>(std::lround((r.x + r.width) * static_cast<float>(tw)));
        const int y1 = static_cast<int>(std::lround((r.y + r.height) * static_cast<float>(th)));
        if (x1 <= x0 || y1 <= y0) continue;
        drawCamera(*cam, x0, y0, x1 - x0, y1 - y0);
    }
    // drawCamera() leaves the scissor on and its own framebuffer bound, so both are put back for
    // whatever draws next.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screenFbo));
    glViewport(0, 0, width, height);
    glBindVertexArray(0);

    // Bent copies of renderers gone for a while are dropped (rare: kites of a closed scene).
    if (frame_ % 600 == 0) {
        for (auto it = blended_.begin(); it != blended_.end();) {
            // The sweep runs at frames divisible by 600. A copy last used at frame 601 survives
            // the one at 1200, being 599 frames old, and goes at 1800.
            if (frame_ - it->second.used > 600) {
                it->second.buf.release();
                it = blended_.erase(it);
            } else {
                ++it;
            }
        }
    }
}

// Needs camPos_ set for this camera. The lists point into transforms, materials and batches
// without owning them, so they hold only until this camera has been drawn.
void SceneRenderer::collect(Camera& cam, const float (&planes)[6][4], float maxDist) {
    opaque_.clear();
    transparent_.clear();
    lines_.clear();
    RenderModule* rm = Runtime::current().findModule<RenderModule>();
    const std::uint32_t mask = cam.cullingMask();
    // Size on screen does not shrink with distance in an orthographic view, so zero switches the
    // detail test off there.
    const float detail = cam.orthographic() ? 0.0f : QualitySettings::detail();
    for (Renderer* r : rm->renderers()) {
        if (!r || r->isStatic() || !r->isActiveAndEnabled()) continue;
        // The layer is a bit number: layer 3 is seen when the mask contains 8. It has to lie
        // between 0 and 31 for the shift to be valid.
        if (!(mask & (1u << r->gameObject().layer()))) continue;
        const BoundingSphere b = r->worldBounds();
        if (!sphereVisible(planes, b.center, b.radius)) continue;
        const Vector3 d = b.center - camPos_;
        const float dist2 = d.sqrMagnitude();
        // The radius is added so that an object stays until its whole sphere is out of range: with
        // a limit of 500 and a radius of 20 it goes once its centre is beyond 520.
        const float reach = maxDist + b.radius;
        if (dist2 > reach * reach) continue;
        // Small things far away are dropped by the level's detail (a pedestrian at the end of the
        // avenue at low quality), but never a line: it is thin by nature and culled by its points.
        int mesh = -1;
        if (auto* m = dynamic_cast<MeshRenderer*>(r)) mesh = static_cast<int>(m->mesh());
        else if (auto* s = dynamic_cast<SkinnedMeshRenderer*>(r)) mesh = static_cast<int>(s->mesh());
        // Whatever is neither a mesh nor a skinned mesh lands here, ahead of the material and
        // detail tests. buildRibbons() later picks out lines and trails.
        if (mesh < 0) {
            lines_.push_back(r);
            continue;
        }
        // Kites are never dropped for detail: a far kite is what the player looks for.
        const bool kite = mesh == static_cast<int>(PrimitiveMesh::Kite) || mesh == static_cast<int>(PrimitiveMesh::KiteRaia);
        // Compares radius over distance with detail, squared to avoid a root. With a detail of
        // 0.01, a radius of 0.5 is dropped beyond a distance of 50.
        if (!kite && detail > 0 && b.radius * b.radius < detail * detail * dist2) continue;
        const Material* mat = r->material() ? r->material().get() : &defaultMaterial();
        if (mat->color().a <= 0.0f) continue;  // wholly clear: a carrier of components, not a picture
        // Buffer and count start empty and are passed to skinnedBuffer() by reference. drawItem()
        // uses the buffer without a null test, so it has to be set for every mesh that gets here.
        Item it{&r->transform().localToWorldMatrix(), mat, nullptr, 0, 0, meshes_[mesh].closed, r->receiveShadows(), false, dist2};
        skinnedBuffer(*r, mesh, it.buf, it.count);
        it.texture = textures_->named(std::string_view(mat->mainTexture()));
        (mat->color().a < 0.999f ? transparent_ : opaque_).push_back(it);
    }
    if (!(mask & 1u)) return;  // static scenery is on the default layer
    for (const Batch& b : batches_) {
        if (!b.count || !sphereVisible(planes, b.centre, b.radius)) continue;
        const float centre = (b.centre - camPos_).magnitude();
        // Measures to the near side of the sphere. With the camera inside a batch the result is
        // negative, so distance never drops it.
        if (centre - b.radius > maxDist) continue;
        // Sorted by its centre: a big batch around the camera (the ground) draws after the near
        // scenery that hides most of it.
        Item it{nullptr, &defaultMaterial(), &b.buf, b.count, b.texture, true, true, true, centre * centre};
        (b.transparent ? transparent_ : opaque_).push_back(it);
    }
}

// Expects cur_ to hold the uniform locations of the program in use, with the camera and light
// uniforms already uploaded.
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
    // White and an unscaled uv leave the batch's vertices as they are, so colour and tiling must
    // already be in them. The material in a batch item is only a placeholder.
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
    // The shader variant is chosen per camera, so an item that takes no shadows turns them off
    // here.
    glUniform1i(mu_.useShadow, it.receiveShadows ? static_cast<GLint>(shadowMode) : 0);
    // drawCamera() leaves unit 1 active for the shadow map, so unit 0 has to be selected before
    // binding.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, it.texture);
    // Back faces of a closed mesh are hidden anyway. An open one is seen from both sides, and the
    // shader is told so through twoSided.
    if (it.closed) glEnable(GL_CULL_FACE);
    else glDisable(GL_CULL_FACE);
    glUniform1i(mu_.twoSided, it.closed ? 0 : 1);
    it.buf->bind();
    glDrawElements(GL_TRIANGLES, it.count, GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
}

// The mesh and line programs have their own uniform locations, hence the parameters. fogMode_ must
// already be set for this camera.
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
    // Projection times view gives planes in world space, so world bounds can be tested without
    // transforming them.
    extractPlanes(proj_ * view_, planes);
    const float maxDist = std::min(cam.farClipPlane(), QualitySettings::drawDistance());
    collect(cam, planes, maxDist);

    // The camera's image effects.
    float ao = 0;
    post_[0] = post_[1] = post_[2] = post_[3] = 0;
    if (const auto* occ = cam.gameObject().getComponent<AmbientOcclusion>(); occ && occ->enabled())
        ao = std::clamp(occ->intensity(), 0.0f, 1.0f);
    // The kind test keeps an occlusion effect from switching on the grading. post_[3] is the on
    // switch, and it also selects the shader variant below.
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
        // Intensity is folded into the colour, so channels may exceed 1.
        lightCol = Color{light->color().r * light->intensity(), light->color().g * light->intensity(),
                         light->color().b * light->intensity(), 1};
    }
    GLuint shadowMode = 0;
    if (light && light->shadows() != LightShadows::None && QualitySettings::shadows() != ShadowQuality::Disable &&
        QualitySettings::shadowDistance() > 0 && !cam.orthographic()) {
        // Fills lightVP_, which is uploaded further down, so the map has to be drawn before the
        // mesh program is set up.
        renderShadowMap(cam, lightDir, lightVP_);
        // Soft shadows need both the light and the quality level to ask for them; otherwise the
        // mode is 1, hard.
        shadowMode = (light->shadows() == LightShadows::Soft && QualitySettings::shadows() == ShadowQuality::All) ? 2 : 1;
    }

    glViewport(vx, vy, vw, vh);
    glScissor(vx, vy, vw, vh);
    // glClear ignores the viewport, so only the scissor keeps this camera's clear off its
    // neighbours' pictures.
    glEnable(GL_SCISSOR_TEST);
    const CameraClear clear = cam.clearFlags();
    glDepthMask(GL_TRUE);
    if (clear == CameraClear::SolidColor) {
        const Color& bg = cam.backgroundColor();
        glClearColor(bg.r, bg.g, bg.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glClearColor(0, 0, 0, 1);
    } else if (clear != CameraClear::Nothing) {
        // The skybox mode clears depth alone, as the sky is painted over the colour later. Nothing
        // keeps both, so the camera draws on top of the earlier ones.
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
    // Fog takes bits 0 and 1, shadows bits 2 and 3, the post effect bit 4. Squared fog with soft
    // shadows and an effect gives 3 + 8 + 16 = 27, the highest key, which fits the 32 slots.
    const MeshProgram* mp = meshProgram(fogMode_ | static_cast<int>(shadowMode) << 2 | (post_[3] > 0 ? 16 : 0), error);
    // Variant 0, without fog, shadows or effect, stands in when the wanted one cannot be made.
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
    // A grey ambient of 0.4 becomes 0.46, 0.46, 0.5 from above and 0.28, 0.26, 0.24 from below:
    // bluish sky, warmer ground.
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

    // Drawn after the opaque items but before the transparent ones, which have to blend over it.
    if (clear == CameraClear::Skybox) {
        glUseProgram(skyProg_);
        glUniform4fv(skyPost_.viewport, 1, viewport);
        drawSky(view_, proj_, lightDir);
        // cur_ still holds this program's locations, and drawItem() would otherwise write them
        // into the sky program.
        glUseProgram(mp->prog);
    }

    // Transparent meshes back to front, without depth writes.
    std::sort(transparent_.begin(), transparent_.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5
    // = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Item& it : transparent_) drawItem(it, shadowMode);

    // Lines and trails: one streamed buffer for all of them.
    if (!lines_.empty()) {
        // World height of one pixel at distance 1, taking the field of view as vertical: 60
        // degrees over 1080 pixels gives about 0.00107.
        const float pixelAngle = 2.0f * std::tan(cam.fieldOfView() * 0.5f * 3.14159265f / 180.0f) / static_cast<float>(vh);
        buildRibbons(cam, camPos_, pixelAngle, vh);
        if (!lineVerts_.empty()) {
            // A ribbon's winding depends on which way its line runs across the view, so culling
            // would lose some of them.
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
    // Depth writes go back on, since a later glClear would leave the depth untouched without them.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
}

}  // namespace engine::sdl
