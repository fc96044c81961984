#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Math.h"

namespace platform {

enum class ParameterKind { Float, Bool, Trigger };
// "float", "bool" or "trigger", as controller files write them.
const char* parameterKindName(ParameterKind kind);

// A named value the transitions test. Triggers start unset.
struct AnimatorParameter {
  std::string name;
  ParameterKind kind = ParameterKind::Float;
  float number = 0;   // a float's default
  bool flag = false;  // a bool's default
};

enum class ConditionTest { Set, Greater, Less, Equals };

// One test on a parameter (by index): a trigger is set, a float is greater or less than
// `threshold`, a bool equals `flag`.
struct TransitionCondition {
  int parameter = 0;
  ConditionTest test = ConditionTest::Set;
  float threshold = 0;
  bool flag = false;
};

// A move from one state (or from any state) to another once every condition holds and, with an
// exit time, once the from-state has played to that fraction of its length.
struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;
  int to = 0;
  std::vector<TransitionCondition> conditions;
  std::optional<float> exitTime;
  float duration = 0;  // seconds of the cross-fade into `to`
};

// A clip a state plays, placed at `at` in its blend's parameter space (unused for a single clip).
struct StateMotion {
  std::string clip;  // asset path of an AnimationClip
  Vec2 at{0, 0};
};

struct AnimatorState {
  std::string name;
  float length = 1;  // seconds
  bool loop = false;
  float speed = 1;
  int speedParameter = -1;  // a float parameter that also multiplies the speed, or none
  // The state's clip, or the clips its blend mixes by `blendParameters`; empty when the state
  // moves no bone. Every clip has the state's length and is sampled at the state's normalized time.
  std::vector<StateMotion> motions{};
  std::vector<int> blendParameters{};  // one or two float parameters: a 1D or 2D blend
  // A looping state that each figure poses at a phase of its own, from its object's name, so that
  // a group on one controller does not move in unison. Only the pose moves: the state's time,
  // transitions and exit times are every figure's alike.
  bool phaseByFigure = false;
};

struct AnimatorLayer {
  std::string name;
  float weight = 1;
  std::vector<AnimatorState> states;
  int defaultState = 0;
  std::vector<AnimatorTransition> transitions;
  std::vector<std::string> mask;  // the bones this layer moves; empty for every bone

  // The state's index, or -1.
  int findState(std::string_view stateName) const;
};

// The state machines an Animator runs, one a layer, and the parameters that drive them. Loaded
// from a JSON file and shared by every Animator that uses it.
struct AnimatorController {
  std::string path;
  std::string skeleton;  // asset path of the Skeleton its clips play on; empty when it has none
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;  // layer 0 is the base layer, always at weight 1

  // The parameter's index, or -1.
  int findParameter(std::string_view name) const;
};

template <>
struct AssetLoader<AnimatorController> {
  static std::shared_ptr<AnimatorController> load(const std::filesystem::path& file, const std::string& path);
};

}  // namespace platform
