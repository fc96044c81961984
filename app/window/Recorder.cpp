/*
 * Turns a played session into lines of input text. The constructor puts down the seed and the
 * starting store before anything else, and frame() and action() append to the same stream
 * afterwards. All of them go through write(), so a failed write surfaces as an exception at the
 * line that failed.
 */
#include "app/window/Recorder.h"

#include <fmt/format.h>

#include <stdexcept>

#include "platform/store/PrefsStore.h"

namespace app {

namespace {

// The store's entries with their values in text that reads back exactly.
std::vector<Preset> copyOf(const platform::PrefsStore& store) {
  using T = platform::PrefsStore::Type;
  std::vector<Preset> entries;
  for (const std::string& key : store.keys()) {
    switch (*store.typeOf(key)) {
      case T::Int: entries.push_back({key, "int", std::to_string(store.getInt(key))}); break;
      // "{}" gives the shortest text that parses back to the same float: 0.1f becomes 0.1, and
      // small values keep digits that std::to_string would cut after six decimals.
      case T::Float: entries.push_back({key, "float", fmt::format("{}", store.getFloat(key))}); break;
      case T::String: entries.push_back({key, "string", store.getString(key)}); break;
    }
  }
  return entries;
}

}  // namespace

Recorder::Recorder(const std::filesystem::path& file, std::uint32_t seed, const platform::PrefsStore& store)
    : file_(file), out_(file, std::ios::trunc) {
  if (!out_) throw std::runtime_error("cannot write the recording " + file.string());
  InputAction a;
  a.kind = InputAction::Kind::Seed;
  a.seed = seed;
  write(a);
  a.kind = InputAction::Kind::Store;
  a.store = copyOf(store);
  write(a);
}

void Recorder::frame(std::int64_t number, double realStep) {
  InputAction a;
  a.kind = InputAction::Kind::Frame;
  a.frame = number;
  a.step = realStep;
  write(a);
}

void Recorder::action(const InputAction& action, double realtime) {
  // The caller's action is const, so the time is stamped on a copy.
  InputAction a = action;
  a.at = realtime;
  write(a);
}

void Recorder::write(const InputAction& a) {
  out_ << formatAction(a) << '\n' << std::flush;
  if (!out_) throw std::runtime_error("cannot write the recording " + file_.string());
}

}  // namespace app
