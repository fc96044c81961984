#pragma once
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

#include "platform/device/HeadlessDevice.h"

struct _SDL_GameController;
typedef struct _SDL_GameController SDL_GameController;

namespace platform {

// The device of a desktop window on SDL. Its facts (network, ping, memory, platform) are the
// headless device's, read from the profile; its screen is the window's size when the game starts.
// Every effect is traced as the headless device traces it, then carried out: the game's
// resolution and full-screen calls set only the render resolution (the window mode is the
// player's: windowFullScreen, which the front end follows), links open in the system browser for http and https only, a sleep timeout of "never"
// keeps the screen saver off, vibration rumbles the game controller. Quitting is a request the
// front end acts on by closing the window.
class SdlDevice : public HeadlessDevice {
public:
  SdlDevice(World& world, const std::filesystem::path& profile, int windowWidth, int windowHeight);
  ~SdlDevice() override;

  // The resolution the game asked to draw at.
  int renderWidth() const { return screenWidth(); }
  int renderHeight() const { return screenHeight(); }
  // Whether the front end should wait for the display's vertical blank.
  bool vsync() const { return vsync_; }
  void setController(SDL_GameController* controller) { controller_ = controller; }

  void vibrate() override;
  void setSleepTimeout(int seconds) override;
  void setVSync(int count) override;
  void openLink(const std::string& url) override;

  // Whether the system browser may be asked to open `url`: http and https only.
  static bool openable(const std::string& url);

private:
  void reapBrowsers();

  World& world_;
  std::vector<pid_t> browsers_;  // xdg-open processes not yet finished
  bool vsync_ = true;
  SDL_GameController* controller_ = nullptr;
};

}  // namespace platform
