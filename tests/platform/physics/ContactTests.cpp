/*
 * Checks which collision and trigger events objects hear, in what order and with what data.
 * Logging components append to the fixture's shared event list, so one comparison covers both
 * sides of a contact. Tests let a ball fall onto or through other shapes, then change triggers,
 * layers or enabled states and look at the events that follow. Raycasts show whether a collider is
 * in the simulation right after such a change, without waiting for a step.
 */
#include <gmock/gmock.h>

#include "PhysicsWorld.h"

using namespace platform;
using namespace physicstest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using Contacts = PhysicsWorld;

TEST_F(Contacts, ABallFallingThroughATriggerEntersOnceAndExitsOnceForBothObjects) {
  GameObject& zone = staticBox("Zone", {0, 5, 0}, {2, 2, 2}, true);
  Rigidbody& body = ball("Ball", {0, 10, 0});
  log(zone);
  log(body.gameObject());
  // The ball starts 4 m above the zone's top, and the time is long enough for it to fall right
  // through.
  seconds(2.5f);
  EXPECT_THAT(events, ElementsAre("Zone entered Ball", "Ball entered Zone", "Zone exited Ball", "Ball exited Zone"));
  EXPECT_LT(body.transform().position().y, 0);  // the trigger stopped nothing
}

TEST_F(Contacts, ATriggerOnABodyFollowsItMeetsOthersAndIgnoresItsOwnBody) {
  Rigidbody& body = ball("Ball", {0, 10, 0});
  GameObject& reach = world.createObject("Reach", &body.gameObject());
  auto& zone = reach.addComponent<SphereCollider>();
  // The post's near face is at x = 2, so a radius of 2.2 reaches 0.2 m into it while the ball
  // itself passes clear. The sphere also surrounds the ball's own collider, which must raise no
  // event.
  zone.radius = 2.2f;
  zone.isTrigger = true;
  staticBox("Post", {2.5f, 5, 0});
  log(reach);
  log(body.gameObject());
  seconds(2);
  // The body's object hears its trigger's events too, each exactly once.
  EXPECT_THAT(events, ElementsAre("Reach entered Post", "Ball entered Post", "Reach exited Post", "Ball exited Post"));
  EXPECT_EQ(zone.attachedRigidbody(), &body);
}

TEST_F(Contacts, ABallLandingStartsACollisionForBothSidesAndLiftingItEndsIt) {
  GameObject& g = ground();
  Rigidbody& body = ball("Ball", {0, 1.5f, 0});
  ContactLog& ballLog = log(body.gameObject());
  ContactLog& groundLog = log(g);
  seconds(1.5f);
  // Ground is told first, although its log was added after the ball's.
  ASSERT_THAT(events, ElementsAre("Ground started Ball", "Ball started Ground"));

  // Dropped 1 m onto the ground: it hits at about sqrt(2 g h).
  float impact = std::sqrt(2 * kG * 1.0f);
  const Collision& seenByBall = ballLog.started.at(0);
  EXPECT_EQ(seenByBall.collider, g.getComponent<BoxCollider>());
  // The ground has a collider but no body, so the ball sees null here, while the ground sees the
  // ball's body.
  EXPECT_EQ(seenByBall.rigidbody, nullptr);
  // The normal points from the other collider towards the listener, and the relative velocity is
  // the listener's minus the other's. So the ball sees up and -impact, and the ground sees both
  // reversed.
  EXPECT_GT(seenByBall.normal.y, 0.999f);
  EXPECT_NEAR(seenByBall.relativeVelocity.y, -impact, 0.05f * impact);
  ASSERT_FALSE(seenByBall.contacts.empty());
  EXPECT_NEAR(seenByBall.contacts.front().point.y, 0, 0.05f);  // found in the step it sank in
  const Collision& seenByGround = groundLog.started.at(0);
  EXPECT_EQ(seenByGround.collider, body.gameObject().getComponent<SphereCollider>());
  EXPECT_EQ(seenByGround.rigidbody, &body);
  EXPECT_LT(seenByGround.normal.y, -0.999f);
  EXPECT_NEAR(seenByGround.relativeVelocity.y, impact, 0.05f * impact);

  events.clear();
  // Lifted clear by code instead of bouncing off; one frame is enough for both sides to hear the
  // end.
  body.setPosition({0, 5, 0});
  world.frame();
  EXPECT_THAT(events, ElementsAre("Ground ended Ball", "Ball ended Ground"));
}

TEST_F(Contacts, SwitchingASolidBoxToATriggerTakesEffectAtOnce) {
  GameObject& shelf = staticBox("Shelf", {0, 0, 0});
  Rigidbody& body = ball("Ball", {0, 1.0f, 0}, 0.25f);
  log(body.gameObject());
  seconds(1);
  // The shelf's top is at 0.5 and the ball's radius is 0.25.
  ASSERT_NEAR(body.transform().position().y, 0.75f, 0.01f);
  ASSERT_THAT(events, ElementsAre("Ball started Shelf"));

  events.clear();
  shelf.getComponent<BoxCollider>()->setTrigger(true);
  // No frame has run since the switch, yet the ray already passes, because it does not report
  // triggers.
  EXPECT_FALSE(physics.raycast({-3, 0, 0}, kRight, 10));
  seconds(1);
  EXPECT_LT(body.transform().position().y, -2);
  // The ball still touches the shelf when it turns into a trigger, so the collision ends first,
  // then the overlap begins, and it ends as the ball drops through.
  EXPECT_THAT(events, ElementsAre("Ball ended Shelf", "Ball entered Shelf", "Ball exited Shelf"));
}

TEST_F(Contacts, LayersSwitchedApartPassThroughEachOther) {
  ground();
  Rigidbody& body = ball("Ball", {0, 1, 0});
  body.gameObject().setLayer(layerByName("Player"));
  physics.setLayersCollide(layerByName("Player"), layerByName("Ground"), false);
  // Asked with the layers the other way round: the setting holds for the pair in both orders.
  EXPECT_FALSE(physics.layersCollide(layerByName("Ground"), layerByName("Player")));
  EXPECT_TRUE(physics.layersCollide(layerByName("Player"), layerByName("Default")));
  log(body.gameObject());
  seconds(1);
  EXPECT_LT(body.transform().position().y, -1);
  EXPECT_THAT(events, IsEmpty());
  // 32 is out of range for a layer and is refused with an exception.
  EXPECT_THROW(physics.setLayersCollide(32, 0, true), std::invalid_argument);
}

// Switches `late` on when its object's collision starts, before `late` hears of it.
class SwitchOnAtContact : public Component {
public:
  // Uses the pointer unchecked, so `late` must be set before the first contact.
  void onCollisionStarted(const Collision&) override { late->setEnabled(true); }
  Component* late = nullptr;
};

// Notes its start and the collisions it hears.
class StartThenContacts : public ContactLog {
public:
  // Keeps its own reference to the list, so the start and the contacts end up in one order.
  explicit StartThenContacts(std::vector<std::string>& events) : ContactLog(events), events_(events) {}
  void onStart() override { events_.push_back(gameObject().name() + " start"); }

private:
  std::vector<std::string>& events_;
};

TEST_F(Contacts, AComponentSwitchedOnByAContactHearsNoneBeforeItsStart) {
  ground();
  Rigidbody& body = ball("Ball", {0, 1.5f, 0});
  auto& switchOn = body.gameObject().addComponent<SwitchOnAtContact>();
  auto& late = body.gameObject().addComponent<StartThenContacts>(events);
  // Switched off before a frame runs, so that its start has not happened when the ball lands.
  late.setEnabled(false);
  switchOn.late = &late;
  seconds(1.5f);
  EXPECT_THAT(events, ElementsAre("Ball start")) << "the landing came before its start";
  // Thrown up at 5 m/s, the ball leaves the ground and lands again after about 2 * 5 / kG seconds,
  // well within the run.
  body.setVelocity({0, 5, 0});
  seconds(1.5f);
  EXPECT_THAT(events, ElementsAre("Ball start", "Ball ended Ground", "Ball started Ground"));
}

TEST_F(Contacts, ColliderLeavesWhenDisabledOrDestroyedAndComesBackWhenEnabled) {
  GameObject& g = ground();
  Rigidbody& body = ball("Ball", {0, 0.5f, 0});
  seconds(0.5f);
  auto& floor = *g.getComponent<BoxCollider>();
  floor.setEnabled(false);
  // Cast at x = 3, away from the ball at the origin, so the floor is the one thing it could hit.
  EXPECT_FALSE(physics.raycast({3, 1, 0}, -kUp, 5));
  floor.setEnabled(true);
  EXPECT_TRUE(physics.raycast({3, 1, 0}, -kUp, 5));

  world.destroy(body.gameObject());
  world.frame();
  // Straight down through the ball's old place: it finds the floor, so the destroyed ball's
  // collider is gone.
  EXPECT_EQ(physics.raycast({0, 3, 0}, -kUp, 5)->collider, &floor);
  // Deactivating the whole object takes its collider out, just as disabling the component did.
  g.setActive(false);
  EXPECT_FALSE(physics.raycast({0, 3, 0}, -kUp, 5));
}

}  // namespace
