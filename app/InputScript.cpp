#include "app/InputScript.h"

#include <fmt/format.h>

#include <fstream>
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

struct LineReader {
  const Json& j;
  std::string where;

  [[noreturn]] void fail(const std::string& what) const { throw InputScriptError(where + ": " + what); }

  void allowOnly(std::initializer_list<const char*> keys) const {
    std::set<std::string> allowed(keys.begin(), keys.end());
    for (auto& [key, value] : j.items())
      if (!allowed.count(key)) fail(fmt::format("unexpected key \"{}\"", key));
  }
  std::string string(const char* key) const {
    if (!j.contains(key) || !j[key].is_string()) fail(fmt::format("\"{}\" must be a string", key));
    return j[key].get<std::string>();
  }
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
  if (!r.j.contains("value")) r.fail("\"value\" is missing");
  a.arg = r.j["value"];
  platform::Registry& registry = platform::Registry::global();
  registerAllTypes(registry);
  const platform::TypeInfo* type = registry.find(a.component);
  if (!type) r.fail(fmt::format("unknown component type \"{}\"", a.component));
  if (!type->field(a.field)) r.fail(fmt::format("{} has no field \"{}\"", a.component, a.field));
}

InputAction readAction(const Json& j, const LineReader& r) {
  InputAction a;
  if (!j.contains("at") || !j["at"].is_number() || j["at"].get<double>() < 0) r.fail("\"at\" must be a number of seconds >= 0");
  a.at = j["at"].get<double>();
  const char* kinds[] = {"tap", "key", "axis", "vkey", "pad", "pointer", "device", "ads", "call", "activate", "set"};
  std::vector<std::string> present;
  for (const char* k : kinds)
    if (j.contains(k)) present.push_back(k);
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
    a.target = r.string("tap");
  } else if (kind == "key" || kind == "vkey" || kind == "pad") {
    r.allowOnly({"at", kind.c_str(), "action"});
    using platform::KeyBindings;
    using K = InputAction::Kind;
    a.kind = kind == "key" ? K::Key : kind == "vkey" ? K::VirtualKey : K::Pad;
    a.target = r.string(kind.c_str());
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
  } else {
    r.allowOnly({"at", "call", "component", "method", "arg"});
    a.kind = InputAction::Kind::Call;
    a.target = r.string("call");
    a.component = r.string("component");
    a.method = r.string("method");
    if (j.contains("arg")) a.arg = j["arg"];
  }
  return a;
}

}  // namespace

std::vector<InputAction> parseInputScript(const std::string& text, const std::string& name) {
  std::vector<InputAction> actions;
  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::string where = fmt::format("{}: line {}", name, number);
    Json j;
    try {
      j = platform::parseJson(line, where);  // bounded nesting, finite numbers
    } catch (const platform::JsonError& e) {
      throw InputScriptError(e.what());
    }
    if (!j.is_object()) throw InputScriptError(where + ": not a JSON object");
    InputAction a = readAction(j, LineReader{j, where});
    a.line = number;
    actions.push_back(std::move(a));
  }
  return actions;
}

std::vector<InputAction> readInputScript(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw InputScriptError(file.string() + ": cannot read the input file");
  std::stringstream text;
  text << in.rdbuf();
  return parseInputScript(text.str(), file.string());
}

}  // namespace app
