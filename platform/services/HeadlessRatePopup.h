#pragma once
#include "platform/services/RatePopup.h"

namespace platform {

class Trace;

// The rate prompt of a headless run: showing it is traced as "ad rate popup".
class HeadlessRatePopup : public RatePopup {
public:
  explicit HeadlessRatePopup(const Trace& trace) : trace_(trace) {}
  void show() override;

private:
  const Trace& trace_;
};

}  // namespace platform
