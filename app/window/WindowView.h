#pragma once
#include <memory>
#include <vector>

#include "app/InputScript.h"
#include "app/window/EventMapper.h"
#include "app/window/Window.h"
#include "platform/render/SceneCapture.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/UiRenderer.h"

namespace platform {
class World;
}

namespace app {

class AdScreens;

// The game's window as a front end sees it: its events turned into the game's input, and each
// frame drawn into it with the render library (the scene from its camera, then the UI). The
// player's own requests (F11 for full screen) are carried out here.
class WindowView {
public:
  explicit WindowView(const WindowOptions& options);
  ~WindowView();
  WindowView(const WindowView&) = delete;
  WindowView& operator=(const WindowView&) = delete;

  Window& window() { return window_; }
  // Where the UI of `world` lies in the window now.
  UiPlacement placement(const platform::World& world) const;
  // Takes every pending event; the game's input goes to `out`, or the player's input to `screens`
  // while one of them is open. False once the player closed the window.
  bool poll(const platform::World& world, std::vector<InputAction>& out, AdScreens* screens = nullptr);
  const platform::SceneRenderer& sceneRenderer() const { return scene_; }
  // The first game controller plugged in, or null.
  SDL_GameController* controller() const { return controller_; }
  // Draws the world's frame at the device's quality level, the focus highlight once the player
  // uses keys or a pad (until the next pointer press), its shown banners and then `screens`, and
  // follows its cursor state; present() then shows it (a screenshot comes in between).
  void render(platform::World& world, AdScreens* screens = nullptr);
  void present(bool vsync) { window_.present(vsync); }

private:
  Window window_;
  platform::SceneRenderer scene_;
  platform::UiRenderer ui_;
  std::unique_ptr<platform::SceneCapture> capture_;  // of the world drawn last
  const platform::World* captured_ = nullptr;
  EventMapper events_;
  bool highlightFocus_ = false;
  SDL_GameController* controller_ = nullptr;
};

}  // namespace app
