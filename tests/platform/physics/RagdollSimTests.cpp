// A ragdoll refuses a skeleton or a starting pose it cannot stand on, naming what is wrong.
#include <gmock/gmock.h>

#include <stdexcept>
#include <vector>

#include "platform/physics/RagdollSim.h"

using namespace platform;
using testing::HasSubstr;

namespace {

// The first bone becomes the root with parent -1 and each later one a child of bone 0, so {"Hips",
// "Spine"} gets parents -1 and 0.
Skeleton skeletonOf(const std::vector<const char*>& names) {
  Skeleton s;
  s.path = "test.skeleton.json";
  for (const char* n : names) s.bones.push_back({n, s.bones.empty() ? -1 : 0, {}});
  return s;
}

TEST(RagdollSim, ASkeletonOrPoseItCannotStandOnIsRefusedNamingWhy) {
  struct Case {
    Skeleton skeleton;
    std::size_t poseBones;
    const char* error;
  };
  // The first pose matches its skeleton's two bones, leaving the missing bone as the fault. The
  // second skeleton lacks that bone as well, yet the reported reason is the bone count.
  const Case cases[] = {
      {skeletonOf({"Hips", "Spine"}), 2, "needs bone 'LeftUpperLeg' on skeleton 'test.skeleton.json'"},
      {skeletonOf({"Hips"}), 3, "starting pose has 3 bones, skeleton 'test.skeleton.json' 1"},
  };
  for (const Case& c : cases) {
    try {
      RagdollSim sim(c.skeleton, std::vector<BoneTransform>(c.poseBones), {}, {});
      ADD_FAILURE() << "accepted: " << c.error;
    } catch (const std::invalid_argument& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.error));
    }
  }
}

}  // namespace
