#pragma once
#include <cstddef>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Registry.h"
#include "platform/kit/CutsceneStep.h"

namespace platform {

// A scripted scene that plays while its object is active: activating the object starts its
// timeline from 0, and the steps run in the order of their times as scaled time passes;
// deactivating it ends the scene at once, leaving every object as it stands, and a later activation
// plays it again from the start. The steps are listed in `steps` (see CutsceneStep for their form);
// a step that faults is reported and the others still run.
class Cutscene : public Component {
public:
  std::vector<CutsceneStep> steps;

  bool playing() const { return playing_; }
  // Scaled seconds since it started, while it plays.
  double elapsed() const;

  void onEnabled() override;
  void onDisabled() override;
  void onFrame() override;

  static void describe(TypeBuilder<Cutscene>& t) { t.field("steps", &Cutscene::steps); }

private:
  // A move under way: its step and the pose it started from.
  struct Motion {
    const CutsceneStep* step;
    Vec3 fromPosition;
    Quat fromRotation;
  };

  void advance();
  void begin(const CutsceneStep& step);
  // Moves the object on; whether the move is over.
  bool carry(const Motion& motion, double now) const;

  std::vector<const CutsceneStep*> order_;  // by time, steps of the same time in list order
  std::size_t next_ = 0;                     // the first in order_ not yet begun
  std::vector<Motion> motions_;
  double startedAt_ = 0;                     // scaled time
  bool playing_ = false;
};

}  // namespace platform
