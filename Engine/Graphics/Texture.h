#pragma once
// CPU-side images and meshes, built in code at start-up and shared by every
// renderer that uses them. Display-free: the GL renderer uploads them.

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Engine {

// Pixels painted on first use, once, from whichever thread asks first (a worker may paint
// ahead); a second caller waits for the paint under way. For pictures the first frame
// does not show (the shop's), so start-up does not pay for them.
class TexturePainter {
public:
    explicit TexturePainter(std::function<std::vector<uint8_t>()> paint) : paint_(std::move(paint)) {}
    const std::vector<uint8_t>& Pixels() {
        std::call_once(once_, [this] {
            pixels_ = paint_();
            paint_ = nullptr;
        });
        return pixels_;
    }

private:
    std::once_flag once_;
    std::function<std::vector<uint8_t>()> paint_;
    std::vector<uint8_t> pixels_;
};

struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4, rows top to bottom (empty when painted later)
    std::shared_ptr<TexturePainter> painter;  // set: the pixels are painted on first use

    // The pixels, painting them first if they are painted on use.
    const std::vector<uint8_t>& Pixels() const { return painter ? painter->Pixels() : rgba; }
};
using TextureRef = std::shared_ptr<const Texture>;

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

struct Mesh {
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;  // triangles
};
using MeshRef = std::shared_ptr<const Mesh>;

}  // namespace Engine
