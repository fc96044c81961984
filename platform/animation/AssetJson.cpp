/*
 * Turns parsed JSON into the typed values that asset loaders need, and sends what it cannot use to
 * refuse, which throws an AssetError. The keyed readers go through member, so a key that is absent
 * can be told from one that holds the wrong type: only absence yields a fallback. vec3 and quat
 * rely on numbers having checked the count, type and range of the elements before they convert
 * them.
 */
#include "platform/animation/AssetJson.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <fmt/format.h>

#include "platform/core/Assets.h"
#include "platform/core/JsonFile.h"

namespace platform::assetjson {

void refuse(const std::string& where, const std::string& what) { throw AssetError(where + ": " + what); }

Json parse(const std::filesystem::path& file, const std::string& where) {
  try {
    // The rethrow below lets a loader's caller catch AssetError alone for both syntax and content
    // errors.
    return readJsonFile(file, where);
  } catch (const JsonError& e) {
    throw AssetError(e.what());
  }
}

void expectObject(const Json& j, std::initializer_list<std::string_view> keys, const std::string& where) {
  if (!j.is_object()) refuse(where, "not an object");
  // Only unknown keys are caught here; a missing key passes, and the reader of that key decides
  // whether it was required.
  for (const auto& item : j.items())
    if (std::find(keys.begin(), keys.end(), item.key()) == keys.end())
      refuse(where, fmt::format("unknown key \"{}\"", item.key()));
}

const Json* member(const Json& j, const char* key) {
  auto it = j.find(key);
  // The pointer leads into `j`, so it must not outlive it.
  return it == j.end() ? nullptr : &*it;
}

float toFloat(const Json& v, const std::string& what, const std::string& where) {
  const double d = v.get<double>();
  // Compared as a double, because casting an out-of-range double to float is undefined: 1e39 is
  // refused, as a float ends near 3.4e38.
  if (std::abs(d) > std::numeric_limits<float>::max())
    refuse(where, fmt::format("{} {} is beyond a float's range", what, jsonExcerpt(v)));
  return static_cast<float>(d);
}

std::string text(const Json& j, const char* key, const std::string& where) {
  const Json* v = member(j, key);
  // The type test must precede get_ref, which throws the JSON library's own error on a non-string.
  if (!v || !v->is_string() || v->get_ref<const std::string&>().empty())
    refuse(where, fmt::format("needs a non-empty string \"{}\"", key));
  return v->get<std::string>();
}

float number(const Json& j, const char* key, float fallback, const std::string& where) {
  const Json* v = member(j, key);
  if (!v) return fallback;
  // A JSON null counts as present, so it is refused instead of reading as the fallback.
  if (!v->is_number()) refuse(where, fmt::format("\"{}\" is not a number", key));
  return toFloat(*v, fmt::format("\"{}\"", key), where);
}

bool flag(const Json& j, const char* key, bool fallback, const std::string& where) {
  const Json* v = member(j, key);
  if (!v) return fallback;
  if (!v->is_boolean()) refuse(where, fmt::format("\"{}\" is not true or false", key));
  return v->get<bool>();
}

const Json& array(const Json& j, const char* key, const std::string& where) {
  // Static, so the returned reference stays valid after the call.
  static const Json empty = Json::array();
  const Json* v = member(j, key);
  if (!v) return empty;
  if (!v->is_array()) refuse(where, fmt::format("\"{}\" is not an array", key));
  return *v;
}

const Json& numbers(const Json& j, const char* key, std::size_t size, const std::string& where) {
  const Json* v = member(j, key);
  const bool ok = v && v->is_array() && v->size() == size &&
                  std::all_of(v->begin(), v->end(), [](const Json& e) { return e.is_number(); });
  if (!ok) refuse(where, fmt::format("\"{}\" needs an array of {} numbers", key, size));
  // The results are dropped; the calls are made for their range check.
  for (const Json& e : *v) toFloat(e, fmt::format("\"{}\" holds", key), where);
  return *v;
}

Vec3 vec3(const Json& j, const char* key, const Vec3& fallback, const std::string& where) {
  if (!member(j, key)) return fallback;
  const Json& v = numbers(j, key, 3, where);
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

Quat quat(const Json& j, const char* key, const Quat& fallback, const std::string& where) {
  if (!member(j, key)) return fallback;
  const Json& v = numbers(j, key, 4, where);
  const Quat q{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
  const float length = glm::length(q);
  if (!(length > 1e-6f)) refuse(where, fmt::format("\"{}\" is not a rotation: its length is 0", key));
  // [2, 0, 0, 0] becomes [1, 0, 0, 0].
  return q / length;
}

void expectNew(std::set<std::string>& seen, const std::string& name, const std::string& what,
               const std::string& where) {
  // One insert both tests and records the name, so the caller keeps one set per list.
  if (!seen.insert(name).second) refuse(where, fmt::format("duplicate {} '{}'", what, name));
}

}  // namespace platform::assetjson
