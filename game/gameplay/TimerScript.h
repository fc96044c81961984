#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/ui/Text.h"

// A level's countdown, shown as "Time Left: mm:ss". The countdown cycle and the out-of-time
// offer come with the level lifecycle; until then the timer holds its values.
class TimerScript : public platform::Component {
public:
  platform::Ref<platform::Text> timerText;
  float time = 1200;
  bool stopTimer = false;
  bool stopSpinner = false;

  static void describe(platform::TypeBuilder<TimerScript>& t) {
    t.field("timerText", &TimerScript::timerText)
        .field("time", &TimerScript::time)
        .field("stopTimer", &TimerScript::stopTimer)
        .field("stopSpinner", &TimerScript::stopSpinner);
  }
};
