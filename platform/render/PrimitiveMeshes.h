#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Renderer.h"

namespace platform {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
};

// A run of indices in the shared index list.
struct IndexRange {
  std::uint32_t first = 0;
  std::uint32_t count = 0;
};

// Every primitive shape in one vertex and index list, unit sized and centred on the origin. Each
// triangle (a, b, c) has (b - a) x (c - a) along its outward normal.
struct PrimitiveMeshes {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::array<IndexRange, 5> ranges;  // by Shape, Mesh excepted
};

PrimitiveMeshes buildPrimitiveMeshes();

}  // namespace platform
