/*
 * Checks how health changes, falls and deaths are announced, and how a health bar displays them.
 * The fixture attaches listeners that append to one shared list of strings, and a subclass of
 * Health writes its hook calls to the same list, so a test can compare the exact order of events
 * across all three sources. The bar tests set health, run a frame and then read the fill and
 * label.
 */
#include <gmock/gmock.h>

#include "KitWorld.h"
#include "platform/kit/Health.h"
#include "platform/kit/HealthBar.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace kittest;
using testing::ElementsAre;

namespace {

// A game's extension of the fall: notes the fall, asks whether the fighter is dead meanwhile, then
// lets the base flag it and raise the death event.
class HookedHealth : public Health {
public:
  std::vector<std::string>* events = nullptr;

  // Reuses the base description, so a scene file can set maxHealth and current on this type too.
  static void describe(TypeBuilder<HookedHealth>& t) { describeHealth(t); }

protected:
  void fall(FallCause cause) override {
    std::string how = cause == FallCause::HealthSet ? "set" : "asked";
    // isDead() can itself set off a fall, so asking it from inside one must answer false without
    // starting another.
    events->push_back("hook " + how + (isDead() ? " dead" : " alive"));
    Health::fall(cause);
  }
};

class Healths : public KitWorld {
public:
  // The scene in a later test names this type as a string, so it must be registered before that
  // scene opens.
  Healths() { Registry::global().add<HookedHealth>("HookedHealth"); }

  template <class H = Health>
  H& watch(H& h) {
    // The cast drops fractions: a health of 0.4 would be logged as 0.
    h.onHealthChanged.addListener(h, [this, &h] { events.push_back("changed " + std::to_string(int(h.current()))); });
    h.onDeath.addListener(h, [this] { events.push_back("death"); });
    // fall() writes through this pointer unchecked, so it must be set before the first fall.
    if constexpr (std::is_same_v<H, HookedHealth>) h.events = &events;
    return h;
  }
  template <class H = Health>
  H& fighter() {
    return watch(world.createObject("Fighter").addComponent<H>());
  }

  std::vector<std::string> events;
};

TEST_F(Healths, ChangesAreAnnouncedOnlyWhenTheValueDiffers) {
  Health& h = fighter();
  // New health is already 100, so this is no change; nor are the repeated 80 and the damage of 0.
  h.setCurrent(100);
  h.setCurrent(80);
  h.setCurrent(80);
  h.damage(0);
  h.damage(30);
  EXPECT_THAT(events, ElementsAre("changed 80", "changed 50"));
  EXPECT_EQ(h.current(), 50);
  EXPECT_FALSE(h.isDead());
}

TEST_F(Healths, AFighterDiesOnceUntilItsHealthIsRestored) {
  Health& h = fighter();
  h.setCurrent(0);
  EXPECT_TRUE(h.isDead());
  // Damage to a dead fighter is ignored and logs nothing, while setCurrent still changes the
  // value, without a second death.
  h.damage(10);
  h.setCurrent(-10);
  EXPECT_THAT(events, ElementsAre("changed 0", "death", "changed -10"));

  events.clear();
  h.setCurrent(40);
  EXPECT_FALSE(h.isDead());
  // 40 - 50 gives -10: damage does not stop at 0. Restoring to 40 cleared the dead flag, so death
  // is announced again.
  h.damage(50);
  EXPECT_TRUE(h.isDead());
  EXPECT_THAT(events, ElementsAre("changed 40", "changed -10", "death"));
}

TEST_F(Healths, TheGameHookRunsAtEachFallBeforeTheFighterIsFlaggedDead) {
  auto& h = fighter<HookedHealth>();
  h.setCurrent(-1);
  h.setCurrent(-2);
  EXPECT_TRUE(h.isDead());
  EXPECT_THAT(events, ElementsAre("changed -1", "hook set alive", "death", "changed -2"));
}

TEST_F(Healths, AskingFindsAFighterTheSceneStartedDownAndFallsItOnce) {
  // Loading writes current directly, with no setCurrent call, so the fall waits until isDead() is
  // first asked.
  dir.write("scenes/fight.json", R"({"objects": [{"name": "Fighter", "components": [
    {"type": "HookedHealth", "fields": {"maxHealth": 50, "current": 0}}]}]})");
  world.setBuildList({{"Fight", "scenes/fight.json"}});
  world.openScene(0);
  auto& h = watch(*world.find("Fighter")->getComponent<HookedHealth>());
  EXPECT_EQ(h.maxHealth, 50);
  EXPECT_TRUE(h.isDead());
  EXPECT_TRUE(h.isDead());
  EXPECT_THAT(events, ElementsAre("hook asked alive", "death"));
}

TEST_F(Healths, ABarShowsTheShareOfHealthLeftAndItsLabelThePoints) {
  Health& h = fighter();
  h.maxHealth = 200;
  GameObject& o = world.createObject("Bar");
  auto& bar = o.addComponent<HealthBar>();
  bar.health = &h;
  bar.bar = &o.addComponent<Image>();
  GameObject& points = world.createObject("Points");
  bar.label = &points.addComponent<Text>();
  h.setCurrent(50);
  world.frame();
  // 50 of 200 points is a quarter.
  EXPECT_FLOAT_EQ(bar.bar->fillAmount(), 0.25f);
  EXPECT_EQ(bar.label->text(), "50");
  // The label rounds up, so 0.4 reads 1.
  h.setCurrent(0.4f);
  world.frame();
  EXPECT_EQ(bar.label->text(), "1") << "a fighter still standing never reads 0";
  h.setCurrent(-20);
  world.frame();
  // -20 of 200 would be a share of -0.1; fill and label both stop at 0.
  EXPECT_EQ(bar.bar->fillAmount(), 0);
  EXPECT_EQ(bar.label->text(), "0");
}

TEST_F(Healths, ABarWithoutALabelShowsOnlyTheFill) {
  Health& h = fighter();
  GameObject& o = world.createObject("Bar");
  auto& bar = o.addComponent<HealthBar>();
  bar.health = &h;
  bar.bar = &o.addComponent<Image>();
  h.setCurrent(30);
  world.frame();
  EXPECT_FLOAT_EQ(bar.bar->fillAmount(), 0.3f);
  EXPECT_EQ(world.faultCount(), 0);
}

}  // namespace
