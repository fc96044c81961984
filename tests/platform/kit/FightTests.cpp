/*
 * Plays out melee fights in a simulated world and checks who is hurt, how long it takes and when a
 * strike is allowed. One fixture builds tagged fighters that carry health and a melee component;
 * the other sets up a pair that target each other's tags, one driven by key input and one by AI.
 * Strikes start from the virtual key F or from a direct attack() call, then frames run and the
 * tests read health, strike counts and the cue object.
 */
#include <gmock/gmock.h>

#include "KitWorld.h"
#include "platform/kit/FightInput.h"
#include "platform/kit/FighterAi.h"
#include "platform/kit/Health.h"
#include "platform/kit/MeleeFighter.h"

using namespace kittest;

namespace {

class Fights : public KitWorld {
public:
  // Health goes on before MeleeFighter, so the object already has it when the fighter component
  // arrives. The yaw is in degrees: 0 faces +z and 180 faces back along -z.
  MeleeFighter& fighter(const std::string& name, const std::string& tag, const std::string& targetTag, Vec3 at,
                        float yaw) {
    GameObject& o = world.createObject(name);
    o.setTag(tag);
    o.transform().setPosition(at);
    o.transform().setEulerAngles({0, yaw, 0});
    o.addComponent<Health>();
    auto& f = o.addComponent<MeleeFighter>();
    f.targetTag = targetTag;
    return f;
  }
  // Dereferences the lookup unchecked, so the component's object must carry Health, as those built
  // by fighter() do.
  static Health& health(const Component& c) { return *c.gameObject().getComponent<Health>(); }
};

// The player at the origin facing +z, with fight input; the opponent 6 m ahead, facing back.
class Duel : public Fights {
public:
  // The two tags mirror each other, so each fighter targets the other. Input and AI are added once
  // both fighters exist.
  Duel()
      : player(fighter("Player", "Player", "Enemy", {0, 0, 0}, 0)),
        opponent(fighter("Opponent", "Enemy", "Player", {0, 0, 6}, 180)) {
    player.gameObject().addComponent<FightInput>();
    opponent.gameObject().addComponent<FighterAi>();
  }

  MeleeFighter& player;
  MeleeFighter& opponent;
};

TEST_F(Duel, StandingStillTheFightIsLostAfterTensOfSeconds) {
  // secondsUntil also returns when the 120 s run out, so the isDead() check below tells a death
  // from a timeout.
  float took = secondsUntil([&] { return health(player).isDead(); }, 120);
  EXPECT_TRUE(health(player).isDead());
  EXPECT_GE(took, 10);
  EXPECT_LE(took, 60);
  EXPECT_EQ(health(opponent).current(), 100);
  EXPECT_LE(glm::distance(opponent.transform().position(), player.transform().position()), opponent.reach)
      << "the opponent walked up";

  int strikes = opponent.strikes();
  seconds(5);
  EXPECT_EQ(opponent.strikes(), strikes) << "the opponent stops once the player is down";
  EXPECT_EQ(world.faultCount(), 0);
}

TEST_F(Duel, AttackingTheFightIsWon) {
  // The key is never released, so the player goes on striking for the whole test.
  input.pressVirtual("F");
  float took = secondsUntil([&] { return health(opponent).isDead(); }, 120);
  EXPECT_TRUE(health(opponent).isDead());
  EXPECT_FALSE(health(player).isDead());
  EXPECT_LT(health(player).current(), 100) << "the opponent fought back";
  EXPECT_GE(took, 8);
  // An unblocked strike takes 10 of 100 points, as the table in the next test shows, so ten would
  // be enough if none were blocked.
  EXPECT_GT(player.strikes(), 10) << "the opponent blocked some strikes";

  Vec3 resting = opponent.transform().position();
  int strikes = player.strikes();
  seconds(3);
  EXPECT_EQ(opponent.transform().position(), resting) << "a fallen opponent stays down";
  // F is still held, so strikes go on being counted although the target has fallen.
  EXPECT_GT(player.strikes(), strikes);
  EXPECT_EQ(world.faultCount(), 0);
}

TEST_F(Fights, AStrikeHitsWhatItReachesAndABlockFacingItTakesItsShare) {
  struct Case {
    const char* what;
    Vec3 targetAt;
    float targetYaw;
    bool blocks;
    float healthAfter;
  };
  // The cases bracket the limits: 1.5 m ahead is hit and 1.7 m is not. The target at (1.2, 0.7) is
  // 1.39 m away and about 60 degrees off the facing, a hit; the one at (1.2, 0.2) is nearer at
  // 1.22 m but about 81 degrees off, a miss.
  for (Case c : {Case{"in reach, ahead", {0, 0, 1.5f}, 180, false, 90},
                 Case{"out of reach", {0, 0, 1.7f}, 180, false, 100},
                 Case{"beside, outside the arc", {1.2f, 0, 0.2f}, 270, false, 100},
                 Case{"at the edge of the arc", {1.2f, 0, 0.7f}, 240, false, 90},
                 Case{"blocking, facing the striker", {0, 0, 1.5f}, 180, true, 98},
                 Case{"blocking, turned away", {0, 0, 1.5f}, 0, true, 90}}) {
    SCOPED_TRACE(c.what);
    MeleeFighter& striker = fighter("Striker", "Enemy", "Player", {0, 0, 0}, 0);
    MeleeFighter& target = fighter("Target", "Player", "Enemy", c.targetAt, c.targetYaw);
    // Set here so that the table does not hang on the default: a blocked hit costs 10 * 0.2 = 2
    // points and leaves 98.
    target.blockedShare = 0.2f;
    target.setBlocking(c.blocks);
    striker.attack();
    EXPECT_TRUE(striker.windingUp());
    // Stops one step before the wind-up ends, then runs two more, so the hit must land in that
    // narrow window.
    seconds(striker.windUp - kStep);
    EXPECT_EQ(health(target).current(), 100) << "it hits when the wind-up is over";
    seconds(2 * kStep);
    EXPECT_FLOAT_EQ(health(target).current(), c.healthAfter);
    striker.attack();
    EXPECT_EQ(striker.strikes(), 1) << "no strike while it recovers";
    world.destroy(striker.gameObject());
    world.destroy(target.gameObject());
    // Clears this pair away before the next case puts its own at the same spot.
    world.frame();
  }
}

TEST_F(Duel, ATapOfTheAttackButtonWithinOneFrameStrikesOnce) {
  bool tapped = false;
  // Press and release fall in the same input phase, so the key is already up when the phase ends.
  // The strike must come from the press itself, not from the key being held.
  world.setInputPhase([&] {
    if (tapped) return;
    input.pressVirtual("F");
    input.releaseVirtual("F");
    tapped = true;
  });
  world.frame();
  EXPECT_TRUE(player.windingUp());
  seconds(2);
  EXPECT_EQ(player.strikes(), 1);
}

TEST_F(Fights, TheWindUpCueShowsOnlyWhileAStrikeWindsUp) {
  MeleeFighter& f = fighter("Fighter", "Enemy", "Player", {0, 0, 0}, 0);
  GameObject& fist = world.createObject("Fist");
  fist.setParent(&f.gameObject());
  // Hidden beforehand, so that the activation seen below can come from attack() alone.
  fist.setActive(false);
  f.windUpCue = &fist;
  f.attack();
  EXPECT_TRUE(fist.activeSelf());
  seconds(f.windUp + kStep);
  EXPECT_FALSE(fist.activeSelf()) << "hidden once the strike lands";
  seconds(f.recovery);
  f.attack();
  f.gameObject().setActive(false);
  // activeSelf() is the fist's own flag, which a parent's deactivation does not change, so the
  // fighter has to clear it.
  EXPECT_FALSE(fist.activeSelf()) << "hidden when the fighter leaves the fight mid-strike";
}

TEST_F(Fights, AFighterStrikesOnlyWhenReadyAndUp) {
  MeleeFighter& f = fighter("Fighter", "Enemy", "Player", {0, 0, 0}, 0);
  f.setBlocking(true);
  f.attack();
  EXPECT_FALSE(f.striking()) << "not while it blocks";
  f.setBlocking(false);
  f.attack();
  f.setBlocking(true);
  EXPECT_FALSE(f.blocking()) << "not blocking while its strike winds up";
  seconds(f.windUp + kStep);
  // Asks for the guard again, since the request made during the wind-up was refused.
  f.setBlocking(true);
  EXPECT_TRUE(f.blocking()) << "the guard goes up while it recovers";
  f.setBlocking(false);
  f.attack();
  EXPECT_EQ(f.strikes(), 1) << "dropping the guard does not cut the recovery short";
  seconds(f.recovery);
  EXPECT_FALSE(f.striking());
  // By now the recovery is over and the guard is down, so being dead is the remaining reason to
  // refuse the strike.
  health(f).setCurrent(0);
  f.attack();
  EXPECT_EQ(f.strikes(), 1) << "a fallen fighter does not strike";
}

}  // namespace
