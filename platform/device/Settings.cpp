/*
 * Loads the settings file once, in the constructor, and answers lookups from a sorted map after
 * that. A wrong value fails at load; a missing key fails in get, or earlier if require is called
 * with the keys needed.
 */
#include "platform/device/Settings.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/core/JsonFile.h"

namespace platform {

Settings::Settings(const std::filesystem::path& file) : file_(file) {
  const nlohmann::json j = readJsonFile(file, "settings " + file.string());
  if (!j.is_object()) throw std::runtime_error(fmt::format("settings {}: not a JSON object", file.string()));
  for (const auto& [key, value] : j.items()) {
    if (!value.is_string())
      throw std::runtime_error(fmt::format("settings {}: \"{}\" must be a string, not {}", file.string(), key,
                                           jsonExcerpt(value)));
    values_.emplace(key, value.get<std::string>());
  }
}

const std::string& Settings::get(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) throw std::out_of_range(fmt::format("no setting \"{}\" in {}", key, file_.string()));
  return it->second;
}

void Settings::require(std::span<const std::string_view> keys) const {
  std::string missing;
  // Collects the missing keys before throwing, so one message lists them all, as in: missing "a",
  // "b".
  for (std::string_view key : keys)
    if (!has(key)) missing += fmt::format("{}\"{}\"", missing.empty() ? "" : ", ", key);
  if (!missing.empty()) throw std::runtime_error(fmt::format("settings {}: missing {}", file_.string(), missing));
}

std::vector<std::string> Settings::keysStartingWith(std::string_view prefix) const {
  std::vector<std::string> keys;
  // Keys sharing a prefix sit side by side in the sorted map, so the walk starts at the first key
  // not less than the prefix and stops at the first mismatch.
  for (auto it = values_.lower_bound(prefix); it != values_.end() && it->first.starts_with(prefix); ++it)
    keys.push_back(it->first);
  return keys;
}

}  // namespace platform
