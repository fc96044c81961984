#pragma once
#include <cstddef>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Math.h"
#include "platform/core/Registry.h"
#include "platform/kit/WaypointPath.h"

namespace platform {

// Moves its figure along a waypoint path at `speed` metres a second while enabled: enabling sets
// it going (again from where it stopped), disabling stops it where it is. The figure turns about
// its vertical axis to face along the path, at `turnSpeed` degrees a second (0: at once). At the
// last point it stops and onPathEnd is raised, once. While enabled it keeps the figure at its own
// place on the path, which it takes from the figure when enabled: code that moves a following
// figure disables the follower first.
//
// A figure whose Rigidbody is simulated moves in the physics steps. A kinematic body follows the
// pose written to its transform with motion, so it pushes what it meets and meets the triggers on
// its way; a dynamic body is placed on the path each step with its velocity cleared, and is left to
// physics once the follower stops. Any other figure moves once a frame through its transform.
class PathFollower : public Component {
public:
  std::shared_ptr<const WaypointPath> path;
  float speed = 5;
  float turnSpeed = 0;
  EventList onPathEnd;

  // Holds the figure where it is for `seconds` of scaled time (counted while enabled); 0 holds it
  // until resume().
  void pause(float seconds);
  void resume() { holding_ = false; }
  bool paused() const { return holding_; }
  bool finished() const { return finished_; }
  // The index of the point it heads for; the number of points once finished.
  std::size_t nextPoint() const { return next_; }

  void onEnabled() override;
  void onFrame() override;
  void onPhysicsStep() override;

  static void describe(TypeBuilder<PathFollower>& t) {
    t.field("path", &PathFollower::path)
        .field("speed", &PathFollower::speed)
        .field("turnSpeed", &PathFollower::turnSpeed)
        .field("onPathEnd", &PathFollower::onPathEnd)
        .method("pause", &PathFollower::pause)
        .method("resume", &PathFollower::resume);
  }

private:
  void advance(float dt);
  void hold(float dt);
  // Moves on `distance` along the path; the direction of the stretch it ends on, or 0.
  Vec3 travel(float distance);
  void place(const Quat& rotation);

  Vec3 at_{0, 0, 0};  // where the follower holds the figure, taken from it when enabled
  std::size_t next_ = 0;
  bool finished_ = false;
  bool holding_ = false;
  float holdLeft_ = 0;  // of a timed pause; 0: until resumed
};

}  // namespace platform
