/*
 * Follows scripted input from the text of a script to its effect in a running headless game. The
 * first tests use the parser alone: bad scripts are refused with a telling message, formatted
 * actions parse back unchanged, and presets split into their parts. The Runner tests then write a
 * small scene and a script into a temporary assets folder, play them in a HeadlessGame, and
 * compare the trace lines with the clicks recorded by a component in the scene. Assets, profile
 * and options live in the fixture, so a second run within a test starts from what the first one
 * stored.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/InputScript.h"
#include "app/Runner.h"
#include "platform/core/Registry.h"
#include "platform/store/PrefsStore.h"
#include "support/TempDir.h"
#include "support/TraceLog.h"

using testing_support::TempDir;
using testing_support::TraceLog;

namespace {

// `message` is a piece of the expected error, not necessarily the whole. `name` becomes part of
// the test's name, so it has to be unique and made of letters, digits or underscores.
struct ScriptCase {
  const char* name;
  const char* text;
  const char* message;
};

class BadScripts : public ::testing::TestWithParam<ScriptCase> {};

// A call whose argument nests 131,000 arrays deep.
const std::string kDeepArgument =
    R"({"at":1,"call":"A","component":"B","method":"c","arg":)" + std::string(131000, '[') + std::string(131000, ']') + "}";

// FAIL() leaves the test when the parser accepts the text. An exception of another type is not
// caught here, and GoogleTest reports it as a failure.
TEST_P(BadScripts, AreRefusedWithTheirLineNumber) {
  try {
    app::parseInputScript(GetParam().text, "in.jsonl");
    FAIL() << "accepted";
  } catch (const app::InputScriptError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadScripts,
    ::testing::Values(
        ScriptCase{"Malformed", "{\"at\":1,\"tap\":\"A\"}\n{\"at\":2,", "in.jsonl: line 2: line 1, column 9: malformed JSON"},
        ScriptCase{"NotAnObject", "[1, 2]", "in.jsonl: line 1: not a JSON object"},
        ScriptCase{"DeepArgument", kDeepArgument.c_str(), "in.jsonl: line 1: line 1, column 310: too deeply nested"},
        ScriptCase{"NumberOutOfRange", "{\"at\":1e999,\"tap\":\"A\"}", "in.jsonl: line 1: line 1, column 7: number out of range: 1e999"},
        ScriptCase{"UnknownAction", "{\"at\":1,\"jump\":true}", "line 1: unknown action \"jump\""},
        ScriptCase{"UnknownKey", "\n{\"at\":1,\"key\":\"F13\",\"action\":\"press\"}", "line 2: unknown key \"F13\""},
        ScriptCase{"BadKeyAction", "{\"at\":1,\"key\":\"Escape\",\"action\":\"hold\"}", "\"action\" must be \"press\" or \"release\""},
        ScriptCase{"NoTime", "{\"tap\":\"A\"}", "line 1: \"at\" must be a number"},
        ScriptCase{"TwoActions", "{\"at\":1,\"tap\":\"A\",\"key\":\"Space\",\"action\":\"press\"}", "exactly one action"},
        ScriptCase{"UnknownPadButton", "{\"at\":1,\"pad\":\"Triangle\",\"action\":\"press\"}", "unknown pad button \"Triangle\""},
        ScriptCase{"UnknownControl", "{\"at\":1,\"vkey\":\"Jump\",\"action\":\"press\"}", "unknown virtual key or control \"Jump\""},
        ScriptCase{"UnknownAxis", "{\"at\":1,\"axis\":\"Sideways\",\"value\":1}", "unknown axis \"Sideways\""},
        ScriptCase{"BadPointer", "{\"at\":1,\"pointer\":\"hover\",\"x\":1,\"y\":2}", "\"pointer\" must be"},
        ScriptCase{"UnknownDeviceFact", "{\"at\":1,\"device\":{\"battery\":3}}", "line 1: "},
        ScriptCase{"StrayKey", "{\"at\":1,\"tap\":\"A\",\"x\":3}", "unexpected key \"x\""},
        ScriptCase{"SetUnknownField",
                   "{\"at\":1,\"tap\":\"A\"}\n{\"at\":1,\"set\":\"A\",\"component\":\"Image\",\"field\":\"glow\",\"value\":1}",
                   "in.jsonl: line 2: Image has no field \"glow\""},
        ScriptCase{"SetUnknownType", "{\"at\":1,\"set\":\"A\",\"component\":\"Sparkle\",\"field\":\"x\",\"value\":1}",
                   "line 1: unknown component type \"Sparkle\""},
        ScriptCase{"SetNoValue", "{\"at\":1,\"set\":\"A\",\"component\":\"Image\",\"field\":\"color\"}",
                   "line 1: \"value\" is missing"},
        ScriptCase{"ActivateNotABool", "{\"at\":1,\"activate\":\"A\",\"value\":1}", "\"value\" must be true or false"},
        ScriptCase{"FocusNotABool", "{\"at\":1,\"focus\":\"lost\"}", "\"focus\" must be true"},
        ScriptCase{"NegativeSeed", "{\"at\":0,\"seed\":-3}", "\"seed\" must be a whole number"},
        ScriptCase{"FrameOutOfOrder", "{\"frame\":0,\"dt\":0}\n{\"frame\":2,\"dt\":0.01}", "line 2: \"frame\" must be the next frame's number, 1"},
        ScriptCase{"FrameStepTooLong", "{\"frame\":0,\"dt\":5}", "\"dt\" must be"},
        ScriptCase{"StoreEntryBadType", "{\"at\":0,\"store\":[{\"key\":\"a\",\"type\":\"int\",\"value\":\"1\"},{\"key\":\"b\",\"type\":\"bool\",\"value\":\"1\"}]}",
                   "line 1: store entry 2: TYPE must be int, float or string"},
        ScriptCase{"StoreNotAList", "{\"at\":0,\"store\":{\"a\":1}}", "\"store\" must be a list"}),
    [](const auto& c) { return std::string(c.param.name); });

// What a recording writes reads back as the same actions, numbers to the last bit.
TEST(FormattedActions, ReadBackExactly) {
  // The long decimals are 32-bit floats written out as doubles: 0.10000000149011612 is the float
  // nearest 0.1. The seed is the largest unsigned 32-bit value, so a signed 32-bit type on the way
  // would spoil it.
  const char* lines[] = {
      R"({"frame":0,"dt":0.0})",
      R"({"frame":1,"dt":0.016666666666666666})",
      R"({"at":0.016666666666666666,"pointer":"down","x":100.33333587646484,"y":0.10000000149011612})",
      R"({"at":1.5,"vkey":"RightShift","action":"release"})",
      R"({"at":2.0,"axis":"Vertical","value":-0.699999988079071})",
      R"({"at":0.0,"focus":false})",
      R"({"at":0.0,"seed":4294967295})",
      R"({"at":0.0,"store":[{"key":"coins","type":"int","value":"250"},{"key":"vol","type":"float","value":"0.1"}]})",
      R"({"ads":{"outcome":"closed"},"at":3.0})",
  };
  std::string text;
  for (const char* l : lines) text += std::string(l) + "\n";
  std::vector<app::InputAction> actions = app::parseInputScript(text, "rec.jsonl");
  // An assertion that stops the test, because the checks below index `actions` by position.
  ASSERT_EQ(actions.size(), std::size(lines));
  std::string again;
  for (const auto& a : actions) again += app::formatAction(a) + "\n";
  std::vector<app::InputAction> reread = app::parseInputScript(again, "again.jsonl");
  for (std::size_t i = 0; i < actions.size(); ++i) {
    // Comparing the formatted text also covers what has no check of its own here, such as store
    // entries, axes and ads. The time, step and x are compared as numbers too, with no tolerance.
    EXPECT_EQ(app::formatAction(reread[i]), app::formatAction(actions[i]));
    EXPECT_EQ(reread[i].at, actions[i].at);
    EXPECT_EQ(reread[i].step, actions[i].step);
    EXPECT_EQ(reread[i].x, actions[i].x);
  }
  // 0.016666666666666666 parses to the very double that 1.0 / 60 yields, so exact equality holds.
  EXPECT_EQ(actions[1].step, 1.0 / 60);
}

// A preset reads KEY=TYPE:VALUE. The first "=" ends the key and the first ":" after it ends the
// type, so "a=b:c" survives whole as a value. The refused ones have a value that is no number, an
// unknown type, and no type at all.
TEST(Presets, ParseTheirThreeTypes) {
  EXPECT_EQ(app::parsePreset("SelectedLevel=int:42").value, "42");
  EXPECT_EQ(app::parsePreset("Name=string:a=b:c").value, "a=b:c");
  EXPECT_THROW(app::parsePreset("Vol=float:loud"), std::invalid_argument);
  EXPECT_THROW(app::parsePreset("Vol=double:1"), std::invalid_argument);
  EXPECT_THROW(app::parsePreset("novalue"), std::invalid_argument);
}

// A component whose bound method records the taps that reach it.
struct Clicks : platform::Component {
  std::vector<std::string> got;
  void clicked(const std::string& who) { got.push_back(who); }
  // The name given here is what a button's onClick and a script's "call" look up. The method takes
  // a string, so a call that passes a number does not fit it.
  static void describe(platform::TypeBuilder<Clicks>& t) { t.method("clicked", &Clicks::clicked); }
};

// A canvas with two buttons, the second under a panel that covers it.
const char* kMenu = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}, {"type": "Clicks"}], "children": [
    {"name": "Play", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [100, 100], "sizeDelta": [100, 50]}},
      {"type": "Image"},
      {"type": "Button", "fields": {"onClick": [{"target": "Canvas", "component": "Clicks", "method": "clicked", "arg": "Play"}]}}]},
    {"name": "Shop", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [400, 100], "sizeDelta": [100, 50]}},
      {"type": "Image"},
      {"type": "Button", "fields": {"onClick": [{"target": "Canvas", "component": "Clicks", "method": "clicked", "arg": "Shop"}]}}]},
    {"name": "Panel", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [400, 100], "sizeDelta": [300, 300]}},
      {"type": "Image"}]}]}]})";

// The options name no scene, so the game opens scenes/Splash.json, which is the menu above.
// GoogleTest builds a new fixture for each test, so folders, options and clicks do not carry over
// from one test to the next.
class Runner : public ::testing::Test {
protected:
  void SetUp() override {
    // Has to come before a game loads the scene, which names Clicks as a component type.
    platform::Registry::global().add<Clicks>("Clicks");
    // The shipped settings carry the key bindings that the binding tests rely on, and a run does
    // not start when settings lack their keys.
    std::filesystem::copy_file(app::assetDir() / "settings.json", assets.path() / "settings.json");
    assets.write("scenes/Splash.json", kMenu);
    options.profile = profile.path();
    options.assets = assets.path();
    // "-" sends the trace to the stream handed to HeadlessGame, where run() reads it back.
    options.trace = "-";
  }
  // Plays `script` for `seconds` and returns the trace, one event per line. The inner block
  // destroys the game before the trace is read, so the store is free again for a later run or for
  // a test that opens it. The clicks are copied out first because they die with the world.
  std::vector<std::string> run(const std::string& script, double seconds) {
    assets.write("input.jsonl", script);
    options.input = assets.path() / "input.jsonl";
    std::ostringstream out;
    {
      app::HeadlessGame game(options, out);
      game.run(seconds);
      clicks = game.world().findPath("Canvas")->getComponent<Clicks>()->got;
    }
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    // Keeps the event and drops the frame number and times in front of it, so tests can compare
    // lines without knowing the frame.
    for (std::string l; std::getline(in, l);) lines.push_back(TraceLog::event(l));
    return lines;
  }
  // Matches a whole line, not a part of one.
  bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  TempDir assets, profile;
  app::RunOptions options;
  // What the latest run() recorded; each run replaces it.
  std::vector<std::string> clicks;
};

TEST_F(Runner, ATapReachesWhatIsTopMostAtTheCentreOfItsTarget) {
  // Shop and Panel share the position 400, 100, but Panel is larger and a later sibling, so its
  // Image takes the tap meant for Shop and nothing is clicked. Play, at 100, lies clear of it. The
  // path that matches nothing is refused while the run goes on.
  auto lines = run("{\"at\":0.5,\"tap\":\"Canvas/Play\"}\n{\"at\":0.5,\"tap\":\"Canvas/Shop\"}\n"
                   "{\"at\":0.6,\"tap\":\"Canvas/Nowhere\"}\n",
                   1);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
  EXPECT_TRUE(has(lines, "input refused Canvas/Shop covered by Canvas/Panel"));
  EXPECT_TRUE(has(lines, "input refused Canvas/Nowhere not found"));
}

TEST_F(Runner, ActionsApplyAtTheStartOfTheFirstFrameAtOrAfterTheirTime) {
  // Does the work of run() by hand, because run() strips the frame number and times this test is
  // about.
  assets.write("input.jsonl", "{\"at\":0.51,\"key\":\"Escape\",\"action\":\"press\"}\n");
  options.input = assets.path() / "input.jsonl";
  std::ostringstream out;
  app::HeadlessGame game(options, out);
  game.run(1);
  // At 60 frames a second frame 30 starts at 0.500, before 0.51, and frame 31 at 31/60 = 0.517, so
  // the key applies there. The leading newline pins the match to the start of a line, so a frame
  // such as 131 could not pass for 31. Escape shows up as Back, the virtual key it is bound to.
  EXPECT_NE(out.str().find("\n31 0.517 0.517 input vkey Back press\n"), std::string::npos) << out.str();
}

TEST_F(Runner, KeysAndPadButtonsGoThroughTheBindingsAndTheFocus) {
  // The shipped bindings: Space|A, Escape|Start for Back; K is bound to nothing.
  auto lines = run("{\"at\":0.1,\"key\":\"Space\",\"action\":\"press\"}\n"
                   "{\"at\":0.2,\"vkey\":\"Space\",\"action\":\"release\"}\n"
                   "{\"at\":0.3,\"pad\":\"Start\",\"action\":\"press\"}\n"
                   "{\"at\":0.4,\"key\":\"K\",\"action\":\"press\"}\n"
                   "{\"at\":0.5,\"key\":\"Enter\",\"action\":\"press\"}\n"
                   "{\"at\":0.5,\"key\":\"Enter\",\"action\":\"release\"}\n",
                   1);
  std::vector<std::string> inputs;
  for (auto& l : lines)
    if (l.rfind("input ", 0) == 0) inputs.push_back(l);
  // A bound key or pad button is traced as the virtual key it leads to, an unbound one such as K
  // or Enter under its own name.
  EXPECT_EQ(inputs, (std::vector<std::string>{"input vkey Space press", "input vkey Space release", "input vkey Back press",
                                              "input key K press", "input key Enter press", "input key Enter release"}));
  // Shop lies under Panel, which leaves Play as the one button Enter can press. Press and release
  // fall in the same frame and still make a click.
  EXPECT_EQ(clicks, (std::vector<std::string>{"Play"})) << "Enter pressed the one button a tap could click";
}

TEST_F(Runner, TheProfilesStoredBindingsOverrideTheSettings) {
  // One good binding, one with an unknown pad button and one of the wrong type. A good one
  // replaces the default as a whole: with "K|B" the K key gives Space, and the Space key itself no
  // longer does.
  options.presets = {{"bind.Space", "string", "K|B"}, {"bind.F", "string", "F|Triangle"}, {"bind.X", "int", "3"}};
  auto lines = run("{\"at\":0.1,\"key\":\"K\",\"action\":\"press\"}\n"
                   "{\"at\":0.1,\"key\":\"Space\",\"action\":\"press\"}\n"
                   "{\"at\":0.1,\"key\":\"F\",\"action\":\"press\"}\n",
                   0.5);
  EXPECT_TRUE(has(lines, "input vkey Space press")) << "K presses Space now";
  EXPECT_TRUE(has(lines, "input key Space press")) << "the Space key is bound to nothing";
  EXPECT_TRUE(has(lines, "input vkey F press")) << "a bad stored binding keeps the default";
  auto error = std::find_if(lines.begin(), lines.end(), [](auto& l) { return l.rfind("error ", 0) == 0; });
  // Stops the test here when no error line was found, since the next lines read through the
  // iterator.
  ASSERT_NE(error, lines.end());
  EXPECT_NE(error->find("bind.F"), std::string::npos) << *error;
  EXPECT_NE(error->find("unknown pad button \"Triangle\""), std::string::npos) << *error;
  EXPECT_TRUE(has(lines, "error stored binding bind.X is not a string; keeping the default"));
  // Opens the store once the game has let go of it; an error reported while opening fails the
  // test.
  auto store = platform::PrefsStore::open(profile.path(), [](const std::string& e) { ADD_FAILURE() << e; });
  EXPECT_EQ(store->getString("bind.F"), "F|Triangle") << "what is stored stays";
}

TEST_F(Runner, PresetsAreStoredUntracedAndLastAcrossRuns) {
  options.presets = {app::parsePreset("SelectedLevel=int:42"), app::parsePreset("Vol=float:0.5")};
  auto first = run("", 0.1);
  for (auto& l : first) EXPECT_EQ(l.find("prefs set"), std::string::npos) << l;
  // Without this the second run would store the presets again and hide a loss between runs.
  options.presets.clear();
  run("", 0.1);
  auto store = platform::PrefsStore::open(profile.path(), [](const std::string&) {});
  EXPECT_EQ(store->getInt("SelectedLevel"), 42);
  // 0.5 has an exact binary form, so equality is fair. The fallback of 1 differs from it, so a
  // missing entry would show.
  EXPECT_EQ(store->getFloat("Vol", 1), 0.5f);
}

TEST_F(Runner, CallsInvokeBoundMethodsAndRefuseWhatDoesNotFit) {
  // The number 3 does not fit the string parameter and "nope" is not a bound method, so both are
  // refused before anything is called, and the one recorded click comes from the first line.
  auto lines = run(R"({"at":0,"call":"Canvas","component":"Clicks","method":"clicked","arg":"script"}
{"at":0,"call":"Canvas","component":"Clicks","method":"clicked","arg":3}
{"at":0,"call":"Canvas","component":"Clicks","method":"nope"}
)",
                   0.1);
  EXPECT_EQ(clicks, (std::vector<std::string>{"script"}));
  EXPECT_TRUE(has(lines, "input refused Canvas Clicks.clicked takes another argument"));
  EXPECT_TRUE(has(lines, "input refused Canvas Clicks has no method nope"));
}

// Activating and setting go through the object tree and the registry; a path that matches nothing
// when the action applies, or a value of the wrong type, is refused and the run goes on.
TEST_F(Runner, ActivateAndSetChangeTheSceneAndRefuseWhatDoesNotApply) {
  // Panel is switched off at 0, so the tap at 0.1 gets through to Shop; Play stops being
  // interactable at 0.1, so the tap at 0.2 does not click. The last three lines parse, because
  // their types and fields exist, and are refused when applied: no such object, a string where a
  // number belongs, and no Slider on Play.
  auto lines = run(R"({"at":0,"activate":"Canvas/Panel","value":false}
{"at":0.1,"tap":"Canvas/Shop"}
{"at":0.1,"set":"Canvas/Play","component":"Button","field":"interactable","value":false}
{"at":0.2,"tap":"Canvas/Play"}
{"at":0.2,"set":"Canvas/Gone","component":"Image","field":"fillAmount","value":0.5}
{"at":0.2,"set":"Canvas/Play","component":"Image","field":"fillAmount","value":"half"}
{"at":0.2,"set":"Canvas/Play","component":"Slider","field":"value","value":1}
)",
                   0.5);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Shop"})) << "the panel no longer covers Shop; Play no longer clicks";
  EXPECT_TRUE(has(lines, "input activate Canvas/Panel false"));
  EXPECT_TRUE(has(lines, "input set Canvas/Play Button interactable false"));
  EXPECT_TRUE(has(lines, "input refused Canvas/Gone not found"));
  EXPECT_TRUE(has(lines, "input refused Canvas/Play Image.fillAmount: expected a number"));
  EXPECT_TRUE(has(lines, "input refused Canvas/Play has no Slider"));
}

// Watching a subtree traces every value once, then only what changed at a frame's end.
TEST_F(Runner, WatchTracesEachValueOnceThenItsChanges) {
  // The pattern takes in Canvas itself as well as all that lies under it.
  options.watch = {"Canvas/**"};
  auto lines = run(R"({"at":0.2,"activate":"Canvas/Panel","value":false}
{"at":0.3,"set":"Canvas/Play","component":"Image","field":"fillAmount","value":0.25}
)",
                   0.5);
  auto count = [&](const std::string& prefix) {
    // rfind with position 0 tries the match at the start of the line alone, which makes it a
    // starts-with test.
    return std::count_if(lines.begin(), lines.end(), [&](auto& l) { return l.rfind(prefix, 0) == 0; });
  };
  EXPECT_EQ(count("watch Canvas/Play position "), 1);
  // Two lines: the first value, 1.000, and the change to 0.250 that the script makes at 0.3. The
  // position of Play stays put, so it is traced once.
  EXPECT_EQ(count("watch Canvas/Play Image.fillAmount "), 2);
  EXPECT_TRUE(has(lines, "watch Canvas/Play Image.fillAmount 1.000"));
  EXPECT_TRUE(has(lines, "watch Canvas/Play Image.fillAmount 0.250"));
  EXPECT_TRUE(has(lines, "watch Canvas/Panel active true"));
  EXPECT_TRUE(has(lines, "watch Canvas/Panel active false"));
  EXPECT_TRUE(has(lines, "watch Canvas/Shop Button.enabled true"));
  EXPECT_EQ(count("watch Canvas active true"), 1) << "the subtree holds its root";
}

}  // namespace
