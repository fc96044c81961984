#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

class GameObject;
class World;

// A scene file that cannot be loaded. The message names the file, and where it applies the
// object, component and field.
class SceneFileError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Builds the objects of a scene file (relative to the world's asset folder) in three passes:
// create objects and set values, resolve references, wire events. Nothing is installed and no
// hook runs; on an error nothing is kept.
std::vector<std::unique_ptr<GameObject>> buildScene(World& world, const std::string& file);
// The same from JSON text already in hand; `file` names it in messages and anchors includes.
std::vector<std::unique_ptr<GameObject>> buildScene(World& world, const nlohmann::json& scene, const std::string& file);

// Writes objects back in the scene file format, every registered field included.
nlohmann::json writeScene(const std::vector<std::unique_ptr<GameObject>>& roots);

}  // namespace platform
