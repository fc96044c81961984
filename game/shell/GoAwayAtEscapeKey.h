#pragma once
#include "platform/core/Component.h"

// Closes the panel it sits on when the back key is released.
class GoAwayAtEscapeKey : public platform::Component {
public:
  void onFrame() override;
};
