#pragma once
#include "platform/core/Component.h"

// Marks the jump button; it has no behaviour of its own.
class ForJumpbtn : public platform::Component {};
