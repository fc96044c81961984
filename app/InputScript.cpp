/*
 * Turns an input script, one JSON object a line, into a list of checked actions, and turns an
 * action back into such a line. The file is read whole and split into lines, and each line goes to
 * readFrame or readAction, which use a LineReader for field checks and for messages that name the
 * place. The first bad line throws, so a caller gets a complete list or none. formatAction writes
 * the same keys the readers accept, so a change to one side needs the matching change to the
 * other.
 */
#include "app/InputScript.h"

#include <fmt/format.h>

#include <cstdint>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include "app/Game.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Registry.h"
#include "platform/device/HeadlessDevice.h"
#include "platform/input/Input.h"
#include "platform/kit/KeyBindings.h"
#include "platform/services/HeadlessAdNetworks.h"

namespace app {

namespace {

using Json = nlohmann::json;

// A view of one JSON object together with the place to name in errors. It holds a reference, so
// the object must outlive it.
struct LineReader {
  const Json& j;
  std::string where;

  [[noreturn]] void fail(const std::string& what) const { throw InputScriptError(where + ": " + what); }

  // Turns a misspelled or misplaced key into an error; without this it would be ignored and the
  // action would run with a default.
  void allowOnly(std::initializer_list<const char*> keys) const {
    std::set<std::string> allowed(keys.begin(), keys.end());
    for (auto& [key, value] : j.items())
      if (!allowed.count(key)) fail(fmt::format("unexpected key \"{}\"", key));
  }
  std::string string(const char* key) const {
    if (!j.contains(key) || !j[key].is_string()) fail(fmt::format("\"{}\" must be a string", key));
    return j[key].get<std::string>();
  }
  // Takes whole numbers as well as fractions and narrows them to float.
  float number(const char* key) const {
    if (!j.contains(key) || !j[key].is_number()) fail(fmt::format("\"{}\" must be a number", key));
    return j[key].get<float>();
  }
  bool boolean(const char* key) const {
    if (!j.contains(key) || !j[key].is_boolean()) fail(fmt::format("\"{}\" must be true or false", key));
    return j[key].get<bool>();
  }
  bool pressOrRelease() const {
    std::string a = string("action");
    if (a != "press" && a != "release") fail(fmt::format("\"action\" must be \"press\" or \"release\", not \"{}\"", a));
    return a == "press";
  }
};

// A field set names a registered component type and one of its fields.
void readSet(InputAction& a, const LineReader& r) {
  r.allowOnly({"at", "set", "component", "field", "value"});
  a.kind = InputAction::Kind::Set;
  a.target = r.string("set");
  a.component = r.string("component");
  a.field = r.string("field");
  // Only the presence of the key is checked, so an explicit null is a value and is passed on to
  // the field's reader.
  if (!r.j.contains("value")) r.fail("\"value\" is missing");
  a.arg = r.j["value"];
  platform::Registry& registry = platform::Registry::global();
  // The script is parsed before the Game that registers the types is constructed, so they are
  // registered here; the lookups below would find nothing otherwise.
  registerAllTypes(registry);
  const platform::TypeInfo* type = registry.find(a.component);
  if (!type) r.fail(fmt::format("unknown component type \"{}\"", a.component));
  if (!type->field(a.field)) r.fail(fmt::format("{} has no field \"{}\"", a.component, a.field));
}

// [{"key": K, "type": "int" | "float" | "string", "value": TEXT}, ...]
std::vector<Preset> readStore(const Json& entries, const LineReader& r) {
  if (!entries.is_array()) r.fail("\"store\" must be a list of {\"key\", \"type\", \"value\"} entries");
  std::vector<Preset> store;
  for (const Json& e : entries) {
    // Entries are counted from 1: while the list is still empty, the first one is reported as
    // "store entry 1" after the line's own place.
    LineReader entry{e, r.where + ": store entry " + std::to_string(store.size() + 1)};
    // This has to come before the key checks, which look at the members of an object.
    if (!e.is_object()) entry.fail("not a JSON object");
    entry.allowOnly({"key", "type", "value"});
    Preset p{entry.string("key"), entry.string("type"), entry.string("value")};
    try {
      checkPreset(p, entry.where);
    } catch (const std::invalid_argument& error) {
      // The message already starts with entry.where, given as the label, so it is thrown as it
      // stands; fail would put the place in front a second time.
      throw InputScriptError(error.what());
    }
    store.push_back(std::move(p));
  }
  return store;
}

// {"frame":N,"dt":SECONDS}: frames are numbered from 0 and listed in order.
InputAction readFrame(const Json& j, const LineReader& r, std::int64_t expected) {
  // The caller has made sure that "frame" is there, so it is read below without a test for its
  // presence.
  r.allowOnly({"frame", "dt"});
  if (!j["frame"].is_number_integer() || j["frame"].get<std::int64_t>() != expected)
    r.fail(fmt::format("\"frame\" must be the next frame's number, {}", expected));
  // The lower bound is written as a negation so that a value which compares false with everything
  // is refused too. Both 0 and 1 are allowed.
  if (!j.contains("dt") || !j["dt"].is_number() || !(j["dt"].get<double>() >= 0) || j["dt"].get<double>() > 1)
    r.fail("\"dt\" must be a frame's real time step from 0 to 1 second");
  InputAction a;
  a.kind = InputAction::Kind::Frame;
  // The time stays at its default of 0, so a frame line is due as soon as the run reaches it and
  // does not hold up the lines after it.
  a.frame = expected;
  a.step = j["dt"].get<double>();
  return a;
}

InputAction readAction(const Json& j, const LineReader& r) {
  InputAction a;
  // Zero is allowed and means the start of the run.
  if (!j.contains("at") || !j["at"].is_number() || j["at"].get<double>() < 0) r.fail("\"at\" must be a number of seconds >= 0");
  a.at = j["at"].get<double>();
  // Each name here needs a branch below. The last branch takes whatever is left as a call, so a
  // name added only to this list would be read as one.
  const char* kinds[] = {"tap",  "key",      "axis", "vkey",  "pad",  "pointer", "device", "ads",
                         "call", "activate", "set",  "focus", "seed", "store"};
  std::vector<std::string> present;
  for (const char* k : kinds)
    if (j.contains(k)) present.push_back(k);
  // A line with both "tap" and "key" is refused as more than one action. {"at":1,"jump":2} is
  // reported as the unknown action "jump", and {"at":1} as an unknown action with an empty name.
  if (present.size() != 1) {
    std::vector<std::string> unknown;
    for (auto& [key, value] : j.items())
      if (key != "at") unknown.push_back(key);
    r.fail(present.empty() ? fmt::format("unknown action \"{}\"", unknown.empty() ? "" : unknown.front())
                           : "a line holds exactly one action");
  }
  const std::string& kind = present.front();
  if (kind == "tap") {
    r.allowOnly({"at", "tap"});
    a.kind = InputAction::Kind::Tap;
    // Whether the object exists is not known before the scene runs, so a path that leads nowhere
    // is refused at run time and does not stop the parsing.
    a.target = r.string("tap");
  } else if (kind == "key" || kind == "vkey" || kind == "pad") {
    r.allowOnly({"at", kind.c_str(), "action"});
    using platform::KeyBindings;
    using K = InputAction::Kind;
    a.kind = kind == "key" ? K::Key : kind == "vkey" ? K::VirtualKey : K::Pad;
    a.target = r.string(kind.c_str());
    // Each of the three kinds has its own set of names, and a name that is good for one may be
    // unknown to another.
    const std::string& name = a.target;
    if (kind == "key" && !KeyBindings::isKey(name)) r.fail(fmt::format("unknown key \"{}\"", name));
    if (kind == "vkey" && !KeyBindings::isControl(name)) r.fail(fmt::format("unknown virtual key or control \"{}\"", name));
    if (kind == "pad" && !KeyBindings::isPadButton(name)) r.fail(fmt::format("unknown pad button \"{}\"", name));
    a.press = r.pressOrRelease();
  } else if (kind == "axis") {
    r.allowOnly({"at", "axis", "value"});
    a.kind = InputAction::Kind::Axis;
    a.target = r.string("axis");
    if (!platform::Input::isAxisName(a.target)) r.fail(fmt::format("unknown axis \"{}\"", a.target));
    a.value = r.number("value");
  } else if (kind == "pointer") {
    r.allowOnly({"at", "pointer", "x", "y"});
    a.kind = InputAction::Kind::Pointer;
    a.target = r.string("pointer");
    if (a.target != "down" && a.target != "drag" && a.target != "up")
      r.fail(fmt::format("\"pointer\" must be \"down\", \"drag\" or \"up\", not \"{}\"", a.target));
    a.x = r.number("x");
    a.y = r.number("y");
  } else if (kind == "device") {
    r.allowOnly({"at", "device"});
    a.kind = InputAction::Kind::Device;
    if (!j["device"].is_object()) r.fail("\"device\" must be an object of device facts");
    try {
      // The facts are checked now so that the error can name the line; they are applied when the
      // action comes due.
      platform::HeadlessDevice::checkFacts(j["device"]);
    } catch (const std::invalid_argument& e) {
      r.fail(e.what());
    }
    a.arg = j["device"];
  } else if (kind == "ads") {
    r.allowOnly({"at", "ads"});
    a.kind = InputAction::Kind::Ads;
    if (!j["ads"].is_object()) r.fail("\"ads\" must be an object of ad facts");
    try {
      platform::HeadlessAdNetworks::checkFacts(j["ads"]);
    } catch (const std::invalid_argument& e) {
      r.fail(e.what());
    }
    a.arg = j["ads"];
  } else if (kind == "activate") {
    r.allowOnly({"at", "activate", "value"});
    a.kind = InputAction::Kind::Activate;
    a.target = r.string("activate");
    a.press = r.boolean("value");
  } else if (kind == "set") {
    readSet(a, r);
  } else if (kind == "focus") {
    r.allowOnly({"at", "focus"});
    a.kind = InputAction::Kind::Focus;
    if (!j["focus"].is_boolean()) r.fail("\"focus\" must be true (gained) or false (lost)");
    a.press = j["focus"].get<bool>();
  } else if (kind == "seed") {
    r.allowOnly({"at", "seed"});
    a.kind = InputAction::Kind::Seed;
    // The test for an unsigned number turns away -1 and 1.5 as well as 1.0, and the comparison
    // turns away 4294967296, which would not fit the 32-bit seed.
    if (!j["seed"].is_number_unsigned() || j["seed"].get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max())
      r.fail("\"seed\" must be a whole number from 0 to 4294967295");
    a.seed = j["seed"].get<std::uint32_t>();
  } else if (kind == "store") {
    r.allowOnly({"at", "store"});
    a.kind = InputAction::Kind::Store;
    a.store = readStore(j["store"], r);
  } else {
    r.allowOnly({"at", "call", "component", "method", "arg"});
    a.kind = InputAction::Kind::Call;
    a.target = r.string("call");
    a.component = r.string("component");
    a.method = r.string("method");
    // Without "arg" the value stays null. Unlike a field set, a call is not checked against the
    // registered types here; its component, method and argument are checked when it runs.
    if (j.contains("arg")) a.arg = j["arg"];
  }
  return a;
}

}  // namespace

std::vector<InputAction> parseInputScript(const std::string& text, const std::string& name) {
  std::vector<InputAction> actions;
  std::istringstream in(text);
  std::string line;
  // Counts frame lines only and gives the number the next one must carry.
  std::int64_t frames = 0;
  // Blank lines are skipped but still counted, so the number in a message is the line's place in
  // the file.
  for (int number = 1; std::getline(in, line); ++number) {
    // The carriage return is in the set so that a blank line of a file with Windows line ends
    // counts as blank.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::string where = fmt::format("{}: line {}", name, number);
    Json j;
    try {
      j = platform::parseJson(line, where);  // bounded nesting, finite numbers
    } catch (const platform::JsonError& e) {
      throw InputScriptError(e.what());
    }
    if (!j.is_object()) throw InputScriptError(where + ": not a JSON object");
    LineReader reader{j, where};
    // The counter moves only for a frame line, so other actions between frames 0 and 1 leave the
    // numbering alone. A line that mixes "frame" with an action goes to readFrame, which refuses
    // the extra key.
    InputAction a = j.contains("frame") ? readFrame(j, reader, frames++) : readAction(j, reader);
    a.line = number;
    actions.push_back(std::move(a));
  }
  return actions;
}

// The line number is not written, since it depends on where the text ends up; parsing sets it
// anew.
std::string formatAction(const InputAction& a) {
  using K = InputAction::Kind;
  // A frame line has no "at", and readFrame would refuse one, so it is finished before the common
  // part.
  if (a.kind == K::Frame) return Json{{"frame", a.frame}, {"dt", a.step}}.dump();
  Json j{{"at", a.at}};
  const char* pressed = a.press ? "press" : "release";
  switch (a.kind) {
    case K::Tap: j["tap"] = a.target; break;
    case K::Key: j["key"] = a.target; j["action"] = pressed; break;
    case K::VirtualKey: j["vkey"] = a.target; j["action"] = pressed; break;
    case K::Pad: j["pad"] = a.target; j["action"] = pressed; break;
    // A float widens to double in JSON, so 0.1 appears as 0.10000000149011612, which narrows back
    // to the same float.
    case K::Axis: j["axis"] = a.target; j["value"] = a.value; break;
    case K::Pointer: j["pointer"] = a.target; j["x"] = a.x; j["y"] = a.y; break;
    case K::Device: j["device"] = a.arg; break;
    case K::Ads: j["ads"] = a.arg; break;
    case K::Call:
      j["call"] = a.target;
      j["component"] = a.component;
      j["method"] = a.method;
      // Left out when null, which parses back to the same null.
      if (!a.arg.is_null()) j["arg"] = a.arg;
      break;
    case K::Activate: j["activate"] = a.target; j["value"] = a.press; break;
    case K::Set:
      j["set"] = a.target;
      j["component"] = a.component;
      j["field"] = a.field;
      j["value"] = a.arg;
      break;
    case K::Focus: j["focus"] = a.press; break;
    case K::Seed: j["seed"] = a.seed; break;
    case K::Store:
      j["store"] = Json::array();
      for (const Preset& p : a.store) j["store"].push_back({{"key", p.key}, {"type", p.type}, {"value", p.value}});
      break;
    // Already returned above; the case is here so that the switch names every kind.
    case K::Frame: break;
  }
  return j.dump();
}

std::vector<InputAction> readInputScript(const std::filesystem::path& file) {
  // Binary mode hands the bytes over unchanged, and the parser copes with carriage returns itself.
  std::ifstream in(file, std::ios::binary);
  if (!in) throw InputScriptError(file.string() + ": cannot read the input file");
  std::stringstream text;
  text << in.rdbuf();
  return parseInputScript(text.str(), file.string());
}

}  // namespace app
