/*
 * Ties an on-screen control to the BindingInput found in the world. The control joins it when
 * enabled and leaves it when disabled, and on start it builds a child text that shows what presses
 * it. Without a BindingInput all three steps do nothing more.
 */
#include "platform/kit/BoundControl.h"

#include "platform/core/Fault.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/kit/BindingInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {

namespace {

// A small line along the control's top edge.
constexpr Vec2 kHintSize{160, 26};

}  // namespace

void BoundControl::onStart() {
  // Checked before the world is searched, so a bad name faults even where no BindingInput exists
  // and no hint would be made.
  if (binding != KeyBindings::kStick && !KeyBindings::isControl(binding))
    throw Fault("binding", "\"" + binding + "\" is no control of the binding table");
  const BindingInput* bindings = world().find<BindingInput>();
  if (!bindings) return;
  GameObject& hint = world().createObject("KeyHint", &gameObject());
  auto& rect = hint.addComponent<RectTransform>();
  // Anchors at the middle of the parent's top edge with the pivot at the hint's own bottom, so the
  // hint stands above the control.
  rect.anchorMin = rect.anchorMax = {0.5f, 1};
  rect.pivot = {0.5f, 0};
  rect.sizeDelta = kHintSize;
  auto& text = hint.addComponent<Text>();
  text.color = kWhite;
  text.fontSize = kHintFontSize;
  text.alignment = TextAlignment::LowerCenter;
  text.setText(bindings->bindings().hint(binding));
}

void BoundControl::onEnabled() {
  if (auto* bindings = world().find<BindingInput>()) bindings->join(*this);
}

void BoundControl::onDisabled() {
  if (auto* bindings = world().find<BindingInput>()) bindings->leave(*this);
}

}  // namespace platform
