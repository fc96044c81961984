#pragma once
#include <memory>
#include <string>

namespace platform {

// A round trip to a network address: timeMs stays -1 until it is done.
struct Ping {
  bool done = false;
  int timeMs = -1;
};

// What the game asks of the device it runs on: its facts (network, memory, platform, screen) and
// its effects (vibration, display settings, links, quitting).
class Device {
public:
  static constexpr int kNeverSleep = -1;  // the sleep timeout that keeps the screen on

  virtual ~Device() = default;

  virtual void vibrate() = 0;
  virtual bool networkReachable() const = 0;
  virtual std::shared_ptr<const Ping> startPing(const std::string& address) = 0;
  virtual int systemMemoryMB() const = 0;
  // "Android", "IPhonePlayer", "WindowsPlayer", "LinuxPlayer", ...
  virtual std::string platformName() const = 0;

  virtual int screenWidth() const = 0;
  virtual int screenHeight() const = 0;
  virtual bool fullScreen() const = 0;
  virtual void setResolution(int width, int height, bool fullScreen) = 0;
  virtual void setFullScreen(bool on) = 0;
  // The player's own choice of window mode (full screen or a window), apart from the game's
  // display calls above: a device with a window follows it; one without only keeps it.
  virtual bool windowFullScreen() const = 0;
  virtual void setWindowFullScreen(bool on) = 0;
  // Seconds without input before the screen dims, or kNeverSleep.
  virtual void setSleepTimeout(int seconds) = 0;
  virtual int qualityLevel() const = 0;
  virtual void setQualityLevel(int level) = 0;
  virtual int targetFrameRate() const = 0;
  virtual void setTargetFrameRate(int fps) = 0;
  // Vertical blanks a frame waits for; 0 does not wait.
  virtual void setVSync(int count) = 0;

  virtual void quit() = 0;
  virtual void openLink(const std::string& url) = 0;
};

}  // namespace platform
