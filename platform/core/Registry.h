#pragma once
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Curve.h"
#include "platform/core/EventList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {

using Json = nlohmann::json;

// What is wrong with one field value in a scene file.
class FieldError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// What a field reader may ask of the scene loader: references are resolved after every object
// exists, event lists after every reference.
class FieldReader {
public:
  virtual ~FieldReader() = default;
  virtual void deferObject(const std::string& path, std::function<void(GameObject&)> set) = 0;
  virtual void deferEvent(const Json& entry, EventList& list) = 0;
  virtual Assets& assets() = 0;
};

// Maps a template's objects and components onto their copies; anything outside maps to itself.
class Remap {
public:
  virtual ~Remap() = default;
  virtual GameObject* object(GameObject* original) const = 0;
  virtual Component* component(Component* original) const = 0;
};

// Names of an enum's values 0..n-1, for scene files. Specialise with `static constexpr std::array names`.
template <class E>
struct EnumNames;

// Human-readable name of a registered component type, for messages.
std::string typeNameOf(std::type_index type);

// How a field of type V reads from, writes to and is copied between scene objects.
template <class V, class = void>
struct Codec;

namespace codec {
void expect(bool ok, const char* what);
float number(const Json& j);
Vec3 vec3(const Json& j);
}  // namespace codec

template <>
struct Codec<int> {
  static void read(int& v, const Json& j, FieldReader&) {
    codec::expect(j.is_number_integer(), "an integer");
    v = j.get<int>();
  }
  static Json write(const int& v) { return v; }
};
template <>
struct Codec<float> {
  static void read(float& v, const Json& j, FieldReader&) { v = codec::number(j); }
  static Json write(const float& v) { return v; }
};
template <>
struct Codec<double> {
  static void read(double& v, const Json& j, FieldReader&) { v = codec::number(j); }
  static Json write(const double& v) { return v; }
};
template <>
struct Codec<bool> {
  static void read(bool& v, const Json& j, FieldReader&) {
    codec::expect(j.is_boolean(), "true or false");
    v = j.get<bool>();
  }
  static Json write(const bool& v) { return v; }
};
template <>
struct Codec<std::string> {
  static void read(std::string& v, const Json& j, FieldReader&) {
    codec::expect(j.is_string(), "a string");
    v = j.get<std::string>();
  }
  static Json write(const std::string& v) { return v; }
};
template <>
struct Codec<Vec2> {
  static void read(Vec2& v, const Json& j, FieldReader&) {
    codec::expect(j.is_array() && j.size() == 2, "an array of 2 numbers");
    v = {codec::number(j[0]), codec::number(j[1])};
  }
  static Json write(const Vec2& v) { return Json::array({v.x, v.y}); }
};
template <>
struct Codec<Vec3> {
  static void read(Vec3& v, const Json& j, FieldReader&) { v = codec::vec3(j); }
  static Json write(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
};
// Rotations are written as Euler angles in degrees.
template <>
struct Codec<Quat> {
  static void read(Quat& v, const Json& j, FieldReader&) { v = quatFromEuler(codec::vec3(j)); }
  static Json write(const Quat& v) { return Codec<Vec3>::write(eulerFromQuat(v)); }
};
template <>
struct Codec<Color> {
  static void read(Color& v, const Json& j, FieldReader&);
  static Json write(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }
};
template <>
struct Codec<Curve> {
  static void read(Curve& v, const Json& j, FieldReader&);
  static Json write(const Curve& v);
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void read(E& v, const Json& j, FieldReader&) {
    const auto& names = EnumNames<E>::names;
    if (j.is_string()) {
      for (std::size_t i = 0; i < names.size(); ++i)
        if (j.get<std::string>() == names[i]) {
          v = static_cast<E>(i);
          return;
        }
      throw FieldError("'" + j.get<std::string>() + "' is not one of " + list(names));
    }
    codec::expect(j.is_number_integer(), "a value name or its number");
    int i = j.get<int>();
    if (i < 0 || i >= static_cast<int>(names.size()))
      throw FieldError(std::to_string(i) + " is not one of " + list(names));
    v = static_cast<E>(i);
  }
  static Json write(const E& v) { return EnumNames<E>::names[static_cast<std::size_t>(v)]; }

private:
  template <class Names>
  static std::string list(const Names& names) {
    std::string out;
    for (const char* n : names) out += (out.empty() ? "" : ", ") + std::string(n);
    return out;
  }
};

template <class T>
struct Codec<Ref<T>> {
  static void read(Ref<T>& v, const Json& j, FieldReader& r) {
    if (j.is_null()) {
      v = nullptr;
      return;
    }
    codec::expect(j.is_string(), "an object path or null");
    std::string path = j.get<std::string>();
    r.deferObject(path, [&v, path](GameObject& o) {
      if constexpr (std::is_same_v<T, GameObject>) {
        v = &o;
      } else if constexpr (std::is_same_v<T, Transform>) {
        v = &o.transform();
      } else {
        T* c = o.getComponent<T>();
        if (!c) throw FieldError("object '" + path + "' has no " + typeNameOf(typeid(T)));
        v = c;
      }
    });
  }
  static Json write(const Ref<T>& v) {
    if constexpr (std::is_same_v<T, GameObject>) {
      return v ? Json(v->path()) : Json(nullptr);
    } else {
      return v ? Json(v->gameObject().path()) : Json(nullptr);
    }
  }
  static void remap(Ref<T>& v, const Remap& m) {
    if (!v) return;
    if constexpr (std::is_same_v<T, GameObject>) {
      v = m.object(v.get());
    } else if constexpr (std::is_same_v<T, Transform>) {
      v = &m.object(&v->gameObject())->transform();
    } else {
      v = static_cast<T*>(m.component(v.get()));
    }
  }
  static void bind(Ref<T>& v, const char* name, int index) { v.bindField(name, index); }
};

template <class T>
struct Codec<std::shared_ptr<const T>> {
  static void read(std::shared_ptr<const T>& v, const Json& j, FieldReader& r) {
    if (j.is_null()) {
      v = nullptr;
      return;
    }
    codec::expect(j.is_string(), "an asset path or null");
    try {
      v = r.assets().load<T>(j.get<std::string>());
    } catch (const AssetError& e) {
      throw FieldError(e.what());
    }
  }
  static Json write(const std::shared_ptr<const T>& v) { return v ? Json(v->path) : Json(nullptr); }
};

template <>
struct Codec<EventList> {
  static void read(EventList& v, const Json& j, FieldReader& r) {
    codec::expect(j.is_array(), "an array of listeners");
    v.clear();
    for (const Json& entry : j) r.deferEvent(entry, v);
  }
  static Json write(const EventList& v);
  static void remap(EventList& v, const Remap& m);
};

template <class V>
struct Codec<std::vector<V>> {
  static void read(std::vector<V>& v, const Json& j, FieldReader& r) {
    codec::expect(j.is_array(), "an array");
    v.clear();
    v.resize(j.size());  // sized once: deferred references keep pointing at its elements
    for (std::size_t i = 0; i < j.size(); ++i) {
      try {
        Codec<V>::read(v[i], j[i], r);
      } catch (const FieldError& e) {
        throw FieldError("element " + std::to_string(i) + ": " + e.what());
      }
    }
  }
  static Json write(const std::vector<V>& v) {
    Json out = Json::array();
    for (const V& e : v) out.push_back(Codec<V>::write(e));
    return out;
  }
  static void remap(std::vector<V>& v, const Remap& m) {
    if constexpr (requires(V& e) { Codec<V>::remap(e, m); })
      for (V& e : v) Codec<V>::remap(e, m);
  }
  // Each element is named after the list and its index.
  static void bind(std::vector<V>& v, const char* name, int) {
    if constexpr (requires(V& e) { Codec<V>::bind(e, name, 0); })
      for (std::size_t i = 0; i < v.size(); ++i) Codec<V>::bind(v[i], name, static_cast<int>(i));
  }
};

// One field of a component type, bound by name.
struct FieldInfo {
  const char* name;
  std::function<void(Component&, const Json&, FieldReader&)> read;
  std::function<Json(const Component&)> write;
  std::function<void(const Component& from, Component& to, const Remap&)> copy;
  std::function<void(Component&)> bind;  // names the references kept in the field after it
};

// A registered component type: factory, fields in declaration order, bindable methods.
struct TypeInfo {
  std::string name;
  std::type_index type;
  std::function<std::unique_ptr<Component>()> create;
  std::deque<FieldInfo> fields;
  std::deque<MethodInfo> methods;
  std::uint8_t frameHooks = kAllFrameHooks;

  const FieldInfo* field(std::string_view name) const;
  const MethodInfo* method(std::string_view name) const;
};

template <class T>
class TypeBuilder {
public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class V, class C>
  TypeBuilder& field(const char* name, V C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    // A list's elements exist only once it is read or copied, so both name them again.
    FieldInfo f{name, {}, {}, {}, {}};
    f.read = [member, name](Component& c, const Json& j, FieldReader& r) {
      Codec<V>::read(self(c).*member, j, r);
      nameReferences(self(c).*member, name);
    };
    f.write = [member](const Component& c) { return Codec<V>::write(self(c).*member); };
    f.copy = [member, name](const Component& from, Component& to, const Remap& m) {
      V& dst = self(to).*member;
      dst = self(from).*member;
      if constexpr (requires { Codec<V>::remap(dst, m); }) Codec<V>::remap(dst, m);
      nameReferences(dst, name);
    };
    f.bind = [member, name](Component& c) {
      if constexpr (std::is_same_v<V, EventList>) (self(c).*member).bindTo(c, name);
      nameReferences(self(c).*member, name);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <class C>
  TypeBuilder& method(const char* name, void (C::*fn)()) {
    return add(name, ArgKind::None, [fn](Component& c, const Arg&) { (self(c).*fn)(); });
  }
  template <class C>
  TypeBuilder& method(const char* name, void (C::*fn)(int)) {
    return add(name, ArgKind::Int, [fn](Component& c, const Arg& a) { (self(c).*fn)(std::get<int>(a)); });
  }
  template <class C>
  TypeBuilder& method(const char* name, void (C::*fn)(float)) {
    return add(name, ArgKind::Float, [fn](Component& c, const Arg& a) { (self(c).*fn)(std::get<float>(a)); });
  }
  template <class C>
  TypeBuilder& method(const char* name, void (C::*fn)(bool)) {
    return add(name, ArgKind::Bool, [fn](Component& c, const Arg& a) { (self(c).*fn)(std::get<bool>(a)); });
  }
  template <class C>
  TypeBuilder& method(const char* name, void (C::*fn)(const std::string&)) {
    return add(name, ArgKind::String,
               [fn](Component& c, const Arg& a) { (self(c).*fn)(std::get<std::string>(a)); });
  }
  template <class C>
  TypeBuilder& method(const char* name, void (C::*fn)(GameObject*)) {
    return add(name, ArgKind::Object,
               [fn](Component& c, const Arg& a) { (self(c).*fn)(std::get<Ref<GameObject>>(a).get()); });
  }

private:
  static T& self(Component& c) { return static_cast<T&>(c); }
  template <class V>
  static void nameReferences(V& value, const char* name) {
    if constexpr (requires { Codec<V>::bind(value, name, -1); }) Codec<V>::bind(value, name, -1);
  }
  static const T& self(const Component& c) { return static_cast<const T&>(c); }
  TypeBuilder& add(const char* name, ArgKind kind, std::function<void(Component&, const Arg&)> call) {
    info_.methods.push_back(MethodInfo{name, kind, std::move(call)});
    return *this;
  }
  TypeInfo& info_;
};

// The frame hooks T overrides: `&T::onFrame` names Component's own hook exactly when T keeps it.
template <class T>
constexpr std::uint8_t frameHooksOf() {
  using Inherited = void (Component::*)();
  std::uint8_t hooks = 0;
  if constexpr (!std::is_same_v<decltype(&T::onPhysicsStep), Inherited>) hooks |= kPhysicsStepHook;
  if constexpr (!std::is_same_v<decltype(&T::onFrame), Inherited>) hooks |= kFrameHook;
  if constexpr (!std::is_same_v<decltype(&T::onLateFrame), Inherited>) hooks |= kLateFrameHook;
  if constexpr (!std::is_same_v<decltype(&T::onGuiPass), Inherited>) hooks |= kGuiPassHook;
  return hooks;
}

// Every component type the scene files can name.
class Registry {
public:
  static Registry& global();

  // Registers T under `name` and lets T describe its fields and methods through a static
  // `describe(TypeBuilder<T>&)`. Registering a type again returns its existing entry.
  template <class T>
  const TypeInfo& add(std::string name) {
    if (const TypeInfo* known = find(typeid(T))) return *known;
    auto info = std::make_unique<TypeInfo>(
        TypeInfo{name, typeid(T), [] { return std::make_unique<T>(); }, {}, {}, frameHooksOf<T>()});
    if constexpr (requires(TypeBuilder<T>& b) { T::describe(b); }) {
      TypeBuilder<T> builder(*info);
      T::describe(builder);
    }
    return insert(std::move(info));
  }

  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* find(std::type_index type) const;
  // The registered type names, sorted.
  std::vector<std::string> names() const;
  // Names the references in a component's fields after their fields, for fault reports.
  void prepare(Component& component) const;
  // A deep copy of `original`'s subtree with every registered field copied; references into the
  // subtree point at the copies. Not yet part of the world's roots.
  std::unique_ptr<GameObject> clone(const GameObject& original, World& world) const;

private:
  const TypeInfo& insert(std::unique_ptr<TypeInfo> info);
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::map<std::string, const TypeInfo*, std::less<>> byName_;
  std::map<std::type_index, const TypeInfo*> byType_;
};

}  // namespace platform
