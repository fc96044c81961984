/*
 * Drives a World frame by frame and compares the hooks that ran, in order, with expected lists of
 * strings. Probe components append to a journal shared by the whole process, and take() drains it,
 * so an expectation covers just the hooks since the previous drain. The fixture gives a test its
 * own World, but the journal and the global Registry outlive it, so SetUp clears the one and
 * registers Probe in the other. The remaining tests cover lookups, copies, tracing, transforms,
 * random numbers, layers and the log switch.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "support/TraceLog.h"

using namespace platform;
using coretest::journal;
using coretest::Probe;

namespace {

class ObjectModel : public ::testing::Test {
protected:
  void SetUp() override {
    // The registry is global, so with several tests in one process this add repeats and must
    // accept a name it already holds.
    Registry::global().add<Probe>("Probe");
    journal().clear();
  }
  // Swaps in an empty vector and returns the old one, so a hook is reported once; calling it
  // without using the result just discards what was recorded.
  std::vector<std::string> take() { return std::exchange(journal(), {}); }
  World world;
};

using Hooks = std::vector<std::string>;

TEST_F(ObjectModel, HooksRunInFrameOrderAndStartPrecedesTheFirstPhysicsStep) {
  world.setFps(50);  // one 0.02 s physics step a frame
  GameObject& a = world.createObject("A");
  a.addComponent<Probe>();
  // Waking happens inside addComponent, before any frame, because the object is already active.
  EXPECT_EQ(take(), (Hooks{"A.awake", "A.enabled"}));
  world.frame();  // frame 0: no time has passed, so no physics step yet
  EXPECT_EQ(take(), (Hooks{"A.start", "A.frame", "A.late", "A.gui"}));
  // This frame advances 1/50 = 0.02 s, which pays for one physics step; start does not run again.
  world.frame();
  EXPECT_EQ(take(), (Hooks{"A.physics", "A.frame", "A.late", "A.gui"}));
}

TEST_F(ObjectModel, ActivationWakesOnceAndAnnouncesEveryChange) {
  GameObject& parent = world.createObject("P");
  GameObject& child = world.createObject("C", &parent);
  // The parent is switched off before the component is added, so C is inactive through its parent
  // although its own flag was never cleared.
  parent.setActive(false);
  child.addComponent<Probe>();
  EXPECT_TRUE(take().empty()) << "an inactive object's component does not wake";
  parent.setActive(true);
  EXPECT_EQ(take(), (Hooks{"C.awake", "C.enabled"}));
  parent.setActive(false);
  parent.setActive(true);
  child.getComponent<Probe>()->setEnabled(false);
  // Parent off, parent on, component off give these three entries in turn; there is no second
  // awake.
  EXPECT_EQ(take(), (Hooks{"C.disabled", "C.enabled", "C.disabled"}));
  EXPECT_TRUE(child.activeInHierarchy());
  EXPECT_FALSE(child.getComponent<Probe>()->isActiveAndEnabled());
}

TEST_F(ObjectModel, ComponentsActivatedDuringAFrameStartInTheNextBeforeTheirFirstFrameHook) {
  GameObject& late = world.createObject("L");
  late.setActive(false);
  late.addComponent<Probe>();
  world.frame();
  // Activated between frames, the probe wakes right here; the take() below drops those entries so
  // that start heads the next list.
  late.setActive(true);
  take();
  world.frame();
  EXPECT_EQ(take(), (Hooks{"L.start", "L.frame", "L.late", "L.gui"}));
}

TEST_F(ObjectModel, DestroyIsDeferredToTheEndOfTheFrameAndEmptiesReferences) {
  GameObject& a = world.createObject("A");
  Probe& p = a.addComponent<Probe>();
  GameObject& child = world.createObject("Child", &a);
  Ref<GameObject> ref(&a);
  Ref<Probe> probe(&p);
  Ref<Transform> childTransform(&child.transform());
  world.frame();
  take();
  world.destroy(a);
  EXPECT_TRUE(ref) << "still there until the end of the frame";
  // The pending destroy is carried out at the end of this frame, after A may have run its ordinary
  // hooks, so just the last two entries are compared.
  world.frame();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(probe);
  EXPECT_FALSE(childTransform);
  EXPECT_EQ(world.find("A"), nullptr);
  Hooks hooks = take();
  ASSERT_GE(hooks.size(), 2u);
  EXPECT_EQ(Hooks(hooks.end() - 2, hooks.end()), (Hooks{"A.disabled", "A.destroyed"}));
}

TEST_F(ObjectModel, UsingAnEmptyReferenceIsAFaultAndTheFrameGoesOn) {
  struct User : Component {
    Ref<GameObject> target;
    int frames = 0;
    void onFrame() override {
      // target was never assigned, so this dereference ends the hook and the increment below is
      // not reached.
      target->setActive(false);
      ++frames;
    }
    static void describe(TypeBuilder<User>& t) { t.field("target", &User::target); }
  };
  // Fault messages use this registered name, not the C++ name User.
  Registry::global().add<User>("FaultyUser");
  testing_support::TraceLog trace(world);
  GameObject& o = world.createObject("Holder");
  User& user = o.addComponent<User>();
  world.createObject("After").addComponent<Probe>();
  world.frame();
  EXPECT_EQ(user.frames, 0) << "the hook stopped at the empty reference";
  EXPECT_EQ(journal().back(), "After.gui") << "later components still ran";
  ASSERT_EQ(trace.matching("fault").size(), 1u);
  EXPECT_EQ(trace.events()[0], "fault Holder FaultyUser target: empty reference");
}

// Unregistered types of a small family: lookups answer by type, subclasses included.
struct Part : Component {};
struct Wheel : Part {};
struct RacingWheel : Wheel {};
struct Note : Component {};

TEST_F(ObjectModel, ComponentLookupFindsSubclassesInOrderAndSkipsTheDoomed) {
  GameObject& o = world.createObject("O");
  Note& note = o.addComponent<Note>();
  RacingWheel& racing = o.addComponent<RacingWheel>();
  Wheel& wheel = o.addComponent<Wheel>();
  Part& part = o.addComponent<Part>();
  EXPECT_EQ(o.getComponent<Component>(), &note);
  EXPECT_EQ(o.getComponent<Part>(), &racing);
  EXPECT_EQ(o.getComponent<Wheel>(), &racing);
  EXPECT_EQ(o.getComponents<Wheel>(), (std::vector<Wheel*>{&racing, &wheel}));
  EXPECT_EQ(o.getComponents<Part>(), (std::vector<Part*>{&racing, &wheel, &part}));
  EXPECT_EQ(o.getComponents<RacingWheel>(), (std::vector<RacingWheel*>{&racing}));
  GameObject& plain = world.createObject("Plain");
  plain.addComponent<Part>();
  EXPECT_EQ(plain.getComponent<Wheel>(), nullptr) << "a base is not its subclass";
  EXPECT_EQ(plain.getComponent<Note>(), nullptr);

  // Destroys a single component, not its object. Lookups pass over it at once, and the frame below
  // removes it without disturbing the order of the others.
  world.destroy(racing);
  EXPECT_EQ(o.getComponent<Wheel>(), &wheel) << "one being destroyed is skipped at once";
  EXPECT_EQ(o.getComponents<RacingWheel>(), std::vector<RacingWheel*>{});
  world.frame();
  EXPECT_EQ(o.getComponents<Part>(), (std::vector<Part*>{&wheel, &part}));
}

TEST_F(ObjectModel, FindsByNameTagPathAndIndex) {
  GameObject& root = world.createObject("Root");
  // Builds Root/root/Hips. The two names differ in case alone, so the path lookups below also show
  // that case counts.
  GameObject& hidden = world.createObject("Hips", &world.createObject("root", &root));
  hidden.setActive(false);
  GameObject& tagged = world.createObject("Runner", &root);
  tagged.setTag("opp");
  world.createObject("Runner").setTag("opp");
  EXPECT_EQ(world.find("Runner"), &tagged) << "first match in hierarchy order";
  EXPECT_EQ(world.find("Hips"), nullptr) << "name search sees active objects only";
  EXPECT_EQ(root.findChild("root/Hips"), &hidden) << "child paths see inactive objects";
  EXPECT_EQ(world.findPath("Root/root/Hips"), &hidden);
  EXPECT_EQ(world.findWithTag("opp"), &tagged);
  EXPECT_EQ(world.findAllWithTag("opp").size(), 2u);
  EXPECT_EQ(&root.child(1), &tagged);
  // Root has two children, "root" at 0 and the tagged Runner at 1, so 2 is one past the end.
  EXPECT_THROW(root.child(2), Fault);
}

TEST_F(ObjectModel, CopiesAreNamedCloneAndPointAtTheirOwnParts) {
  struct Pointer : Component {
    Ref<GameObject> part;
    Ref<GameObject> outside;
    float speed = 0;
    static void describe(TypeBuilder<Pointer>& t) {
      t.field("part", &Pointer::part).field("outside", &Pointer::outside).field("speed", &Pointer::speed);
    }
  };
  Registry::global().add<Pointer>("ClonePointer");
  GameObject& other = world.createObject("Other");
  GameObject& tmpl = world.createObject("Skid");
  GameObject& part = world.createObject("Mark", &tmpl);
  Pointer& p = tmpl.addComponent<Pointer>();
  p.part = &part;
  p.outside = &other;
  p.speed = 2.5f;
  GameObject& copy = world.instantiate(tmpl);
  EXPECT_EQ(copy.name(), "Skid(Clone)");
  Pointer* q = copy.getComponent<Pointer>();
  ASSERT_NE(q, nullptr);
  // A reference to something inside the copied tree is redirected to its counterpart in the copy,
  // while one that leads outside the tree, as below, keeps its target.
  EXPECT_EQ(q->part.get(), copy.findChild("Mark"));
  EXPECT_EQ(q->outside.get(), &other);
  EXPECT_EQ(q->speed, 2.5f);
}

// Copies made from templates and objects destroyed at run time are traced; objects made in code
// are not. A registered event list traces each raising with its owner and field, also on a copy.
TEST_F(ObjectModel, CopiesDestroysAndRaisedEventListsAreTraced) {
  struct Signal : Component {
    EventList onFired;
    static void describe(TypeBuilder<Signal>& t) { t.field("onFired", &Signal::onFired); }
  };
  Registry::global().add<Signal>("TracedSignal");
  testing_support::TraceLog trace(world);
  GameObject& tmpl = world.createObject("Flare");
  tmpl.addComponent<Signal>().onFired.invoke();
  GameObject& copy = world.instantiate(tmpl);
  copy.getComponent<Signal>()->onFired.invoke();
  world.destroy(copy);
  // Destruction waits for the end of a frame, so without this one the last expected line would be
  // missing.
  world.frame();
  EXPECT_EQ(trace.events(), (std::vector<std::string>{"event Flare TracedSignal onFired", "created Flare(Clone)",
                                                      "event Flare(Clone) TracedSignal onFired",
                                                      "destroyed Flare(Clone)"}));
}

TEST_F(ObjectModel, TransformsFollowTheAxisAndAngleConventions) {
  GameObject& o = world.createObject("O");
  o.transform().setEulerAngles({0, 90, 0});
  // A yaw of 90 degrees puts forward on +x.
  Vec3 f = o.transform().forward();
  EXPECT_NEAR(f.x, 1, 1e-5);
  EXPECT_NEAR(f.z, 0, 1e-5);
  // Yaw, then pitch, then roll, read back in [0, 360).
  o.transform().setEulerAngles({-30, 200, 45});
  Vec3 e = o.transform().eulerAngles();
  // A pitch of -30 is read back as -30 + 360 = 330.
  EXPECT_NEAR(e.x, 330, 1e-3);
  EXPECT_NEAR(e.y, 200, 1e-3);
  EXPECT_NEAR(e.z, 45, 1e-3);
  Quat composed = quatFromEuler({0, 200, 0}) * quatFromEuler({-30, 0, 0}) * quatFromEuler({0, 0, 45});
  // A quaternion and its negation are the same rotation, so the absolute dot product is compared
  // with 1.
  EXPECT_NEAR(glm::abs(glm::dot(composed, o.transform().rotation())), 1, 1e-5);

  GameObject& child = world.createObject("C", &o);
  o.transform().setPosition({1, 2, 3});
  o.transform().setLocalScale({2, 2, 2});
  child.transform().setLocalPosition({0, 0, 1});
  // Taken before detaching. With the parent's scale of 2, the child stands two units from it, so a
  // reparent that kept the local position would fail.
  Vec3 world0 = child.transform().position();
  child.transform().setParent(nullptr);
  EXPECT_NEAR(glm::distance(child.transform().position(), world0), 0, 1e-5) << "reparenting keeps the world pose";
}

TEST(Random, RangeIsHalfOpenAndSeeded) {
  Random a(7), b(7);
  bool sawLow = false;
  for (int i = 0; i < 2000; ++i) {
    int v = a.range(0, 9);
    // Equal seeds must yield equal sequences, so both generators are drawn from once per round.
    ASSERT_EQ(v, b.range(0, 9));
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 9);
    sawLow |= v == 0;
  }
  EXPECT_TRUE(sawLow);
  // An empty range returns its lower bound.
  EXPECT_EQ(a.range(5, 5), 5);
}

TEST(Layers, NamesAndMasks) {
  EXPECT_EQ(layerByName("Ground"), 8);
  // An unknown name gives -1, so check the result before using it as a shift count.
  EXPECT_EQ(layerByName("Nope"), -1);
  // Bits 0 and 8 give 1 + 256 = 257.
  EXPECT_EQ(layerMask({"Default", "Ground"}), (1u << 0) | (1u << 8));
}

TEST_F(ObjectModel, TheLogSwitchSilencesEveryLevel) {
  testing_support::TraceLog trace(world);
  world.log().info("one");
  world.log().error("two");
  // From here on errors are dropped along with information, which leaves the two earlier lines.
  world.log().setEnabled(false);
  world.log().info("three");
  world.log().error("four");
  EXPECT_EQ(trace.events(), (Hooks{"log one", "error two"}));
}

}  // namespace
