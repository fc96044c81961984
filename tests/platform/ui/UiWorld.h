#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/CoreTypes.h"
#include "platform/core/Pointer.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiTypes.h"

namespace uitest {

// Writes "<object>.<hook>" for each pointer event it gets into a shared list.
class PointerLog : public platform::Component {
public:
  explicit PointerLog(std::vector<std::string>& lines) : lines_(lines) {}
  void onPointerDown(const platform::PointerEvent&) override { note("down"); }
  void onPointerDrag(const platform::PointerEvent&) override { note("drag"); }
  void onPointerUp(const platform::PointerEvent&) override { note("up"); }

private:
  void note(const char* hook) { lines_.push_back(gameObject().name() + "." + hook); }
  std::vector<std::string>& lines_;
};

// A world with Input and Ui and helpers to build screens in code. Rectangles are given by their
// bottom-left corner and size in their parent's rectangle.
class UiWorld : public ::testing::Test {
public:
  UiWorld() {
    platform::registerCoreTypes(platform::Registry::global());
    platform::registerUiTypes(platform::Registry::global());
    world.provide(std::make_unique<platform::Input>());
    world.provide(std::make_unique<platform::Ui>(world));
  }

  platform::Ui& ui() { return world.get<platform::Ui>(); }
  platform::Input& input() { return world.get<platform::Input>(); }

  platform::GameObject& canvas(const std::string& name, int sortingOrder = 0) {
    platform::GameObject& o = world.createObject(name);
    o.addComponent<platform::Canvas>().sortingOrder = sortingOrder;
    o.addComponent<platform::RectTransform>();
    return o;
  }
  platform::GameObject& box(platform::GameObject& parent, const std::string& name, platform::Rect at) {
    platform::GameObject& o = world.createObject(name, &parent);
    auto& r = o.addComponent<platform::RectTransform>();
    r.anchorMin = r.anchorMax = r.pivot = {0, 0};
    r.anchoredPosition = {at.x, at.y};
    r.sizeDelta = {at.width, at.height};
    return o;
  }
  platform::GameObject& panel(platform::GameObject& parent, const std::string& name, platform::Rect at) {
    platform::GameObject& o = box(parent, name, at);
    o.addComponent<platform::Image>();
    return o;
  }
  // A panel with a button that adds its name to `clicks` when clicked.
  platform::Button& button(platform::GameObject& parent, const std::string& name, platform::Rect at) {
    auto& b = panel(parent, name, at).addComponent<platform::Button>();
    b.onClick.addListener(b, [this, name] { clicks.push_back(name); });
    return b;
  }
  platform::GameObject* hitAt(float x, float y) { return ui().receiverAt({x, y}); }

  platform::World world;
  std::vector<std::string> clicks;
};

}  // namespace uitest
