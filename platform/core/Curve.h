#pragma once
#include <vector>

namespace platform {

// A curve of keys with Hermite interpolation; held at its end values outside its keys.
class Curve {
public:
  struct Key {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;
    bool operator==(const Key&) const = default;
  };

  Curve() = default;
  explicit Curve(std::vector<Key> keys);
  float evaluate(float t) const;
  const std::vector<Key>& keys() const { return keys_; }
  bool operator==(const Curve&) const = default;

private:
  std::vector<Key> keys_;
};

}  // namespace platform
