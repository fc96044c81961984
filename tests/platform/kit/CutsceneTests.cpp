/*
 * Plays timed cutscene steps over a few objects and checks them by advancing the world's time. A
 * cutscene starts when its object becomes active and stops when that is deactivated; in between,
 * steps show, hide, move or animate their targets as the elapsed time reaches them. The fixture
 * keeps the start object inactive, so each test decides when time zero is. The last test covers
 * the steps' form in scene files: reading, writing and the refusal of malformed ones.
 */
#include <gmock/gmock.h>

#include "KitWorld.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/SceneFile.h"
#include "platform/kit/Cutscene.h"

using namespace kittest;
using Action = CutsceneStep::Action;

namespace {

// A start object with a cutscene over three figures: Extra shows at 1 s and hides at 4 s, Camera
// moves from the origin to (0, 0, 10) turned 90° over 1 s to 3 s, Dancer plays "Wave" at 2 s.
class Cutscenes : public KitWorld {
public:
  // The start object is switched off before the Cutscene is added, so the timeline cannot begin
  // early. The hide at 4 s is listed before the show at 1 s: steps run by their time, not by their
  // place in the list.
  Cutscenes() {
    world.provide(std::make_unique<Animation>(world));
    dir.write("dancer.controller.json",
              R"({"layers": [{"name": "Base", "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Wave", "length": 1, "loop": true}]}]})");
    start.setActive(false);
    extra.setActive(false);
    dancer.addComponent<Animator>().setController(world.assets().load<AnimatorController>("dancer.controller.json"));
    auto& scene = start.addComponent<Cutscene>();
    scene.steps = {step(4, Action::Hide, extra), step(1, Action::Show, extra), move(1, 2), play(2, "Wave")};
  }

  static CutsceneStep step(float at, Action action, GameObject& target) {
    CutsceneStep s;
    s.at = at;
    s.action = action;
    s.target = &target;
    return s;
  }
  // Only the end of the move is given. It begins wherever the target stands when the step starts.
  CutsceneStep move(float at, float duration) {
    CutsceneStep s = step(at, Action::Move, camera);
    s.position = Vec3(0, 0, 10);
    s.rotation = Vec3(0, 90, 0);
    s.duration = duration;
    return s;
  }
  CutsceneStep play(float at, const std::string& state) {
    CutsceneStep s = step(at, Action::Play, dancer);
    s.state = state;
    return s;
  }
  Cutscene& cutscene() { return *start.getComponent<Cutscene>(); }
  std::string dancing() { return dancer.getComponent<Animator>()->currentState(); }

  GameObject& start = world.createObject("Start");
  GameObject& extra = world.createObject("Extra", &start);
  GameObject& camera = world.createObject("Camera");
  GameObject& dancer = world.createObject("Dancer");
};

TEST_F(Cutscenes, TheTimelineRunsFromActivation) {
  // This time must not count toward the timeline, or the show at 1 s would come too soon below.
  seconds(3);
  EXPECT_FALSE(cutscene().playing()) << "nothing plays before the start object is active";
  start.setActive(true);
  seconds(0.9f);
  EXPECT_FALSE(extra.activeSelf());
  seconds(0.2f);
  EXPECT_TRUE(extra.activeSelf());
  // Now at 2.0 s, halfway through the move from 1 s to 3 s: 5 of 10 units and 45 of 90 degrees.
  // The play step, due at exactly 2 s, has run too.
  seconds(0.9f);
  EXPECT_TRUE(near(camera.transform().position(), {0, 0, 5}));
  EXPECT_NEAR(camera.transform().eulerAngles().y, 45, 0.1f);
  EXPECT_EQ(dancing(), "Wave");
  seconds(1);
  EXPECT_TRUE(near(camera.transform().position(), {0, 0, 10}));
  EXPECT_TRUE(near(camera.transform().forward(), kRight));
  seconds(1);
  EXPECT_FALSE(extra.activeSelf());
  EXPECT_NEAR(cutscene().elapsed(), 4, 1e-6);
  EXPECT_EQ(world.faultCount(), 0);
}

TEST_F(Cutscenes, DeactivatingEndsItAndActivatingPlaysItAgainFromTheStart) {
  start.setActive(true);
  seconds(2);
  start.setActive(false);
  EXPECT_FALSE(cutscene().playing());
  seconds(3);
  EXPECT_TRUE(near(camera.transform().position(), {0, 0, 5})) << "the move stopped where it was";
  EXPECT_TRUE(extra.activeSelf()) << "the hide at 4 s never came";

  // Undone by hand, because a restart does not put the objects back. The camera is left at z = 5,
  // so the second run moves it from 5 to 10 and halfway it stands at 7.5.
  extra.setActive(false);
  dancer.getComponent<Animator>()->play("Idle");
  start.setActive(true);
  EXPECT_NEAR(cutscene().elapsed(), 0, 1e-9);
  seconds(1.1f);
  EXPECT_TRUE(extra.activeSelf());
  seconds(0.9f);
  EXPECT_TRUE(near(camera.transform().position(), {0, 0, 7.5f})) << "from where it stood to the end";
  EXPECT_EQ(dancing(), "Wave");
}

TEST_F(Cutscenes, StepsAtOnceAndWithoutAnimatorAreHandled) {
  auto& scene = cutscene();
  // With duration 0 the move lands on its end at once. The steps run inside setActive, before any
  // frame; the last one finds no Animator, which is counted as a fault and does not throw.
  scene.steps = {move(0, 0), play(0, "Wave"), step(0, Action::Play, extra)};
  start.setActive(true);
  EXPECT_TRUE(near(camera.transform().position(), {0, 0, 10})) << "steps at 0 run on activation";
  EXPECT_EQ(dancing(), "Wave");
  EXPECT_EQ(world.faultCount(), 1) << "playing on an object without an Animator is a fault";
}

TEST_F(Cutscenes, StepsReadFromAndWriteToSceneFiles) {
  Json file = Json::parse(R"({"objects": [
    {"name": "Intro", "components": [{"type": "Cutscene", "fields": {"steps": [
      {"at": 0, "show": "Intro/Runner"},
      {"at": 1.5, "play": "Intro/Runner", "state": "run"},
      {"at": 2, "move": "Intro/Camera", "position": [0, 3, -6], "duration": 4},
      {"at": 9, "hide": "Intro/Runner"}]}}],
     "children": [{"name": "Runner"}, {"name": "Camera"}]}]})");
  auto roots = buildScene(world, file, "intro.json");
  const auto& steps = roots[0]->getComponent<Cutscene>()->steps;
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[1].action, Action::Play);
  EXPECT_EQ(steps[1].state, "run");
  EXPECT_EQ(steps[1].target.get(), roots[0]->findChild("Runner"));
  EXPECT_EQ(steps[2].action, Action::Move);
  EXPECT_EQ(steps[2].target.get(), roots[0]->findChild("Camera"));
  // A move may give position or rotation alone; the one left out stays unset, not zero. The end is
  // the start time plus the duration, 2 + 4 = 6.
  EXPECT_TRUE(steps[2].position.has_value());
  EXPECT_FALSE(steps[2].rotation.has_value());
  EXPECT_EQ(steps[2].end(), 6);
  // Writing turns the target pointers back into paths such as Intro/Runner and must give the same
  // JSON, with nothing added for fields that were left out.
  EXPECT_EQ(writeScene(roots)["objects"][0]["components"][0]["fields"]["steps"], file["objects"][0]["components"][0]["fields"]["steps"]);

  struct Case {
    const char* step;
    const char* problem;
  };
  // Each step breaks one rule: no action, two actions, no time, a play without a state, a duration
  // on a show, two numbers for a position, and a path that leads to no object.
  for (Case c : {Case{R"({"at": 1})", "needs one of"}, Case{R"({"at": 1, "show": "Intro", "hide": "Intro"})", "one action"},
                 Case{R"({"show": "Intro"})", "step time"}, Case{R"({"at": 1, "play": "Intro"})", "\"state\""},
                 Case{R"({"at": 1, "show": "Intro", "duration": 2})", "takes no \"duration\""},
                 Case{R"({"at": 1, "move": "Intro", "position": [1, 2]})", "3 numbers"},
                 Case{R"({"at": 1, "hide": "Nowhere"})", "Nowhere"}}) {
    Json bad = Json::parse(R"({"objects": [{"name": "Intro", "components": [{"type": "Cutscene", "fields": {"steps": []}}]}]})");
    bad["objects"][0]["components"][0]["fields"]["steps"].push_back(Json::parse(c.step));
    try {
      buildScene(world, bad, "bad.json");
      ADD_FAILURE() << c.step << " was read";
    } catch (const SceneFileError& e) {
      EXPECT_THAT(e.what(), testing::HasSubstr(c.problem)) << c.step;
    }
  }
}

}  // namespace
