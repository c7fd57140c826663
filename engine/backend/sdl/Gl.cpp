/*
 * Wraps the OpenGL objects the renderer uses: shader programs, vertex buffers and cached textures.
 * buildProgram() compiles and links, and reports failure as 0 with the driver's log in the error
 * string. A VertexBuffer is created once with its attribute layout, then optionally given indices
 * or refilled through stream(). TextureCache makes textures on first request and looks them up by
 * name hash or by tag id. The calls need a current context, and the objects are freed by an
 * explicit release().
 */
#include "engine/backend/sdl/Gl.h"

#include "engine/backend/sdl/Patterns.h"

namespace engine::sdl {

namespace {

GLuint compile(GLenum type, const char* src, std::string& error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        // error is written only on failure, so a caller should test the returned name and not the
        // string.
        error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GLuint buildProgram(const char* vertex, const char* fragment, std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return 0;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // The linked program no longer needs the shader objects. While attached they are only marked
    // for deletion, and they go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("shader link: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

void VertexBuffer::create(GLsizei vertexBytes, std::initializer_list<VertexAttrib> attribs, const void* data,
                          std::size_t count, GLenum usage) {
    stride = vertexBytes;
    // Capacity counts vertices, not bytes; stream() compares against it.
    capacity = count;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * static_cast<std::size_t>(stride)), data, usage);
    for (const VertexAttrib& a : attribs) {
        // The VAO records these settings together with the buffer bound now, so the buffer must be
        // bound first. Offsets are given in floats: 3 becomes byte 12.
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(static_cast<std::uintptr_t>(a.offset) * sizeof(float)));
    }
    glBindVertexArray(0);
}

void VertexBuffer::setIndices(const std::uint32_t* indices, std::size_t count) {
    // The index buffer binding is part of the VAO's state, so the VAO is bound before the buffer
    // and unbound only after it.
    glBindVertexArray(vao);
    // A later call reuses the same buffer object and replaces its contents.
    if (!ibo) glGenBuffers(1, &ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(std::uint32_t)), indices, GL_STATIC_DRAW);
    indexCount = static_cast<GLsizei>(count);
    glBindVertexArray(0);
}

void VertexBuffer::stream(const void* data, std::size_t count) {
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // Growing by half as much again avoids resizing on each small increase: 100 vertices in a
    // buffer for 80 raise the capacity to 150.
    if (count > capacity) capacity = count + count / 2;
    // Passing null gives the buffer fresh storage, so the driver need not wait for draws still
    // reading the old contents. The VAO is left bound on return.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity * static_cast<std::size_t>(stride)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count * static_cast<std::size_t>(stride)), data);
}

void VertexBuffer::release() {
    if (vao) glDeleteVertexArrays(1, &vao);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (ibo) glDeleteBuffers(1, &ibo);
    // Zeroed names make a second release() do nothing and let setIndices() create a new index
    // buffer.
    vao = vbo = ibo = 0;
    capacity = 0;
    indexCount = 0;
}

TextureCache::~TextureCache() = default;  // GL objects go with the context (release() when it lives)

void TextureCache::release() {
    auto drop = [](std::unordered_map<std::uint32_t, GLuint>& m) {
        for (auto& [k, t] : m)
            if (t) glDeleteTextures(1, &t);
        m.clear();
    };
    // Only textures made by named() are deleted here. One handed in through alias() is merely
    // forgotten and remains its creator's to delete.
    drop(byHash_);
    byTag_.clear();  // aliases of byHash_ entries
    if (white_) glDeleteTextures(1, &white_);
    white_ = 0;
}

GLuint TextureCache::upload(const std::uint8_t* rgba, int w, int h, bool repeat, bool mipmaps) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // Rows are read as tightly packed, whatever alignment was set before.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        // Samples linearly within the single nearest mip level.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    } else {
        // The default minifying filter expects mipmaps; without this line, a texture that has none
        // would be incomplete and could not be sampled properly.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    return t;
}

GLuint TextureCache::white() {
    if (!white_) {
        const std::uint8_t px[4] = {255, 255, 255, 255};
        white_ = upload(px, 1, 1, true, false);
    }
    return white_;
}

GLuint TextureCache::named(std::string_view name) {
    if (name.empty()) return white();
    const std::uint32_t h = patternHash(name);
    auto it = byHash_.find(h);
    if (it != byHash_.end()) return it->second;
    makeNamedTexture(name, 64, scratch_);
    // The upload reads 64 x 64 x 4 = 16384 bytes, so scratch_ must hold at least that many.
    GLuint t = upload(scratch_.data(), 64, 64, true, true);
    byHash_.emplace(h, t);
    return t;
}

GLuint TextureCache::named(const Tag& name) {
    if (name.empty()) return white();
    auto it = byTag_.find(name.id());
    if (it != byTag_.end()) return it->second;
    // The first request for a tag goes through the string overload; later ones find the tag id and
    // skip the hashing. Both maps then hold the same texture.
    GLuint t = named(std::string_view(name.str()));
    byTag_.emplace(name.id(), t);
    return t;
}

void TextureCache::alias(const Tag& name, GLuint texture) {
    if (name.empty()) return;
    // Replaces whatever the tag stood for without deleting it. A texture of 0 removes the entry,
    // so the next named() call falls back to the generated pattern.
    if (texture) byTag_[name.id()] = texture;
    else byTag_.erase(name.id());
}

}  // namespace engine::sdl
