#pragma once
#include <string>
#include <vector>

namespace app {

// Where the figure whose Animator plays a state is found from a reference field.
enum class FigureAt { Object, FirstChild };

// The Animator of the figure in `field` must hold `states` in its controller.
struct StateRule {
  std::string field;
  std::vector<std::string> states;
  FigureAt at = FigureAt::Object;
};

// Objects with `tag` in the component's level (the whole scene when it is in no level) must hold
// `states`; `levels` limits the rule to those level indices (empty: every level).
struct TaggedStateRule {
  std::string tag;
  std::vector<int> levels;
  std::vector<std::string> states;
  FigureAt at = FigureAt::Object;
};

// The list in `field` needs at least `min` and at most `max` entries.
struct CountRule {
  std::string field;
  int min = 0;
  int max = -1;  // no upper bound
};

// What the code asks of the scene wherever a component of `type` is placed. Every reference field
// of a game type must be set unless it is listed in `exempt`.
struct ComponentRule {
  std::string type;
  std::vector<std::string> exempt = {};  // read by no operation, or set by code at run time
  std::vector<StateRule> states = {};
  std::vector<TaggedStateRule> taggedStates = {};
  std::vector<CountRule> counts = {};
  std::vector<std::string> tags = {};  // tags that some object of the scene must carry
  std::vector<std::string> layers = {};  // layers that some object of the scene must be on
  // The component sets IK goals on its own object's Animator: that figure's skeleton must hold the
  // four limb chains and a head.
  bool reachesWithLimbs = false;
};

// The contracts of every component type that states any; types not registered are skipped.
const std::vector<ComponentRule>& contentRules();

}  // namespace app
