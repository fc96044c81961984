#pragma once
#include "platform/services/HeadlessRatePopup.h"

namespace platform {

// The rate prompt of a desktop window: traced as the headless one, and asked for once for the
// front end to show as a dialog. Whatever the player answers there reports nothing more, as the
// headless prompt reports nothing more.
class WindowRatePopup : public HeadlessRatePopup {
public:
  using HeadlessRatePopup::HeadlessRatePopup;
  void show() override;
  // Whether the prompt was asked for since the last call.
  bool takeRequest();

private:
  bool requested_ = false;
};

}  // namespace platform
