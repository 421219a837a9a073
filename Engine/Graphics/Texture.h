#pragma once
// CPU-side images and meshes, built in code at start-up and shared by every
// renderer that uses them. Display-free: the GL renderer uploads them.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4, rows top to bottom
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
