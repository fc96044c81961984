/*
 * Loads controller JSON and checks the parameters, layers, states and transitions it yields, with
 * names resolved to indices. Broken texts go through one parameterized test: small builders wrap a
 * fragment in an otherwise well-formed controller, and a table pairs each text with a part of the
 * message it must produce. The last two tests put a controller path into a scene file, one sound
 * and one malformed, and follow the result through the opened scene, its frames and the reported
 * errors.
 */
#include <gmock/gmock.h>

#include "platform/core/SceneFile.h"
#include "AnimationFixture.h"

using namespace animation_testing;
using testing::HasSubstr;

namespace {

TEST_F(AnimationTest, SampleControllerLoadsParametersLayersStatesAndTransitions) {
  auto c = runner();
  EXPECT_EQ(c->path, kRunner);

  // The size checks are assertions that end the test, because the lines after them index into the
  // list.
  ASSERT_EQ(c->parameters.size(), 3u);
  EXPECT_EQ(c->parameters[0].kind, ParameterKind::Float);
  EXPECT_EQ(c->parameters[1].kind, ParameterKind::Bool);
  EXPECT_TRUE(c->parameters[1].flag);
  EXPECT_EQ(c->parameters[2].kind, ParameterKind::Trigger);
  // Lookup gives the position in parameters and respects case, so "Jump" is not found and yields
  // -1.
  EXPECT_EQ(c->findParameter("jump"), 2);
  EXPECT_EQ(c->findParameter("Jump"), -1);

  ASSERT_EQ(c->layers.size(), 2u);
  const AnimatorLayer& base = c->layers[0];
  EXPECT_EQ(base.weight, 1);
  EXPECT_EQ(c->layers[1].weight, 0);
  EXPECT_EQ(c->layers[1].defaultState, 0) << "without a default, the first state";
  EXPECT_EQ(base.states[base.defaultState].name, "Idle");

  const AnimatorState& run = base.states[base.findState("Run")];
  EXPECT_TRUE(run.loop);
  EXPECT_EQ(run.length, 0.8f);
  EXPECT_EQ(run.speed, 1);
  // An index into parameters, not a value: 0 is the float parameter checked above.
  EXPECT_EQ(run.speedParameter, 0);
  EXPECT_FALSE(base.states[base.findState("Jump")].loop);
  EXPECT_EQ(c->skeleton, "animations/human.skeleton.json");
  // A state with a plain clip is stored like a blend with a single motion and no blend parameters,
  // so both kinds of state share one representation.
  ASSERT_EQ(run.motions.size(), 1u);
  EXPECT_EQ(run.motions[0].clip, "animations/run.clip.json");
  EXPECT_TRUE(run.blendParameters.empty());
  EXPECT_TRUE(base.mask.empty()) << "the base layer moves every bone";
  EXPECT_THAT(c->layers[1].mask, testing::Contains("LeftUpperArm"));

  ASSERT_EQ(base.transitions.size(), 6u);
  const AnimatorTransition& toRun = base.transitions[0];
  EXPECT_EQ(toRun.from, base.findState("Idle"));
  EXPECT_EQ(toRun.to, base.findState("Run"));
  EXPECT_EQ(toRun.duration, 0.15f);
  // The exit time is optional, and absent here because a condition drives the transition.
  // Transition 3 is the reverse, with an exit time and no conditions; having neither is refused,
  // as the FiresEveryFrame case shows.
  EXPECT_FALSE(toRun.exitTime);
  ASSERT_EQ(toRun.conditions.size(), 1u);
  EXPECT_EQ(toRun.conditions[0].test, ConditionTest::Greater);
  EXPECT_EQ(toRun.conditions[0].threshold, 0.1f);
  // A transition from any state holds this marker instead of a state index, which is why no state
  // may be called "any".
  EXPECT_EQ(base.transitions[2].from, AnimatorTransition::kAnyState);
  EXPECT_EQ(base.transitions[2].conditions[0].test, ConditionTest::Set);
  EXPECT_EQ(base.transitions[3].exitTime, 1.0f);
  EXPECT_TRUE(base.transitions[3].conditions.empty());
  EXPECT_EQ(base.transitions[4].conditions[0].test, ConditionTest::Equals);
  // A condition on a bool compares with flag, while one on a float uses threshold.
  EXPECT_TRUE(base.transitions[4].conditions[0].flag);
}

// One row of the table: name becomes the test's suffix, and error is a fragment that must occur in
// the message. The text is a std::string because some rows are put together at run time.
struct Malformed {
  const char* name;
  std::string json;
  const char* error;
};

// One well-formed layer to embed; cases replace the part they break.
constexpr const char* kStates = R"("states": [{"name": "A", "length": 1}, {"name": "B", "length": 1}])";

// The extra text follows the states array directly, so it has to begin with a comma, as in the row
// that adds a weight of 0.5. The trigger "go" and the bool "on" are there for conditions to name.
std::string layerWith(const std::string& extra) {
  return R"({"parameters": [{"name": "go", "kind": "trigger"}, {"name": "on", "kind": "bool"}],
             "layers": [{"name": "Base", )" + std::string(kStates) + extra + "}]}";
}

// A state blending by `body` (its parameters, then the rest of the blend).
std::string layerBlend(const std::string& body) {
  // The body starts with the parameter array itself and goes on with a comma and the clips; the
  // closing brackets end the blend, the state, the layer and the whole text.
  return R"({"parameters": [{"name": "x", "kind": "float"}, {"name": "on", "kind": "bool"}],
             "layers": [{"name": "Base", "states": [{"name": "A", "length": 1, "blend": {"parameters": )" +
         body + "}}]}]}";
}

// Wraps a single transition, so messages that give its number say "transition 1".
std::string transition(const std::string& body) { return layerWith(R"(, "transitions": [)" + body + "]"); }

class MalformedController : public AnimationTest, public testing::WithParamInterface<Malformed> {};

// A text may hold more than one fault, so the rows also fix the order of checks. Several have an
// empty layers list, yet expect an unknown key or a bad parameter to be reported before it.
// Likewise the blend by a bool has no clips, but the parameter's kind is the expected complaint.
TEST_P(MalformedController, IsRefusedNamingTheFileAndTheFault) {
  try {
    // Only AssetError is caught below; another type of exception would leave the body and fail the
    // test.
    controller(GetParam().json, "bad.controller.json");
    FAIL() << "loaded";
  } catch (const AssetError& e) {
    EXPECT_THAT(e.what(), HasSubstr("controller 'bad.controller.json'"));
    EXPECT_THAT(e.what(), HasSubstr(GetParam().error));
  }
}

// Columns count from 1. The unfinished text has 12 characters, so its error is at column 13. In
// the deep one the outer object is level 1 and the first square bracket stands at column 12, so
// 255 brackets reach level 256 at column 266 and the next, at 267, is one too many. The parser has
// to stop there rather than follow all 100000.
const Malformed kMalformed[] = {
    {"NotJson", "{\"layers\": [", "line 1, column 13: malformed JSON"},
    {"NumberBeyondADouble", "{\"layers\": [{\"name\": \"Base\",\n \"weight\": 1e999}]}",
     "line 2, column 12: number out of range: 1e999"},
    {"TooDeep", "{\"layers\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
     "line 1, column 267: too deeply nested (more than 256 levels)"},
    {"NoLayers", R"({"layers": []})", "has no layers"},
    {"LayerWithoutStates", R"({"layers": [{"name": "Base"}]})", "layer 'Base': has no states"},
    {"MisspeltKey", R"({"layers": [], "parameter": []})", "unknown key \"parameter\""},
    {"BadKind", R"({"parameters": [{"name": "n", "kind": "int"}], "layers": []})",
     "parameter 'n': kind 'int' is not one of float, bool, trigger"},
    {"TriggerWithDefault", R"({"parameters": [{"name": "t", "kind": "trigger", "default": true}], "layers": []})",
     "a trigger has no default"},
    {"DuplicateParameter",
     R"({"parameters": [{"name": "p", "kind": "bool"}, {"name": "p", "kind": "float"}], "layers": []})",
     "duplicate parameter 'p'"},
    {"DuplicateState", R"({"layers": [{"name": "Base", "states": [{"name": "A", "length": 1},
       {"name": "A", "length": 2}]}]})",
     "layer 'Base': duplicate state 'A'"},
    {"DuplicateLayer", (std::string(R"({"layers": [{"name": "L", )") + kStates + R"(}, {"name": "L", )" + kStates +
                        "}]}"),
     "duplicate layer 'L'"},
    {"StateWithoutLength", R"({"layers": [{"name": "Base", "states": [{"name": "A"}]}]})",
     "state 'A': needs a \"length\""},
    {"ZeroLength", R"({"layers": [{"name": "Base", "states": [{"name": "A", "length": 0}]}]})",
     "\"length\" is not positive"},
    {"PhaseByFigureOfAStateThatEnds",
     R"({"layers": [{"name": "Base", "states": [{"name": "A", "length": 1, "phaseByFigure": true}]}]})",
     "state 'A': \"phaseByFigure\" needs a looping state"},
    {"StateNamedAny", R"({"layers": [{"name": "Base", "states": [{"name": "any", "length": 1}]}]})",
     "'any' names every state"},
    {"SpeedParameterNotFloat",
     R"({"parameters": [{"name": "on", "kind": "bool"}], "layers": [{"name": "Base",
       "states": [{"name": "A", "length": 1, "speedParameter": "on"}]}]})",
     "parameter 'on' is a bool, not a float"},
    {"UnknownDefaultState", layerWith(R"(, "default": "C")"), "unknown state 'C' in \"default\""},
    {"BaseLayerWeight", layerWith(R"(, "weight": 0.5)"), "the base layer's weight is always 1"},
    {"UnknownToState", transition(R"({"from": "A", "to": "C", "exitTime": 1})"),
     "transition 1: unknown state 'C' in \"to\""},
    {"UnknownFromState", transition(R"({"from": "Z", "to": "B", "exitTime": 1})"),
     "unknown state 'Z' in \"from\""},
    {"ExitTimeOutOfRange", transition(R"({"from": "A", "to": "B", "exitTime": 1.5})"),
     "\"exitTime\" is outside 0..1"},
    {"NegativeDuration", transition(R"({"from": "A", "to": "B", "exitTime": 1, "duration": -1})"),
     "\"duration\" is negative"},
    {"FiresEveryFrame", transition(R"({"from": "A", "to": "B"})"), "needs conditions or an exit time"},
    {"UnknownParameter",
     transition(R"({"from": "A", "to": "B", "conditions": [{"parameter": "gone", "test": "set"}]})"),
     "transition 1: condition 1: unknown parameter 'gone'"},
    {"TestOfTheWrongKind",
     transition(R"({"from": "A", "to": "B", "conditions": [{"parameter": "on", "test": "greater", "value": 1}]})"),
     "parameter 'on' is a bool, not a float"},
    {"UnknownTest",
     transition(R"({"from": "A", "to": "B", "conditions": [{"parameter": "on", "test": "is", "value": 1}]})"),
     "test 'is' is not one of set, greater, less, equals"},
    {"ClipAndBlend",
     R"({"layers": [{"name": "Base", "states": [{"name": "A", "length": 1, "clip": "a.clip.json",
       "blend": {"parameters": [], "clips": []}}]}]})",
     "has both a \"clip\" and a \"blend\""},
    {"BlendOfOneClip", layerBlend(R"(["x"], "clips": [{"clip": "a", "at": [0]}])"), "needs at least two clips"},
    {"BlendByABool", layerBlend(R"(["on"], "clips": [])"), "blend: parameter 'on' is a bool, not a float"},
    {"BlendOfThreeParameters", layerBlend(R"(["x", "x", "x"], "clips": [])"), "needs one or two float parameters"},
    {"BlendPlaceOfTheWrongSize", layerBlend(R"(["x"], "clips": [{"clip": "a", "at": [0, 1]}, {"clip": "b", "at": [1]}])"),
     "blend: clip 1: \"at\" needs an array of 1 numbers"},
    {"BlendClipsAtOnePlace", layerBlend(R"(["x"], "clips": [{"clip": "a", "at": [0]}, {"clip": "b", "at": [0]}])"),
     "blend: clip 2: is at the same place as clip 1"},
    {"MaskOfNumbers", layerWith(R"(, "mask": [1])"), "\"mask\" needs an array of bone names"},
    {"EqualsWithoutValue",
     transition(R"({"from": "any", "to": "B", "conditions": [{"parameter": "on", "test": "equals"}]})"),
     "the test 'equals' needs a \"value\""},
};

// GoogleTest needs unique suffixes of letters, digits or underscores, so a new row needs a name
// that fits.
INSTANTIATE_TEST_SUITE_P(Animation, MalformedController, testing::ValuesIn(kMalformed),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(AnimationTest, SceneFileSetsTheFieldsAndTheAnimatorStartsInTheDefaultStates) {
  dir.write("scenes/yard.json", R"({"objects": [{"name": "Runner", "components": [{"type": "Animator", "fields":
      {"controller": "animators/runner.controller.json", "speed": 0.5, "applyRootMotion": true}}]}]})");
  world.setBuildList({{"Yard", "scenes/yard.json"}});
  world.openScene(0);
  auto* a = world.findPath("Runner")->getComponent<Animator>();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->controller(), runner());
  EXPECT_EQ(a->speed, 0.5f);
  EXPECT_TRUE(a->applyRootMotion);
  // No frame has run yet: opening the scene alone puts each layer in its default state.
  EXPECT_EQ(a->currentState(0), "Idle");
  EXPECT_EQ(a->currentState(1), "Swing");

  // Calling by registered name, with the argument wrapped in an Arg, also checks that setTrigger
  // is registered for Animator and accepts a string.
  Registry::global().find("Animator")->method("setTrigger")->call(*a, Arg{std::string("jump")});
  world.frame();
  EXPECT_EQ(a->currentState(), "Jump");
  EXPECT_EQ(world.faultCount(), 0);
}

TEST_F(AnimationTest, SceneFileNamingAMalformedControllerIsNotLoaded) {
  dir.write("bad.controller.json", R"({"layers": []})");
  dir.write("scenes/yard.json", R"({"objects": [{"name": "Runner", "components": [{"type": "Animator", "fields":
      {"controller": "bad.controller.json"}}]}]})");
  // Both entries point to the same broken file, so the two ways of loading meet the same fault.
  world.setBuildList({{"Yard", "scenes/yard.json"}, {"Next", "scenes/yard.json"}});
  try {
    // Opening directly throws to the caller, and the scene error carries the controller's own
    // message.
    world.openScene(0);
    ADD_FAILURE() << "the scene loaded";
  } catch (const platform::SceneFileError& e) {
    EXPECT_THAT(e.what(), HasSubstr("controller 'bad.controller.json': has no layers"));
  }
  // A failed opening leaves no half-built object behind.
  EXPECT_EQ(world.findPath("Runner"), nullptr);
  // Here the request itself does not throw: the failure shows up as a traced error after the next
  // frame, and the frame completes.
  world.loadScene(1);
  world.frame();
  ASSERT_TRUE(trace.has("error scene 1 Next not loaded"));
  EXPECT_THAT(trace.matching("error").at(0), HasSubstr("controller 'bad.controller.json': has no layers"));
}

}  // namespace
