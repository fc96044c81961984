/*
 * Loads a collision mesh from JSON and checks its structure before returning it. Each failure
 * caught here leaves as an AssetError that names the mesh, and no partly filled mesh is returned.
 */
#include "platform/physics/CollisionMesh.h"

#include <nlohmann/json.hpp>

#include "platform/core/JsonFile.h"

namespace platform {

namespace {

using Json = nlohmann::json;

Vec3 vertexOf(const Json& j) {
  if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
    throw AssetError("a vertex is not 3 numbers");
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

std::array<int, 3> triangleOf(const Json& j, std::size_t vertexCount) {
  if (!j.is_array() || j.size() != 3) throw AssetError("a triangle is not 3 indices");
  std::array<int, 3> t{};
  for (std::size_t i = 0; i < 3; ++i) {
    // With 3 vertices, 0 to 2 pass; 3 and -1 fail, and so does 1.0, which the JSON library stores
    // as a float.
    if (!j[i].is_number_integer() || j[i].get<long long>() < 0 || j[i].get<std::size_t>() >= vertexCount)
      throw AssetError("triangle index " + jsonExcerpt(j[i]) + " is not a vertex");
    t[i] = j[i].get<int>();
  }
  return t;
}

}  // namespace

std::shared_ptr<CollisionMesh> AssetLoader<CollisionMesh>::load(const std::filesystem::path& file, const std::string& path) {
  Json j;
  try {
    j = readJsonFile(file, "mesh '" + path + "'");
  } catch (const JsonError& e) {
    throw AssetError(e.what());
  }
  // Empty arrays pass this test and give a mesh without triangles.
  if (!j.is_object() || !j.contains("vertices") || !j.contains("triangles") ||
      !j["vertices"].is_array() || !j["triangles"].is_array())
    throw AssetError("mesh '" + path + "' needs arrays \"vertices\" and \"triangles\"");
  auto mesh = std::make_shared<CollisionMesh>();
  mesh->path = path;
  try {
    for (const Json& v : j["vertices"]) mesh->vertices.push_back(vertexOf(v));
    // Vertices must all be read first, because each index is checked against their final count.
    for (const Json& t : j["triangles"]) mesh->triangles.push_back(triangleOf(t, mesh->vertices.size()));
  } catch (const AssetError& e) {
    // The helpers know only the bad value, so the mesh's path is added here.
    throw AssetError("mesh '" + path + "': " + e.what());
  }
  return mesh;
}

}  // namespace platform
