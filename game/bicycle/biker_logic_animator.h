#pragma once
#include <string>

#include "game/bicycle/controlHub.h"
#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"

class bicycle_code;

// The rider on "char_anim": blends leaning and the fore/aft seat from the bicycle inputs, picks the
// riding, low-speed or reverse pose by speed, keeps hands and feet on grips and pedals, and turns
// the bicycle's crash into a ragdoll, a red flash and, 2 s later, the level's failure.
class biker_logic_animator : public platform::Component {
public:
  using Object = platform::Ref<platform::GameObject>;
  using TransformRef = platform::Ref<platform::Transform>;

  // Animator layers of the rider's controller.
  static constexpr int kReverseLayer = 2;
  static constexpr int kLowSpeedLayer = 3;

  platform::Ref<platform::Animator> myAnimator;
  int IK_rightWeight = 1;
  int IK_leftWeight = 1;
  float IK_rightLegWeight = 1;
  int IK_leftLegWeight = 1;
  float bikerLeanAngle = 0;  // "lean", -1..1
  float bikerMoveAlong = 0;  // "moveAlong", -1..1
  float reverseSpeed = 0;    // "reverseSpeed", 0..1
  TransformRef lookPoint;
  TransformRef camPoint;
  TransformRef poi01;
  float distanceToPoi = 0;
  TransformRef IK_rightHandTarget;
  TransformRef IK_leftHandTarget;
  TransformRef IK_rightLegTarget;
  TransformRef IK_leftLegTarget;
  bool ragdollLaunched = false;
  TransformRef fakeCharPhysJoint;  // without it the per-frame update does nothing
  Object bikeRideOn;
  platform::Ref<bicycle_code> bikeStatusCrashed;
  Object ctrlHub;
  platform::Ref<controlHub> outsideControls;
  Object newRagDoll;  // the template "char_ragDoll"
  Object playerOf;
  Object cycleControl;
  Object redPanel;
  Object raceCap, glasses, leftPad, rightPad, leftGlove, rightGlove;
  Object dummyplayer1, dummyPlayer2;

  void onStart() override;
  void onFrame() override;
  void onIkPass(int layer) override;

  // Fires the animation trigger of a stunt name; other names do nothing.
  void PlayA(const std::string& stunt);
  void bikerComeback();
  void createRagDoll();
  platform::Sequence levelfail();
  platform::Sequence ofOtherPlayer();

  static void describe(platform::TypeBuilder<biker_logic_animator>& t);

private:
  void blendInputs();
  void setLean(float value);
  void setMoveAlong(float value);
  void removeRagdollOnRestart();
  void chooseLookPoint();
  void poseBySpeed();
  void hideRaceOutfit();
  void reachFor(platform::IkGoal goal, const TransformRef& target, float weight);
};
