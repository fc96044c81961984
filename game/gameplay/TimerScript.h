#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/ui/Text.h"

// A level's countdown, shown as "Time Left: mm:ss". When it runs out it opens the out-of-time
// offer, whose spinner fails the level when full unless a rewarded video adds time.
class TimerScript : public platform::Component {
public:
  platform::Ref<platform::Text> timerText;
  float time = 1200;
  bool stopTimer = false;
  bool stopSpinner = false;

  void onStart() override;
  void onLateFrame() override;
  // One countdown cycle; each starts the next until the time runs out.
  platform::Sequence StartCoundownTimer();

  static void describe(platform::TypeBuilder<TimerScript>& t) {
    t.field("timerText", &TimerScript::timerText)
        .field("time", &TimerScript::time)
        .field("stopTimer", &TimerScript::stopTimer)
        .field("stopSpinner", &TimerScript::stopSpinner);
  }

  // "Time Left: " with whole minutes and the remaining seconds rounded, each at least two digits.
  static std::string label(float seconds);
};
