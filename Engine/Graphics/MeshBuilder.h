#pragma once
// Procedural meshes with normals and uvs, built on the CPU (display-free).
// Every builder caches by its parameters: the same call returns the same mesh.
// Shapes are centred on the origin unless stated; sizes in metres.

#include <glm/glm.hpp>

#include "Engine/Graphics/Texture.h"

namespace Engine::MeshBuilder {

// Sphere of `radius`; u runs around y (0 at +x), v from top (0) to bottom (1).
MeshRef Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
// Ellipsoid with the given half extents (normals are the true surface normals).
MeshRef Ellipsoid(const glm::vec3& radii, int segments = 24, int rings = 16);
// Box of `size` whose edges are rounded with `radius` (0: sharp), each face mapped 0..1.
MeshRef RoundedBox(const glm::vec3& size, float radius = 0.0f, int edgeSegments = 3);
// Cylinder along y, from -height/2 to +height/2, with caps.
MeshRef Cylinder(float radius, float height, int segments = 24);
// Cone along y: base at -height/2 (capped), apex at +height/2.
MeshRef Cone(float radius, float height, int segments = 24);
// Torus in the xz plane (around y): ring radius `major`, tube radius `minor`.
MeshRef Torus(float major, float minor, int segments = 24, int sides = 12);
// Flat plane in xz facing +y, `width` along x, `depth` along z; uv 0..1, v = 0 at the far (+z) edge.
MeshRef Plane(float width, float depth, int divisions = 1);

// Number of meshes in the cache (tests).
size_t CacheSize();

}  // namespace Engine::MeshBuilder
