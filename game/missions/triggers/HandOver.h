#pragma once
#include <string>

namespace platform {
class Collider;
class GameObject;
}  // namespace platform

// The pieces the level trigger sequences share when they take control from the player and give
// it back.
namespace hand_over {

// True when the collider's object is the player's character or vehicle.
bool isPlayer(const platform::Collider& other);
// Hides or shows an on-screen controls root by scaling it to 0 or 1: the controls stay active and
// keep their state while hidden.
void showControls(platform::GameObject& root, bool shown);
// The figure's Animator plays `state`.
void play(platform::GameObject& figure, const std::string& state);
// The figure plays `state` and sets off along its scene-assigned path.
void setOff(platform::GameObject& figure, const std::string& state);

}  // namespace hand_over
