/*
 * Keeps a list of named offscreen pictures, each with a framebuffer, a colour texture and a depth
 * buffer. target creates or resizes one on demand and registers its colour texture under the same
 * name, so materials can show it; readTarget copies the pixels back to memory.
 */
#include "engine/backend/sdl/SceneRenderer.h"

namespace engine::sdl {

// Finds the target by name id and makes it w by h. A call that allocates leaves the target's
// framebuffer bound, while one that finds the size unchanged does not, so callers should bind it
// themselves.
const SceneRenderer::Target& SceneRenderer::target(const Tag& name, int w, int h) {
    Target* t = nullptr;
    for (Target& x : targets_)
        if (x.name == name.id()) t = &x;
    if (!t) {
        // Created with size 0 by 0, so the size check below sees a difference and allocates the
        // storage.
        targets_.push_back({name.id(), 0, 0, 0, 0, 0});
        t = &targets_.back();
        glGenFramebuffers(1, &t->fbo);
        glGenTextures(1, &t->colour);
        glGenRenderbuffers(1, &t->depth);
    }
    // A resize gives the existing GL names new storage, which discards the old picture.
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

// Returns false if the name is unknown or has no size yet, leaving the outputs untouched. Rows
// come out bottom first, as GL stores them.
bool SceneRenderer::readTarget(const Tag& name, std::vector<std::uint8_t>& rgba, int& width, int& height) const {
    for (const Target& t : targets_) {
        if (t.name != name.id() || t.w <= 0 || t.h <= 0) continue;
        width = t.w;
        height = t.h;
        rgba.resize(static_cast<std::size_t>(t.w) * static_cast<std::size_t>(t.h) * 4);
        GLint prev = 0;
        // The read binding is saved and put back, so this can be called between other GL work.
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &prev);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, t.fbo);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, t.w, t.h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(prev));
        return true;
    }
    return false;
}

}  // namespace engine::sdl
