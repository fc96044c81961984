#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"

namespace platform {
class GameObject;
class World;
}  // namespace platform

namespace app {

// What --watch shows of an object: its transform, activity and the observable state of its
// components, as "<what> <value>" pairs, rounded so that they change only visibly.
using WatchedValues = std::vector<std::pair<std::string, std::string>>;
WatchedValues watchedValues(const platform::GameObject& object);

// Traces "watch <path> <what> <value>" for the watched objects: every value when watching of an
// object starts, then each value that changed since the end of the previous frame. A pattern is an
// object path, or a path ending in "/**" for that object and everything below it; patterns are
// resolved again at every frame's end, so objects made later or brought by another scene are
// watched from the frame they appear in.
class Watcher {
public:
  Watcher(platform::World& world, std::vector<std::string> patterns);
  void endOfFrame();

private:
  struct Watched {
    platform::Ref<platform::GameObject> object;
    std::map<std::string, std::string> values;
  };
  std::vector<platform::GameObject*> resolve() const;

  platform::World& world_;
  std::vector<std::string> patterns_;
  std::map<std::string, Watched> watched_;  // by path
};

}  // namespace app
