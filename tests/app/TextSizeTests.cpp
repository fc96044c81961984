// Every text the game can show stays readable on a small window: at least 12 pixels tall at
// 800 x 450, where the 1280 x 720 reference screen is scaled to 0.625.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/kit/BoundControl.h"
#include "platform/render/Letterbox.h"
#include "platform/ui/Text.h"
#include "support/TempDir.h"

namespace {

constexpr int kSmallWidth = 800, kSmallHeight = 450, kLeast = 12;

int drawnHeight(float fontSize) { return platform::textPixelSize(fontSize, platform::letterbox({1280, 720}, kSmallWidth, kSmallHeight)); }

// "path (size): drawn height" for each text under `o`, shown or not, that would be drawn too small.
void collectSmall(const platform::GameObject& o, std::vector<std::string>& small) {
  if (const auto* text = o.getComponent<platform::Text>(); text && drawnHeight(static_cast<float>(text->fontSize)) < kLeast)
    small.push_back(o.path() + " (" + std::to_string(text->fontSize) + "): " + std::to_string(drawnHeight(static_cast<float>(text->fontSize))));
  for (const auto& child : o.children()) collectSmall(*child, small);
}

// The splash, the menu and the gameplay scene with every level, cutscene and control file in it.
TEST(TextSize, EveryTextOfEverySceneAndLevelIsAtLeastTwelvePixelsTallAtEightHundredByFourHundredFifty) {
  for (int scene : {0, 1, 2}) {
    testing_support::TempDir profile;
    std::ostringstream trace;
    app::RunOptions o;
    o.profile = profile.path();
    o.scene = scene;
    app::HeadlessGame game(o, trace);
    game.frame();
    std::vector<std::string> small;
    std::size_t roots = 0;
    for (const auto& root : game.world().roots()) {
      collectSmall(*root, small);
      ++roots;
    }
    EXPECT_GT(roots, 1u) << "scene " << scene;
    EXPECT_TRUE(small.empty()) << "scene " << scene << ": " << testing::PrintToString(small);
  }
  EXPECT_GE(drawnHeight(platform::BoundControl::kHintFontSize), kLeast) << "the key hints of the on-screen controls";
}

// The measure itself: the renderer's rounding of a size to whole pixels.
TEST(TextSize, ASizeIsDrawnAtItsScaledSizeRoundedToWholePixels) {
  EXPECT_EQ(drawnHeight(20), 13);  // 12.5
  EXPECT_EQ(drawnHeight(19), 12);  // 11.875
  EXPECT_EQ(drawnHeight(18), 11);  // 11.25: too small
  EXPECT_EQ(drawnHeight(0), 1);
}

}  // namespace
