#pragma once
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/TextAlignment.h"

namespace platform {

// A line or block of text in its object's rectangle. Not a raycast target unless asked, so a
// label on a button lets the button take the pointer either way.
class Text : public UiElement {
public:
  Color color = kBlack;
  int fontSize = 14;
  TextAlignment alignment = TextAlignment::UpperLeft;
  bool raycastTarget = false;

  const std::string& text() const { return text_; }
  // A change is traced as "text <object path> <text>" when the trace takes UI events.
  void setText(const std::string& text);

  static void describe(TypeBuilder<Text>& t) {
    t.field("text", &Text::text_)
        .field("color", &Text::color)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("raycastTarget", &Text::raycastTarget);
    t.method("setText", &Text::setText);
  }

private:
  std::string text_;
};

}  // namespace platform
