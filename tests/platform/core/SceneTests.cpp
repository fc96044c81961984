/*
 * Writes scene files into a temporary folder, loads them through a World and checks either the
 * objects built or the text of the error. The fixture registers the component types and writes the
 * assets the scenes name; openFile() then stores and opens scene 0 at once. Scene 1 is
 * scenes/second.json, which a test must write itself before loading it. Loads requested with
 * loadScene() take effect during a later or current frame() and report failure in the trace,
 * whereas buildScene() throws SceneFileError to its caller.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/core/CoreTypes.h"
#include "platform/core/SceneFile.h"
#include "platform/core/World.h"
#include "support/TempDir.h"
#include "support/TraceLog.h"

using namespace platform;
using coretest::journal;
using coretest::Probe;
using testing_support::TempDir;
using testing_support::TraceLog;

namespace {

enum class Mood { Calm, Angry };

}  // namespace

// A specialization has to sit in a namespace enclosing its template, so the unnamed namespace is
// closed above and reopened below. It must also come before the code that binds a Mood field.
template <>
struct platform::EnumNames<Mood> {
  // Position is the only link between a name and its enumerator: Calm is 0 and Angry is 1. A new
  // enumerator needs its name at the same place in this list.
  static constexpr std::array names{"Calm", "Angry"};
};

namespace {

// A component with a field of every kind the scene files bind, and methods of every argument kind.
struct Everything : Component {
  int count = 0;
  float speed = 0;
  bool flag = false;
  std::string label;
  Mood mood = Mood::Calm;
  Vec2 size{0, 0};
  Vec3 offset{0, 0, 0};
  Color tint;
  Curve curve;
  Ref<GameObject> object;
  Ref<Probe> probe;
  Ref<Transform> pivot;
  std::vector<Ref<GameObject>> levels;
  std::vector<float> weights;
  std::shared_ptr<const Sprite> picture;
  std::shared_ptr<const AudioClip> clip;
  EventList onDone;

  // Not listed in describe(), so it is neither written to nor read from scene files; a reloaded
  // component starts with an empty list.
  std::vector<std::string> calls;
  void ping() { calls.push_back("ping"); }
  void withInt(int v) { calls.push_back("int " + std::to_string(v)); }
  // std::to_string prints six decimals, so 0.5 is recorded as "float 0.500000".
  void withFloat(float v) { calls.push_back("float " + std::to_string(v)); }
  void withBool(bool v) { calls.push_back(v ? "bool true" : "bool false"); }
  void withString(const std::string& v) { calls.push_back("string " + v); }
  void withObject(GameObject* o) { calls.push_back("object " + (o ? o->name() : std::string("none"))); }

  static void describe(TypeBuilder<Everything>& t) {
    // These strings are the keys a scene file has to use under "fields"; any other key is refused
    // as an unknown field.
    t.field("count", &Everything::count)
        .field("speed", &Everything::speed)
        .field("flag", &Everything::flag)
        .field("label", &Everything::label)
        .field("mood", &Everything::mood)
        .field("size", &Everything::size)
        .field("offset", &Everything::offset)
        .field("tint", &Everything::tint)
        .field("curve", &Everything::curve)
        .field("object", &Everything::object)
        .field("probe", &Everything::probe)
        .field("pivot", &Everything::pivot)
        .field("levels", &Everything::levels)
        .field("weights", &Everything::weights)
        .field("picture", &Everything::picture)
        .field("clip", &Everything::clip)
        .field("onDone", &Everything::onDone);
    // An event list entry in a scene file can name these methods, and its "arg" must suit the
    // parameter type of the one it names.
    t.method("ping", &Everything::ping)
        .method("withInt", &Everything::withInt)
        .method("withFloat", &Everything::withFloat)
        .method("withBool", &Everything::withBool)
        .method("withString", &Everything::withString)
        .method("withObject", &Everything::withObject);
  }
};

// Root's component refers to Child and Other, which come later in the text, so loading this needs
// references resolved after the objects exist. Child is inactive and its Probe disabled, which
// must not stop the references to them from resolving.
const char* kFullScene = R"({
  "objects": [
    {"name": "Root", "tag": "Player", "layer": "Ground", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
     "components": [{"type": "Everything", "fields": {
        "count": 7, "speed": 2.5, "flag": true, "label": "hello", "mood": "Angry", "size": [3, 4], "offset": [5, 6, 7],
        "tint": [1, 0.5, 0.25, 0.5], "curve": [[0, 0], [1, 2]], "object": "Root/Child", "probe": "Root/Child",
        "pivot": "Root/Child", "levels": ["Root/Child", null, "Other"], "weights": [0.5, 1],
        "picture": "ui/splash.png", "clip": "audio/click.clip.json",
        "onDone": [{"target": "Root", "component": "Everything", "method": "ping"},
                   {"target": "Root", "component": "Everything", "method": "withInt", "arg": 3},
                   {"target": "Root", "component": "Everything", "method": "withFloat", "arg": 0.5},
                   {"target": "Root", "component": "Everything", "method": "withBool", "arg": true},
                   {"target": "Root", "component": "Everything", "method": "withString", "arg": "x"},
                   {"target": "Root", "component": "Everything", "method": "withObject", "arg": "Other"}]}}],
     "children": [{"name": "Child", "active": false, "components": [{"type": "Probe", "enabled": false}]}]},
    {"name": "Other"}
  ]
})";

class SceneFiles : public ::testing::Test {
protected:
  void SetUp() override {
    Registry::global().add<Probe>("Probe");
    Registry::global().add<Everything>("Everything");
    registerCoreTypes(Registry::global());
    // Three letters are no image, but they are enough here because the tests look only at the
    // picture's path.
    dir.write("ui/splash.png", "png");
    dir.write("audio/click.clip.json", R"({"length": 0.25})");
    // Scene, include, template and asset paths are all relative to this folder, so it is set
    // before a scene is opened.
    world.setAssetRoot(dir.path());
    journal().clear();
  }

  // Writes the text as scene 0 and opens it without waiting for a frame, so callers can look up
  // objects right after it returns. The second entry of the build list may name a file that does
  // not exist yet.
  void openFile(const std::string& text) {
    dir.write("scenes/test.json", text);
    world.setBuildList({{"Test", "scenes/test.json"}, {"Second", "scenes/second.json"}});
    world.openScene(0);
  }

  // Declared before world and therefore destroyed after it, so the folder is still there while the
  // world is torn down.
  TempDir dir;
  World world;
};

TEST_F(SceneFiles, EveryFieldKindLoadsAndRoundTrips) {
  openFile(kFullScene);
  GameObject* root = world.findPath("Root");
  ASSERT_NE(root, nullptr);
  auto* e = root->getComponent<Everything>();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(root->tag(), "Player");
  EXPECT_EQ(root->layer(), 8);
  // The angle passes through a quaternion and back, hence a tolerance instead of equality.
  EXPECT_NEAR(root->transform().eulerAngles().y, 90, 1e-4);
  EXPECT_EQ(e->count, 7);
  EXPECT_EQ(e->speed, 2.5f);
  EXPECT_TRUE(e->flag);
  EXPECT_EQ(e->label, "hello");
  EXPECT_EQ(e->mood, Mood::Angry);
  EXPECT_EQ(e->size, Vec2(3, 4));
  EXPECT_EQ(e->tint, (Color{1, 0.5f, 0.25f, 0.5f}));
  // The keys (0, 0) and (1, 2) give 1 halfway between them.
  EXPECT_FLOAT_EQ(e->curve.evaluate(0.5f), 1.0f);
  GameObject* child = world.findPath("Root/Child");
  EXPECT_EQ(e->object.get(), child);
  EXPECT_EQ(e->probe.get(), child->getComponent<Probe>());
  EXPECT_EQ(e->pivot.get(), &child->transform());
  ASSERT_EQ(e->levels.size(), 3u);
  // A null in the file keeps its slot as an empty reference, so Other stays at index 2.
  EXPECT_FALSE(e->levels[1]);
  EXPECT_EQ(e->levels[2].get(), world.findPath("Other"));
  EXPECT_EQ(e->picture->path, "ui/splash.png");
  EXPECT_EQ(e->clip->length, 0.25f);
  // Runs the six entries in file order; the expected list shows that each argument arrived as its
  // method's own type.
  e->onDone.invoke();
  EXPECT_EQ(e->calls, (std::vector<std::string>{"ping", "int 3", "float 0.500000", "bool true", "string x",
                                                "object Other"}));

  // Captured while the first scene is open, because the load below replaces the objects it
  // describes.
  nlohmann::json written = writeScene(world.roots());
  dir.write("scenes/second.json", written.dump(2));
  world.loadScene("Second");
  // loadScene() merely asks for the switch; this frame carries it out.
  world.frame();
  ASSERT_EQ(world.activeSceneName(), "Second");
  // Compares parsed JSON values, so the indentation chosen for the file plays no part.
  EXPECT_EQ(writeScene(world.roots()), written) << "writing what was read gives the same file";
  auto* again = world.findPath("Root")->getComponent<Everything>();
  again->onDone.invoke();
  // The reloaded component began with no calls, so six means each entry of the list survived the
  // round trip and ran once.
  EXPECT_EQ(again->calls.size(), 6u);
}

TEST_F(SceneFiles, HooksRunOnlyAfterEveryReferenceIsResolved) {
  struct Checker : Component {
    Ref<GameObject> later;
    bool sawIt = false;
    // Records whether the reference was already filled when the component woke. B comes after A in
    // the file, so waking A as soon as it was built would leave this false.
    void onAwake() override { sawIt = static_cast<bool>(later); }
    static void describe(TypeBuilder<Checker>& t) { t.field("later", &Checker::later); }
  };
  Registry::global().add<Checker>("Checker");
  openFile(R"({"objects": [{"name": "A", "components": [{"type": "Checker", "fields": {"later": "B"}}]}, {"name": "B"}]})");
  EXPECT_TRUE(world.findPath("A")->getComponent<Checker>()->sawIt);
}

TEST_F(SceneFiles, AnEmptyReferenceInAListIsAFaultNamingTheListAndTheIndex) {
  struct ListUser : Component {
    std::vector<Ref<GameObject>> buttons;
    void onFrame() override {
      // With the list B, B, null the first two rounds succeed and the third faults at index 2, the
      // index the message must carry.
      for (auto& b : buttons) b->setActive(true);
    }
    static void describe(TypeBuilder<ListUser>& t) { t.field("buttons", &ListUser::buttons); }
  };
  Registry::global().add<ListUser>("ListUser");
  TraceLog trace(world);
  openFile(R"({"objects": [{"name": "A", "components": [{"type": "ListUser", "fields": {"buttons": ["B", "B", null]}}]},
                           {"name": "B"}]})");
  // Copied and renamed before the first frame, so original and copy each fault once under their
  // own names, which makes the two faults expected below.
  world.instantiate(*world.findPath("A")).setName("Copy");
  world.frame();
  EXPECT_EQ(trace.matching("fault").size(), 2u);
  EXPECT_TRUE(trace.has("fault A ListUser buttons[2]: empty reference"));
  EXPECT_TRUE(trace.has("fault Copy ListUser buttons[2]: empty reference")) << "a copy names its list's elements too";
}

TEST_F(SceneFiles, IncludedFilesResolvePathsFromWhereTheyAreIncluded) {
  // A plain path such as Level0/Start begins where the file is included, here below Levels. A
  // leading slash begins at the roots of the whole scene, which is how the included file reaches
  // Cover.
  dir.write("levels/level.json", R"({"objects": [{"name": "Level0", "components": [
      {"type": "Everything", "fields": {"object": "Level0/Start", "pivot": "/Cover"}}],
      "children": [{"name": "Start"}]}]})");
  openFile(R"({"objects": [{"name": "Cover"}, {"name": "Levels", "children": [{"include": "levels/level.json"}]}]})");
  auto* e = world.findPath("Levels/Level0")->getComponent<Everything>();
  EXPECT_EQ(e->object.get(), world.findPath("Levels/Level0/Start"));
  EXPECT_EQ(e->pivot.get(), &world.findPath("Cover")->transform());
}

struct BadCase {
  const char* name;
  const char* scene;
  const char* message;  // what the error names
};

// Reuses the fixture and adds the parameter, so each case gets a fresh folder and World.
class MalformedScenes : public SceneFiles, public ::testing::WithParamInterface<BadCase> {};

TEST_P(MalformedScenes, FailWithAMessageNamingWhereAndLoadNothing) {
  // A valid scene is open first, so that a failed load has something it must leave untouched.
  openFile(R"({"objects": [{"name": "Old", "components": [{"type": "Probe"}]}]})");
  TraceLog trace(world);
  // Drops the entries from Old waking; what is recorded after this must come from running frames.
  journal().clear();
  dir.write("scenes/second.json", GetParam().scene);
  // The inner catch checks the message and rethrows, so the outer macro still sees the exception
  // and checks its type.
  EXPECT_THROW(
      {
        try {
          buildScene(world, "scenes/second.json");
        } catch (const SceneFileError& e) {
          // Looks for a part of the message, so a case may leave out the file name at its start.
          EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
          throw;
        }
      },
      SceneFileError);
  // The same bad file again, now by way of a requested load: nothing is thrown here, and the
  // failure shows up as an error in the trace.
  world.loadScene(1);
  world.frame();
  EXPECT_EQ(world.activeSceneName(), "Test") << "the old scene stays";
  EXPECT_NE(world.findPath("Old"), nullptr);
  // rfind with position 0 can match only at the start, so this is a prefix test.
  for (const std::string& hook : journal()) EXPECT_EQ(hook.rfind("Old.", 0), 0u) << "no hook of the bad file ran: " << hook;
  EXPECT_TRUE(trace.has("error scene 1 Second not loaded: scenes/second.json"));
}

// Columns count from 1. In BadJson the second line is a space, a brace, the quoted name, a colon,
// a space and then the stray brace at column 11. The two number cases fail at different stages:
// 1e999 exceeds a double and is refused while parsing, with line and column, whereas 1e39 fits a
// double but not a float and is refused when the field is set. The lambda at the end makes each
// case's name part of the test name, so names must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedScenes,
    ::testing::Values(
        BadCase{"BadJson", "{\"objects\": [\n {\"name\": }]}", "scenes/second.json: line 2, column 11: malformed JSON: syntax error"},
        BadCase{"NumberOutOfRange", "{\"objects\": [{\"name\": \"A\",\n \"position\": [1e999, 0, 0]}]}",
                "scenes/second.json: line 2, column 15: number out of range: 1e999"},
        BadCase{"BeyondAFloat", R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"speed": 1e39}}]}]})",
                "object 'A': component Everything: field speed: expected a number within a float's range"},
        BadCase{"UnknownComponent", R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})",
                "scenes/second.json: object 'A/B': component Nope: unknown component type"},
        BadCase{"UnknownField", R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"cont": 1}}]}]})",
                "object 'A': component Everything: field cont: unknown field"},
        BadCase{"WrongType", R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"count": "7"}}]}]})",
                "object 'A': component Everything: field count: expected an integer"},
        BadCase{"WrongEnum", R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"mood": "Sad"}}]}]})",
                "field mood: 'Sad' is not one of Calm, Angry"},
        BadCase{"DanglingReference",
                R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"object": "A/Gone"}}]}]})",
                "object 'A': component Everything: field object: dangling reference 'A/Gone'"},
        BadCase{"WrongComponentReference",
                R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"probe": "A"}}]}]})",
                "field probe: object 'A' has no Probe"},
        BadCase{"UnknownMethod",
                R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"onDone": [
                    {"target": "A", "component": "Everything", "method": "pong"}]}}]}]})",
                "field onDone: Everything has no method 'pong'"},
        BadCase{"WrongArgument",
                R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"onDone": [
                    {"target": "A", "component": "Everything", "method": "withInt", "arg": "3"}]}}]}]})",
                "method 'withInt' takes an integer argument"},
        BadCase{"MissingAsset",
                R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"picture": "ui/none.png"}}]}]})",
                "field picture: no asset file 'ui/none.png'"},
        BadCase{"UnknownObjectKey", R"({"objects": [{"name": "A", "colour": 1}]})", "object 'A': unknown key 'colour'"},
        BadCase{"IncludeOutsideTheFolder", R"({"objects": [{"include": "../../etc/hostname"}]})",
                "scenes/second.json: include '../../etc/hostname' is outside the asset folder"},
        BadCase{"MissingInclude", R"({"objects": [{"include": "levels/none.json"}]})", "scenes/second.json: cannot read included file 'levels/none.json'"}),
    [](const auto& c) { return std::string(c.param.name); });

// Turns the outcome into a string, so one comparison covers both success and the exact message.
// Exceptions of other types pass through and fail the test.
std::string sceneError(World& world, const std::string& file) {
  try {
    buildScene(world, file);
  } catch (const SceneFileError& e) {
    return e.what();
  }
  return "<loaded>";
}

TEST_F(SceneFiles, IncludesStayInsideTheAssetFolder) {
  dir.write("assets/levels/inside.json", R"({"objects": [{"name": "Inside"}]})");
  // Lies beside the assets folder that becomes the root below, so it exists and can be read but is
  // out of bounds.
  const auto outside = dir.write("outside.json", R"({"objects": [{"name": "Outside"}]})");
  std::filesystem::create_symlink(outside, dir.path() / "assets/levels/link.json");
  // Makes assets/up lead back to the folder above, so up/outside.json reaches the outer file
  // without any ".." in its text.
  std::filesystem::create_directory_symlink(dir.path(), dir.path() / "assets/up");
  world.setAssetRoot(dir.path() / "assets");
  // Rewrites the same scene file with one include target per call and reports how building it
  // went.
  auto including = [&](const std::string& target) {
    dir.write("assets/scenes/s.json", R"({"objects": [{"name": "Holder", "children": [{"include": ")" + target + R"("}]}]})");
    return sceneError(world, "scenes/s.json");
  };
  for (const std::string& target : std::vector<std::string>{"../outside.json", "levels/../../outside.json", outside.string(), "levels/link.json",
                                   "up/outside.json"})
    EXPECT_EQ(including(target), "scenes/s.json: object 'Holder': include '" + target + "' is outside the asset folder");
  // Going up and back down is accepted when the result is inside, so what counts is where a path
  // ends, not whether it contains "..".
  EXPECT_EQ(including("levels/../levels/inside.json"), "<loaded>");
}

TEST_F(SceneFiles, DeepNestingIsRefusedSayingWhere) {
  std::string deep;
  // Each round opens an object and an array, two levels in 27 characters. After the 13 characters
  // and two levels of the opening text, 127 rounds reach level 256 at column 13 + 127 * 27 = 3442,
  // and the next brace, at 3443, is one too many. The text is never closed, so the limit has to be
  // noticed before the end of the input.
  for (int i = 0; i < 300000; ++i) deep += R"({"name": "n", "children": [)";
  dir.write("scenes/deep.json", R"({"objects": [)" + deep);
  EXPECT_EQ(sceneError(world, "scenes/deep.json"),
            "scenes/deep.json: line 1, column 3443: too deeply nested (more than 256 levels)");

  // Each file stays within the nesting limit; their chain of includes nests 300 objects.
  for (int file = 0; file < 3; ++file) {
    std::string text = R"({"objects": [)";
    // One hundred objects take 200 levels of brackets; with the outer two and the include object
    // that makes 203 at most, below the limit of 256 for one file.
    for (int i = 0; i < 100; ++i) text += R"({"name": "c", "children": [)";
    if (file < 2) text += R"({"include": "levels/chain)" + std::to_string(file + 1) + R"(.json"})";
    for (int i = 0; i < 100; ++i) text += "]}";
    dir.write("levels/chain" + std::to_string(file) + ".json", text + "]}");
  }
  std::string path = "c";
  // Builds a path of 257 names, the first object past the limit. Files 0 and 1 supply 200 objects,
  // so it falls in chain2.json, the file the message names.
  for (int i = 1; i < 257; ++i) path += "/c";
  EXPECT_EQ(sceneError(world, "levels/chain0.json"),
            "levels/chain2.json: object '" + path + "': objects nest more than 256 levels deep");
}

// A tree template: a trunk with a crown whose component points at a leaf of the same copy.
const char* kTreeTemplate = R"({"objects": [{"name": "Tree", "position": [9, 9, 9], "components": [{"type": "Everything", "fields": {"label": "tree"}}],
    "children": [{"name": "Crown", "components": [{"type": "Everything", "fields": {"count": 1, "tint": [0, 1, 0, 1], "object": "Crown/Leaf"}}],
                  "children": [{"name": "Leaf"}]}]}]})";

TEST_F(SceneFiles, TemplateInstancesTakeTheirOwnTransformAndOverrides) {
  dir.write("scenery/tree.json", kTreeTemplate);
  // A template that itself uses the tree, renames it and overrides a field of the crown.
  dir.write("scenery/grove.json", R"({"objects": [{"name": "Grove", "children": [
      {"template": "scenery/tree.json", "name": "Inner", "overrides": {"Crown/Everything.count": 4}}]}]})");
  // Oak sets its own transform and three overrides, Birch only a name, and the last instance
  // nothing, so it keeps the name Grove from its template. An override key is the object's path
  // below the instance's root, then component and field; without a path it means the root itself.
  openFile(R"({"objects": [{"name": "Park", "children": [
      {"template": "scenery/tree.json", "name": "Oak", "position": [1, 2, 3], "scale": [2, 2, 2],
       "overrides": {"Crown/Everything.tint": [1, 0, 0, 1], "Everything.label": "oak", "Crown/Everything.object": "/Park/Birch"}},
      {"template": "scenery/tree.json", "name": "Birch"},
      {"template": "scenery/grove.json"}]}]})");
  // The name given by the instance replaces the template's name Tree in paths.
  GameObject* oak = world.findPath("Park/Oak");
  GameObject* birch = world.findPath("Park/Birch");
  ASSERT_NE(oak, nullptr);
  ASSERT_NE(birch, nullptr);
  EXPECT_EQ(oak->transform().localPosition(), Vec3(1, 2, 3));
  EXPECT_EQ(oak->transform().localScale(), Vec3(2, 2, 2));
  EXPECT_EQ(birch->transform().localPosition(), Vec3(9, 9, 9)) << "what the instance leaves out comes from the template";
  EXPECT_EQ(oak->getComponent<Everything>()->label, "oak");
  auto* oakCrown = oak->findChild("Crown")->getComponent<Everything>();
  EXPECT_EQ(oakCrown->tint, Color(1, 0, 0, 1));
  EXPECT_EQ(oakCrown->count, 1) << "fields not overridden keep the template's values";
  EXPECT_EQ(oakCrown->object.get(), birch) << "an override's reference is read in the instance's file";
  auto* birchCrown = birch->findChild("Crown")->getComponent<Everything>();
  EXPECT_EQ(birchCrown->tint, Color(0, 1, 0, 1)) << "an override changes its instance only";
  EXPECT_EQ(birchCrown->object.get(), birch->findChild("Crown/Leaf")) << "a template's references stay inside its copy";
  EXPECT_EQ(world.findPath("Park/Grove/Inner/Crown")->getComponent<Everything>()->count, 4) << "templates use templates";
}

// Places the instance under Park in a scene of its own, which is why the expected messages speak
// of scenes/s.json and of Park or Park/Oak.
std::string instanceError(World& world, TempDir& dir, const std::string& instance) {
  dir.write("scenes/s.json", R"({"objects": [{"name": "Park", "children": [)" + instance + "]}]}");
  return sceneError(world, "scenes/s.json");
}

TEST_F(SceneFiles, BadOverridesAndInstancesNameTheFileTheObjectAndTheOverride) {
  dir.write("scenery/tree.json", kTreeTemplate);
  const std::string at = "scenes/s.json: object 'Park/Oak': override ";
  struct Case {
    std::string overrides, message;
  };
  // The last case names Crown/Leaf, which exists inside the template, yet it dangles: an
  // override's references are looked up from the instance's file, and that has no Crown at its
  // top.
  for (const Case& c : std::vector<Case>{
           {R"("Trunk/Everything.count": 1)", at + "'Trunk/Everything.count': template 'scenery/tree.json' has no object 'Trunk'"},
           {R"("Crown/Renderer.color": [1, 1, 1, 1])", at + "'Crown/Renderer.color': object 'Crown' has no Renderer"},
           {R"("Crown/Nope.count": 1)", at + "'Crown/Nope.count': unknown component type 'Nope'"},
           {R"("Crown/Everything.cont": 1)", at + "'Crown/Everything.cont': Everything has no field 'cont'"},
           {R"("Crown/Everything.count": "many")", at + "'Crown/Everything.count': expected an integer"},
           {R"("Crown/Everything": 1)", at + "'Crown/Everything': expected \"<object path>/<Component>.<field>\""},
           {R"("Crown/Everything.object": "Crown/Leaf")", at + "'Crown/Everything.object': dangling reference 'Crown/Leaf'"}})
    EXPECT_EQ(instanceError(world, dir, R"({"template": "scenery/tree.json", "name": "Oak", "overrides": {)" + c.overrides + "}}"), c.message);
  // With an unknown key in the instance itself, the message names the parent, Park, and not the
  // instance.
  EXPECT_EQ(instanceError(world, dir, R"({"template": "scenery/tree.json", "colour": 1})"),
            "scenes/s.json: object 'Park': unknown template instance key 'colour'");
  EXPECT_EQ(instanceError(world, dir, R"({"template": "scenery/tree.json", "name": "Oak", "position": [1, 2]})"),
            "scenes/s.json: object 'Park/Oak': field position: expected an array of 3 numbers");
  EXPECT_EQ(instanceError(world, dir, R"({"template": "../tree.json"})"),
            "scenes/s.json: object 'Park': template '../tree.json' is outside the asset folder");
  EXPECT_EQ(instanceError(world, dir, R"({"template": "scenery/none.json"})"),
            "scenes/s.json: object 'Park': cannot read template file 'scenery/none.json'");
  // An instance stands for one object, so a template with two roots is refused, and the message
  // names the template file instead of the scene.
  dir.write("scenery/two.json", R"({"objects": [{"name": "A"}, {"name": "B"}]})");
  EXPECT_EQ(instanceError(world, dir, R"({"template": "scenery/two.json"})"),
            "scenery/two.json: a template file holds exactly one object in \"objects\"");
}

TEST_F(SceneFiles, TemplatesThatUseThemselvesAreRefused) {
  dir.write("scenery/a.json", R"({"objects": [{"name": "A", "children": [{"template": "scenery/b.json"}]}]})");
  dir.write("scenery/b.json", R"({"objects": [{"name": "B", "children": [{"template": "scenery/a.json"}]}]})");
  // The fault is reported where the loop closes, in b.json at object Park/A/B, and the chain lists
  // the files in the order they were opened, starting with the scene.
  EXPECT_EQ(instanceError(world, dir, R"({"template": "scenery/a.json"})"),
            "scenery/b.json: object 'Park/A/B': template 'scenery/a.json' uses itself: "
            "scenes/s.json -> scenery/a.json -> scenery/b.json -> scenery/a.json");
  dir.write("scenery/self.json", R"({"objects": [{"name": "S", "children": [{"template": "scenery/self.json"}]}]})");
  // Opened directly, without a scene around it, so the file has to count itself as the first link
  // of the chain.
  EXPECT_EQ(sceneError(world, "scenery/self.json"),
            "scenery/self.json: object 'S': template 'scenery/self.json' uses itself: scenery/self.json -> scenery/self.json")
      << "a template loaded on its own knows it is open";
}

TEST_F(SceneFiles, AnIncludeWhenActiveBuildsItsFileTheFirstTimeItsObjectIsActive) {
  dir.write("scenery/tree.json", kTreeTemplate);
  dir.write("scenery/campus.json", R"({"objects": [{"template": "scenery/tree.json"}]})");
  dir.write("scenery/broken.json", R"({"objects": [{"name": "Bad", "components": [{"type": "Nope"}]}]})");
  // Both branches start inactive. Opening succeeds although broken.json names an unknown
  // component, because that file is not built until its branch is activated.
  openFile(R"({"objects": [{"name": "Level", "active": false, "children": [
      {"name": "Scenery", "components": [{"type": "IncludeWhenActive", "fields": {"file": "scenery/campus.json"}}]}]},
      {"name": "Other", "active": false, "children": [
      {"name": "Scenery", "components": [{"type": "IncludeWhenActive", "fields": {"file": "scenery/broken.json"}}]}]}]})");
  TraceLog trace(world);
  GameObject& scenery = *world.findPath("Level/Scenery");
  world.frame();
  EXPECT_TRUE(scenery.children().empty()) << "nothing is built while the branch is inactive";
  // Activation builds the file at once, so the lookup on the next line needs no frame in between.
  world.findPath("Level")->setActive(true);
  ASSERT_NE(world.findPath("Level/Scenery/Tree/Crown/Leaf"), nullptr);
  auto* crown = world.findPath("Level/Scenery/Tree/Crown")->getComponent<Everything>();
  EXPECT_TRUE(crown->isActiveAndEnabled()) << "what it builds joins the running scene";
  EXPECT_EQ(crown->object.get(), world.findPath("Level/Scenery/Tree/Crown/Leaf"));
  // Switching the branch off and on must not build the file again; a second build would leave two
  // children under Scenery.
  world.findPath("Level")->setActive(false);
  world.findPath("Level")->setActive(true);
  EXPECT_EQ(scenery.children().size(), 1u) << "built once";

  // The error stays inside the component's onAwake: setActive() returns normally, nothing is
  // added, and a single fault carries the message of the scene file error.
  world.findPath("Other")->setActive(true);
  EXPECT_TRUE(world.findPath("Other/Scenery")->children().empty());
  EXPECT_EQ(trace.matching("fault").size(), 1u);
  EXPECT_TRUE(trace.has("fault Other/Scenery IncludeWhenActive onAwake: scenery/broken.json: object 'Bad': component Nope: unknown component type"))
      << ::testing::PrintToString(trace.matching("fault"));
}

TEST_F(SceneFiles, SynchronousLoadsSwitchAfterTheFrameThatAsked) {
  dir.write("scenes/second.json", R"({"objects": [{"name": "New", "components": [{"type": "Probe"}]}]})");
  openFile(R"({"objects": [{"name": "Old", "components": [{"type": "Probe"}]}]})");
  Ref<GameObject> old(world.findPath("Old"));
  // Lets Old run its start hook before the journal is cleared, which keeps that entry out of the
  // expected list.
  world.frame();
  journal().clear();
  struct Loader : Component {
    // Takes a constructor argument, which addComponent passes on.
    explicit Loader(bool& seen) : seenAfterRequest(seen) {}
    void onFrame() override {
      world().loadScene(1);
      seenAfterRequest = world().findPath("Old") != nullptr;
    }
    // Refers to a variable of the test, because the component is destroyed with the old scene
    // before the result is checked.
    bool& seenAfterRequest;
  };
  bool seen = false;
  world.findPath("Old")->addComponent<Loader>(seen);
  world.frame();
  EXPECT_TRUE(seen) << "the old scene lasts until the end of the frame";
  EXPECT_FALSE(old);
  EXPECT_EQ(world.activeSceneIndex(), 1);
  // One frame holds the whole switch: Old finishes its hooks, is disabled and destroyed, and only
  // then does New wake. New has no start entry because its first frame has not run.
  std::vector<std::string> expected{"Old.frame", "Old.late", "Old.gui", "Old.disabled", "Old.destroyed", "New.awake", "New.enabled"};
  EXPECT_EQ(journal(), expected);
}

TEST_F(SceneFiles, OpeningASceneFromAHookIsRefusedAndSwitchesNothing) {
  // The target scene is valid, so the refusal can come only from where the call is made.
  dir.write("scenes/second.json", R"({"objects": [{"name": "New"}]})");
  openFile(R"({"objects": [{"name": "Old"}]})");
  TraceLog trace(world);
  struct Opener : Component {
    void onFrame() override { world().openScene(1); }
  };
  world.findPath("Old")->addComponent<Opener>();
  // Two frames give two faults: the refused call ends the hook for that frame but leaves the
  // component running for the next.
  world.runFrames(2);
  EXPECT_EQ(world.activeSceneIndex(), 0);
  EXPECT_NE(world.findPath("Old"), nullptr);
  auto faults = trace.matching("fault");
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_NE(faults[0].find("onFrame: openScene(1) inside the frame loop"), std::string::npos) << faults[0];
}

TEST_F(SceneFiles, AReloadBuildsFromMemoryUntilTheFileChangesOnDisk) {
  openFile(R"({"objects": [{"name": "First"}]})");
  auto file = dir.path() / "scenes/test.json";
  auto written = std::filesystem::last_write_time(file);
  // Frist has as many letters as First, so the size matches, and restoring the time below leaves
  // only the content different. Finding First afterwards shows that the file was not read again.
  dir.write("scenes/test.json", R"({"objects": [{"name": "Frist"}]})");
  std::filesystem::last_write_time(file, written);
  world.openScene(0);
  EXPECT_NE(world.findPath("First"), nullptr) << "same size and time: the parsed file is kept";
  // One letter longer than before, so the size differs even if the file system's clock is too
  // coarse to show a new time.
  dir.write("scenes/test.json", R"({"objects": [{"name": "Second"}]})");
  world.openScene(0);
  EXPECT_NE(world.findPath("Second"), nullptr);
}

TEST_F(SceneFiles, AsynchronousLoadsReportProgressBelowOneUntilDone) {
  dir.write("scenes/second.json", R"({"objects": [{"name": "New"}]})");
  openFile(R"({"objects": [{"name": "Old"}]})");
  world.frame();
  auto op = world.loadSceneAsync("Second");
  std::vector<float> seen;
  int frames = 0;
  // The cap of 20 frames ends the loop if the load never completes, so the test fails instead of
  // hanging.
  while (world.activeSceneIndex() == 0 && frames < 20) {
    world.frame();
    ++frames;
    // Sampled only while the load is pending, since the rule that progress stays below one does
    // not cover the finished state.
    if (!op->done) seen.push_back(op->progress);
  }
  EXPECT_EQ(world.activeSceneIndex(), 1);
  EXPECT_TRUE(op->done);
  EXPECT_GE(frames, 2);
  for (float p : seen) EXPECT_LT(p, 1.0f);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  // Compared exactly, so progress has to stop at 0.5 itself in some frame, not merely pass it.
  EXPECT_NE(std::find(seen.begin(), seen.end(), 0.5f), seen.end());
}

// A component that keeps its object across loads as it wakes, like the game's long-lived services.
struct Keeper : Component {
  void onAwake() override { world().keepAcrossLoads(gameObject()); }
};

TEST_F(SceneFiles, RootsKeptWhileTheSceneWakesDoNotCostTheNextRootItsWake) {
  Registry::global().add<Keeper>("Keeper");
  // Services is kept from within its own awake, while the scene's roots are still being woken.
  // Next comes directly after it, so a loop that lost its place when Services left the list would
  // skip Next.
  openFile(R"({"objects": [{"name": "Services", "components": [{"type": "Keeper"}]},
                           {"name": "Next", "components": [{"type": "Probe"}]}]})");
  EXPECT_EQ(journal(), (std::vector<std::string>{"Next.awake", "Next.enabled"}));
  EXPECT_EQ(world.keptRoots().size(), 1u);
}

TEST_F(SceneFiles, KeptObjectsSurviveLoadsAndAreFoundByTheirScenePath) {
  dir.write("scenes/second.json", R"({"objects": [{"name": "Fresh"}]})");
  openFile(R"({"objects": [{"name": "Services", "children": [{"name": "Sound"}]}, {"name": "Gone"}]})");
  // Keeps a child rather than a root; its full path, including Services, must still lead to it
  // after the load.
  world.keepAcrossLoads(*world.findPath("Services/Sound"));
  Ref<GameObject> gone(world.findPath("Gone"));
  world.loadScene(1);
  world.frame();
  // Gone was not kept, so its reference empties, which proves that the old scene really was
  // unloaded.
  EXPECT_FALSE(gone);
  EXPECT_NE(world.findPath("Services/Sound"), nullptr);
  EXPECT_NE(world.find("Sound"), nullptr);
}

}  // namespace
