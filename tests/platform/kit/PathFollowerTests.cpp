/*
 * Checks that a figure walks a waypoint path at a set speed, and that malformed path files are
 * refused. The fixture writes an L-shaped path to the temp asset folder, and each follower loads
 * it through the world's assets and counts its arrival in a shared counter. Tests run a stretch of
 * time and compare position, facing and finishing time with distance over speed. The cases cover
 * pausing, disabling and physics bodies as well as a plain walk.
 */
#include <gmock/gmock.h>

#include "KitWorld.h"
#include "platform/core/Assets.h"
#include "platform/kit/PathFollower.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

using namespace kittest;

namespace {

// Hears the triggers its object enters.
class TriggerLog : public Component {
public:
  void onTriggerEntered(Collider& other) override { entered.push_back(other.gameObject().name()); }
  std::vector<std::string> entered;
};

// A 20 m path: 10 m along z, then 10 m along x. At 5 m/s the figure takes 4 s from the origin.
class Following : public KitWorld {
public:
  // Written in the constructor, so the file is there before a follower loads it.
  Following() { dir.write("paths/corner.path.json", R"({"points": [[0, 0, 0], [0, 0, 10], [10, 0, 10]]})"); }

  PathFollower& follower(GameObject& figure) {
    auto& f = figure.addComponent<PathFollower>();
    f.path = world.assets().load<WaypointPath>("paths/corner.path.json");
    f.speed = 5;
    // Followers in one test share this counter, so a test that expects 1 must let a single figure
    // finish.
    f.onPathEnd.addListener(f, [this] { ++ends; });
    return f;
  }
  PathFollower& runner() { return follower(world.createObject("Runner")); }
  Vec3 at(const PathFollower& f) const { return f.transform().position(); }

  int ends = 0;
};

TEST_F(Following, TheFigureReachesTheEndAtItsSpeedFacingAlongThePath) {
  PathFollower& f = runner();
  seconds(1);
  EXPECT_TRUE(near(at(f), {0, 0, 5}));
  EXPECT_TRUE(near(f.transform().forward(), kForward));
  // 3.5 s at 5 m/s is 17.5 m: 10 m up to the corner, then 7.5 m along x.
  seconds(2.5f);
  EXPECT_TRUE(near(at(f), {7.5f, 0, 10}));
  EXPECT_TRUE(near(f.transform().forward(), kRight)) << "it turned at the corner";
  EXPECT_FALSE(f.finished());

  // Adds the 3.5 s already run, since secondsUntil counts from its own call.
  float total = 3.5f + secondsUntil([&] { return f.finished(); }, 10);
  EXPECT_NEAR(total, 4, kStep);
  EXPECT_TRUE(near(at(f), {10, 0, 10}));
  // At the end the index is one past the last of the three points, 0 to 2.
  EXPECT_EQ(f.nextPoint(), 3u);
  seconds(2);
  EXPECT_TRUE(near(at(f), {10, 0, 10})) << "it stays at the end";
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(world.faultCount(), 0);
}

TEST_F(Following, AFigureAwayFromThePathHeadsForItsFirstPoint) {
  GameObject& o = world.createObject("Late");
  o.transform().setPosition({0, 0, -5});
  PathFollower& f = follower(o);
  // 5 m to reach the first point and 20 m of path make 25 m, or 5 s.
  EXPECT_NEAR(secondsUntil([&] { return f.finished(); }, 10), 5, kStep);
}

TEST_F(Following, PauseHoldsTheFigureWhereItIs) {
  struct Case {
    float pause;         // seconds, 0: until resumed
    float resumeAfter;   // seconds after the pause; negative: never resumed
    float finishesAt;    // seconds from the start; 0: never within 20 s
  };
  // The path takes 4 s without a pause. Resuming an open pause after 3 s gives 7, a timed pause of
  // 2 s gives 6, and resuming that one after 1 s cuts it short and gives 5.
  for (Case c : {Case{0, -1, 0}, Case{0, 3, 7}, Case{2, -1, 6}, Case{2, 1, 5}}) {
    SCOPED_TRACE(testing::Message() << "pause " << c.pause << " resumed after " << c.resumeAfter);
    PathFollower& f = runner();
    seconds(1);
    f.pause(c.pause);
    seconds(0.5f);
    EXPECT_TRUE(f.paused());
    EXPECT_TRUE(near(at(f), {0, 0, 5}));
    if (c.resumeAfter >= 0) {
      // Half a second of the pause has already run, so just the rest is waited out.
      seconds(c.resumeAfter - 0.5f);
      f.resume();
    }
    float took = secondsUntil([&] { return f.finished(); }, 20);
    // Sums 1 s of walking, the 0.5 s check, the wait before resuming and the time left to the end.
    float total = 1.5f + (c.resumeAfter >= 0 ? c.resumeAfter - 0.5f : 0) + took;
    if (c.finishesAt > 0) {
      EXPECT_NEAR(total, c.finishesAt, 2 * kStep);
    } else {
      EXPECT_FALSE(f.finished());
      EXPECT_TRUE(near(at(f), {0, 0, 5}));
    }
    // Removes the runner, so that the next case starts with its own alone.
    world.destroy(f.gameObject());
    world.frame();
  }
}

TEST_F(Following, DisablingStopsItAndEnablingGoesOnFromThere) {
  PathFollower& f = runner();
  seconds(1);
  f.setEnabled(false);
  seconds(2);
  EXPECT_TRUE(near(at(f), {0, 0, 5}));
  f.setEnabled(true);
  // 15 m are left after the first second, so 3 s more; the 2 s spent disabled cover no ground.
  EXPECT_NEAR(secondsUntil([&] { return f.finished(); }, 10), 3, kStep);
  EXPECT_EQ(ends, 1);
}

TEST_F(Following, ABodyMovesInThePhysicsStepsAndMeetsTheTriggersOnItsWay) {
  GameObject& line = world.createObject("FinishLine");
  line.transform().setPosition({10, 0, 10});
  auto& volume = line.addComponent<BoxCollider>();
  volume.isTrigger = true;
  // Centred on the path's end, the volume spans x 9.5 to 10.5 and z 8 to 12, so the figure meets
  // it on the second leg and not on the first, which runs along x = 0.
  volume.size = {1, 2, 4};
  for (bool kinematic : {true, false}) {
    SCOPED_TRACE(kinematic ? "kinematic" : "dynamic");
    GameObject& o = world.createObject("Swimmer");
    o.addComponent<BoxCollider>();
    // The dynamic case is the one gravity could pull down, so the follower must hold the body on
    // the path in both modes.
    o.addComponent<Rigidbody>().isKinematic = kinematic;
    auto& log = o.addComponent<TriggerLog>();
    PathFollower& f = follower(o);
    seconds(2);
    EXPECT_TRUE(near(at(f), {0, 0, 10}, 0.01f)) << "gravity does not pull it off the path";
    EXPECT_NEAR(2 + secondsUntil([&] { return f.finished(); }, 10), 4, kStep);
    // The figure rests inside the volume, so a few more frames would show a repeated entry.
    seconds(0.1f);
    EXPECT_THAT(log.entered, testing::ElementsAre("FinishLine"));
    world.destroy(o);
    world.frame();
  }
  EXPECT_EQ(world.faultCount(), 0);
}

// Needs no world: Assets is used alone, rooted at its own temp folder.
TEST(WaypointPathFile, MalformedFilesAreRefusedNamingTheProblem) {
  testing_support::TempDir dir;
  Assets assets;
  assets.setRoot(dir.path());
  struct Case {
    const char* text;
    const char* problem;
  };
  // The first text is five characters long, so column 6 is where the input ends. Points are
  // counted from 0, so "point 1" is the second one.
  for (Case c : {Case{"[1, 2", "line 1, column 6: malformed JSON"}, Case{"{}", "non-empty array \"points\""},
                 Case{R"({"points": []})", "non-empty array \"points\""},
                 Case{R"({"points": [[0, 0, 0], [1, 2]]})", "point 1 is not an array of 3 numbers"},
                 Case{R"({"points": [[0, "0", 0]]})", "point 0 is not an array of 3 numbers"},
                 Case{R"({"points": [[0, 0, 0]], "loop": true})", "unknown key \"loop\""}}) {
    // Hashing the text gives the cases separate file names, so none loads what another wrote.
    std::string file = "paths/bad" + std::to_string(std::hash<std::string>{}(c.text)) + ".path.json";
    dir.write(file, c.text);
    try {
      assets.load<WaypointPath>(file);
      // Reached when load() returns without throwing, which makes the case fail.
      ADD_FAILURE() << c.text << " loaded";
    } catch (const AssetError& e) {
      EXPECT_THAT(e.what(), testing::HasSubstr("path '" + file + "': "));
      EXPECT_THAT(e.what(), testing::HasSubstr(c.problem));
    }
  }
}

}  // namespace
