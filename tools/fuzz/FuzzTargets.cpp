/*
 * Each target hands the fuzzer's bytes to one reader and swallows only the error types that reader
 * may use to refuse input, so other exceptions reach the caller. Readers that open files get the
 * bytes through a scratch folder shared by the whole process, where each input overwrites the
 * last. The clip and store targets go on to use what was loaded.
 */
#include "tools/fuzz/FuzzTargets.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "app/InputScript.h"
#include "app/Runner.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneFile.h"
#include "platform/core/World.h"
#include "platform/device/HeadlessDevice.h"
#include "platform/device/Settings.h"
#include "platform/store/PrefsStore.h"

namespace fuzz {

namespace {

namespace fs = std::filesystem;

// A folder of this process's own for the files the readers open, removed at exit.
class Scratch {
public:
  // The process id keeps fuzzers running side by side out of each other's files.
  Scratch() : dir_(fs::temp_directory_path() / ("schoolyard-fuzz-" + std::to_string(getpid()))) {
    fs::create_directories(dir_);
  }
  ~Scratch() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  const fs::path& dir() const { return dir_; }

private:
  fs::path dir_;
};

// Created on first use and destroyed at normal process exit, so targets that need no files never
// make the folder.
const fs::path& scratch() {
  static const Scratch folder;
  return folder.dir();
}

// Truncation matters because inputs reuse the same name: a shorter input must not keep the tail of
// a longer one. A failed write is not reported here.
void writeFile(const fs::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

void scene(std::string_view input) {
  // The static's initializer registers the types once per process, however many inputs follow; the
  // comma expression only supplies a value to store.
  static const bool registered = (app::registerAllTypes(platform::Registry::global()), true);
  (void)registered;
  platform::World world;
  world.setAssetRoot(SCHOOLYARD_FUZZ_ASSETS);
  try {
    platform::buildScene(world, platform::parseJson(input, "scenes/fuzz.json"), "scenes/fuzz.json");
  } catch (const platform::JsonError&) {
  } catch (const platform::SceneFileError&) {
  }
}

void controller(std::string_view input) {
  const fs::path file = scratch() / "fuzz.controller.json";
  writeFile(file, input);
  try {
    platform::AssetLoader<platform::AnimatorController>::load(file, "fuzz.controller.json");
  } catch (const platform::AssetError&) {
  }
}

void clip(std::string_view input) {
  const fs::path file = scratch() / "fuzz.clip.json";
  writeFile(file, input);
  try {
    const auto c = platform::AssetLoader<platform::AnimationClip>::load(file, "fuzz.clip.json");
    // Samples before the start, at it, halfway and past the end, each with and without looping.
    // For a length of 2 the times are -1, 0, 1 and 7.
    for (const platform::BoneTrack& track : c->tracks)
      for (double at : {-1.0, 0.0, 0.5 * c->length, 3.5 * c->length})
        for (bool loop : {false, true}) {
          const float time = c->timeAt(at, loop);
          // A track may lack rotations or positions, and only the kinds it has are sampled.
          if (!track.rotations.empty()) track.rotationAt(time);
          if (!track.positions.empty()) track.positionAt(time);
        }
  } catch (const platform::AssetError&) {
  }
}

void device(std::string_view input) {
  writeFile(scratch() / "device.json", input);
  platform::World world;
  try {
    platform::HeadlessDevice facts(world, scratch());
  } catch (const std::runtime_error&) {
  }
}

void settings(std::string_view input) {
  writeFile(scratch() / "settings.json", input);
  try {
    platform::Settings values(scratch() / "settings.json");
  } catch (const std::runtime_error&) {
  }
}

void inputScript(std::string_view input) {
  try {
    app::parseInputScript(std::string(input), "input.jsonl");
  } catch (const app::InputScriptError&) {
  }
}

void store(std::string_view input) {
  const fs::path dir = scratch() / "profile";
  // Starting from an empty folder keeps a set-aside copy from an earlier input from being compared
  // with this one.
  fs::remove_all(dir);
  fs::create_directories(dir);
  writeFile(dir / "prefs.sqlite", input);
  if (readFile(dir / "prefs.sqlite") != input) return;  // a full scratch disk wrote less: nothing to compare
  {
    // The inner scope destroys this handle to the store before the files are read back below.
    auto prefs = platform::PrefsStore::open(dir, nullptr);
    prefs->setInt("fuzz", 1);
    if (prefs->getInt("fuzz") != 1) throw std::logic_error("a value set is not read back");
  }
  // Neither copy has to exist, but one that does must match the input byte for byte. The
  // logic_error is not caught here, so a mismatch surfaces as a failure.
  for (const char* kept : {"prefs.sqlite.corrupt-1", "prefs.sqlite.foreign-1"})
    if (fs::exists(dir / kept) && readFile(dir / kept) != input)
      throw std::logic_error(std::string(kept) + " does not hold the bytes the file had");
}

}  // namespace fuzz
