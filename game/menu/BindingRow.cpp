/*
 * Writes the row's label, either the title with the control's current bindings or a prompt to
 * press something; listen() only hands the row to the panel, which does the rebinding.
 */
#include "game/menu/BindingRow.h"

#include "game/menu/SettingsPanel.h"
#include "platform/kit/KeyBindings.h"

void BindingRow::show(const platform::KeyBindings& bindings) { label->setText(title + ": " + bindings.hint(control)); }

void BindingRow::showListening() { label->setText(title + ": press a key or pad button"); }

void BindingRow::listen() { panel->listen(*this); }

void BindingRow::describe(platform::TypeBuilder<BindingRow>& t) {
  t.field("control", &BindingRow::control)
      .field("title", &BindingRow::title)
      .field("label", &BindingRow::label)
      .field("panel", &BindingRow::panel);
  t.method("listen", &BindingRow::listen);
}
