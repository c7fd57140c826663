#pragma once
#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Tag.h"

namespace engine::sdl {

// Compiles and links a vertex + fragment shader pair; 0 with the log in error on failure.
GLuint buildProgram(const char* vertex, const char* fragment, std::string& error);

// One float vertex attribute of an interleaved vertex: shader location, component count and offset
// in floats from the vertex start.
struct VertexAttrib {
    GLuint location;
    GLint size;
    int offset;
};

// A vertex array with its interleaved float vertex buffer and, for indexed meshes, an index buffer.
// Static meshes upload once; streamed ones (UI quads, line ribbons) re-fill the buffer every frame,
// orphaning the old storage so the driver need not wait for the previous frame's draw, and grow it
// only when a frame needs more than it ever did.
struct VertexBuffer {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei stride = 0;
    std::size_t capacity = 0;  // vertices the buffer holds
    GLsizei indexCount = 0;

    // Makes the arrays; data may be null (a streamed buffer of `count` vertices reserved).
    void create(GLsizei vertexBytes, std::initializer_list<VertexAttrib> attribs, const void* data,
                std::size_t count, GLenum usage);
    // Static index buffer (32-bit indices) for create()d meshes.
    void setIndices(const std::uint32_t* indices, std::size_t count);
    // Replaces the contents with `count` vertices; binds the vertex array.
    void stream(const void* data, std::size_t count);
    void bind() const { glBindVertexArray(vao); }
    void release();
};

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
    // Makes `name` (raw images) show a texture the caller owns, such as a camera's render target;
    // 0 forgets it.
    void alias(const Tag& name, GLuint texture);

    static GLuint upload(const std::uint8_t* rgba, int w, int h, bool repeat, bool mipmaps);

private:
    GLuint white_ = 0;
    std::unordered_map<std::uint32_t, GLuint> byHash_;
    std::unordered_map<std::uint32_t, GLuint> byTag_;
    std::vector<std::uint8_t> scratch_;
};

}  // namespace engine::sdl
