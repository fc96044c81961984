#pragma once
#include <memory>

namespace platform {

// Base of everything a weak reference can point at. The live token expires when the object is
// destroyed, so references read as empty from then on.
class Object {
public:
  Object() : live_(std::make_shared<char>(0)) {}
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::weak_ptr<const void> liveToken() const { return live_; }
  bool alive() const { return live_ != nullptr; }

protected:
  void expire() { live_.reset(); }

private:
  std::shared_ptr<const void> live_;
};

}  // namespace platform
