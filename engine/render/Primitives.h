#pragma once

#include <glm/glm.hpp>

#include "engine/render/MeshData.h"

// Builders of low-poly shapes with smooth normals and uvs, centred on the origin, in metres.
// Round shapes stand along +y. Compose them with MeshData::Merge (e.g. a person from a capsule body,
// a sphere head and capsule limbs) and upload the result with RenderDevice::CreateMesh.
namespace engine::Primitives {

// A box of the given full size; flat faces.
MeshData Box(const glm::vec3& size = glm::vec3(1.0f));

// A box whose edges and corners are rounded with `radius` (clamped to half the smallest side),
// `segments` steps per quarter round.
MeshData RoundedBox(const glm::vec3& size, float radius, int segments = 3);

// A latitude/longitude sphere: `segments` around, `rings` from pole to pole.
MeshData Sphere(float radius = 0.5f, int segments = 16, int rings = 12);

// An icosphere: an icosahedron subdivided `subdivisions` times (0..5), evenly spread triangles.
MeshData IcoSphere(float radius = 0.5f, int subdivisions = 2);

// A capsule of total `height` (caps included, at least 2 * radius) along y.
MeshData Capsule(float radius = 0.5f, float height = 2.0f, int segments = 12, int capRings = 4);

// A closed cylinder along y of full `height`.
MeshData Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 16);

// A closed cone along y: base at -height/2, tip at +height/2.
MeshData Cone(float radius = 0.5f, float height = 1.0f, int segments = 16);

// A flat rectangle in the xz plane facing +y (a ground), split into a grid of cells.
MeshData Plane(float width = 1.0f, float depth = 1.0f, int cellsX = 1, int cellsZ = 1);

// A rectangle in the xy plane facing -z, i.e. towards a camera that looks along +z.
MeshData Quad(float width = 1.0f, float height = 1.0f);

}  // namespace engine::Primitives
