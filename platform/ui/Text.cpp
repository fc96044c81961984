/*
 * Stores a text's string and traces real changes; setting the same string again does nothing.
 */
#include "platform/ui/Text.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform {

void Text::setText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  Trace& trace = world().trace();
  if (trace.uiOn()) trace.emit("text", gameObject().path() + " " + text_);
}

}  // namespace platform
