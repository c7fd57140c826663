#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Tag.h"

namespace engine::sdl {

// Compiles and links a vertex + fragment shader pair; 0 with the log in error on failure.
GLuint buildProgram(const char* vertex, const char* fragment, std::string& error);

// Generated textures by name, made on first use and kept for the run (a game has a few dozen).
class TextureCache {
public:
    ~TextureCache();
    void release();
    GLuint white();
    // A material's main texture: the pattern named `name` (hashed, no allocation once made).
    GLuint named(std::string_view name);
    // A texture by interned name (raw images).
    GLuint named(const Tag& name);
    // A sprite icon (0 for a flat sprite: draw with white()).
    GLuint sprite(const Tag& name);

    static GLuint upload(const std::uint8_t* rgba, int w, int h, bool repeat, bool mipmaps);

private:
    GLuint white_ = 0;
    std::unordered_map<std::uint32_t, GLuint> byHash_;
    std::unordered_map<std::uint32_t, GLuint> byTag_;
    std::unordered_map<std::uint32_t, GLuint> sprites_;
    std::vector<std::uint8_t> scratch_;
};

}  // namespace engine::sdl
