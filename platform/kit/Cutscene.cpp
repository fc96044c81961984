/*
 * Plays a list of timed steps against scaled time. Enabling sorts the steps, notes the start time
 * and runs the first advance at once; each frame then advances again. An advance begins the steps
 * that are due, where a move only records its starting pose, and then carries the recorded moves
 * on until they are done.
 */
#include "platform/kit/Cutscene.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/core/Fault.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace platform {

double Cutscene::elapsed() const { return playing_ ? time().time() - startedAt_ : 0; }

void Cutscene::onEnabled() {
  order_.clear();
  // These pointers lead into `steps`, so that vector must not be resized while the scene plays.
  for (const CutsceneStep& s : steps) order_.push_back(&s);
  std::stable_sort(order_.begin(), order_.end(), [](auto* a, auto* b) { return a->at < b->at; });
  next_ = 0;
  motions_.clear();
  startedAt_ = time().time();
  playing_ = true;
  advance();
}

void Cutscene::onDisabled() {
  order_.clear();
  motions_.clear();
  playing_ = false;
}

void Cutscene::onFrame() { advance(); }

void Cutscene::advance() {
  double now = elapsed() + kTimeSlack;
  // A step can end in onDisabled, which clears order_, so playing_ is tested again before each
  // access.
  while (playing_ && next_ < order_.size() && order_[next_]->at <= now) {
    // Counted on before the step begins, so a step that faults is not tried again next frame.
    const CutsceneStep& step = *order_[next_++];
    world().guard(*this, "steps", [&] { begin(step); });
  }
  std::erase_if(motions_, [&](const Motion& m) { return carry(m, now); });
}

void Cutscene::begin(const CutsceneStep& step) {
  GameObject& target = *step.target;
  switch (step.action) {
    case CutsceneStep::Action::Show: target.setActive(true); break;
    case CutsceneStep::Action::Hide: target.setActive(false); break;
    case CutsceneStep::Action::Play: {
      auto* animator = target.getComponent<Animator>();
      if (!animator) throw Fault("", target.path() + " has no Animator to play " + step.state);
      animator->play(step.state);
      break;
    }
    case CutsceneStep::Action::Move:
      motions_.push_back({&step, target.transform().position(), target.transform().rotation()});
      break;
  }
}

bool Cutscene::carry(const Motion& motion, double now) const {
  const CutsceneStep& step = *motion.step;
  Transform& moved = step.target->transform();
  // With at 2 and duration 4, a time of 5 gives (5 - 2) / 4 = 0.75 of the way. A duration of 0
  // counts as done, which also avoids the division.
  double done = step.duration > 0 ? (now - step.at) / step.duration : 1.0;
  float u = static_cast<float>(std::clamp(done, 0.0, 1.0));
  if (step.position) moved.setPosition(glm::mix(motion.fromPosition, *step.position, u));
  if (step.rotation) moved.setRotation(glm::slerp(motion.fromRotation, quatFromEuler(*step.rotation), u));
  return u >= 1;
}

}  // namespace platform
