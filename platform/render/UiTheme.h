#pragma once
#include <string>
#include <vector>

#include "platform/render/UiFrame.h"

namespace platform {

class GameObject;
class Image;
struct ScreenSize;

// The look the window gives the UI's images and texts, the same on every screen: rounded corners
// with a darker border on everything short of the whole screen, a gloss and a drop shadow under
// opaque buttons, radial fills as rings, a faint track under what a fill leaves out, an image's
// icon over it, and a soft shadow under light texts so that they read on any background.
namespace uiTheme {

inline constexpr float kRadius = 16;           // reference pixels, at most
inline constexpr float kRadiusShare = 0.3f;    // of the shorter side, at most
inline constexpr float kBorder = 2;
inline constexpr float kButtonGloss = 0.22f;
inline constexpr Vec2 kShadowOffset{0, -5};
inline constexpr float kShadowBlur = 10;
inline constexpr float kShadowAlpha = 0.35f;
inline constexpr float kRingShare = 0.14f;     // a ring's width, of the shorter side
inline constexpr float kTrackAlpha = 0.25f;    // a ring's or a bar's track, of its colour's alpha
inline constexpr Vec2 kTextShadowOffset{2, -2};
inline constexpr float kTextShadowAlpha = 0.5f;

// The corner radius `image` is drawn with where it lies at `rect`.
float cornerRadius(const Image& image, Rect rect, ScreenSize screen);

// The items that draw `image` on `o` at `rect` in `color` (its colour as tinted) with the
// picture file `sprite` and the icon file `icon` (each empty for none).
void addImage(const GameObject& o, const Image& image, Rect rect, ScreenSize screen, Color color, const std::string& sprite,
              const std::string& icon, int order, std::vector<UiItem>& items);

// The items that draw `text`: its shadow first when its colour is light.
void addText(const UiText& text, int order, std::vector<UiItem>& items);

// Where an icon placed by `placement` lies in `rect`.
Rect iconRect(Rect rect, IconPlacement placement);

}  // namespace uiTheme

}  // namespace platform
