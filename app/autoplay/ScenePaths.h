#pragma once
#include <string>

// Where the built-in player finds what it taps and reads, by object path. Scene content moves;
// this is the one place to follow it.
namespace app::autoplayer::paths {

// Main menu.
inline constexpr const char* kPolicyAccept = "Canvas/PolicyPanel/AcceptButton";
inline constexpr const char* kPlay = "Canvas/Menu/PlayButton";
inline constexpr const char* kSelectionCoins = "Canvas/PlayerSelection/Coins";
inline constexpr const char* kBuy = "Canvas/PlayerSelection/BuyButton";
inline constexpr const char* kPrice = "Canvas/PlayerSelection/CostBadge/Price";
inline constexpr const char* kSelect = "Canvas/PlayerSelection/SelectButton";
inline constexpr const char* kLevelSelection = "Canvas/LevelSelection";
inline std::string character(int index) { return "Canvas/PlayerSelection/Characters/Character" + std::to_string(index); }
inline std::string nextCharacter(int from) { return character(from) + "/RightButton"; }
inline std::string levelButton(int level) { return "Canvas/LevelSelection/Levels/Level" + std::to_string(level + 1); }

// Gameplay screens.
inline constexpr const char* kObjectiveOk = "Canvas/ObjectiveDialog/OkButton";
inline constexpr const char* kCompleteScreen = "Canvas/CompleteScreen";
inline constexpr const char* kNext = "Canvas/CompleteScreen/NextButton";
inline constexpr const char* kFailedScreen = "Canvas/FailedScreen";
inline constexpr const char* kRestart = "Canvas/FailedScreen/RestartButton";

// Level 2, the javelin throw.
inline constexpr const char* kThrowButton = "Canvas/JavelinButton";
inline constexpr const char* kThrowSlider = "Canvas/ThrowSlider";

}  // namespace app::autoplayer::paths
