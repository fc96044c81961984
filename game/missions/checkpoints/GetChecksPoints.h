#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

// The checkpoint route, on what the player steers through the gates: passing a gate hides it and
// shows the next one; the last gate hides the bicycle controls and shows the green panel; the
// fifth gate passed completes the level.
class GetChecksPoints : public platform::Component {
public:
  using Object = platform::Ref<platform::GameObject>;

  Object cycleControl;
  Object greenPanel;
  platform::EventList onpass;
  int checkPoint = 0;
  // The gates by route position: 0 is tagged "CheckPoint", i (1..9) "CheckPoint<i>".
  std::vector<Object> allPoints;

  // The gate step, for a gate tagged "CheckPoint" to "CheckPoint9"; other tags do nothing.
  void onTriggerEntered(platform::Collider& other) override;
  void onFrame() override;

  platform::Sequence levelComp();

  static void describe(platform::TypeBuilder<GetChecksPoints>& t) {
    t.field("cycleControl", &GetChecksPoints::cycleControl)
        .field("greenPanel", &GetChecksPoints::greenPanel)
        .field("onpass", &GetChecksPoints::onpass)
        .field("checkPoint", &GetChecksPoints::checkPoint)
        .field("allPoints", &GetChecksPoints::allPoints);
  }

private:
  // Faults, naming the tag, when allPoints lacks the gates that passing `position` touches.
  void requireGates(int position, const std::string& tag) const;
  void passLastGate();

  bool levelCompStarted_ = false;
};
