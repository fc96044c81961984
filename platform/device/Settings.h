#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The build's shipped configuration: one JSON object of string values by key (store and page
// links, the address to ping, ids of outside services).
class Settings {
public:
  // A std::runtime_error naming the file, and the key when one is at fault, when the file is
  // missing, not JSON, not an object or holds a value that is not a string.
  explicit Settings(const std::filesystem::path& file);

  bool has(std::string_view key) const { return values_.find(key) != values_.end(); }
  // A std::out_of_range naming the key when there is none.
  const std::string& get(std::string_view key) const;
  // A std::runtime_error naming the file and every key of `keys` it lacks.
  void require(std::span<const std::string_view> keys) const;
  // The keys that start with `prefix`, in key order.
  std::vector<std::string> keysStartingWith(std::string_view prefix) const;

private:
  std::filesystem::path file_;
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace platform
