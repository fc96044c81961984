#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/core/Fault.h"

namespace platform {

// A weak reference to an object, a component or a transform. It reads as empty once its target is
// destroyed. Dereferencing an empty reference raises a Fault naming the field it is bound to, with
// the element's index when the field is a list.
template <class T>
class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { reset(target); }
  Ref(T& target) { reset(&target); }
  Ref(const Ref& other) : target_(other.target_), live_(other.live_), field_(other.field_), index_(other.index_) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) {
    reset(other.get());
  }

  // Assignment keeps the field name: it names where the reference is kept, not what it points at.
  Ref& operator=(const Ref& other) {
    target_ = other.target_;
    live_ = other.live_;
    if (!field_) {
      field_ = other.field_;
      index_ = other.index_;
    }
    return *this;
  }
  Ref& operator=(T* target) {
    reset(target);
    return *this;
  }
  Ref& operator=(std::nullptr_t) {
    reset(nullptr);
    return *this;
  }

  T* get() const { return live_.expired() ? nullptr : target_; }
  T& operator*() const { return deref(); }
  T* operator->() const { return &deref(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }

  T& deref() const {
    if (T* p = get()) return *p;
    throw Fault(where(), "empty reference");
  }

  // `index` is the element's place in a list field, or -1 for a field holding one reference.
  void bindField(const char* field, int index = -1) {
    field_ = field;
    index_ = index;
  }
  // "field", "field[index]", or empty when unbound.
  std::string where() const {
    if (!field_) return "";
    return index_ < 0 ? field_ : std::string(field_) + "[" + std::to_string(index_) + "]";
  }

private:
  void reset(T* target) {
    target_ = target;
    live_ = target ? target->liveToken() : std::weak_ptr<const void>();
  }

  T* target_ = nullptr;
  std::weak_ptr<const void> live_;
  const char* field_ = nullptr;
  int index_ = -1;
};

}  // namespace platform
