/*
 * Poses the rider from the hub's inputs and the bicycle's state, and swaps him for a ragdoll after
 * a crash. onFrame() blends the inputs into the animator's parameters, handles a restart, and
 * picks the look point and the layer and leg weights; onIkPass() then applies these to hands, feet
 * and gaze. ragdollLaunched ties the two ends together: createRagDoll() sets it so that one crash
 * makes one ragdoll, and removeRagdollOnRestart() clears it for the next.
 */
#include "game/bicycle/biker_logic_animator.h"

#include <algorithm>

#include "game/bicycle/BicycleRaceLevel.h"
#include "game/bicycle/bicycle_code.h"
#include "game/gameplay/GameplayScript_Handler.h"
#include "game/shell/SavedProgress.h"
#include "platform/core/FindOrFault.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/physics/Rigidbody.h"

using platform::Vec3;

namespace {

constexpr float kLookAtWeight = 0.35f;
constexpr float kLowSpeedKmh = 5;

// Angles run from 0 to 360, so each axis is tested at both ends: a roll of 350 is 10 degrees to
// the other side and still passes.
bool upright(const Vec3& euler) {
  return (euler.z <= 15 || euler.z >= 345) && (euler.x <= 10 || euler.x >= 350);
}

}  // namespace

void biker_logic_animator::onStart() {
  ctrlHub = &platform::findOrFault::object(world(), "gameScenario");
  outsideControls = &platform::findOrFault::component<controlHub>(*ctrlHub, "controlHub");
  myAnimator = &platform::findOrFault::component<platform::Animator>(gameObject(), "Animator");
  // Gives onIkPass() a point to look at before the first chooseLookPoint().
  lookPoint = camPoint;
  bikeStatusCrashed = &platform::findOrFault::component<bicycle_code>(*bikeRideOn, "bicycle_code");
  myAnimator->setLayerWeight(kReverseLayer, 0);
}

void biker_logic_animator::onIkPass(int) {
  reachFor(platform::IkGoal::RightHand, IK_rightHandTarget, static_cast<float>(IK_rightWeight));
  reachFor(platform::IkGoal::LeftHand, IK_leftHandTarget, static_cast<float>(IK_leftWeight));
  reachFor(platform::IkGoal::RightFoot, IK_rightLegTarget, IK_rightLegWeight);
  reachFor(platform::IkGoal::LeftFoot, IK_leftLegTarget, static_cast<float>(IK_leftLegWeight));
  myAnimator->setLookAtPosition(lookPoint->position());
  myAnimator->setLookAtWeight(kLookAtWeight);
}

// A goal without a target is skipped, leaving its weights and pose in the animator as they were.
void biker_logic_animator::reachFor(platform::IkGoal goal, const TransformRef& target, float weight) {
  if (!target) return;
  platform::Animator& a = *myAnimator;
  a.setIkPositionWeight(goal, weight);
  a.setIkRotationWeight(goal, weight);
  a.setIkPosition(goal, target->position());
  a.setIkRotation(goal, target->rotation());
}

void biker_logic_animator::onFrame() {
  if (!fakeCharPhysJoint) return;
  Vec3 joint = fakeCharPhysJoint->localEulerAngles();
  // Pitch and yaw follow the joint while the rider keeps his own roll.
  transform().setLocalEulerAngles({joint.x, joint.y, transform().localEulerAngles().z});
  blendInputs();
  removeRagdollOnRestart();
  bikerComeback();
  if (bikeRideOn->name() == "rigid_bike" && bikeStatusCrashed->crashed && !ragdollLaunched) createRagDoll();
  chooseLookPoint();
  poseBySpeed();
}

// Changes to the lean go through here so that the field, which the next blend starts from, and the
// animator's parameter stay equal.
void biker_logic_animator::setLean(float value) {
  bikerLeanAngle = value;
  myAnimator->setFloat("lean", value);
}

void biker_logic_animator::setMoveAlong(float value) {
  bikerMoveAlong = value;
  myAnimator->setFloat("moveAlong", value);
}

// Leaning follows steering (8/s) and the sideways weight shift (6/s); the seat follows pedalling
// and the fore/aft shift (3/s); each goes no further than its input.
void biker_logic_animator::blendInputs() {
  const controlHub& hub = *outsideControls;
  float dt = time().delta();
  // At 60 frames a second a step is about 0.13. The limit also works downwards: a lean of -0.8
  // with the stick at -0.5 becomes -0.5 in one frame.
  if (hub.Horizontal < 0 && bikerLeanAngle > -1) setLean(std::max(bikerLeanAngle - 8 * dt, hub.Horizontal));
  if (hub.Horizontal > 0 && bikerLeanAngle < 1) setLean(std::min(bikerLeanAngle + 8 * dt, hub.Horizontal));
  if (hub.Vertical > 0 && bikerMoveAlong < 1) setMoveAlong(std::min(bikerMoveAlong + 3 * dt, hub.Vertical));
  if (hub.Vertical < 0 && bikerMoveAlong > -1) setMoveAlong(std::max(bikerMoveAlong - 3 * dt, hub.Vertical));
  // The weight shift runs after steering and starts from the value steering just left, so both can
  // move the lean in one frame.
  float hms = hub.HorizontalMassShift, vms = hub.VerticalMassShift;
  if (hms < 0 && bikerLeanAngle > -1) setLean(std::max(bikerLeanAngle - 6 * dt, hms));
  if (hms > 0 && bikerLeanAngle < 1) setLean(std::min(bikerLeanAngle + 6 * dt, hms));
  if (vms > 0 && bikerMoveAlong < 1) setMoveAlong(std::min(bikerMoveAlong + 3 * dt, vms));
  if (vms < 0 && bikerMoveAlong > -1) setMoveAlong(std::max(bikerMoveAlong - 3 * dt, vms));
}

// Undoes createRagDoll() when the hub asks for a restart. The copy may be absent, but the hips
// must exist; without them the fault leaves ragdollLaunched set.
void biker_logic_animator::removeRagdollOnRestart() {
  if (!outsideControls->restartBike) return;
  if (platform::GameObject* copy = world().find("char_ragDoll(Clone)")) world().destroy(*copy);
  platform::GameObject* hips = gameObject().findChild("root/Hips");
  if (!hips) throw platform::Fault("", gameObject().path() + " has no child root/Hips");
  hips->setActive(true);
  ragdollLaunched = false;
}

// Both checks run in the same frame, so a lean smaller than one step swings back where it was.
void biker_logic_animator::bikerComeback() {
  const controlHub& hub = *outsideControls;
  float dt = time().delta();
  if (hub.Horizontal == 0 && hub.HorizontalMassShift == 0) {
    // At 60 frames a second the step is 0.1: a lean of 0.05 goes to -0.05 here, and the next line
    // brings it back to 0.05.
    if (bikerLeanAngle > 0) setLean(bikerLeanAngle - 6 * dt);
    if (bikerLeanAngle < 0) setLean(bikerLeanAngle + 6 * dt);
  }
  if (hub.Vertical == 0 && hub.VerticalMassShift == 0) {
    if (bikerMoveAlong > 0) setMoveAlong(bikerMoveAlong - 2 * dt);
    if (bikerMoveAlong < 0) setMoveAlong(bikerMoveAlong + 2 * dt);
  }
}

void biker_logic_animator::chooseLookPoint() {
  // A point of interest that is unset, inactive or too far away falls back to camPoint, so the
  // gaze returns by itself once the rider has passed.
  bool nearPoi = poi01 && poi01->gameObject().activeInHierarchy() &&
                 glm::distance(transform().position(), poi01->position()) < distanceToPoi;
  lookPoint = nearPoi ? poi01 : camPoint;
}

// Low-speed pose fading out up to 5 km/h with the right foot free, reverse pose while pedalling
// backwards slowly, riding pose above.
void biker_logic_animator::poseBySpeed() {
  platform::Animator& a = *myAnimator;
  const bicycle_code& bike = *bikeStatusCrashed;
  auto& body = platform::findOrFault::component<platform::Rigidbody>(*bikeRideOn, "Rigidbody");
  float speed = bicycle_code::speedKmh(body.velocity());
  // Above walking pace everything the slower branches change is put back, the animator's speed
  // included; otherwise the riding animation would keep the slowed reverse rate.
  if (speed > kLowSpeedKmh) {
    reverseSpeed = 0;
    a.setFloat("reverseSpeed", 0);
    a.setLayerWeight(kLowSpeedLayer, 0);
    a.setLayerWeight(kReverseLayer, 0);
    a.speed = 1;
    IK_rightLegWeight = 1;
    IK_leftLegWeight = 1;
    return;
  }
  if (!bike.isReverseOn) {
    reverseSpeed = 0;
    a.setFloat("reverseSpeed", 0);
    // A tilted bicycle keeps its current layer and leg weights, so the foot isn't put down in a
    // fall.
    if (!upright(bikeRideOn->transform().localEulerAngles())) return;
    // The weight is 1 at a standstill, 0.6 at 2 km/h and 0 at 5, which meets the branch above
    // without a jump.
    a.setLayerWeight(kLowSpeedLayer, (kLowSpeedKmh - speed) / kLowSpeedKmh);
    IK_rightLegWeight = 0;
    return;
  }
  a.setLayerWeight(kLowSpeedLayer, 0);
  a.setLayerWeight(kReverseLayer, 1);
  IK_rightLegWeight = 0;
  IK_leftLegWeight = 0;
  // The parameter gets the uncapped value, while the playback rate stops at 1: 1.5 km/h plays at
  // half speed, 3 km/h and more at full, and a standstill freezes the pose.
  reverseSpeed = bike.bikeSpeed / 3;
  a.setFloat("reverseSpeed", reverseSpeed);
  reverseSpeed = std::min(reverseSpeed, 1.0f);
  a.speed = reverseSpeed;
}

// Names must match exactly, including the spelling "bannyhope"; any other name does nothing.
void biker_logic_animator::PlayA(const std::string& stunt) {
  if (stunt == "bannyhope") myAnimator->setTrigger("bunnyHop");
  if (stunt == "manual") myAnimator->setTrigger("manual");
  if (stunt == "backflip360") myAnimator->setTrigger("backflip360");
  if (stunt == "rightflip180") myAnimator->setTrigger("rightflip180");
}

void biker_logic_animator::createRagDoll() {
  // onFrame() tests this too, but the method is also registered by name and can be called from
  // elsewhere, so it guards itself.
  if (ragdollLaunched) return;
  ragdollLaunched = true;
  platform::GameObject& copy = world().instantiate(*newRagDoll);
  // The ragdoll takes over the rider's position and rotation, so the swap happens on the spot.
  copy.transform().setPosition(playerOf->transform().position());
  copy.transform().setRotation(playerOf->transform().rotation());
  playerOf->setActive(false);
  if (SavedProgress::of(*this).selectedLevel() == kBicycleRaceLevel) {
    hideRaceOutfit();
    startSequence(ofOtherPlayer(), "ofOtherPlayer");
  }
  // A zero scale makes the controls vanish while their object stays active, so its components
  // aren't disabled.
  cycleControl->transform().setLocalScale({0, 0, 0});
  world().get<platform::Device>().vibrate();
  redPanel->setActive(true);
  startSequence(levelfail(), "levelfail");
}

void biker_logic_animator::hideRaceOutfit() {
  for (const Object* piece : {&raceCap, &leftGlove, &rightGlove, &leftPad, &rightPad, &glasses}) (*piece)->setActive(false);
}

// Started by createRagDoll(): the red panel it switched on stays up for the wait, and only then is
// the handler told.
platform::Sequence biker_logic_animator::levelfail() {
  co_await platform::wait(2);
  redPanel->setActive(false);
  GameplayScript_Handler::gsh->levelFail_CompleteStatusEvent(false);
}

// Runs beside levelfail() on its own, longer wait, and is started only in the race level, so the
// two dummies need to be set only there.
platform::Sequence biker_logic_animator::ofOtherPlayer() {
  co_await platform::wait(5);
  dummyplayer1->setActive(false);
  dummyPlayer2->setActive(false);
}

void biker_logic_animator::describe(platform::TypeBuilder<biker_logic_animator>& t) {
  using R = biker_logic_animator;
  t.field("myAnimator", &R::myAnimator)
      .field("IK_rightWeight", &R::IK_rightWeight)
      .field("IK_leftWeight", &R::IK_leftWeight)
      .field("IK_rightLegWeight", &R::IK_rightLegWeight)
      .field("IK_leftLegWeight", &R::IK_leftLegWeight)
      .field("bikerLeanAngle", &R::bikerLeanAngle)
      .field("bikerMoveAlong", &R::bikerMoveAlong)
      .field("reverseSpeed", &R::reverseSpeed)
      .field("lookPoint", &R::lookPoint)
      .field("camPoint", &R::camPoint)
      .field("poi01", &R::poi01)
      .field("distanceToPoi", &R::distanceToPoi)
      .field("IK_rightHandTarget", &R::IK_rightHandTarget)
      .field("IK_leftHandTarget", &R::IK_leftHandTarget)
      .field("IK_rightLegTarget", &R::IK_rightLegTarget)
      .field("IK_leftLegTarget", &R::IK_leftLegTarget)
      .field("ragdollLaunched", &R::ragdollLaunched)
      .field("fakeCharPhysJoint", &R::fakeCharPhysJoint)
      .field("bikeRideOn", &R::bikeRideOn)
      .field("bikeStatusCrashed", &R::bikeStatusCrashed)
      .field("ctrlHub", &R::ctrlHub)
      .field("outsideControls", &R::outsideControls)
      .field("newRagDoll", &R::newRagDoll)
      .field("playerOf", &R::playerOf)
      .field("cycleControl", &R::cycleControl)
      .field("redPanel", &R::redPanel)
      .field("raceCap", &R::raceCap)
      .field("glasses", &R::glasses)
      .field("leftPad", &R::leftPad)
      .field("rightPad", &R::rightPad)
      .field("leftGlove", &R::leftGlove)
      .field("rightGlove", &R::rightGlove)
      .field("dummyplayer1", &R::dummyplayer1)
      .field("dummyPlayer2", &R::dummyPlayer2);
  // Registered names are separate strings: renaming a method in the class doesn't change the name
  // it is registered under.
  t.method("PlayA", &R::PlayA).method("bikerComeback", &R::bikerComeback).method("createRagDoll", &R::createRagDoll);
}
