#pragma once
#include "game/bicycle/controlHub.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"

class bicycle_code;
class biker_logic_animator;

namespace platform {
class Rigidbody;
}

// The crank on "bicycle_pedals": turns the crank and pedals with the speed while the rider pedals
// and lets them coast after, sways the rider's body, and runs the stunts, which push the bicycle's
// body and set the stunt flag that suspends the bicycle's crash test.
class pedalControls : public platform::Component {
public:
  using Object = platform::Ref<platform::GameObject>;
  using TransformRef = platform::Ref<platform::Transform>;

  platform::Ref<bicycle_code> linkToBike;
  platform::Ref<biker_logic_animator> linkToRider;
  Object pedalLeft;
  Object pedalRight;
  Object ctrlHub;
  platform::Ref<controlHub> outsideControls;
  float energy = 0;  // crank momentum, 0..10
  TransformRef CoM;
  TransformRef veloMan;    // the rider's body
  TransformRef stuntBike;  // carries the bicycle's rigid body
  bool stuntIsOn = false;
  bool inStunt = false;  // a flip or turn is running

  void onStart() override;
  void onFrame() override;
  void onPhysicsStep() override;

  // The crank coasting on its momentum after pedalling stops.
  void EnergyWaste();
  platform::Sequence StuntBunnyHope();
  platform::Sequence StuntBunnyShiftRight();
  platform::Sequence StuntTurnLeft180();
  platform::Sequence StuntBackFlip360();
  platform::Sequence StuntHoldForOneSecond();
  void StuntManual();

  static void describe(platform::TypeBuilder<pedalControls>& t);

private:
  // Space: a hop, only with the "Ground" layer under the crank.
  void tryHop();
  void turnCrank(float degrees);
  void swayRider();
  platform::Rigidbody& bikeBody() const;
  platform::Vec3 crankRight() const { return transform().right(); }
  void beginFlip(const char* animation);
};
