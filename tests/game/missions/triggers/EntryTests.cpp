/*
 * Walks a tagged player into trigger volumes and checks, frame by frame, what each trigger
 * component does. A builder function creates one component with its objects in a fresh
 * TriggerScene and returns the player. The test walks the player in, takes the frame of the first
 * expected change as the entry, runs on, and compares later changes in the trace with that frame,
 * so delayed steps are stated as offsets from the entry. The last tests drive the relay with two
 * kinds of contact and then check that a collider with a foreign tag changes nothing.
 */
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "TriggerScene.h"
#include "game/missions/triggers/Level10next.h"
#include "game/missions/triggers/Level2.h"
#include "game/missions/triggers/Level7.h"
#include "game/missions/triggers/LevelsFunctions.h"
#include "game/missions/triggers/TrigerEvent.h"
#include "game/missions/triggers/TriggerEvents.h"
#include "game/missions/triggers/nextCS.h"
#include "platform/kit/ThirdPersonCamera.h"
#include "platform/ui/Image.h"

using namespace trigger_testing;

namespace {

using Object = Ref<GameObject>;

// Every builder below wires a component to objects named after its fields, puts the "Player"
// walker away from every volume, and returns the walker.

template <class Exam>
GameObject& exam(TriggerScene& s, Object Exam::*paper) {
  // One builder serves both exam components because their fields share names, apart from the
  // paper, which the caller names with a pointer to member. The component type is deduced from
  // that pointer.
  auto& c = s.volume("Exam").addComponent<Exam>();
  c.player = &s.walker("player", "Player");
  c.control = &s.object("control");
  // Objects that the component is to show start inactive, here and in the other builders, so that
  // showing them is a real change the trace can record.
  c.cs2 = &s.object("cs2", false);
  c.cube = &s.object("cube");
  c.playercam = &s.object("playercam");
  c.dummygirl = &s.object("dummygirl");
  c.fade = &s.object("fade", false);
  c.finalcam = &s.object("finalcam");
  c.exame = &s.object("exame", false);
  c.desti = &s.object("desti");
  // Picks the field chosen by the caller: Level2::math for one exam, Level10next::english for the
  // other. The object is named "paper" in both scenes, so one test can check either.
  c.*paper = &s.object("paper", false);
  return *c.player;
}
// Wrapping the template in plain functions gives both exams the same type, which lets the exam
// test loop over them and lets stranger take them as template arguments.
GameObject& level2(TriggerScene& s) { return exam(s, &Level2::math); }
GameObject& level10next(TriggerScene& s) { return exam(s, &Level10next::english); }

GameObject& greeting(TriggerScene& s) {
  GameObject& cube = s.volume("cube");
  auto& c = cube.addComponent<nextCS>();
  c.player = &s.walker("player", "Player");
  c.control = &s.object("control");
  c.control2 = &s.object("control2");
  c.cs2 = &s.object("cs2", false);
  // The component sits on the very object it holds as its cube, so when it hides the cube it
  // switches off its own volume. The greeting test relies on this to see that the player is not
  // greeted twice.
  c.cube = &cube;
  c.playercam = &s.object("playercam");
  // Stands well away from the volume at the origin, so that the player is the one who sets the
  // greeting off.
  c.dummygirl = &s.figure("dummygirl", {-10, 0, 10});
  c.desti = &s.object("desti");
  c.maimcontrol = &s.object("maimcontrol");
  return *c.player;
}

// The swimming race start; the camera starts 3 m behind the player.
GameObject& swimStart(TriggerScene& s) {
  auto& c = s.volume("SwimStart").addComponent<Level7>();
  GameObject& player = s.walker("player", "Player");
  c.cubeswim = &s.object("cubeswim");
  c.cs5 = &s.object("cs5", false);
  GameObject& camera = s.object("playermaincamera");
  auto& rig = camera.addComponent<ThirdPersonCamera>();
  rig.target = &player.transform();
  // Differs from the 7 expected after the entry, so that the test can see the component change the
  // distance.
  rig.setFollowDistance(3);
  c.playermaincamera = &camera;
  c.joy1 = &s.object("joy1");
  // Pointers to the four fields let one loop fill them. The opponents stand at x = 10, 13, 16 and
  // 19, clear of the volume at the origin.
  Object* opponents[] = {&c.swimopp1, &c.swimopp2, &c.swimopp3, &c.swimopp4};
  for (int i = 0; i < 4; ++i)
    *opponents[i] = &s.figure("swimopp" + std::to_string(i + 1), {10.0f + 3.0f * static_cast<float>(i), 0, 0});
  c.swimplayer = &s.figure("swimplayer", {-10, 0, 0});
  // The figure is created first and hidden afterwards, so that its appearance at the end of the
  // cutscene shows up as a change.
  c.swimplayer->setActive(false);
  c.dummyplayer = &s.object("dummyplayer");
  return player;
}

// A joystick graphic with its image on.
GameObject& joystick(TriggerScene& s, const std::string& name) {
  GameObject& o = s.object(name);
  o.addComponent<Image>();
  return o;
}

// The changing rooms and the race start, on the player; the zones lie along +x.
GameObject& changingRooms(TriggerScene& s) {
  GameObject& player = s.walker("player", "Player");
  // Here the component sits on the player, not on a volume: the player meets five tagged volumes,
  // and the tag decides which step runs.
  auto& c = player.addComponent<LevelsFunctions>();
  c.cube1 = &s.object("cube1");
  c.door = &s.object("door");
  // The animator starts disabled, so an enabled one later means that the component has opened the
  // door.
  c.door->addComponent<Animator>().setEnabled(false);
  c.changedresscube = &s.object("changedresscube", false);
  c.fadescreen = &s.object("fadescreen", false);
  c.joy1 = &joystick(s, "joy1");
  c.joy2 = &joystick(s, "joy2");
  c.buttonmain = &s.object("buttonmain");
  c.playermaincamera = &s.object("playermaincamera");
  c.dooropen = &s.object("dooropen");
  c.changedress4cube = &s.object("changedress4cube", false);
  c.cube2 = &s.object("cube2");
  c.cuberace = &s.object("cuberace");
  c.cS = &s.object("cS", false);
  c.opponent = &s.object("opponent", false);
  c.raceplayer = &s.object("raceplayer");
  // The runners wait at x = -10, -13, -16 and -19 with z = 20, away from the zones on the +x axis.
  Object* racers[] = {&c.opp1, &c.opp2, &c.opp3, &c.opp4};
  for (int i = 0; i < 4; ++i)
    *racers[i] = &s.figure("opp" + std::to_string(i + 1), {-10.0f - 3.0f * static_cast<float>(i), 0, 20});
  c.news = &s.object("news");
  c.spawnpointkaraty = &s.object("spawnpointkaraty");
  c.spwanrace = &s.object("spwanrace");
  // The order of the tags gives the zones their numbers: index 0 is "dressdoor" at x = 5 and index
  // 4 is "racetrack" at x = 25. The case table counts on this order.
  const char* tags[] = {"dressdoor", "level3dress", "dress4door", "level4dress", "racetrack"};
  for (int i = 0; i < 5; ++i) s.volume(tags[i], tags[i], {5.0f * static_cast<float>(i + 1), 0, 0});
  return player;
}
// Repeats the placement formula of changingRooms, so the two must change together. Zone 2 gives x
// = 15, where the "dress4door" volume lies.
Vec3 zone(int index) { return {5.0f * static_cast<float>(index + 1), 0, 0}; }

GameObject& arrival(TriggerScene& s) {
  auto& c = s.volume("Arrival").addComponent<TrigerEvent>();
  c.finaldesti = &s.object("finaldesti");
  c.control = &s.object("control");
  c.control2 = &s.object("control2");
  c.dummy = &s.object("dummy", false);
  c.player = &s.walker("player", "Player");
  return *c.player;
}

// Controls are shown and hidden by scale, not by the active flag. This test and the one below are
// not opposites: a scale between 0 and 1 fails both, so a half-finished change cannot pass as
// either.
bool controlsShown(TriggerScene& s, const std::string& root) {
  return s.world.find(root)->transform().localScale() == Vec3{1, 1, 1};
}
bool controlsHidden(TriggerScene& s, const std::string& root) {
  return s.world.find(root)->transform().localScale() == Vec3{0, 0, 0};
}

// ---------------------------------------------------------------- the exam rooms

TEST(ExamEntry, TheCutsceneHandsOverToTheExamWithTheLevelsPaperFifteenSecondsAfterEntry) {
  // Each exam gets a scene of its own, so the trace and frame numbers of one cannot mix with those
  // of the other. The expected timeline after the entry is: fade off at 1 second, exam and paper
  // on with a second fade at 15, and that fade off at 16.
  for (auto build : {level2, level10next}) {
    TriggerScene scene;
    GameObject& player = build(scene);
    scene.walkTo(player, {0, 0, 0});
    long entry = scene.frameOf(shown("fade", true));
    // A negative frame means the fade was not traced at all. The test stops there, because all
    // later offsets are measured from this frame.
    ASSERT_GE(entry, 0) << "the player's entry fades";
    for (const char* off : {"playercam", "player", "desti"})
      EXPECT_EQ(scene.frameOf(shown(off, false), entry), entry) << off;
    EXPECT_EQ(scene.frameOf(shown("cs2", true)), entry);
    EXPECT_TRUE(controlsHidden(scene, "control"));
    EXPECT_TRUE(scene.world.find("control")->activeSelf()) << "hidden controls stay active";

    // Long enough to take in the last step, at 16 seconds, with some time left over.
    scene.seconds(20);
    EXPECT_EQ(scene.frameOf(shown("fade", false), entry) - entry, frames(1));
    // The search starts one frame after the entry, since the entry's own fade would otherwise be
    // found again and give an offset of 0.
    EXPECT_EQ(scene.frameOf(shown("fade", true), entry + 1) - entry, frames(15));
    EXPECT_EQ(scene.frameOf(shown("exame", true), entry) - entry, frames(15));
    EXPECT_EQ(scene.frameOf(shown("paper", true), entry) - entry, frames(15));
    EXPECT_EQ(scene.frameOf(shown("cs2", false), entry) - entry, frames(15));
    // Starts at 15 seconds to skip the fade's first disappearance at 1 second and find the second
    // one.
    EXPECT_EQ(scene.frameOf(shown("fade", false), entry + frames(15)) - entry, frames(16));
    // Unlike the greeting, the exam does not give the player, the camera or the controls back when
    // the cutscene ends.
    EXPECT_FALSE(player.activeSelf());
    EXPECT_FALSE(scene.world.findPath("playercam")->activeSelf());
    EXPECT_TRUE(controlsHidden(scene, "control")) << "the exam takes over";
    EXPECT_EQ(scene.world.faultCount(), 0);
  }
}

// ---------------------------------------------------------------- the greeting

TEST(Greeting, TheFigureWavesHelloForNineSecondsThenThePlayerGoesOn) {
  TriggerScene scene;
  GameObject& player = greeting(scene);
  scene.walkTo(player, {0, 0, 0});
  // The main controls going off marks the entry; the other changes must fall on that same frame,
  // and the return comes 9 seconds after it.
  long entry = scene.frameOf(shown("maimcontrol", false));
  ASSERT_GE(entry, 0);
  for (const char* off : {"desti", "playercam", "player"})
    EXPECT_EQ(scene.frameOf(shown(off, false), entry), entry) << off;
  EXPECT_EQ(scene.frameOf(shown("cs2", true)), entry);
  EXPECT_EQ(scene.frameOf(playing("dummygirl", "hello")), entry);
  EXPECT_TRUE(controlsHidden(scene, "control"));

  // Runs 3 seconds past the end of the greeting, so a second greeting started by the returning
  // player would be in the trace by the time it is counted.
  scene.seconds(12);
  for (const char* on : {"maimcontrol", "desti", "playercam", "player"})
    EXPECT_EQ(scene.frameOf(shown(on, true), entry) - entry, frames(9)) << on;
  EXPECT_EQ(scene.frameOf(playing("dummygirl", "idle"), entry) - entry, frames(9));
  EXPECT_EQ(scene.frameOf(shown("cube", false), entry) - entry, frames(9));
  EXPECT_TRUE(controlsShown(scene, "control"));
  EXPECT_TRUE(scene.world.findPath("cs2")->activeSelf()) << "the cutscene object stays on";
  EXPECT_EQ(scene.count(playing("dummygirl", "hello")), 1) << "the player back inside the hidden volume meets nothing";
  EXPECT_EQ(scene.world.faultCount(), 0);
}

// A level may bring the player and the greeting's volume on together, the player standing in it.
TEST(Greeting, APlayerShownInsideTheVolumeIsGreeted) {
  TriggerScene scene;
  GameObject& player = greeting(scene);
  GameObject& volume = *scene.world.find("cube");
  // Both are switched off before the player is placed at the origin, so the player gets inside the
  // volume without walking into it. The half second that follows lets the scene run with neither
  // present.
  volume.setActive(false);
  player.setActive(false);
  player.transform().setPosition({0, 0, 0});
  scene.seconds(0.5);
  // Changes are expected from the next frame on, so the search starts there and leaves out
  // everything traced during set-up.
  long shownAt = scene.frame() + 1;
  volume.setActive(true);
  player.setActive(true);
  scene.world.runFrames(3);
  // Comparing with shownAt does two jobs: it rejects a negative result, which means no greeting,
  // and fixes the earliest frame that counts.
  EXPECT_GE(scene.frameOf(playing("dummygirl", "hello"), shownAt), shownAt);
  EXPECT_FALSE(player.activeSelf());
  EXPECT_TRUE(controlsHidden(scene, "control"));
}

// ---------------------------------------------------------------- the swimming race start

TEST(SwimmingRaceStart, TheSwimmersJumpAfterFourSecondsAndTheOpponentsSwimOffASecondLater) {
  TriggerScene scene;
  GameObject& player = swimStart(scene);
  auto* level = scene.world.find("SwimStart")->getComponent<Level7>();
  std::vector<long> cutSceneEnds;
  // Stores the frame of each event instead of a mere count, so the test can check both how often
  // it was raised and when.
  level->onCutSceneEndEvent.addListener(*level, [&] { cutSceneEnds.push_back(scene.frame()); });
  auto& rig = *scene.world.find("playermaincamera")->getComponent<ThirdPersonCamera>();
  std::array<GameObject*, 4> opponents{};
  for (int i = 0; i < 4; ++i) opponents[i] = scene.world.find("swimopp" + std::to_string(i + 1));

  scene.walkTo(player, {0, 0, 0});
  long entry = scene.frameOf(shown("cs5", true));
  ASSERT_GE(entry, 0);
  EXPECT_EQ(scene.frameOf(shown("playermaincamera", false)), entry);
  EXPECT_TRUE(controlsHidden(scene, "joy1"));
  EXPECT_FLOAT_EQ(rig.followDistance(), 7);
  // Puts the distance back to 3, so that finding 7 again after the cutscene proves it was set a
  // second time and not just left over from the entry.
  rig.setFollowDistance(3);

  // Stops at 5 seconds, just before the opponents' start at 5.01, so their paths can still be seen
  // switched off after the jump.
  scene.runTo(entry + frames(5));
  // The camera returns at 4 seconds, while the swap of figures and the jump come at 4.01, after a
  // further short wait. The two times are checked separately to keep that order.
  EXPECT_EQ(scene.frameOf(shown("playermaincamera", true), entry) - entry, frames(4));
  for (const char* off : {"dummyplayer", "cs5"}) EXPECT_EQ(scene.frameOf(shown(off, false), entry) - entry, frames(4.01)) << off;
  EXPECT_EQ(scene.frameOf(shown("swimplayer", true), entry) - entry, frames(4.01));
  EXPECT_EQ(scene.frameOf(playing("swimplayer", "jump"), entry) - entry, frames(4.01));
  for (GameObject* o : opponents) {
    EXPECT_EQ(scene.frameOf(playing(o->name(), "jump"), entry) - entry, frames(4.01)) << o->name();
    EXPECT_TRUE(o->getComponent<BoxCollider>()->isTrigger) << o->name();
    EXPECT_FALSE(o->getComponent<PathFollower>()->enabled()) << o->name() << " waits for the start";
  }
  EXPECT_TRUE(controlsShown(scene, "joy1"));
  EXPECT_FLOAT_EQ(rig.followDistance(), 7);
  // The event is expected twice by now. The size is asserted before the second entry is read,
  // because indexing a shorter vector would be undefined.
  ASSERT_EQ(cutSceneEnds.size(), 2u);
  EXPECT_EQ(cutSceneEnds[1] - entry, frames(4.01));

  // Taken while the opponents are still waiting. The following second includes their start at
  // 5.01, which leaves them nearly a second to move away from here.
  Vec3 before = opponents[0]->transform().position();
  scene.seconds(1);
  for (GameObject* o : opponents) {
    EXPECT_EQ(scene.frameOf(playing(o->name(), "swim"), entry) - entry, frames(5.01)) << o->name();
    EXPECT_TRUE(o->getComponent<PathFollower>()->enabled()) << o->name();
  }
  EXPECT_NE(opponents[0]->transform().position(), before) << "the opponents swim off along their paths";
  EXPECT_EQ(scene.world.faultCount(), 0);
}

// ---------------------------------------------------------------- the changing rooms

// A zone's step: the objects it shows or hides at once, whether the joysticks are shown then, and
// what half a second later.
struct ZoneCase {
  // An index into the tags of changingRooms, turned into a place by zone().
  int zone;
  std::vector<std::pair<std::string, bool>> before;  // states set before the entry
  std::vector<std::pair<std::string, bool>> atEntry;
  bool joysticksAtEntry;
  // Checked half a second after the entry; left empty for zones whose step has no delayed part.
  std::vector<std::pair<std::string, bool>> later;
};

TEST(ChangingRooms, EachZoneRunsItsStep) {
  // Zone 1 shows how a row reads. changedresscube is switched on beforehand, because the builder
  // creates it hidden. On entry it goes off, the fade and dooropen come on, and the button and
  // joysticks go off. Half a second later dooropen and the fade are off and the button is back. In
  // zone 3, cuberace is likewise hidden first so that its later appearance means something.
  const ZoneCase cases[] = {
      {0, {}, {{"cube1", false}, {"changedresscube", true}}, true, {}},
      {1,
       {{"changedresscube", true}},
       {{"changedresscube", false}, {"fadescreen", true}, {"buttonmain", false}, {"dooropen", true}},
       false,
       {{"dooropen", false}, {"buttonmain", true}, {"fadescreen", false}}},
      {2, {}, {{"cube2", false}, {"changedress4cube", true}, {"cube1", true}}, true, {}},
      {3,
       {{"changedress4cube", true}, {"cuberace", false}},
       {{"changedress4cube", false}, {"fadescreen", true}, {"playermaincamera", false}, {"buttonmain", true}},
       false,
       {{"playermaincamera", true}, {"buttonmain", true}, {"fadescreen", false}, {"cuberace", true}, {"opponent", true}}},
      {4, {}, {{"cuberace", false}, {"cS", true}}, false, {{"cS", true}, {"raceplayer", true}}},
  };
  // A new scene for each row keeps the steps independent: zone 3 does not need zone 1 to have run
  // before it.
  for (const ZoneCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "zone " << c.zone);
    TriggerScene scene;
    GameObject& player = changingRooms(scene);
    for (const auto& [name, on] : c.before) scene.world.findPath(name)->setActive(on);
    // Checks that both joysticks agree and returns their common state. It uses EXPECT because
    // ASSERT returns without a value and would not compile in a lambda that returns bool.
    auto joysticksShown = [&] {
      bool one = scene.world.find("joy1")->getComponent<Image>()->enabled();
      EXPECT_EQ(one, scene.world.find("joy2")->getComponent<Image>()->enabled());
      return one;
    };
    // Only the two door zones, "dressdoor" and "dress4door", may enable the door's animator; for
    // the other three it must stay disabled.
    bool doorOpens = c.zone == 0 || c.zone == 2;

    scene.walkTo(player, zone(c.zone));
    for (const auto& [name, on] : c.atEntry) EXPECT_EQ(scene.world.findPath(name)->activeSelf(), on) << name;
    EXPECT_EQ(joysticksShown(), c.joysticksAtEntry);
    EXPECT_EQ(scene.world.find("door")->getComponent<Animator>()->enabled(), doorOpens);
    scene.seconds(0.5);
    for (const auto& [name, on] : c.later) EXPECT_EQ(scene.world.findPath(name)->activeSelf(), on) << name;
    // In zone 4 the joysticks are still hidden at this point, because its cutscene runs for 5
    // seconds. The next test checks that they come back.
    EXPECT_EQ(joysticksShown(), c.zone != 4) << "the fades show the joysticks again";
    EXPECT_EQ(scene.world.faultCount(), 0);
  }
}

TEST(ChangingRooms, TheRaceOpponentsRunOffFiveSecondsAfterTheRacetrack) {
  TriggerScene scene;
  GameObject& player = changingRooms(scene);
  scene.walkTo(player, zone(4));
  long entry = scene.frameOf(shown("cuberace", false));
  ASSERT_GE(entry, 0);
  GameObject& first = *scene.world.find("opp1");
  Vec3 start = first.transform().position();
  // Runs to the last frame before the start, so an opponent that sets off even one frame early is
  // caught by the position check.
  scene.runTo(entry + frames(5) - 1);
  EXPECT_EQ(first.transform().position(), start) << "the opponents wait for the cutscene";

  // The first frame of this second is the start itself, and the rest gives the runners time to
  // leave their places.
  scene.seconds(1);
  EXPECT_EQ(scene.frameOf(shown("raceplayer", false), entry) - entry, frames(5));
  EXPECT_EQ(scene.frameOf(shown("cS", false), entry) - entry, frames(5));
  // The objects are named from 1, as in the builder, while the builder's own loop counts from 0.
  for (int i = 1; i <= 4; ++i) {
    std::string name = "opp" + std::to_string(i);
    EXPECT_EQ(scene.frameOf(playing(name, "run"), entry) - entry, frames(5)) << name;
    EXPECT_TRUE(scene.world.find(name)->getComponent<PathFollower>()->enabled()) << name;
  }
  EXPECT_NE(first.transform().position(), start);
  EXPECT_TRUE(scene.world.find("joy1")->getComponent<Image>()->enabled());
  EXPECT_EQ(scene.world.faultCount(), 0);
}

// ---------------------------------------------------------------- arrival and the relay

TEST(Arrival, SwapsThePlayerForItsFigureAndRaisesOnpassASecondLater) {
  TriggerScene scene;
  GameObject& player = arrival(scene);
  std::vector<long> passes;
  auto& trigger = *scene.world.find("Arrival")->getComponent<TrigerEvent>();
  // Keeps the frame of each call, so that a repeated event and a late one can be told apart.
  trigger.onpass.addListener(trigger, [&] { passes.push_back(scene.frame()); });
  scene.walkTo(player, {0, 0, 0});
  long entry = scene.frameOf(shown("dummy", true));
  ASSERT_GE(entry, 0);
  EXPECT_EQ(scene.frameOf(shown("player", false), entry), entry);
  EXPECT_EQ(scene.frameOf(shown("finaldesti", false)), entry);
  EXPECT_TRUE(controlsHidden(scene, "control"));
  // The event is due after 1 second; the other two would bring out a second call, which the size
  // check then rejects.
  scene.seconds(3);
  ASSERT_EQ(passes.size(), 1u);
  EXPECT_EQ(passes[0] - entry, frames(1));
}

// The two ways of touching the relay, which the test combines with both values of its flag.
enum class Contact { PassThrough, Landing };

// A "Player" that walks through the relay's trigger volume, or a dynamic "Player" body that
// lands on the relay's solid block; then it is taken away.
struct Relay {
  TriggerEvents* relay;
  // Both counters stay at 0 until the caller attaches listeners. touch does not attach them
  // itself, because they refer to this struct, which must first have reached its place in the
  // caller.
  int enters = 0;
  int exits = 0;
};

Relay touch(TriggerScene& s, bool isCollision, Contact contact) {
  // A volume comes with a trigger collider, whereas the landing case takes a plain object and
  // gives it a solid box, wide enough for the player to come down on.
  GameObject& target = contact == Contact::PassThrough ? s.volume("Relay") : s.object("Relay");
  if (contact == Contact::Landing) target.addComponent<BoxCollider>().size = {6, 1, 6};
  Relay r{&target.addComponent<TriggerEvents>()};
  r.relay->tagName = "Player";
  r.relay->isCollision = isCollision;
  return r;
}

TEST(TriggerRelay, HearsTriggerVolumesOrSolidCollisionsAsItsFlagSays) {
  struct Case {
    bool isCollision;
    Contact contact;
    int heard;  // enters and exits each
  };
  // All four combinations are tried. The relay hears a contact when the flag matches its kind,
  // false with a trigger volume or true with a solid collision; the two mismatches must give 0
  // enters and 0 exits.
  for (Case c : {Case{false, Contact::PassThrough, 1}, Case{false, Contact::Landing, 0},
                 Case{true, Contact::PassThrough, 0}, Case{true, Contact::Landing, 1}}) {
    SCOPED_TRACE(testing::Message() << "isCollision " << c.isCollision << " contact " << static_cast<int>(c.contact));
    TriggerScene scene;
    Relay r = touch(scene, c.isCollision, c.contact);
    r.relay->onTriggerEnter.addListener(*r.relay, [&] { ++r.enters; });
    r.relay->onTriggerExit.addListener(*r.relay, [&] { ++r.exits; });
    GameObject& player = scene.walker("player", "Player");
    if (c.contact == Contact::PassThrough) {
      scene.walkTo(player, {0, 0, 0});
      scene.walkAway(player);
    } else {
      // Only a body that is not kinematic falls and collides with the block, so the player is
      // released above it and given 1.5 seconds to come to rest.
      player.getComponent<Rigidbody>()->isKinematic = false;
      player.transform().setPosition({0, 1.5f, 0});
      scene.seconds(1.5);
      // Checked while the player is still on the block, so an enter that is raised only on leaving
      // would be noticed.
      EXPECT_EQ(r.enters, c.heard) << "landed";
      // Made kinematic again so that gravity and the block no longer act on the body while it is
      // moved away, which must count as the single exit.
      player.getComponent<Rigidbody>()->isKinematic = true;
      scene.walkAway(player);
    }
    EXPECT_EQ(r.enters, c.heard);
    EXPECT_EQ(r.exits, c.heard);
  }
}

// ---------------------------------------------------------------- other tags

// Each trigger component with its scene; `intruder` makes the object that meets it carry a tag of
// none of its steps and returns it with the place where it meets the component.
struct Untouched {
  const char* component;
  // A std::function, because the table mixes plain functions with lambdas. It builds the whole
  // scene and returns who has to walk and where to.
  std::function<std::pair<GameObject*, Vec3>(TriggerScene&)> intrude;
};

std::pair<GameObject*, Vec3> strangerAtOrigin(TriggerScene& s) { return {&s.walker("stranger", "opp"), {0, 0, 0}}; }

// The builder is a template argument, so each stranger<...> is an ordinary function that fits the
// table. The player that the builder returns is ignored, and a walker tagged "opp" goes in
// instead.
template <GameObject& (*Build)(TriggerScene&)>
std::pair<GameObject*, Vec3> stranger(TriggerScene& s) {
  Build(s);
  return strangerAtOrigin(s);
}

TEST(OtherTags, AColliderTaggedForNoneOfAComponentsStepsChangesNothing) {
  const Untouched cases[] = {
      {"Level2", stranger<level2>},
      {"Level10next", stranger<level10next>},
      {"nextCS", stranger<greeting>},
      {"Level7", stranger<swimStart>},
      {"TrigerEvent", stranger<arrival>},
      {"LevelsFunctions",
       [](TriggerScene& s) {
         // The roles are reversed here: the component is on the player, so the foreign tag belongs
         // to the volume. At z = 30 it lies far from the five real zones, and the player can reach
         // it without touching them.
         GameObject& player = changingRooms(s);
         s.volume("Stranger zone", "opp", {0, 0, 30});
         return std::pair<GameObject*, Vec3>{&player, Vec3{0, 0, 30}};
       }},
      {"TriggerEvents",
       [](TriggerScene& s) {
         Relay r = touch(s, false, Contact::PassThrough);
         // The relay changes nothing visible by itself, so this listener hides the relay's object.
         // A contact that is wrongly passed on then appears as an "active" line in the trace. It
         // captures the scene and not r, which ends with the lambda.
         r.relay->onTriggerEnter.addListener(*r.relay, [&s] { s.world.find("Relay")->setActive(false); });
         return strangerAtOrigin(s);
       }},
  };
  for (const Untouched& c : cases) {
    SCOPED_TRACE(c.component);
    TriggerScene scene;
    auto [intruder, at] = c.intrude(scene);
    long from = scene.frame() + 1;  // what the scene's set-up traced carries the frame that has run
    scene.walkTo(*intruder, at);
    // Longer than the longest sequence above, which ends at 16 seconds, so a step that is wrongly
    // started and acts only after a wait is still counted.
    scene.seconds(20);
    // Counts changes of any object's active state, and the next line does the same for animations,
    // so the check needs no list of the objects in each scene.
    EXPECT_EQ(scene.count("active", from), 0);
    EXPECT_EQ(scene.count("anim", from), 0);
    EXPECT_EQ(scene.world.faultCount(), 0);
  }
}

}  // namespace
