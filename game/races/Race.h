#pragma once
#include "platform/core/Component.h"

// Marks a race object in the scene; nothing reads it.
class Race : public platform::Component {};
