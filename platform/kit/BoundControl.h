#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace platform {

// Marks its object as the on-screen control of a binding: while a finger could reach it, the
// binding's key presses it as a finger would (its TouchButton then holds its virtual key, its
// Button clicks on release). `binding` names a control of the binding table, or "Stick" for a
// stick that the four directions drive. On start it adds a child "KeyHint" whose Text shows the
// keys and pad button that press it; a binding that names no control is a fault there.
class BoundControl : public Component {
public:
  // The size of the key hint's text, in reference pixels.
  static constexpr int kHintFontSize = 20;

  std::string binding;

  void onStart() override;
  void onEnabled() override;
  void onDisabled() override;

  static void describe(TypeBuilder<BoundControl>& t) { t.field("binding", &BoundControl::binding); }
};

}  // namespace platform
