#pragma once
#include "engine/backend/sdl/Gl.h"

namespace engine::sdl {

// Anti-aliasing as a pass over the finished picture: each pixel on a contrast edge is blended with
// its neighbours along the edge (four reads a pixel). The window backend uses it instead of
// multisampling under a software OpenGL, where multisampling costs more than the whole picture; the
// sample count chosen sets how strongly an edge is blended.
class EdgeSmooth {
public:
    bool init(std::string& error);
    void release();
    // Draws the smoothed `source` texture over the bound framebuffer's (0, 0, w, h).
    void apply(GLuint source, int w, int h, int samples);

private:
    GLuint prog_ = 0, vao_ = 0;
    GLint top_ = -1, reach_ = -1, tex_ = -1;
};

}  // namespace engine::sdl
