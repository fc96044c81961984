#pragma once
#include <cstdint>
#include <type_traits>
#include <vector>

namespace platform {

class Component;

// What one concrete component type is, for the type lookups of GameObject: for each type a lookup
// asks about (by a small id), whether the concrete type is that type or derives from it. The
// first component of the kind asked about answers with a dynamic_cast; every later lookup of that
// type reads the stored answer.
class ComponentKind {
public:
  // The kind of `component`'s concrete type, made the first time the type is seen.
  static ComponentKind& of(const Component& component);

  // Whether `component`, of this kind, is a T.
  template <class T>
  bool is(const Component& component) {
    if constexpr (std::is_base_of_v<T, Component>) {
      return true;  // every component is one
    } else {
      const std::uint32_t id = idOf<T>();
      if (id >= answers_.size()) answers_.resize(id + 1, kUnknown);
      if (answers_[id] == kUnknown) answers_[id] = dynamic_cast<const T*>(&component) ? kYes : kNo;
      return answers_[id] == kYes;
    }
  }

private:
  enum Answer : std::int8_t { kUnknown = -1, kNo = 0, kYes = 1 };

  // The id of a type lookups ask about: 0, 1, 2 ... in the order they are first asked.
  template <class T>
  static std::uint32_t idOf() {
    static const std::uint32_t id = nextId();
    return id;
  }
  static std::uint32_t nextId();

  std::vector<std::int8_t> answers_;  // by id
};

}  // namespace platform
