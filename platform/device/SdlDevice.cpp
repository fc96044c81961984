/*
 * Adds real desktop effects to the headless device. Each override calls the headless version
 * first, so the trace entry is made whether or not the effect can be carried out. Opened links
 * leave child processes behind, whose ids are kept until they are reaped at the next link or at
 * destruction.
 */
#include "platform/device/SdlDevice.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include "platform/core/World.h"

extern char** environ;

namespace platform {

namespace {

constexpr Uint16 kRumbleStrength = 0xC000;
constexpr Uint32 kRumbleMs = 400;

// Starts xdg-open with the URL as its one argument: no shell ever reads it. -1 when it cannot start.
pid_t spawnBrowser(const std::string& url) {
  // posix_spawnp takes mutable char pointers, hence the local copies.
  std::string program = "xdg-open", argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = -1;
  return posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) == 0 ? pid : -1;
}

}  // namespace

SdlDevice::SdlDevice(World& world, const std::filesystem::path& profile, int windowWidth, int windowHeight)
    : HeadlessDevice(world, profile), world_(world) {
  // Runs after the base constructor has read the profile, so the window's size wins over any
  // screen given there.
  applyFacts({{"screen", {windowWidth, windowHeight}}});
}

SdlDevice::~SdlDevice() { reapBrowsers(); }

// The browser openers that have finished, so none is left a zombie.
void SdlDevice::reapBrowsers() {
  // With WNOHANG, waitpid returns 0 only while the child still runs. Its pid (now reaped) or -1
  // (nothing to wait for) both drop the entry.
  std::erase_if(browsers_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

void SdlDevice::vibrate() {
  HeadlessDevice::vibrate();
  if (controller_) SDL_GameControllerRumble(controller_, kRumbleStrength, kRumbleStrength, kRumbleMs);
}

void SdlDevice::setSleepTimeout(int seconds) {
  HeadlessDevice::setSleepTimeout(seconds);
  if (seconds == kNeverSleep)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

void SdlDevice::setVSync(int count) {
  HeadlessDevice::setVSync(count);
  vsync_ = count > 0;
}

bool SdlDevice::openable(const std::string& url) { return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0; }

void SdlDevice::openLink(const std::string& url) {
  HeadlessDevice::openLink(url);
  reapBrowsers();
  if (!openable(url)) return world_.log().info("link not openable here (only http and https open in the browser): " + url);
  pid_t pid = spawnBrowser(url);
  if (pid < 0) return world_.log().error("cannot start xdg-open for the link " + url);
  browsers_.push_back(pid);
}

}  // namespace platform
