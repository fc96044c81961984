/*
 * Turns the state of watched objects into rounded text at the end of a frame and traces what
 * differs from the text kept before. `endOfFrame` resolves the patterns to live objects, asks
 * `watchedValues` for each one's pairs and compares them with the copies held by path in
 * `watched_`. The comparison is between strings, so the rounding done here decides what counts as
 * a change. An object that is not found in a frame loses its kept values and is traced in full
 * when it returns.
 */
#include "app/Watch.h"

#include <fmt/format.h>

#include <cmath>
#include <functional>
#include <set>

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Camera.h"
#include "platform/core/World.h"
#include "platform/kit/PathFollower.h"
#include "platform/kit/ThirdPersonCamera.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace app {

namespace {

using platform::Vec3;

// `value` at `decimals` places, without a negative zero.
std::string fixed(float value, int decimals) {
  const float scale = std::pow(10.0f, static_cast<float>(decimals));
  // Rounds before formatting so that a tiny negative can be caught: -0.0004 at 3 places becomes
  // -0, which equals 0 and is replaced, where formatting alone would give "-0.000" and trace a
  // sign flip as a change.
  const float rounded = std::round(value * scale) / scale;
  return fmt::format("{:.{}f}", rounded == 0 ? 0.0f : rounded, decimals);
}

std::string triple(const Vec3& v, int decimals) {
  return fmt::format("{} {} {}", fixed(v.x, decimals), fixed(v.y, decimals), fixed(v.z, decimals));
}

// Euler angles to 0.1 degree in [0, 360): 359.96 reads as 0.0.
std::string angles(const Vec3& degrees) {
  Vec3 wrapped;
  for (int i = 0; i < 3; ++i) {
    // Works in whole tenths before wrapping, so a value just under a full turn wraps too. -90
    // becomes -900 tenths, `fmod` keeps the sign and gives -90, and adding 360 makes it 270.0.
    float tenths = std::round(degrees[i] * 10);
    wrapped[i] = std::fmod(tenths, 3600.0f) / 10;
    if (wrapped[i] < 0) wrapped[i] += 360;
  }
  return triple(wrapped, 1);
}

std::string flag(bool on) { return on ? "true" : "false"; }

std::string assetPath(const auto& asset) { return asset ? asset->path : "none"; }

// The state that a component of a known kind shows, as (name, value) pairs.
void componentValues(const platform::Component& c, const std::function<void(std::string, std::string)>& add) {
  // The first matching type wins. A component of a kind not listed adds nothing here and shows
  // only its `enabled` value.
  if (const auto* text = dynamic_cast<const platform::Text*>(&c)) {
    const auto& k = text->color;
    add("color", fmt::format("{} {} {} {}", fixed(k.r, 3), fixed(k.g, 3), fixed(k.b, 3), fixed(k.a, 3)));
  } else if (const auto* image = dynamic_cast<const platform::Image*>(&c)) {
    add("fillAmount", fixed(image->fillAmount(), 3));
    add("sprite", assetPath(image->sprite));
  } else if (const auto* animator = dynamic_cast<const platform::Animator*>(&c)) {
    add("controller", assetPath(animator->controller()));
    add("speed", fixed(animator->speed, 3));
    for (int layer = 0; layer < animator->layerCount(); ++layer) {
      // The layer index keeps the names distinct; `endOfFrame` stores values by name, so layers
      // sharing one would overwrite each other.
      add(fmt::format("state[{}]", layer), animator->currentState(layer));
      add(fmt::format("weight[{}]", layer), fixed(animator->getLayerWeight(layer), 3));
    }
    if (const auto& controller = animator->controller())
      for (const auto& p : controller->parameters)
        add("parameter " + p.name, p.kind == platform::ParameterKind::Float ? fixed(animator->getFloat(p.name), 3)
                                                                             : flag(animator->getBool(p.name)));
  } else if (const auto* follower = dynamic_cast<const platform::PathFollower*>(&c)) {
    // `finished` is asked first, so a follower that is both finished and paused reads as
    // "stopped".
    add("state", follower->finished() ? "stopped" : follower->paused() ? "paused" : "moving");
    add("speed", fixed(follower->speed, 3));
  } else if (const auto* body = dynamic_cast<const platform::Rigidbody*>(&c)) {
    add("kinematic", flag(body->isKinematic));
    add("velocity", triple(body->velocity(), 2));
  } else if (const auto* collider = dynamic_cast<const platform::Collider*>(&c)) {
    add("trigger", flag(collider->isTrigger));
  } else if (const auto* camera = dynamic_cast<const platform::Camera*>(&c)) {
    add("fieldOfView", fixed(camera->fieldOfView, 1));
    add("far", fixed(camera->farClipPlane, 1));
  } else if (const auto* rig = dynamic_cast<const platform::ThirdPersonCamera*>(&c)) {
    add("followDistance", fixed(rig->followDistance(), 3));
  } else if (const auto* source = dynamic_cast<const platform::AudioSource*>(&c)) {
    add("clip", assetPath(source->clip()));
    add("loop", flag(source->loop));
    add("volume", fixed(source->volume(), 3));
    add("pitch", fixed(source->pitch, 3));
    add("playing", flag(source->isPlaying()));
  }
}

}  // namespace

WatchedValues watchedValues(const platform::GameObject& object) {
  const platform::Transform& t = object.transform();
  WatchedValues out{{"position", triple(t.position(), 3)},
                    {"rotation", angles(t.eulerAngles())},
                    {"scale", triple(t.lossyScale(), 3)},
                    {"active", flag(object.activeInHierarchy())}};
  std::map<std::string, int> seen;  // a second component of a type is named "<Type>#2"
  for (const auto& c : object.components()) {
    std::string name(c->typeName());
    // The first of a type counts 1 and keeps the bare name. The numbers follow component order in
    // each call, so when the first of two goes, the second takes over its name.
    if (int n = ++seen[name]; n > 1) name += fmt::format("#{}", n);
    out.emplace_back(name + ".enabled", flag(c->enabled()));
    // `enabled` is added before the try, and pairs added before a throw stay in `out`. Names
    // missing from the result keep their old text in `endOfFrame`, so a later unchanged value is
    // not traced again.
    try {
      componentValues(*c, [&](std::string what, std::string value) { out.emplace_back(name + "." + what, std::move(value)); });
    } catch (const std::exception&) {
      // A component that cannot say its state yet (a body not yet simulated) shows it once it can.
    }
  }
  return out;
}

Watcher::Watcher(platform::World& world, std::vector<std::string> patterns)
    : world_(world), patterns_(std::move(patterns)) {}

std::vector<platform::GameObject*> Watcher::resolve() const {
  std::vector<platform::GameObject*> out;
  // A `std::function` because the lambda calls itself; it lists a parent before its children.
  // Overlapping patterns can list an object twice, which `endOfFrame` sorts out.
  std::function<void(platform::GameObject&)> subtree = [&](platform::GameObject& o) {
    out.push_back(&o);
    for (const auto& child : o.children()) subtree(*child);
  };
  for (const std::string& pattern : patterns_) {
    const bool below = pattern.size() >= 3 && pattern.ends_with("/**");
    platform::GameObject* root = world_.findPath(below ? pattern.substr(0, pattern.size() - 3) : pattern);
    if (!root) continue;
    if (below)
      subtree(*root);
    else
      out.push_back(root);
  }
  return out;
}

void Watcher::endOfFrame() {
  std::set<std::string> present;
  for (platform::GameObject* object : resolve()) {
    const std::string path = object->path();
    // The path is the identity here: of several objects with the same path only the first resolved
    // is watched in this frame.
    if (!present.insert(path).second) continue;
    Watched& w = watched_[path];
    // Another object at a known path starts with no values, so all of its values are traced even
    // where they equal the old object's.
    if (w.object.get() != object) w = Watched{platform::Ref<platform::GameObject>(object), {}};
    for (auto& [what, value] : watchedValues(*object)) {
      // `try_emplace` leaves an existing entry alone, so `it->second` is still the previous text
      // when compared. A move from 1.0001 to 1.0002 gives the same text and no line.
      auto [it, added] = w.values.try_emplace(what, value);
      if (!added && it->second == value) continue;
      it->second = value;
      world_.trace().emit("watch", fmt::format("{} {} {}", path, what, value));
    }
  }
  std::erase_if(watched_, [&](const auto& entry) { return !present.count(entry.first); });
}

}  // namespace app
