#pragma once
#include <array>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

// On the player's character: the changing rooms on the way to a running race, and the race start.
// Each zone it meets runs the step of the zone's tag.
class LevelsFunctions : public platform::Component {
public:
  using Object = platform::Ref<platform::GameObject>;

  int currentPlayer = 0;  // not used
  Object cube1;
  Object door;
  Object changedresscube;
  Object fadescreen;
  Object joy1, joy2;
  Object buttonmain;
  Object playermaincamera;
  Object dooropen;
  Object changedress4cube;
  Object cube2;
  Object cuberace;
  Object cS;
  Object opponent;
  Object raceplayer;
  Object opp1, opp2, opp3, opp4;
  Object news;              // not used
  Object spawnpointkaraty;  // not used
  Object spwanrace;         // not used

  void onTriggerEntered(platform::Collider& other) override;
  platform::Sequence fadeoff();
  platform::Sequence fadeoff2();
  platform::Sequence cson();

  static void describe(platform::TypeBuilder<LevelsFunctions>& t);

private:
  // The zones' steps.
  void dressDoor();
  void level3Dress();
  void dress4Door();
  void level4Dress();
  void raceTrack();

  // Opens the door and shows the changing spot behind it.
  void openDoor(platform::GameObject& marker, platform::GameObject& spot);
  void fadeOut();
  // Switches the images of both joystick graphics on or off.
  void showJoysticks(bool on);
  std::array<platform::GameObject*, 4> racers() const;
};
