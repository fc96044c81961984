#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/core/Fault.h"

namespace platform {

// A weak reference to an object, a component or a transform. It reads as empty once its target is
// destroyed. Dereferencing an empty reference raises a Fault naming the field it is bound to.
template <class T>
class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { reset(target); }
  Ref(T& target) { reset(&target); }
  Ref(const Ref& other) : target_(other.target_), live_(other.live_), field_(other.field_) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) {
    reset(other.get());
  }

  // Assignment keeps the field name: it names where the reference is kept, not what it points at.
  Ref& operator=(const Ref& other) {
    target_ = other.target_;
    live_ = other.live_;
    if (!field_) field_ = other.field_;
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
    throw Fault(field_ ? field_ : "", "empty reference");
  }

  void bindField(const char* field) { field_ = field; }
  const char* field() const { return field_; }

private:
  void reset(T* target) {
    target_ = target;
    live_ = target ? target->liveToken() : std::weak_ptr<const void>();
  }

  T* target_ = nullptr;
  std::weak_ptr<const void> live_;
  const char* field_ = nullptr;
};

}  // namespace platform
