/*
 * Drives a `World` frame by frame and checks which component hooks run, in which order, and that
 * an exception in one part does not stop the rest. `Probe` components write "name.hook" entries
 * into a journal shared by the whole program, and the tests compare it with the expected sequence.
 * The journal keeps growing until cleared, so a test clears it just before the frame it wants to
 * see.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "Probe.h"
#include "platform/core/World.h"
#include "support/TraceLog.h"

using namespace platform;
using coretest::journal;
using coretest::Probe;
using testing_support::TraceLog;

namespace {

using Hooks = std::vector<std::string>;

// Gives each test a fresh world and an empty journal. The registry is global and outlives the
// test, so the same registration is repeated for each one.
class FrameLoop : public ::testing::Test {
protected:
  void SetUp() override {
    Registry::global().add<Probe>("Probe");
    journal().clear();
  }
  Probe& probe(const std::string& name, GameObject* parent = nullptr) {
    return world.createObject(name, parent).addComponent<Probe>();
  }
  // The frame hooks of the last frame, in the order they ran.
  Hooks frameHooks() {
    // Clearing first leaves just this frame's entries. The suffix ".frame" has 6 characters, so
    // "A.frame" becomes "A".
    journal().clear();
    world.frame();
    Hooks out;
    for (auto& h : journal())
      if (h.ends_with(".frame")) out.push_back(h.substr(0, h.size() - 6));
    return out;
  }
  World world;
};

TEST_F(FrameLoop, HooksKeepHierarchyOrderWhateverOrderComponentsAreEnabledIn) {
  Probe& a = probe("A");
  Probe& b = probe("B");
  Probe& c = probe("C", &a.gameObject());
  b.setEnabled(false);
  a.gameObject().setActive(false);
  world.frame();
  // B comes back before A, and C returns with its parent A. Running in order of enabling would put
  // B first.
  b.setEnabled(true);
  a.gameObject().setActive(true);
  EXPECT_EQ(frameHooks(), (Hooks{"A", "C", "B"}));
  c.gameObject().setParent(&b.gameObject());
  EXPECT_EQ(frameHooks(), (Hooks{"A", "B", "C"})) << "a moved object runs at its new place";
}

// Switches another object on or off from its frame hook.
struct Switcher : Component {
  // Must be set before the first frame, as the hook uses it unchecked.
  GameObject* target = nullptr;
  bool on = true;
  void onFrame() override { target->setActive(on); }
};

TEST_F(FrameLoop, AComponentSwitchedOnMidPhaseRunsInItWhenItComesLater) {
  probe("A");
  auto& early = world.createObject("Early").addComponent<Switcher>();
  probe("Z");
  Probe& later = probe("Later");
  early.target = &later.gameObject();
  world.frame();
  // Early's hook switches Later back on while the phase is running. Later's turn is still to come,
  // so it runs in the same phase; Early itself writes nothing to the journal.
  later.gameObject().setActive(false);
  EXPECT_EQ(frameHooks(), (Hooks{"A", "Z", "Later"}));
  early.on = false;
  EXPECT_EQ(frameHooks(), (Hooks{"A", "Z"})) << "one switched off before its turn does not run";
}

TEST_F(FrameLoop, ComponentsStartInHierarchyOrderOnceActive) {
  Probe& b = probe("B");
  probe("A", &b.gameObject());
  // Switched off before the first frame, B and its child A have not started yet when that frame
  // starts C. The second frame therefore shows no "C.start", and both late starts come before any
  // frame hook.
  b.gameObject().setActive(false);
  probe("C");
  world.frame();
  b.gameObject().setActive(true);
  journal().clear();
  world.frame();
  EXPECT_EQ(journal(), (Hooks{"B.start", "A.start", "B.frame", "A.frame", "C.frame", "B.late", "A.late", "C.late",
                              "B.gui", "A.gui", "C.gui"}));
}

// Throws a standard exception from one phase and the engine's own `Fault` from another, so both
// kinds are seen to be caught.
struct Faulty : Subsystem {
  void beginFrame() override { throw std::runtime_error("begin broke"); }
  void guiPass() override { throw Fault("", "gui broke"); }
};

TEST_F(FrameLoop, AFaultingSubsystemPhaseInputPhaseOrListenerIsReportedAndTheFrameGoesOn) {
  TraceLog trace(world);
  world.provide(std::make_unique<Faulty>());
  world.setInputPhase([] { throw std::runtime_error("input broke"); });
  Probe& a = probe("A");
  EventList event;
  int heard = 0;
  event.addListener(a, [] { throw std::runtime_error("listener broke"); });
  event.addListener(a, [&heard] { ++heard; });
  world.frame();
  event.invoke();
  EXPECT_EQ(heard, 1) << "the next listener still runs";
  // The faults are in the order they happened; the listener's comes last because the event is
  // invoked after the frame. A subsystem is reported by its type name, so moving or renaming
  // `Faulty` changes the expected text, while a listener is reported by the object and component
  // it was added for.
  EXPECT_EQ(trace.matching("fault"),
            (Hooks{"0 0.000 0.000 fault (anonymous namespace)::Faulty beginFrame: begin broke",
                   "0 0.000 0.000 fault input: input broke",
                   "0 0.000 0.000 fault (anonymous namespace)::Faulty guiPass: gui broke",
                   "0 0.000 0.000 fault A Probe listener: listener broke"}));
  EXPECT_EQ(journal().back(), "A.gui") << "the frame's hooks ran";
}

}  // namespace
