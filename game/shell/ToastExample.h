#pragma once
#include "platform/core/Component.h"

// A placeholder the scenes may carry; it does nothing.
class ToastExample : public platform::Component {};
