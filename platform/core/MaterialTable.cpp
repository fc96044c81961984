/*
 * Reads the material file of the asset folder into a table that is searched by name. load parses
 * the file and has materialOf check and convert each entry; the first bad one throws, and no table
 * is returned. find yields an index into the table, which holds the materials in name order.
 */
#include "platform/core/MaterialTable.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/JsonFile.h"

namespace platform {

namespace {

float materialNumber(const nlohmann::json& entry, const std::string& name, const char* key, float fallback, float least) {
  if (!entry.contains(key)) return fallback;
  const nlohmann::json& v = entry[key];
  // Compared as a double: 0.01 passes for 'tile', since 0.01f widens to about 0.0099999998.
  if (!v.is_number() || v.get<double>() < least)
    throw MaterialError(fmt::format("{}: material '{}': '{}' must be a number of at least {:g}, not {}", MaterialTable::kFile, name,
                                    key, least, jsonExcerpt(v)));
  return v.get<float>();
}

Material materialOf(const std::filesystem::path& assets, const std::string& name, const nlohmann::json& entry) {
  auto fault = [&](const std::string& what) { return MaterialError(fmt::format("{}: material '{}': {}", MaterialTable::kFile, name, what)); };
  if (!entry.is_object()) throw fault("must be an object, not " + jsonExcerpt(entry));
  // Unknown keys are refused so that a misspelled one does not quietly leave a default in place.
  for (const auto& [key, value] : entry.items())
    if (key != "texture" && key != "tile" && key != "specular" && key != "shininess" && key != "water")
      throw fault("unknown field '" + key + "'");
  if (!entry.contains("texture") || !entry["texture"].is_string() || entry["texture"].get<std::string>().empty())
    throw fault("needs a 'texture' file path");
  if (entry.contains("water") && !entry["water"].is_boolean()) throw fault("'water' must be true or false");
  Material m;
  m.name = name;
  m.texture = assets / entry["texture"].get<std::string>();
  // A fresh Material's own values serve as the defaults.
  m.tile = materialNumber(entry, name, "tile", m.tile, 0.01f);
  m.specular = materialNumber(entry, name, "specular", m.specular, 0);
  m.shininess = materialNumber(entry, name, "shininess", m.shininess, 1);
  m.water = entry.value("water", false);
  return m;
}

}  // namespace

MaterialTable MaterialTable::load(const std::filesystem::path& assets) {
  MaterialTable table;
  const std::filesystem::path file = assets / kFile;
  // No file means no materials, not an error.
  if (!std::filesystem::exists(file)) return table;
  nlohmann::json j = readJsonFile(file, kFile);
  if (!j.is_object()) throw MaterialError(fmt::format("{}: must be an object of materials by name", kFile));
  // nlohmann's object iterates in sorted key order, which gives find the order its binary search
  // needs.
  for (const auto& [name, entry] : j.items()) table.materials_.push_back(materialOf(assets, name, entry));
  return table;
}

std::optional<int> MaterialTable::find(const std::string& name) const {
  auto it = std::lower_bound(materials_.begin(), materials_.end(), name, [](const Material& m, const std::string& n) { return m.name < n; });
  // The search stops at the first name not less than the wanted one, which may be a different
  // name.
  if (it == materials_.end() || it->name != name) return std::nullopt;
  return static_cast<int>(it - materials_.begin());
}

}  // namespace platform
