#include "app/check/ContentCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "app/Runner.h"
#include "app/check/ControllerClips.h"
#include "app/check/SceneChecker.h"
#include "platform/core/IncludeWhenActive.h"
#include "platform/core/JsonFile.h"
#include "platform/core/MaterialTable.h"
#include "platform/core/SceneFile.h"
#include "platform/core/World.h"

namespace app {

namespace fs = std::filesystem;
using platform::Json;

namespace {

// Scene and level files are "<name>.json"; assets beside them are "<name>.<kind>.json".
std::vector<std::string> filesIn(const fs::path& assets, const std::string& folder) {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(assets / folder, ec))
    if (e.is_regular_file() && e.path().extension() == ".json" && e.path().stem().extension().empty())
      out.push_back(folder + "/" + e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

// A level on its own has no gameplay scene around it: references and listeners that leave the
// file (absolute paths) are dropped, so that only what is wrong inside the file remains.
void detachFromHost(Json& j) {
  auto outside = [](const Json& v) { return v.is_string() && v.get<std::string>().rfind('/', 0) == 0; };
  if (j.is_object()) {
    if (j.contains("fields") && j["fields"].is_object())
      for (auto& [key, value] : j["fields"].items()) {
        if (outside(value)) value = nullptr;
        if (!value.is_array()) continue;
        for (Json& e : value)
          if (outside(e)) e = nullptr;
        Json kept = Json::array();
        for (Json& e : value)
          if (!(e.is_object() && e.contains("target") && outside(e["target"]))) kept.push_back(e);
        value = kept;
      }
    for (auto& [key, value] : j.items())
      if (key != "fields") detachFromHost(value);
  } else if (j.is_array()) {
    for (Json& e : j) detachFromHost(e);
  }
}

// The files that the IncludeWhenActive components below `o` build when their objects first run.
void deferredFiles(const platform::GameObject& o, std::vector<std::string>& out) {
  if (const auto* include = o.getComponent<platform::IncludeWhenActive>()) out.push_back(include->file);
  for (const auto& child : o.children()) deferredFiles(*child, out);
}

class Loader {
public:
  explicit Loader(const fs::path& assets) : assets_(assets) {
    registerAllTypes(platform::Registry::global());
    registerPlatformTypes(platformTypes_);
  }

  // Reads the material table that the scenes' renderers name; a malformed one leaves it empty.
  void materials(std::vector<Violation>& out) {
    try {
      materials_ = platform::MaterialTable::load(assets_);
    } catch (const std::exception& e) {
      out.push_back({"", "", "", "", e.what()});
    }
    for (const platform::Material& m : materials_.materials())
      if (!fs::is_regular_file(m.texture))
        out.push_back({platform::MaterialTable::kFile, "", "", "",
                       fmt::format("material '{}': no texture file '{}'", m.name, fs::relative(m.texture, assets_).string())});
  }

  // Loads a scene with its includes and checks every rule.
  void scene(const std::string& file, std::vector<Violation>& out) {
    platform::World world;
    world.setAssetRoot(assets_);
    try {
      auto roots = platform::buildScene(world, file);
      for (Violation& v : SceneChecker(platform::Registry::global(), platformTypes_, materials_).check(roots)) out.push_back(std::move(v));
      std::vector<std::string> deferred;
      for (const auto& root : roots) deferredFiles(*root, deferred);
      for (const std::string& f : deferred) level(f, out);
    } catch (const std::exception& e) {
      out.push_back({"", "", "", "", e.what()});
    }
  }

  // Loads a level file by itself; only errors inside the file count.
  void level(const std::string& file, std::vector<Violation>& out) {
    platform::World world;
    world.setAssetRoot(assets_);
    try {
      Json j = platform::readJsonFile(assets_ / file, file);  // bounded, so the walk below is too
      detachFromHost(j);
      platform::buildScene(world, j, file);
    } catch (const std::exception& e) {
      out.push_back({"", "", "", "", e.what()});
    }
  }

  // Loads a scenery file by itself: a file of one object as a template instance, whose object
  // paths are relative to that object; any other as a level file. Its renderers' materials are
  // checked here, since a level builds these files only when it plays.
  void scenery(const std::string& file, std::vector<Violation>& out) {
    platform::World world;
    world.setAssetRoot(assets_);
    try {
      Json j = platform::readJsonFile(assets_ / file, file);
      const bool oneObject = j.is_object() && j.contains("objects") && j["objects"].is_array() && j["objects"].size() == 1;
      if (!oneObject) detachFromHost(j);
      onItsOwn(oneObject ? platform::buildScene(world, Json{{"objects", {{{"template", file}}}}}, "check")
                         : platform::buildScene(world, j, file),
               out);
    } catch (const std::exception& e) {
      out.push_back({"", "", "", "", e.what()});
    }
  }

private:
  void onItsOwn(const std::vector<std::unique_ptr<platform::GameObject>>& roots, std::vector<Violation>& out) {
    for (Violation& v : SceneChecker(platform::Registry::global(), platformTypes_, materials_).checkOnItsOwn(roots))
      out.push_back(std::move(v));
  }

  fs::path assets_;
  platform::Registry platformTypes_;
  platform::MaterialTable materials_;
};

}  // namespace

int checkContent(const fs::path& assets, std::ostream& out) {
  if (!fs::is_directory(assets)) throw std::invalid_argument("check: '" + assets.string() + "' is not a folder");
  Loader loader(assets);
  std::vector<Violation> found;
  loader.materials(found);
  // scenes/tests holds the fixtures of the tests, which load them themselves; they are not shipped.
  for (const std::string& file : filesIn(assets, "scenes")) loader.scene(file, found);
  for (const std::string& file : filesIn(assets, "levels")) loader.level(file, found);
  // Scenery templates and campus files load on their own too, so an unused one is checked.
  for (const std::string& file : filesIn(assets, "scenery")) loader.scenery(file, found);
  for (const std::string& file : filesIn(assets, "scenery/venues")) loader.scenery(file, found);
  checkControllerClips(assets, found);
  std::set<std::string> written;
  for (const Violation& v : found)
    if (written.insert(v.describe()).second) out << v.describe() << '\n';
  out << written.size() << (written.size() == 1 ? " violation\n" : " violations\n");
  return static_cast<int>(written.size());
}

}  // namespace app
