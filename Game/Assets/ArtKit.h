#pragma once
// Small helpers the model builders share: colours from hex, named child
// nodes and mesh parts, and meshes whose detail follows their size.

#include <algorithm>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Graphics/MeshBuilder.h"
#include "Engine/Graphics/MeshRenderer.h"
#include "Game/Assets/Icons.h"

namespace Game::Art::Kit {

inline glm::vec4 Rgb(uint32_t hex, float a = 1.0f) {
    return {((hex >> 16) & 0xff) / 255.0f, ((hex >> 8) & 0xff) / 255.0f, (hex & 0xff) / 255.0f, a};
}

inline Engine::SceneObject& Node(Engine::SceneObject& parent, const char* name,
                                 glm::vec3 pos = glm::vec3(0.0f), glm::vec3 euler = glm::vec3(0.0f)) {
    InstallIcons();  // the UI's icons come with the look
    Engine::SceneObject& o = Engine::Runtime::Current().CreateObject(name, &parent);
    o.transform.localPosition = pos;
    if (euler != glm::vec3(0.0f)) o.transform.SetLocalEulerAngles(euler);
    return o;
}

inline Engine::SceneObject& Part(Engine::SceneObject& parent, const char* name, Engine::MeshRef mesh,
                                 glm::vec4 color, glm::vec3 pos, glm::vec3 euler = glm::vec3(0.0f),
                                 Engine::TextureRef texture = nullptr, float gloss = 0.3f) {
    Engine::SceneObject& o = Node(parent, name, pos, euler);
    auto& r = o.AddComponent<Engine::MeshRenderer>();
    r.mesh = std::move(mesh);
    r.material.color = color;
    r.material.mainTexture = std::move(texture);
    r.material.glossiness = gloss;
    return o;
}

// Gives a many-triangle part a coarser mesh of the same shape for its ground shadow.
inline Engine::SceneObject& CoarseShadow(Engine::SceneObject& part, Engine::MeshRef coarse) {
    part.GetComponent<Engine::MeshRenderer>()->shadowMesh = std::move(coarse);
    return part;
}

// Small parts get fewer triangles: the software renderer pays for each one.
inline int Segments(float size) {
    return size >= 0.1f ? 16 : (size >= 0.04f ? 12 : 8);
}
inline Engine::MeshRef Ell(float x, float y, float z) {
    const int n = Segments(std::max({x, y, z}));
    return Engine::MeshBuilder::Ellipsoid({x, y, z}, n, n * 3 / 4);
}
inline Engine::MeshRef Ball(float r) {
    const int n = Segments(r);
    return Engine::MeshBuilder::Sphere(r, n, n * 3 / 4);
}
inline Engine::MeshRef Box(float x, float y, float z, float round = 0.0f) {
    return Engine::MeshBuilder::RoundedBox({x, y, z}, round, round >= 0.04f ? 2 : 1);
}

// Only the triangles of `mesh` whose face turns towards `toward` (the cosine of the angle
// above `minCos`), and their vertices: a part seen from one side only need not carry
// its far side.
inline Engine::MeshRef FacesToward(const Engine::MeshRef& mesh, glm::vec3 toward, float minCos) {
    auto part = std::make_shared<Engine::Mesh>();
    part->name = mesh->name + ":toward";
    const auto& v = mesh->vertices;
    const auto& ix = mesh->indices;
    std::vector<uint32_t> remap(v.size(), UINT32_MAX);
    const glm::vec3 dir = glm::normalize(toward);
    for (size_t i = 0; i + 2 < ix.size(); i += 3) {
        if (ix[i] >= v.size() || ix[i + 1] >= v.size() || ix[i + 2] >= v.size()) continue;
        const glm::vec3 a = v[ix[i]].position, b = v[ix[i + 1]].position, c = v[ix[i + 2]].position;
        const glm::vec3 n = glm::cross(b - a, c - a);
        if (glm::dot(n, dir) <= minCos * glm::length(n)) continue;
        for (size_t k = i; k < i + 3; ++k) {
            if (remap[ix[k]] == UINT32_MAX) {
                remap[ix[k]] = static_cast<uint32_t>(part->vertices.size());
                part->vertices.push_back(v[ix[k]]);
            }
            part->indices.push_back(remap[ix[k]]);
        }
    }
    return part;
}

}  // namespace Game::Art::Kit
