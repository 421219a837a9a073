#include "Engine/Render/GlUtil.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "Engine/Graphics/Mipmap.h"
#include "Engine/Log/Log.h"

namespace Engine::Gl {
namespace {

bool IsEs() {
    // Asked once and kept for the rest of the run, so the first call must come with the context
    // already current.
    static const bool es = !IsDesktopGl();
    return es;
}

GLuint Compile(const char* name, GLenum type, const char* body) {
    // GLSL wants #version before anything else, so shader bodies must not carry their own; the
    // same body then serves both desktop GL and GLES.
    const char* header = IsEs() ? "#version 300 es\nprecision mediump float;\n" : "#version 330 core\n";
    const char* sources[] = {header, body};
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 2, sources, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error(std::string("RENDER: shader ") + name + " does not compile: " + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GLuint Program(const char* name, const char* vertexBody, const char* fragmentBody) {
    const auto start = std::chrono::steady_clock::now();
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexBody);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentBody);
    // Both stages are compiled before this test, so one run logs the errors of both. The stage
    // that did compile is deleted here, or it would leak.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them when the program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Log::Error(std::string("RENDER: shader ") + name + " does not link: " + log);
        glDeleteProgram(program);
        return 0;
    }
    // NOTE: software drivers finish the machine code at the first draw with each state.
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    char line[160];
    std::snprintf(line, sizeof line, "RENDER: shader %s compiled in %.1f ms", name, ms);
    Log::Info(line);
    return program;
}

GLuint UploadTexture(const Texture& texture, bool repeat) {
    const std::vector<uint8_t>& pixels = texture.Pixels();
    if (texture.width <= 0 || texture.height <= 0 ||
        pixels.size() < size_t(texture.width) * size_t(texture.height) * 4) {
        Log::Error("RENDER: texture " + texture.name + " has no pixels");
        return 0;
    }
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width, texture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    // NOTE: not glGenerateMipmap (see Mipmap.h).
    std::vector<uint8_t> level;
    for (int w = texture.width, h = texture.height, i = 1; w > 1 || h > 1; ++i) {
        level = HalveRgba(i == 1 ? pixels : level, w, h);
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return id;
}

// Unlike UploadTexture, checks nothing: rgba must hold width * height * 4 bytes, or be null to get
// storage with undefined contents.
GLuint UploadPixels(int width, int height, const void* rgba) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // GL's default minifying filter expects mipmaps, and only level 0 exists here, so this line is
    // what makes the texture complete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

}  // namespace Engine::Gl
