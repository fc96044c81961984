/*
 * Gets from the splash to a running level by waiting for each object to show before acting on it.
 * The steps follow the order of the menu's panels, since each tap brings up what the next one
 * needs. A wait that must succeed ends in a std::runtime_error when its limit passes.
 */
#include "app/autoplay/MenuPlayer.h"

#include <stdexcept>

#include "app/autoplay/Driver.h"
#include "app/autoplay/ScenePaths.h"

namespace app::autoplayer {

namespace {

// The splash hands over after 14 s; panels change within a frame or two; the gameplay scene
// loads behind the menu's loading panel in a few seconds.
constexpr double kSplashLimit = 20;
constexpr double kPanelLimit = 2;
constexpr double kLoadLimit = 30;
// More portraits than the panel will ever hold.
constexpr int kMostCharacters = 64;

}  // namespace

void MenuPlayer::play(int level) {
  if (!d_.runUntil([this] { return d_.shown(paths::kPlay) || d_.shown(paths::kPolicyAccept); }, kSplashLimit))
    throw std::runtime_error(std::string("the menu did not show within 20 s: no ") + paths::kPlay);
  if (d_.shown(paths::kPolicyAccept)) d_.tapWhenShown(paths::kPolicyAccept, kPanelLimit);
  d_.tapWhenShown(paths::kPlay, kPanelLimit);
  chooseCharacter();
  d_.tapWhenShown(paths::levelButton(level), kPanelLimit);
  if (!d_.runUntil([this] { return !d_.shown(paths::kLevelSelection); }, kLoadLimit))
    throw std::runtime_error("the gameplay scene did not replace the menu within 30 s");
}

void MenuPlayer::chooseCharacter() {
  // The result can be ignored: the read that follows tells whether a character showed.
  d_.runUntil([this] { return characterOnShow() >= 0; }, kPanelLimit);
  const int first = characterOnShow();
  if (first < 0) throw std::runtime_error("no character is on show in " + paths::character(0));
  for (int on = first;;) {
    auto coins = d_.number(paths::kSelectionCoins), price = d_.number(paths::kPrice);
    // A coin count or price that cannot be read rules out buying.
    if (d_.shown(paths::kBuy) && coins && price && *price <= *coins) {
      d_.tapWhenShown(paths::kBuy, kPanelLimit);
      break;
    }
    // The first character is passed over even when it can be selected. Starting on 0 with 1 owned,
    // the walk stops at 1; with no other to be had, it comes round to 0 and takes that.
    if (on != first && d_.shown(paths::kSelect)) break;
    d_.tapWhenShown(paths::nextCharacter(on), kPanelLimit);
    d_.runUntil([this, on] { return characterOnShow() != on; }, kPanelLimit);
    on = characterOnShow();
    if (on == first) break;
  }
  d_.tapWhenShown(paths::kSelect, kPanelLimit);
}

int MenuPlayer::characterOnShow() const {
  for (int i = 0; i < kMostCharacters; ++i)
    if (d_.shown(paths::character(i))) return i;
  return -1;
}

}  // namespace app::autoplayer
