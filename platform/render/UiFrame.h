#pragma once
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TextAlignment.h"

namespace platform {

// How an image's rectangle is shaped and shaded, in reference pixels.
struct UiShape {
  float radius = 0;  // of the corners; half the shorter side or more rounds the ends fully: a pill or circle
  float ring = 0;    // above 0: only a band this wide inside the edge shows
  float border = 0;  // a darker band this wide along the edge
  float blur = 0;    // the edge fades over this width (a shadow); below a pixel: a smooth sharp edge
  float gloss = 0;   // the upper half lightens towards the top by this share
};

// A rectangle in a colour, or a picture tinted by it, showing `fill` of itself by `method`.
struct UiImage {
  Rect rect;
  Color color = kWhite;
  std::string sprite;  // an image file; empty: the plain colour
  float fill = 1;
  FillMethod method = FillMethod::Horizontal;
  UiShape shape = {};
};

// A text in DejaVu Sans, `size` reference pixels high, placed in its rectangle by alignment.
struct UiText {
  Rect rect;
  std::string text;
  float size = 14;
  Color color = kBlack;
  TextAlignment alignment = TextAlignment::UpperLeft;
  bool wrap = true;  // break lines at spaces to fit the rectangle's width
};

// A frame around a rectangle, for the control that has the focus, following its rounded corners.
struct UiOutline {
  Rect rect;
  Color color{1, 0.85f, 0.2f, 1};
  float thickness = 3;
  float radius = 0;  // of the rectangle's corners
};

// One thing to draw; `order` is its canvas's sorting order: higher lies on top, and among equals
// later items lie on top of earlier ones.
struct UiItem {
  int order = 0;
  std::variant<UiImage, UiText, UiOutline> content;
};

// The user interface of one frame, laid out in pixels of the reference screen (origin bottom
// left), drawn over the scene.
struct UiFrame {
  float referenceWidth = 1280;
  float referenceHeight = 720;
  std::vector<UiItem> items;
};

}  // namespace platform
