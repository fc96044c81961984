#pragma once
#include <optional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

namespace platform {

// One keyed step of a cutscene timeline, `at` seconds after the cutscene starts. In a scene file a
// step names its action by the key that holds its object:
//   {"at": 0, "show": "Runner"}
//   {"at": 6, "hide": "Runner"}
//   {"at": 1, "play": "Runner", "state": "run"}           (the object's Animator plays the state)
//   {"at": 2, "move": "Camera", "position": [0, 3, -6], "rotation": [10, 0, 0], "duration": 4}
// A move takes the object from the world pose it has when the step starts to the given world
// position and Euler rotation (either may be left out to keep it) over `duration` seconds, at once
// when the duration is 0.
struct CutsceneStep {
  enum class Action { Show, Hide, Play, Move };

  float at = 0;
  Action action = Action::Show;
  Ref<GameObject> target;
  std::string state;
  std::optional<Vec3> position;
  std::optional<Vec3> rotation;
  float duration = 0;

  // When the step has done all it does.
  float end() const { return action == Action::Move ? at + duration : at; }
};

template <>
struct Codec<CutsceneStep> {
  static void read(CutsceneStep& v, const Json& j, FieldReader& r);
  static Json write(const CutsceneStep& v);
  static void remap(CutsceneStep& v, const Remap& m) { Codec<Ref<GameObject>>::remap(v.target, m); }
  static void bind(CutsceneStep& v, const char* name, int index) { v.target.bindField(name, index); }
};

}  // namespace platform
