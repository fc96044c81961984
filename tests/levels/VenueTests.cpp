#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/Renderer.h"
#include "support/GameRun.h"

using testing_support::GameRun;

namespace {

// The level object that plays level index `level` (see assets/LEVELS.md).
std::string levelPath(int level) {
  const int file = level == 0 ? 4 : level == 3 ? 1 : level + 1;
  return "Levels/Level" + std::to_string(file);
}

// Collects what would let the dressing change play: an object off the "Ignore Raycast" layer,
// a component other than a Renderer, or an object with neither a renderer nor children.
void collectNonDecoration(const platform::GameObject& o, const std::string& path, std::vector<std::string>& out) {
  if (o.layer() != platform::layerByName("Ignore Raycast")) out.push_back(path + ": layer " + std::to_string(o.layer()));
  for (const auto& c : o.components())
    if (c->typeName() != "Renderer") out.push_back(path + ": " + std::string(c->typeName()));
  if (o.children().empty() && !o.getComponent<platform::Renderer>()) out.push_back(path + ": draws nothing");
  for (const auto& child : o.children()) collectNonDecoration(*child, path + "/" + child->name(), out);
}

class Venue : public ::testing::TestWithParam<int> {};

TEST_P(Venue, IsBuiltWhenTheLevelPlaysAndIsOnlyDrawn) {
  GameRun run(2, {app::parsePreset("SelectedLevel=int:" + std::to_string(GetParam()))});
  run.until(0.5);
  const platform::GameObject& venue = run.object(levelPath(GetParam()) + "/Venue");
  ASSERT_EQ(venue.children().size(), 1u);
  std::vector<std::string> found;
  for (const auto& child : venue.children()) collectNonDecoration(*child, child->name(), found);
  EXPECT_TRUE(found.empty()) << testing::PrintToString(found);
}

// Every level but the yard behind the gym (index 5) is dressed.
INSTANTIATE_TEST_SUITE_P(Levels, Venue, ::testing::Values(0, 1, 2, 3, 4, 6, 7, 8, 9));

// The ride's gates show one at a time; each carries its look, which shows and hides with it.
TEST(RideGates, CarryTheirLookWhichIsOnlyDrawn) {
  GameRun run(2, {app::parsePreset("SelectedLevel=int:3")});
  run.until(0.5);
  for (int i = 5; i < 10; ++i) {
    const platform::GameObject& gate = run.object("Levels/Level1/Gates/Gate" + std::to_string(i));
    const platform::GameObject* look = gate.findChild("Look");
    ASSERT_NE(look, nullptr) << gate.name();
    EXPECT_EQ(look->activeInHierarchy(), gate.activeInHierarchy()) << gate.name();
    std::vector<std::string> found;
    collectNonDecoration(*look, gate.name() + "/Look", found);
    EXPECT_TRUE(found.empty()) << testing::PrintToString(found);
  }
}

struct Placement {
  int level;
  const char* object;  // below the level object
  const char* look;    // below the level's venue
};

// The dressing stands where the game's own objects are, with their heading.
TEST(VenuePlacement, DressingSitsOnTheObjectsItDresses) {
  for (const Placement& p : {Placement{0, "Track/Hurdle1Lane0", "Venue/Hurdle1Lane0Look"},
                             Placement{9, "Track/Hurdle2Lane2", "Venue/Hurdle2Lane2Look"},
                             Placement{6, "Course/Gate3", "Venue/CourseGate3Look"},
                             Placement{6, "Finish", "Venue/FinishLook"}}) {
    GameRun run(2, {app::parsePreset("SelectedLevel=int:" + std::to_string(p.level))});
    run.until(0.5);
    const std::string level = levelPath(p.level);
    const platform::Transform& object = run.object(level + "/" + p.object).transform();
    const platform::Transform& look = run.object(level + "/Venue/" + p.look).transform();
    EXPECT_NEAR(look.position().x, object.position().x, 1e-3) << p.look;
    EXPECT_NEAR(look.position().z, object.position().z, 1e-3) << p.look;
    EXPECT_GT(glm::dot(object.forward(), look.forward()), 0.999f) << p.look;
  }
}

}  // namespace
