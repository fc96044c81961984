/*
 * Runs app::checkContent over the shipped asset folder and over copies with a deliberate break,
 * and compares its count and report lines with what that break should give. A typical test reads a
 * JSON file of its copy, changes it through findObject and fieldsOf, writes it back, checks the
 * copy and looks for the expected line with linesWith. Exact counts rest on the shipped folder
 * having no violation, which has a test of its own. The last test compares the component types
 * used in the content with those the game registers.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/check/ContentCheck.h"
#include "game/GameTypes.h"
#include "platform/core/Registry.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct CheckResult {
  int count;
  std::string report;
};

// An exception from checkContent passes through, so a check that throws where it should report
// fails the calling test.
CheckResult check(const fs::path& assets) {
  std::ostringstream out;
  int n = app::checkContent(assets, out);
  return {n, out.str()};
}

// Lines of the report that contain every one of `parts`.
std::vector<std::string> linesWith(const std::string& report, const std::vector<std::string>& parts) {
  // The parts may lie anywhere in a line and in any order, so a test can leave out the wording
  // between them. An empty list matches every line.
  std::vector<std::string> found;
  std::istringstream in(report);
  for (std::string line; std::getline(in, line);) {
    bool all = true;
    for (const auto& p : parts) all = all && line.find(p) != std::string::npos;
    if (all) found.push_back(line);
  }
  return found;
}

json readJson(const fs::path& file) { return json::parse(std::ifstream(file)); }
void writeJson(const fs::path& file, const json& j) { std::ofstream(file, std::ios::trunc) << j.dump(1); }

// A copy of the shipped asset folder to break.
class BrokenCopy : public ::testing::Test {
protected:
  // gtest makes a new fixture for each test, so breaks do not carry over from one test to the
  // next.
  void SetUp() override { fs::copy(SCHOOLYARD_SHIPPED_ASSETS, dir.path(), fs::copy_options::recursive); }
  fs::path at(const std::string& relative) const { return dir.path() / relative; }
  testing_support::TempDir dir;
};

// Searches depth first, an object before its children, and returns the first match or null. The
// pointer leads into the tree passed in, so changes through it reach the document; it goes stale
// when an array holding the object grows or shrinks.
json* findObject(json& objects, const std::string& name) {
  for (json& o : objects) {
    if (o.value("name", "") == name) return &o;
    if (o.contains("children"))
      if (json* found = findObject(o["children"], name)) return found;
  }
  return nullptr;
}

// Returns a reference into the document, taken from the first component of that type. A component
// without fields gets a null entry here, which an assignment by key turns into an object. A
// missing component throws, so no test goes on without its break.
json& fieldsOf(json& object, const std::string& type) {
  for (json& c : object["components"])
    if (c["type"] == type) return c["fields"];
  throw std::runtime_error("no component " + type);
}

}  // namespace

TEST(ShippedContent, HasNoViolation) {
  CheckResult r = check(SCHOOLYARD_SHIPPED_ASSETS);
  EXPECT_EQ(r.count, 0) << r.report;
  EXPECT_NE(r.report.find("0 violations"), std::string::npos) << r.report;
}

TEST_F(BrokenCopy, UnsetReferenceInALevelIsReportedAgainstTheLevelFile) {
  json level = readJson(at("levels/Level5.json"));
  fieldsOf(*findObject(level["objects"], "Level5"), "LevelModel_Handler").erase("timerScript");
  writeJson(at("levels/Level5.json"), level);

  CheckResult r = check(dir.path());
  EXPECT_EQ(linesWith(r.report, {"levels/Level5.json: object 'Levels/Level5': component LevelModel_Handler: field "
                                 "timerScript: required reference is not set"})
                .size(),
            1u)
      << r.report;
  EXPECT_GT(r.count, 0);
}

TEST_F(BrokenCopy, StateMissingFromTheControllerOfAPlayedFigure) {
  std::ifstream in(at("animators/thrower.controller.json"));
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Works on the raw text so that every mention of the state changes alike. The quotes belong to
  // the 7 characters replaced, so longer names such as "thrower" are left alone. The loop ends
  // because the new text, with its capital T, no longer matches the search.
  for (std::size_t p; (p = text.find("\"throw\"")) != std::string::npos;) text.replace(p, 7, "\"Throw\"");
  std::ofstream(at("animators/thrower.controller.json"), std::ios::trunc) << text;

  CheckResult r = check(dir.path());
  // The line is expected against the component that needs the state, not against the controller
  // file that was changed.
  EXPECT_EQ(linesWith(r.report, {"scenes/Gameplay.json: object 'GameController': component GameplayScript_Handler: "
                                 "field jevPalyer:",
                                 "has no state \"throw\""})
                .size(),
            1u)
      << r.report;
}

TEST_F(BrokenCopy, StatesWithoutTheirClipsOrWithBonesOffTheSkeletonAreReported) {
  json greeter = readJson(at("animators/greeter.controller.json"));
  // States, tracks and layers are picked by index here, so these breaks depend on the order in the
  // shipped files. Reordering those shows up below as a wrong state name.
  greeter["layers"][0]["states"][1].erase("clip");  // hello
  writeJson(at("animators/greeter.controller.json"), greeter);
  json thrower = readJson(at("animators/thrower.controller.json"));
  thrower["layers"][0]["states"][2]["length"] = 1.5;  // throw, whose clip lasts 1.2 s
  writeJson(at("animators/thrower.controller.json"), thrower);
  json swim = readJson(at("animations/swim.clip.json"));
  // The change is in the clip, but the line is expected under the controller that plays it, where
  // clip and skeleton meet.
  swim["tracks"][0]["bone"] = "Tail";
  writeJson(at("animations/swim.clip.json"), swim);
  json runner = readJson(at("animators/runner.controller.json"));
  runner["layers"][1]["mask"].push_back("Wing");
  writeJson(at("animators/runner.controller.json"), runner);

  CheckResult r = check(dir.path());
  const std::vector<std::vector<std::string>> expected = {
      {"animators/greeter.controller.json: layer 'Base': state 'hello' names no clip"},
      {"animators/thrower.controller.json:", "state 'throw': clip 'animations/throw.clip.json': lasts 1.2 s, the state 1.5 s"},
      {"animators/swimmer.controller.json:", "state 'swim': clip 'animations/swim.clip.json': bone 'Tail' is not on skeleton "
                                             "'animations/human.skeleton.json'"},
      {"animators/runner.controller.json:", "layer 'Arms': mask bone 'Wing' is not on skeleton"},
  };
  for (const auto& parts : expected) EXPECT_EQ(linesWith(r.report, parts).size(), 1u) << parts.back() << "\n" << r.report;
  // Four breaks give four violations, so none may be reported twice or bring on another.
  EXPECT_EQ(r.count, 4) << r.report;
}

// The rider's IK goals need hands, feet and a head on the skeleton its controller names.
TEST_F(BrokenCopy, AFigureWhoseIkGoalsTheGameSetsNeedsLimbChainsAndAHead) {
  json biker = readJson(at("animators/biker.controller.json"));
  biker["skeleton"] = "animations/door.skeleton.json";
  writeJson(at("animators/biker.controller.json"), biker);

  CheckResult r = check(dir.path());
  // Each wording must follow directly after "has", so every missing part needs a mention of its
  // own. Further lines are allowed.
  for (const char* part : {"no left hand chain", "no right hand chain", "no left foot chain", "no right foot chain",
                           "no head bone for the look-at"})
    EXPECT_FALSE(linesWith(r.report, {"biker_logic_animator", "skeleton 'animations/door.skeleton.json' has " + std::string(part)}).empty())
        << part << "\n" << r.report;
}

// What only posing uses is checked too, as posing would report it only in the window.
TEST_F(BrokenCopy, AnIdleClipOffTheLooksSkeletonAndATravelSpinWithoutMoverOrRadiusAreReported) {
  json menu = readJson(at("scenes/MainMenu.json"));
  // The inner search starts at the children of Character2, so a Model under another object cannot
  // be picked by mistake.
  fieldsOf(*findObject(findObject(menu["objects"], "Character2")->at("children"), "Model"), "FigureLook")["idle"] =
      "animations/door_open.clip.json";
  writeJson(at("scenes/MainMenu.json"), menu);
  json level = readJson(at("levels/Level7.json"));
  json& wheel = *findObject(findObject(level["objects"], "cRaceAiPlayer2")->at("children"), "RearWheel");
  // Both breaks sit in one component and both must be reported, so the check may not stop at the
  // first bad field. Radius 0 tests the edge of the rule, which wants a value above 0.
  fieldsOf(wheel, "TravelSpin").erase("mover");
  fieldsOf(wheel, "TravelSpin")["radius"] = 0;
  writeJson(at("levels/Level7.json"), level);

  CheckResult r = check(dir.path());
  const std::vector<std::vector<std::string>> expected = {
      {"scenes/MainMenu.json: object 'Canvas/PlayerSelection/Characters/Character2/Model': component FigureLook: field "
       "idle: clip 'animations/door_open.clip.json': bone 'Leaf' is not on skeleton 'animations/human.skeleton.json'"},
      {"levels/Level7.json: object 'Levels/Level7/cRaceAiPlayer2/RearWheel': component TravelSpin: field mover: required "
       "reference is not set"},
      {"object 'Levels/Level7/cRaceAiPlayer2/RearWheel': component TravelSpin: field radius: 0 is not above 0"},
  };
  for (const auto& parts : expected) EXPECT_EQ(linesWith(r.report, parts).size(), 1u) << parts.back() << "\n" << r.report;
}

TEST_F(BrokenCopy, AShortListIsReportedWithItsCount) {
  json scene = readJson(at("scenes/Gameplay.json"));
  // Index 9 is the last of the ten entries, so indices 0 to 8 remain and the count falls to 9.
  fieldsOf(*findObject(scene["objects"], "GameController"), "GameplayScript_Handler")["cutScenes"].erase(9);
  writeJson(at("scenes/Gameplay.json"), scene);

  CheckResult r = check(dir.path());
  EXPECT_EQ(linesWith(r.report, {"object 'GameController'", "field cutScenes: holds 9 entries, needs 10"}).size(), 1u)
      << r.report;
}

TEST_F(BrokenCopy, AColliderThatDoesNotFitWhatIsDrawnIsReported) {
  struct Case {
    std::string object;
    std::string collider;
    json fields;
    std::string expected;
  };
  const std::vector<Case> cases{
      {"raceMainPlayer", "CapsuleCollider", {{"center", {0, 0.9, 0}}},
       "object 'Levels/Level4/raceMainPlayer': component CapsuleCollider: the collider is centred at (0, 0.9, 0), not "
       "on the origin of the Capsule drawn there"},
      {"raceAiPlayer1", "CapsuleCollider", {{"height", 1.8}},
       "object 'Levels/Level4/raceAiPlayer1': component CapsuleCollider: the collider spans (0.8, 1.8, 0.8) but the "
       "Capsule drawn there spans (1, 2, 1)"},
      {"Ground", "BoxCollider", {{"size", {1, 1, 2}}},
       "object 'Levels/Level4/Grounds/Ground': component BoxCollider: the collider spans (1, 1, 2) but the Box drawn "
       "there spans (1, 1, 1)"},
  };
  json level = readJson(at("levels/Level4.json"));
  // All the breaks go into one document, and keys that a case does not list keep their shipped
  // values. A single check must then give one violation for each case.
  for (const Case& c : cases)
    for (const auto& [key, value] : c.fields.items()) fieldsOf(*findObject(level["objects"], c.object), c.collider)[key] = value;
  writeJson(at("levels/Level4.json"), level);

  CheckResult r = check(dir.path());
  for (const Case& c : cases) EXPECT_EQ(linesWith(r.report, {c.expected}).size(), 1u) << c.object << "\n" << r.report;
  EXPECT_EQ(r.count, static_cast<int>(cases.size())) << r.report;
}

TEST_F(BrokenCopy, CamerasOnTogetherWithOneDepthAreReported) {
  json level = readJson(at("levels/Level3.json"));
  json& start = *findObject(level["objects"], "StartCamera");
  json& cutScene = *findObject(level["objects"], "CutSceneCamera");
  // Takes over the depth of StartCamera, or 0 when the file leaves it out, so the two are equal
  // whatever the level uses.
  fieldsOf(cutScene, "Camera")["depth"] = fieldsOf(start, "Camera").value("depth", 0.0);
  writeJson(at("levels/Level3.json"), level);

  CheckResult r = check(dir.path());
  // The parts name the level but neither camera, so either may be the one reported. The count of 1
  // below means that the pair is reported once, not once from each side.
  EXPECT_EQ(linesWith(r.report, {"object 'Levels/Level3/", "component Camera: field depth: depth",
                                 "on with it when 'Levels/Level3' starts"})
                .size(),
            1u)
      << r.report;
  EXPECT_EQ(r.count, 1) << r.report;
}

TEST_F(BrokenCopy, MalformedAndUnknownContentIsReportedNotThrown) {
  struct Case {
    std::string file, text, expected;
  };
  // The first text is 23 characters long, so column 24 is where the input breaks off. In the
  // nested one 12 characters come before the brackets, so column 268 is the 256th bracket, which
  // is the 257th level when the object around it is counted.
  const std::vector<Case> cases{
      {"levels/Level2.json", "{\"objects\": [ {\"name\": ", "levels/Level2.json: line 1, column 24: malformed JSON"},
      {"levels/Level6.json", R"({"objects": [{"name": "Level6", "components": [{"type": "NoSuchType"}]}]})",
       "levels/Level6.json: object 'Level6': component NoSuchType: unknown component type"},
      {"scenes/Broken.json", R"({"objects": [{"name": "A", "bogus": 1}]})",
       "scenes/Broken.json: object 'A': unknown key 'bogus'"},
      {"levels/Level3.json", R"({"objects": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
       "levels/Level3.json: line 1, column 268: too deeply nested"},
      {"scenery/broken.json", R"({"objects": [{"name": "Broken", "children": [
           {"template": "scenery/tree_oak.json", "name": "Oak", "overrides": {"Crown/Renderer.colr": [1, 1, 1, 1]}}]}]})",
       "scenery/broken.json: object 'Broken/Oak': override 'Crown/Renderer.colr': Renderer has no field 'colr'"},
      {"materials.json", R"({"grass": {"tile": 2}})", "materials.json: material 'grass': needs a 'texture' file path"},
      {"materials.json", R"({"grass": {"texture": "textures/grass.png", "tile": 0}})",
       "materials.json: material 'grass': 'tile' must be a number of at least 0.01, not 0"},
      {"materials.json", R"({"grass": {"texture": "textures/lawn.png"}})",
       "materials.json: material 'grass': no texture file 'textures/lawn.png'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Each case gets a copy of its own, since several write the same file and each must be judged
    // alone. A whole file is replaced, which may upset what refers to it, so no exact count is
    // asked for.
    testing_support::TempDir copy;
    fs::copy(SCHOOLYARD_SHIPPED_ASSETS, copy.path(), fs::copy_options::recursive);
    std::ofstream(copy.path() / c.file, std::ios::trunc) << c.text;
    CheckResult r = check(copy.path());
    EXPECT_FALSE(linesWith(r.report, {c.expected}).empty()) << r.report;
    EXPECT_GT(r.count, 0);
  }
}

TEST_F(BrokenCopy, AFileThatALevelBuildsWhenItPlaysMustLoad) {
  json level = readJson(at("levels/Level4.json"));
  // The level only names this file in a field, so the check has to follow the field to find it
  // missing. The line is expected under the missing file's name.
  fieldsOf(*findObject(level["objects"], "Scenery"), "IncludeWhenActive")["file"] = "scenery/none.json";
  writeJson(at("levels/Level4.json"), level);
  CheckResult r = check(dir.path());
  EXPECT_EQ(linesWith(r.report, {"scenery/none.json: cannot read the file"}).size(), 1u) << r.report;
}

TEST_F(BrokenCopy, ARendererNamingAnUnknownMaterialIsReportedWithItsObject) {
  json level = readJson(at("levels/Level4.json"));
  fieldsOf(*findObject(level["objects"], "Surface"), "Renderer")["material"] = "lava";
  writeJson(at("levels/Level4.json"), level);
  CheckResult r = check(dir.path());
  EXPECT_EQ(linesWith(r.report, {"levels/Level4.json", "Level4/Track/Surface", "field material", "unknown material 'lava'"}).size(), 1u)
      << r.report;
  EXPECT_EQ(r.count, 1) << r.report;
}

TEST_F(BrokenCopy, AnUnknownMaterialInAFileBuiltWhenALevelPlaysIsReported) {
  json lawn = readJson(at("scenery/lawn.json"));
  fieldsOf(lawn["objects"][0]["children"][0], "Renderer")["material"] = "lava";
  writeJson(at("scenery/lawn.json"), lawn);
  CheckResult r = check(dir.path());
  EXPECT_FALSE(linesWith(r.report, {"scenery/lawn.json", "field material", "unknown material 'lava'"}).empty()) << r.report;
}

TEST(ContentCheck, AFolderThatIsMissingIsABadArgument) {
  std::ostringstream out;
  // A missing folder is the caller's mistake and throws, while faults inside a folder are counted
  // and reported.
  EXPECT_THROW(app::checkContent("/nonexistent/assets", out), std::invalid_argument);
}

// The component types named anywhere in the shipped content (test fixtures left out).
std::set<std::string> typesInShippedContent() {
  std::set<std::string> used;
  // This is a std::function because the lambda calls itself by name. It descends into every value
  // of each object and array, so components are found at any depth, and the type tests keep
  // unexpected shapes from throwing.
  std::function<void(const json&)> collect = [&](const json& j) {
    if (j.is_object()) {
      if (j.contains("components") && j["components"].is_array())
        for (const json& c : j["components"])
          if (c.contains("type") && c["type"].is_string()) used.insert(c["type"].get<std::string>());
      for (auto& [key, value] : j.items()) collect(value);
    } else if (j.is_array()) {
      for (const json& e : j) collect(e);
    }
  };
  const fs::path root = SCHOOLYARD_SHIPPED_ASSETS;
  // Only files lying directly in scenes/tests are left out, so a type used nowhere but there
  // counts as unused.
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file() && e.path().extension() == ".json" && e.path().parent_path() != root / "scenes" / "tests")
      collect(readJson(e.path()));
  return used;
}

TEST(ShippedContent, UsesEveryComponentOfTheGame) {
  platform::Registry game;
  registerGameTypes(game);
  std::set<std::string> used = typesInShippedContent();
  std::vector<std::string> unused;
  // This looks one way only: a registered type that no content names fails here, while content
  // naming an unregistered type is a violation that checkContent reports.
  for (const std::string& name : game.names())
    if (!used.count(name)) unused.push_back(name);
  EXPECT_TRUE(unused.empty()) << "not in any scene or level: " << ::testing::PrintToString(unused);
}
