#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace platform {

// Parsed JSON files by path, kept while the file on disk keeps its size and modification time,
// so a scene loaded again builds from memory and an edited file is read afresh.
class JsonFileCache {
public:
  using Parse = std::function<nlohmann::json(const std::string& text)>;

  // The file parsed by `parse`, read again when it changed; null when it cannot be read. What
  // `parse` throws passes through and nothing is kept.
  std::shared_ptr<const nlohmann::json> get(const std::filesystem::path& file, const Parse& parse);

private:
  struct Entry {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified;
    std::shared_ptr<const nlohmann::json> json;
  };
  std::map<std::filesystem::path, Entry> entries_;
};

}  // namespace platform
