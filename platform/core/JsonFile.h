#pragma once
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// Every JSON text the game reads goes through these functions, so no reader meets a value that
// would overflow the stack when walked, copied or printed, nor a number that is not finite.
//
// Limits: arrays and objects nest at most kJsonDepthLimit levels deep (the outermost one is level
// 1), and every number is finite as a double.
constexpr int kJsonDepthLimit = 256;

// A text that is not JSON or breaks a limit. The message reads "<name>: line L, column C: <what>",
// for example "levels/a.json: line 3, column 12: number out of range: 1e999".
class JsonError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Parses `text`; `name` stands for it in the error.
nlohmann::json parseJson(std::string_view text, std::string_view name);

// Reads and parses a file; `name` stands for it in the error (the file's path when empty). A file
// that cannot be read is a JsonError "<name>: cannot read the file".
nlohmann::json readJsonFile(const std::filesystem::path& file, std::string_view name = {});

// A value as JSON text for an error message, cut to about `max` characters however large or deep
// the value is.
std::string jsonExcerpt(const nlohmann::json& value, std::size_t max = 80);

}  // namespace platform
