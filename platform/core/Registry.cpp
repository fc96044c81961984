/*
 * Reads and writes scene-file values for component fields, keeps the table of registered component
 * types, and clones object trees through it. The codec functions reject a malformed JSON value
 * with a FieldError. A type enters the table through insert, and lookups then reach it by name or
 * by runtime type. Cloning builds the whole copied tree first and copies fields second, handing a
 * Remap to the field copiers so that references and listeners pointing into the tree move to the
 * copies.
 */
#include "platform/core/Registry.h"

#include <cmath>
#include <limits>

#include <cxxabi.h>

#include <cstdlib>
#include <fmt/format.h>

#include "platform/core/World.h"

namespace platform {

namespace codec {
void expect(bool ok, const char* what) {
  if (!ok) throw FieldError(std::string("expected ") + what);
}

float number(const Json& j) {
  expect(j.is_number(), "a number");
  // A double beyond a float's range has no float value (converting it is undefined).
  const double value = j.get<double>();
  expect(std::abs(value) <= static_cast<double>(std::numeric_limits<float>::max()), "a number within a float's range");
  return static_cast<float>(value);
}

Vec3 vec3(const Json& j) {
  // The size is checked before indexing because reading past the end of a const Json array is
  // undefined.
  expect(j.is_array() && j.size() == 3, "an array of 3 numbers");
  return {number(j[0]), number(j[1]), number(j[2])};
}
}  // namespace codec

// Prefers the registered name, then the demangled C++ name, then the raw one if demangling fails.
// The demangler allocates its result with malloc, hence the free.
std::string typeNameOf(std::type_index type) {
  if (const TypeInfo* t = Registry::global().find(type)) return t->name;
  int status = 0;
  char* plain = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string out = status == 0 && plain ? plain : type.name();
  std::free(plain);
  return out;
}

// Colours are [r, g, b] or [r, g, b, a] with channels 0..1.
void Codec<Color>::read(Color& v, const Json& j, FieldReader&) {
  codec::expect(j.is_array() && (j.size() == 3 || j.size() == 4), "an array of 3 or 4 numbers");
  v = {codec::number(j[0]), codec::number(j[1]), codec::number(j[2]), j.size() == 4 ? codec::number(j[3]) : 1.0f};
}

// Curves are arrays of keys [time, value] or [time, value, inTangent, outTangent]; a key without
// tangents takes the slopes toward its neighbours, so such a curve is piecewise linear.
void Codec<Curve>::read(Curve& v, const Json& j, FieldReader&) {
  codec::expect(j.is_array(), "an array of keys");
  std::vector<Curve::Key> keys;
  std::vector<bool> given;
  for (const Json& k : j) {
    codec::expect(k.is_array() && (k.size() == 2 || k.size() == 4), "keys [time, value] or [time, value, in, out]");
    Curve::Key key{codec::number(k[0]), codec::number(k[1]), 0, 0};
    if (k.size() == 4) {
      key.inTangent = codec::number(k[2]);
      key.outTangent = codec::number(k[3]);
    }
    keys.push_back(key);
    given.push_back(k.size() == 4);
  }
  // Slopes need the following key, so they wait until all keys are read. For [0, 0], [2, 4], [3,
  // 4] the middle key gets 2 in and 0 out; the outer sides of the first and last keys get 0.
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (given[i]) continue;
    auto slope = [&](std::size_t a, std::size_t b) {
      float dt = keys[b].time - keys[a].time;
      // Two keys at the same time would divide by zero, so their slope is 0.
      return dt == 0 ? 0.0f : (keys[b].value - keys[a].value) / dt;
    };
    keys[i].inTangent = i > 0 ? slope(i - 1, i) : 0;
    keys[i].outTangent = i + 1 < keys.size() ? slope(i, i + 1) : 0;
  }
  // Assigned only once everything has parsed, so a FieldError leaves the previous curve in place.
  v = Curve(std::move(keys));
}

Json Codec<Curve>::write(const Curve& v) {
  Json out = Json::array();
  for (const auto& k : v.keys()) out.push_back(Json::array({k.time, k.value, k.inTangent, k.outTangent}));
  return out;
}

Json Codec<EventList>::write(const EventList& v) {
  Json out = Json::array();
  for (const auto& l : v.listeners()) {
    // A listener holding a plain callable has no method name to write, and one whose target is
    // destroyed has no path; both are left out.
    if (l.fn || !l.target) continue;
    Json e = {{"target", l.target->gameObject().path()},
              {"component", std::string(l.target->typeName())},
              {"method", l.method->name}};
    // A method without an argument gets no "arg" key, while an empty object reference is written
    // as null.
    std::visit(
        [&](const auto& a) {
          using A = std::decay_t<decltype(a)>;
          if constexpr (std::is_same_v<A, Ref<GameObject>>) {
            e["arg"] = a ? Json(a->path()) : Json(nullptr);
          } else if constexpr (!std::is_same_v<A, std::monostate>) {
            e["arg"] = a;
          }
        },
        l.arg);
    out.push_back(std::move(e));
  }
  return out;
}

// Rebuilds the list with each live target mapped through m and drops listeners whose target is
// gone. A callable is carried over as it is, so objects it captured are not remapped.
void Codec<EventList>::remap(EventList& v, const Remap& m) {
  EventList copy;
  for (const auto& l : v.listeners()) {
    if (Component* target = l.target.get(); target && l.fn) {
      copy.addListener(*m.component(target), l.fn);
    } else if (target) {
      Arg arg = l.arg;
      if (auto* obj = std::get_if<Ref<GameObject>>(&arg); obj && *obj) *obj = m.object(obj->get());
      copy.addListener(*m.component(target), *l.method, std::move(arg));
    }
  }
  v = std::move(copy);
}

const FieldInfo* TypeInfo::field(std::string_view n) const {
  for (const auto& f : fields)
    if (n == f.name) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::method(std::string_view n) const {
  for (const auto& m : methods)
    if (n == m.name) return &m;
  return nullptr;
}

Registry& Registry::global() {
  // Built on first use, so registrations run from other files' static initialisers find it ready.
  static Registry registry;
  return registry;
}

// The duplicate check precedes any change, so a throw leaves the table as it was. Both maps hold
// raw pointers that survive growth of types_, since each TypeInfo has its own heap allocation.
const TypeInfo& Registry::insert(std::unique_ptr<TypeInfo> info) {
  if (byName_.count(info->name)) throw std::logic_error("component type '" + info->name + "' registered twice");
  const TypeInfo& ref = *info;
  byName_[ref.name] = &ref;
  byType_.emplace(ref.type, &ref);
  types_.push_back(std::move(info));
  return ref;
}

const TypeInfo* Registry::find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> Registry::names() const {
  std::vector<std::string> out;
  for (const auto& [name, info] : byName_) out.push_back(name);
  return out;
}

void Registry::prepare(Component& component) const {
  // Looks up the exact runtime type; an unregistered component is left untouched.
  if (const TypeInfo* t = find(typeid(component)))
    for (const auto& f : t->fields) f.bind(component);
}

namespace {
class CloneMap : public Remap {
public:
  GameObject* object(GameObject* o) const override {
    auto it = objects.find(o);
    return it == objects.end() ? o : it->second;
  }
  Component* component(Component* c) const override {
    auto it = components.find(c);
    return it == components.end() ? c : it->second;
  }
  std::map<GameObject*, GameObject*> objects;
  std::map<Component*, Component*> components;
  // Originals in the order they were copied, with their types, so the field pass needs no second
  // lookup.
  std::vector<std::pair<const Component*, const TypeInfo*>> order;
};
}  // namespace

// Fields wait for the second pass because one may refer to an object later in the tree, whose copy
// does not exist until copyTree finishes.
std::unique_ptr<GameObject> Registry::clone(const GameObject& original, World& world) const {
  CloneMap map;
  std::function<std::unique_ptr<GameObject>(const GameObject&)> copyTree = [&](const GameObject& o) {
    auto copy = std::make_unique<GameObject>(world, o.name());
    copy->tag_ = o.tag_;
    copy->layer_ = o.layer_;
    copy->activeSelf_ = o.activeSelf_;
    copy->transform_.setLocalPosition(o.transform_.localPosition());
    copy->transform_.setLocalRotation(o.transform_.localRotation());
    copy->transform_.setLocalScale(o.transform_.localScale());
    // The cast only makes a key of the type Remap uses; the original is not modified through it.
    map.objects[const_cast<GameObject*>(&o)] = copy.get();
    for (auto& c : o.components_) {
      const TypeInfo* type = find(typeid(*c));
      if (!type) throw Fault("", fmt::format("cannot copy {}: {} is not a registered type", o.name(), typeNameOf(typeid(*c))));
      std::unique_ptr<Component> made = type->create();
      made->enabled_ = c->enabled_;
      // The raw pointer is recorded before ownership passes to attach, which leaves made empty.
      map.components[c.get()] = made.get();
      map.order.emplace_back(c.get(), type);
      copy->attach(std::move(made));
    }
    for (auto& child : o.children_) {
      std::unique_ptr<GameObject> sub = copyTree(*child);
      sub->parent_ = copy.get();
      copy->children_.push_back(std::move(sub));
    }
    return copy;
  };
  std::unique_ptr<GameObject> root = copyTree(original);
  for (auto [from, type] : map.order)
    for (const auto& f : type->fields) f.copy(*from, *map.components.at(const_cast<Component*>(from)), map);
  return root;
}

}  // namespace platform
