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

// How finely the round shapes are divided: Fine for what is large on screen, Medium for what is
// middling, Coarse for what is small and for the shadow map. Boxes and planes are the same at all.
enum class Detail { Fine, Medium, Coarse };
inline constexpr std::size_t kDetails = 3;

// Every primitive shape in one vertex and index list, unit sized and centred on the origin, at
// each level of detail. Each triangle (a, b, c) has (b - a) x (c - a) along its outward normal.
struct PrimitiveMeshes {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::array<std::array<IndexRange, 5>, kDetails> ranges;  // by Detail, then by Shape, Mesh excepted
};

PrimitiveMeshes buildPrimitiveMeshes();

}  // namespace platform
