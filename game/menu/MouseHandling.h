#pragma once
#include "platform/core/Component.h"

// Keeps the pointer cursor unlocked and visible in the menu, from the scene's start and every
// frame. The platform has no cursor state yet (touch and headless runs have no cursor), so until
// it does this component is carried by the menu scene and has nothing to set.
class MouseHandling : public platform::Component {};
