/*
 * Turns scene JSON into a tree of game objects and writes such trees back as JSON. Reading goes
 * down the file recursively, and an include or a template instance opens a further file at that
 * point in the tree. Field values that name other objects, and event listeners, are only queued on
 * the way, since their targets may come later in the file. Once the whole tree stands, references
 * are resolved and then listeners are wired. An error throws out of the build with the place it
 * arose, and the half-built tree goes with the builder.
 */
#include "platform/core/SceneFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <set>

#include "platform/core/JsonFile.h"
#include "platform/core/Layers.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace platform {

namespace {

// Where in the scene files a value stands, for messages.
struct Location {
  // Empty parts are left out of the message, so a Location is filled in only as far as the reader
  // has got. The object is given by its path from the scene's roots, such as Car/Wheel.
  std::string file, object, component, field;
  std::string overridePath = {};  // a template instance's override, as its path is written

  std::string describe(const std::string& what) const {
    std::string out = file;
    if (!object.empty()) out += fmt::format(": object '{}'", object);
    if (!overridePath.empty()) out += fmt::format(": override '{}'", overridePath);
    if (!component.empty()) out += fmt::format(": component {}", component);
    if (!field.empty()) out += fmt::format(": field {}", field);
    return out + ": " + what;
  }
};

// Whether `relative`, taken from `root`, names a file inside `root` once symbolic links and ".."
// are resolved.
bool insideFolder(const std::filesystem::path& root, const std::string& relative) {
  // Joining an absolute path to base would drop base altogether, so such paths are refused first.
  if (std::filesystem::path(relative).is_absolute()) return false;
  std::error_code ec;
  const auto base = std::filesystem::weakly_canonical(root, ec);
  if (ec) return false;
  const auto target = std::filesystem::weakly_canonical(base / relative, ec);
  if (ec) return false;
  // With base /a, the target /a/b/x.json gives b/x.json and passes, while /c/x.json gives
  // ../c/x.json and fails on its first part.
  const auto inside = target.lexically_relative(base);
  return !inside.empty() && *inside.begin() != "..";
}

// The words finish the message begun in readArg, as in: method 'open' takes an integer argument.
const char* kindName(ArgKind k) {
  switch (k) {
    case ArgKind::None: return "no argument";
    case ArgKind::Int: return "an integer argument";
    case ArgKind::Float: return "a number argument";
    case ArgKind::Bool: return "a true/false argument";
    case ArgKind::String: return "a string argument";
    case ArgKind::Object: return "an object path argument";
  }
  return "";
}

}  // namespace

// Builds one scene and is then spent, as build moves the roots out. It is also the FieldReader
// handed to each field's read, through which a field can queue work that has to wait until every
// object exists.
class SceneBuilder : public FieldReader {
public:
  SceneBuilder(World& world, std::string file) : world_(world), registry_(world.registry()), top_(std::move(file)) {}

  std::vector<std::unique_ptr<GameObject>> build(const Json& scene) {
    // The top file counts as open from the start, so an include that leads back to it is caught as
    // a cycle.
    opened_ = {top_};
    readFile(scene, top_, nullptr, "");
    // References are set in the order they were queued, so one from a template override is set
    // after the template's own.
    for (auto& p : refs_) resolveRef(p);
    for (auto& p : events_) wireEvent(p);
    return std::move(roots_);
  }

  // The shared pointer from parse lives to the end of the full expression, which keeps the JSON
  // alive through the whole build.
  std::vector<std::unique_ptr<GameObject>> buildFromDisk() { return build(*parse(top_)); }

  // here_ and scope_ are copied now because both will have moved on by the time the path is
  // resolved.
  void deferObject(const std::string& path, std::function<void(GameObject&)> set) override {
    refs_.push_back({here_, scope_, path, std::move(set)});
  }
  // The entry is copied, but the list is held by address, so it must stay where it is until
  // wireEvent has run.
  void deferEvent(const Json& entry, EventList& list) override { events_.push_back({here_, scope_, entry, &list}); }
  Assets& assets() override { return world_.assets(); }

private:
  struct PendingRef {
    Location at;
    GameObject* scope;
    std::string path;
    std::function<void(GameObject&)> set;
  };
  struct PendingEvent {
    Location at;
    GameObject* scope;
    Json entry;
    EventList* list;
  };

  [[noreturn]] void fail(const Location& at, const std::string& what) const { throw SceneFileError(at.describe(what)); }

  // Parsed once and kept by the world's cache until the file changes on disk.
  std::shared_ptr<const Json> parse(const std::string& file) {
    // The lambda turns a JsonError into a SceneFileError, so callers meet one error type for bad
    // text and bad content alike. A null result stands for a file that could not be read.
    auto parsed = world_.parsedFiles().get(world_.assetRoot() / file, [&](const std::string& s) {
      try {
        return parseJson(s, file);
      } catch (const JsonError& e) {
        throw SceneFileError(e.what());
      }
    });
    if (!parsed) fail({file, "", "", ""}, "cannot read the file");
    return parsed;
  }

  void readFile(const Json& j, const std::string& file, GameObject* parent, const std::string& parentPath) {
    Location at{file, "", "", ""};
    if (!j.is_object()) fail(at, "expected a JSON object with \"objects\"");
    for (auto& [key, value] : j.items())
      if (key != "objects" && key != "name") fail(at, fmt::format("unknown key '{}'", key));
    if (!j.contains("objects") || !j["objects"].is_array()) fail(at, "expected an array \"objects\"");
    readObjects(j["objects"], file, parent, parentPath);
  }

  // The keys alone decide what an entry is, include before template. An entry with both goes to
  // include, which refuses it for having a second key; one that is no JSON object goes to
  // readObject, which reports it.
  void readObjects(const Json& list, const std::string& file, GameObject* parent, const std::string& parentPath) {
    for (const Json& entry : list) {
      if (entry.is_object() && entry.contains("include")) {
        include(entry, file, parent, parentPath);
      } else if (entry.is_object() && entry.contains("template")) {
        instantiate(entry, file, parent, parentPath);
      } else {
        readObject(entry, file, parent, parentPath);
      }
    }
  }

  // The file an include or a template names, parsed, once it is known to be inside the asset
  // folder and not already open further up (which would repeat forever). The caller closes it.
  std::shared_ptr<const Json> open(const Location& at, const std::string& target, const char* kind, const char* fileKind) {
    // Names are compared as written. If a.json includes b.json and that includes a.json again, the
    // message shows the chain a.json -> b.json -> a.json.
    if (std::find(opened_.begin(), opened_.end(), target) != opened_.end()) {
      std::string chain;
      for (const std::string& f : opened_) chain += f + " -> ";
      fail(at, fmt::format("{} '{}' uses itself: {}{}", kind, target, chain, target));
    }
    // Vetted once a build: a template used a thousand times costs one look at the disk.
    std::shared_ptr<const Json>& parsed = vetted_[target];
    // A null entry means this build has not looked at the file yet; parsed refers into the map, so
    // the parse below fills the entry in place.
    if (!parsed) {
      if (!insideFolder(world_.assetRoot(), target)) fail(at, fmt::format("{} '{}' is outside the asset folder", kind, target));
      if (!std::filesystem::is_regular_file(world_.assetRoot() / target)) fail(at, fmt::format("cannot read {} '{}'", fileKind, target));
      parsed = parse(target);
    }
    opened_.push_back(target);
    return parsed;
  }

  void include(const Json& entry, const std::string& file, GameObject* parent, const std::string& parentPath) {
    Location at{file, parentPath, "", ""};
    if (entry.size() != 1 || !entry["include"].is_string()) fail(at, "an include holds just \"include\": \"<file>\"");
    std::string target = entry["include"].get<std::string>();
    auto parsed = open(at, target, "include", "included file");
    GameObject* saved = scope_;
    // Relative paths in the included file start at the children of the object that holds the
    // include, or at the scene's roots when there is none.
    scope_ = parent;
    readFile(*parsed, target, parent, parentPath);
    scope_ = saved;
    opened_.pop_back();
  }

  // An instance of a template file (a scene file of one object): that object and its children,
  // with the instance's own name, tag, layer, active flag and transform in place of the
  // template's, then its overrides applied. References inside the template are relative to its
  // object; those in override values to the instance's file.
  void instantiate(const Json& entry, const std::string& file, GameObject* parent, const std::string& parentPath) {
    Location at{file, parentPath, "", ""};
    if (!entry["template"].is_string()) fail(at, "\"template\" must name a file");
    // kInstanceKeys has no components or children, so an instance can reach into the template's
    // components only through overrides.
    for (auto& [key, value] : entry.items())
      if (!kInstanceKeys.count(key)) fail(at, fmt::format("unknown template instance key '{}'", key));
    const Json none = Json::object();
    const Json& overrides = entry.contains("overrides") ? entry["overrides"] : none;
    if (!overrides.is_object()) fail(at, "\"overrides\" must be an object");
    std::string target = entry["template"].get<std::string>();
    auto parsed = open(at, target, "template", "template file");
    const Json& t = *parsed;
    if (!t.is_object() || !t.contains("objects") || !t["objects"].is_array() || t["objects"].size() != 1)
      fail({target, "", "", ""}, "a template file holds exactly one object in \"objects\"");
    for (auto& [key, value] : t.items())
      if (key != "objects" && key != "name") fail({target, "", "", ""}, fmt::format("unknown key '{}'", key));
    GameObject* saved = scope_;
    Instance instance{&entry, file};
    GameObject& root = readObject(t["objects"][0], target, parent, parentPath, &instance);
    // Restored before the overrides are applied, so that a path in an override value starts from
    // the scope of the instance entry and not from the template's object.
    scope_ = saved;
    opened_.pop_back();
    at.object = parentPath.empty() ? root.name() : parentPath + "/" + root.name();
    for (auto& [path, value] : overrides.items()) applyOverride(root, target, path, value, at);
  }

  // Sets "<object path>/<Component>.<field>" below the instance's object (no path: the object
  // itself) to a value, read as the template's own fields are.
  void applyOverride(GameObject& root, const std::string& target, const std::string& path, const Json& value, Location at) {
    at.overridePath = path;
    auto failOverride = [&](const std::string& what) { fail(at, what); };
    // For Arm/Hand/Renderer.color the last slash gives the object path Arm/Hand and the member
    // Renderer.color, whose first dot splits it into Renderer and color. Looking for the dot only
    // after the slash lets the names of objects contain dots.
    const std::size_t slash = path.rfind('/');
    const std::string objectPath = slash == std::string::npos ? "" : path.substr(0, slash);
    const std::string member = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = member.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == member.size())
      failOverride("expected \"<object path>/<Component>.<field>\"");
    GameObject* o = objectPath.empty() ? &root : root.findChild(objectPath);
    if (!o) failOverride(fmt::format("template '{}' has no object '{}'", target, objectPath));
    const std::string typeName = member.substr(0, dot), fieldName = member.substr(dot + 1);
    const TypeInfo* type = registry_.find(typeName);
    if (!type) failOverride(fmt::format("unknown component type '{}'", typeName));
    Component* c = componentOf(*o, *type);
    if (!c) failOverride(fmt::format("object '{}' has no {}", objectPath.empty() ? root.name() : objectPath, typeName));
    const FieldInfo* f = type->field(fieldName);
    if (!f) failOverride(fmt::format("{} has no field '{}'", typeName, fieldName));
    // A reference or listener in the value is queued with this place, so an error found in a later
    // pass still names the override.
    here_ = at;
    try {
      f->read(*c, value, *this);
    } catch (const FieldError& e) {
      failOverride(e.what());
    }
  }

  // Matches the exact class: a component of a derived class is not found under its base. Of
  // several components of one type the first is returned, so overrides and listeners cannot reach
  // the others.
  static Component* componentOf(const GameObject& o, const TypeInfo& type) {
    for (auto& c : o.components_)
      if (std::type_index(typeid(*c)) == type.type) return c.get();
    return nullptr;
  }

  // Where a template's object stands: the instance entry, in the file that holds it.
  struct Instance {
    const Json* entry;
    std::string file;
  };
  inline static const std::set<std::string> kInstanceKeys = {"template", "name",  "tag",  "layer",
                                                             "active",   "position", "rotation", "scale", "overrides"};

  // Creates one object, links it into the tree and reads everything below it. For a template's
  // root, the instance supplies the values that take precedence. The returned reference stays good
  // because the object lives on the heap, owned by its parent or by roots_.
  GameObject& readObject(const Json& j, const std::string& file, GameObject* parent, const std::string& parentPath,
                         const Instance* instance = nullptr) {
    Location at{file, parentPath, "", ""};
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) fail(at, "an object needs a string \"name\"");
    // The instance's name wins, but the template's object must still have one of its own, as
    // checked above.
    const Json* own = instance && instance->entry->contains("name") ? &(*instance->entry)["name"] : nullptr;
    if (own && !own->is_string()) fail({instance->file, parentPath, "", ""}, "an instance's \"name\" must be a string");
    std::string name = (own ? *own : j["name"]).get<std::string>();
    at.object = parentPath.empty() ? name : parentPath + "/" + name;
    // Objects are read recursively: a bound on their nesting, across includes and templates too,
    // bounds the stack.
    if (++depth_ > kJsonDepthLimit) fail(at, fmt::format("objects nest more than {} levels deep", kJsonDepthLimit));
    auto owned = std::make_unique<GameObject>(world_, name);
    GameObject& o = *owned;
    // For a template's root this is the template file, not the file that holds the instance.
    o.sourceFile_ = file;
    // Linked before its contents are read, so if a later step throws, the tree already owns the
    // object and destroys it.
    if (parent) {
      owned->parent_ = parent;
      parent->children_.push_back(std::move(owned));
    } else {
      roots_.push_back(std::move(owned));
    }
    // Set before any component is read, as deferObject and deferEvent copy scope_ at that moment.
    // The caller, instantiate, puts the old value back.
    if (instance) scope_ = &o;
    // A key the instance gives is not read from the template at all: if both have a position, only
    // the instance's is checked and set.
    for (auto& [key, value] : j.items())
      if (!instance || !instance->entry->contains(key)) readObjectKey(o, key, value, at);
    if (instance) {
      // Errors in the instance's own keys name the file that holds the instance, with the same
      // object path.
      Location instanceAt{instance->file, at.object, "", ""};
      for (auto& [key, value] : instance->entry->items())
        if (key != "template" && key != "overrides") readObjectKey(o, key, value, instanceAt);
    }
    at.field.clear();
    if (j.contains("components")) {
      if (!j["components"].is_array()) fail(at, "\"components\" must be an array");
      for (const Json& c : j["components"]) readComponent(c, o, at);
    }
    if (j.contains("children")) {
      if (!j["children"].is_array()) fail(at, "\"children\" must be an array");
      readObjects(j["children"], file, &o, at.object);
    }
    // Siblings do not add up, only nesting does. No error path restores the count, since a throw
    // ends the build.
    --depth_;
    return o;
  }

  // `at` is the object's place; a key's error adds the key to it.
  void readObjectKey(GameObject& o, const std::string& key, const Json& value, const Location& at) {
    // Value readers such as readLayer throw a FieldError that knows no place, and the catch adds
    // the object and the key. The failure for an unknown key is a SceneFileError already and
    // passes through.
    try {
      if (key == "name") return;
      if (key == "tag") {
        codec::expect(value.is_string(), "a string");
        o.tag_ = value.get<std::string>();
      } else if (key == "layer") {
        o.layer_ = readLayer(value);
      } else if (key == "active") {
        codec::expect(value.is_boolean(), "true or false");
        o.activeSelf_ = value.get<bool>();
      } else if (key == "position") {
        o.transform_.setLocalPosition(codec::vec3(value));
      } else if (key == "rotation") {
        o.transform_.setLocalEulerAngles(codec::vec3(value));
      } else if (key == "scale") {
        o.transform_.setLocalScale(codec::vec3(value));
      } else if (key != "components" && key != "children") {
        fail({at.file, at.object, "", ""}, fmt::format("unknown key '{}'", key));
      }
    } catch (const FieldError& e) {
      Location where = at;
      where.field = key;
      fail(where, e.what());
    }
  }

  int readLayer(const Json& value) {
    if (value.is_number_integer()) {
      int l = value.get<int>();
      if (l < 0 || l >= kLayerCount) throw FieldError(fmt::format("layer {} out of range 0..{}", l, kLayerCount - 1));
      return l;
    }
    codec::expect(value.is_string(), "a layer name or number");
    int l = layerByName(value.get<std::string>());
    if (l < 0) throw FieldError(fmt::format("unknown layer '{}'", value.get<std::string>()));
    return l;
  }

  // The location is taken by value, so the component and field names set here do not leak into
  // messages about the next component.
  void readComponent(const Json& j, GameObject& o, Location at) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) fail(at, "a component needs a string \"type\"");
    at.component = j["type"].get<std::string>();
    const TypeInfo* type = registry_.find(at.component);
    if (!type) fail(at, "unknown component type");
    std::unique_ptr<Component> made = type->create();
    Component& c = *made;
    // Fields are passed over in this loop and read only after the component is attached, so a
    // component already belongs to its object when its fields are read.
    for (auto& [key, value] : j.items()) {
      if (key == "type") continue;
      if (key == "enabled") {
        if (!value.is_boolean()) fail(at, "\"enabled\" must be true or false");
        c.enabled_ = value.get<bool>();
      } else if (key != "fields") {
        fail(at, fmt::format("unknown key '{}'", key));
      }
    }
    o.attach(std::move(made));
    if (!j.contains("fields")) return;
    if (!j["fields"].is_object()) fail(at, "\"fields\" must be an object");
    for (auto& [key, value] : j["fields"].items()) {
      at.field = key;
      const FieldInfo* f = type->field(key);
      if (!f) fail(at, "unknown field");
      // Left here for deferObject and deferEvent, which the read below may call through the
      // FieldReader interface.
      here_ = at;
      try {
        f->read(c, value, *this);
      } catch (const FieldError& e) {
        fail(at, e.what());
      }
    }
  }

  // Looks among the children of scope, or among the roots if scope is null or the path starts with
  // a slash. An empty path gives null, as does one that matches nothing.
  GameObject* resolve(GameObject* scope, const std::string& path) const {
    std::string_view p = path;
    if (p.empty()) return nullptr;
    if (p.front() == '/') {
      scope = nullptr;
      p.remove_prefix(1);
    }
    // The path /Car/Wheel/Bolt has lost its first slash here and splits into the head Car and the
    // rest Wheel/Bolt, which findChild follows. With no further slash the rest is empty and the
    // head's object is the answer.
    std::string_view head = p.substr(0, p.find('/'));
    std::string_view rest = head.size() < p.size() ? p.substr(head.size() + 1) : std::string_view();
    const auto& candidates = scope ? scope->children_ : roots_;
    // The first object with the head's name decides: if the rest is not found below it, later
    // siblings of the same name are not tried.
    for (auto& c : candidates)
      if (c->name() == head) return rest.empty() ? c.get() : c->findChild(rest);
    return nullptr;
  }

  void resolveRef(PendingRef& p) {
    GameObject* target = resolve(p.scope, p.path);
    if (!target) fail(p.at, fmt::format("dangling reference '{}'", p.path));
    try {
      p.set(*target);
    } catch (const FieldError& e) {
      fail(p.at, e.what());
    }
  }

  // Checks object, type, component, method and argument in turn, each needing the one before, and
  // adds the listener only when all of them fit.
  void wireEvent(PendingEvent& p) {
    const Json& e = p.entry;
    if (!e.is_object()) fail(p.at, "a listener is an object with \"target\", \"component\" and \"method\"");
    for (auto& [key, value] : e.items())
      if (key != "target" && key != "component" && key != "method" && key != "arg")
        fail(p.at, fmt::format("unknown listener key '{}'", key));
    for (const char* key : {"target", "component", "method"})
      if (!e.contains(key) || !e[key].is_string()) fail(p.at, fmt::format("a listener needs a string \"{}\"", key));
    std::string path = e["target"].get<std::string>(), typeName = e["component"].get<std::string>(),
                methodName = e["method"].get<std::string>();
    GameObject* target = resolve(p.scope, path);
    if (!target) fail(p.at, fmt::format("dangling listener target '{}'", path));
    const TypeInfo* type = registry_.find(typeName);
    if (!type) fail(p.at, fmt::format("unknown listener component type '{}'", typeName));
    Component* component = componentOf(*target, *type);
    if (!component) fail(p.at, fmt::format("object '{}' has no {}", path, typeName));
    const MethodInfo* method = type->method(methodName);
    if (!method) fail(p.at, fmt::format("{} has no method '{}'", typeName, methodName));
    Arg arg = readArg(p, method);
    p.list->addListener(*component, *method, std::move(arg));
  }

  Arg readArg(const PendingEvent& p, const MethodInfo* method) const {
    // A missing arg is treated as null, which suits a method without an argument and gives an
    // object argument an empty reference.
    const Json none;
    const Json& a = p.entry.contains("arg") ? p.entry["arg"] : none;
    auto mismatch = [&] { fail(p.at, fmt::format("method '{}' takes {}", method->name, kindName(method->arg))); };
    switch (method->arg) {
      case ArgKind::None:
        if (!a.is_null()) mismatch();
        return {};
      case ArgKind::Int:
        // The number must be written as an integer: 2.0 is refused here, while the Float case
        // below also takes 2.
        if (!a.is_number_integer()) mismatch();
        return a.get<int>();
      case ArgKind::Float:
        if (!a.is_number()) mismatch();
        return a.get<float>();
      case ArgKind::Bool:
        if (!a.is_boolean()) mismatch();
        return a.get<bool>();
      case ArgKind::String:
        if (!a.is_string()) mismatch();
        return a.get<std::string>();
      case ArgKind::Object: {
        if (a.is_null()) return Ref<GameObject>();
        if (!a.is_string()) mismatch();
        // Uses the same scope as the listener's target, so a template's listener finds objects
        // inside its own instance.
        GameObject* o = resolve(p.scope, a.get<std::string>());
        if (!o) fail(p.at, fmt::format("dangling listener argument '{}'", a.get<std::string>()));
        return Ref<GameObject>(o);
      }
    }
    return {};
  }

  World& world_;
  const Registry& registry_;
  std::string top_;
  // Owns the tree during the build; the two queues below hold plain pointers into it.
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<PendingRef> refs_;
  std::vector<PendingEvent> events_;
  std::vector<std::string> opened_;  // the included and template files being read, outermost first
  std::map<std::string, std::shared_ptr<const Json>> vetted_;  // included and template files by path
  // Where relative paths start: a template instance's root, the object around an include, or null
  // for the scene's roots.
  GameObject* scope_ = nullptr;
  Location here_;
  int depth_ = 0;
};

std::vector<std::unique_ptr<GameObject>> buildScene(World& world, const std::string& file) {
  return SceneBuilder(world, file).buildFromDisk();
}

std::vector<std::unique_ptr<GameObject>> buildScene(World& world, const Json& scene, const std::string& file) {
  return SceneBuilder(world, file).build(scene);
}

namespace {
// Uses the keys that readObject accepts. Includes and templates are not written as such: their
// objects come out in full where they stand in the tree.
Json writeObject(const GameObject& o) {
  // The layer goes out by name only if that name leads back to the same number. Otherwise the
  // number itself is written, so reading the file does not move the object to another layer.
  Json j = {{"name", o.name()}, {"tag", o.tag()}, {"layer", layerByName(layerName(o.layer())) == o.layer() ? Json(layerName(o.layer())) : Json(o.layer())}, {"active", o.activeSelf()}};
  j["position"] = Codec<Vec3>::write(o.transform().localPosition());
  j["rotation"] = Codec<Vec3>::write(o.transform().localEulerAngles());
  j["scale"] = Codec<Vec3>::write(o.transform().localScale());
  Json components = Json::array();
  for (auto& c : o.components()) {
    const TypeInfo* type = o.world().registry().find(typeid(*c));
    // A component whose class is not registered is left out, since without its type there is
    // neither a name nor a list of fields to write.
    if (!type) continue;
    Json fields = Json::object();
    for (const auto& f : type->fields) fields[f.name] = f.write(*c);
    components.push_back({{"type", type->name}, {"enabled", c->enabled()}, {"fields", fields}});
  }
  j["components"] = components;
  Json children = Json::array();
  for (auto& child : o.children()) children.push_back(writeObject(*child));
  j["children"] = children;
  return j;
}
}  // namespace

Json writeScene(const std::vector<std::unique_ptr<GameObject>>& roots) {
  Json objects = Json::array();
  for (auto& r : roots) objects.push_back(writeObject(*r));
  return {{"objects", objects}};
}

}  // namespace platform
