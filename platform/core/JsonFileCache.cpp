/*
 * Serves parsed files from a map by path: a call compares size and modification time with the
 * stored entry and parses the file again when either differs.
 */
#include "platform/core/JsonFileCache.h"

#include <fstream>
#include <sstream>

namespace platform {

std::shared_ptr<const nlohmann::json> JsonFileCache::get(const std::filesystem::path& file, const Parse& parse) {
  std::error_code error;
  // Taken before reading, so an edit made in between shows as a difference on the next call.
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) return nullptr;
  const auto modified = std::filesystem::last_write_time(file, error);
  if (error) return nullptr;
  auto it = entries_.find(file);
  if (it != entries_.end() && it->second.size == size && it->second.modified == modified) return it->second.json;
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  std::stringstream text;
  text << in.rdbuf();
  auto json = std::make_shared<const nlohmann::json>(parse(text.str()));
  entries_[file] = Entry{size, modified, json};
  return json;
}

}  // namespace platform
