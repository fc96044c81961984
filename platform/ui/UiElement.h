#pragma once
#include "platform/core/Component.h"

namespace platform {

// A component the UI looks for when it draws, routes the pointer or moves the focus: an image, a
// text, a button or a slider. It joins the world's Ui while enabled on an active object.
class UiElement : public Component {
public:
  void onEnabled() override;
  void onDisabled() override;
};

}  // namespace platform
