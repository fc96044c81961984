#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/ui/Text.h"

class SettingsPanel;

namespace platform {
class KeyBindings;
}

// One control of the binding table in the settings panel: a button whose label shows what the
// control does and the keys and pad button bound to it. Pressing it asks the panel to rebind the
// control to the next key or pad button pressed.
class BindingRow : public platform::Component {
public:
  std::string control;  // a control of the binding table ("Space", "Up", "Back" ...)
  std::string title;    // what the control does, as the player reads it
  platform::Ref<platform::Text> label;
  platform::Ref<SettingsPanel> panel;

  // The title and the control's keys and pad button.
  void show(const platform::KeyBindings& bindings);
  // The title and a request to press what the control is to answer to.
  void showListening();
  // Bound to the row's button.
  void listen();

  static void describe(platform::TypeBuilder<BindingRow>& t);
};
