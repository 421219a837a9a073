#pragma once
// Small OpenGL helpers: shader programs (GLSL kept GLES 3.0 compatible) and
// texture upload.

#include <string>

#include "Engine/Graphics/Texture.h"
#include "Engine/Render/GlApi.h"

namespace Engine::Gl {

// Compiles and links a program from shader bodies written without a #version
// line; the right header (desktop 3.3 core or GLES 3.0) is prepended.
// Returns 0 and logs "RENDER: ..." on failure.
GLuint Program(const char* name, const char* vertexBody, const char* fragmentBody);

// Uploads an RGBA texture with mipmaps; `repeat` wraps, otherwise clamps.
GLuint UploadTexture(const Texture& texture, bool repeat);
// Uploads raw RGBA pixels (rows top to bottom) without mipmaps (text).
GLuint UploadPixels(int width, int height, const void* rgba);

}  // namespace Engine::Gl
