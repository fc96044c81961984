#pragma once
#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace platform::assetjson {

// Readers for the animation asset files (controllers, skeletons, clips). Each refuses a value it
// cannot use with an AssetError "<where>: <what>", where `where` names the file and the element.

using Json = nlohmann::json;

[[noreturn]] void refuse(const std::string& where, const std::string& what);

// The file parsed through JsonFile (its limits, and the line and column of a syntax error).
Json parse(const std::filesystem::path& file, const std::string& where);

// An object holding only `keys`: a misspelt key is refused rather than silently ignored.
void expectObject(const Json& j, std::initializer_list<std::string_view> keys, const std::string& where);

// The member, or null when absent.
const Json* member(const Json& j, const char* key);

// A JSON number as a float; one beyond a float's range is refused, `what` naming it.
float toFloat(const Json& v, const std::string& what, const std::string& where);

std::string text(const Json& j, const char* key, const std::string& where);
float number(const Json& j, const char* key, float fallback, const std::string& where);
bool flag(const Json& j, const char* key, bool fallback, const std::string& where);
// An absent key reads as an empty array.
const Json& array(const Json& j, const char* key, const std::string& where);
// Exactly `size` numbers under `key`, each within a float's range.
const Json& numbers(const Json& j, const char* key, std::size_t size, const std::string& where);
Vec3 vec3(const Json& j, const char* key, const Vec3& fallback, const std::string& where);
// [w, x, y, z], normalized; a zero quaternion is refused.
Quat quat(const Json& j, const char* key, const Quat& fallback, const std::string& where);

// Names must be unique within their list, as everything refers to them by name.
void expectNew(std::set<std::string>& seen, const std::string& name, const std::string& what,
               const std::string& where);

}  // namespace platform::assetjson
