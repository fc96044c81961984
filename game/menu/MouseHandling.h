#pragma once
#include "platform/core/Component.h"

// Keeps the pointer cursor unlocked and visible in the menu, from the scene's start and every frame.
class MouseHandling : public platform::Component {
public:
  void onStart() override { freeCursor(); }
  void onFrame() override { freeCursor(); }

private:
  void freeCursor();
};
