#pragma once
#include <string>

#include "platform/core/Color.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TextAlignment.h"

namespace platform {

// How an immediate label is drawn.
struct LabelStyle {
  Color color = kWhite;
  int fontSize = 14;
  TextAlignment alignment = TextAlignment::UpperLeft;
};

// A label asked for in this frame's GUI pass.
struct Label {
  Rect rect;
  std::string text;
  LabelStyle style;
};

}  // namespace platform
