/*
 * Supplies a component whose hooks each append one line to a shared journal, letting tests compare
 * call order.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"

namespace coretest {

// Every hook call of every Probe, as "<object>.<hook>".
inline std::vector<std::string>& journal() {
  // A static local of an inline function is one object across all translation units, built on
  // first use.
  static std::vector<std::string> j;
  return j;
}

// A component that records its hooks.
class Probe : public platform::Component {
public:
  std::string label;
  void onAwake() override { note("awake"); }
  void onEnabled() override { note("enabled"); }
  void onDisabled() override { note("disabled"); }
  void onStart() override { note("start"); }
  void onFrame() override { note("frame"); }
  void onLateFrame() override { note("late"); }
  void onPhysicsStep() override { note("physics"); }
  void onGuiPass() override { note("gui"); }
  void onDestroyed() override { note("destroyed"); }

  static void describe(platform::TypeBuilder<Probe>& t) { t.field("label", &Probe::label); }

private:
  // A non-empty label replaces the object's name, which keeps entries apart when names coincide.
  void note(const char* hook) { journal().push_back((label.empty() ? gameObject().name() : label) + "." + hook); }
};

}  // namespace coretest
