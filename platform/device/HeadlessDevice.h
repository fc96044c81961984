#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Subsystem.h"
#include "platform/device/Device.h"

namespace platform {

class World;

// The device of a headless run. Its facts come from the profile's device.json and from the input
// script; its effects are traced and recorded, never carried out (links are not opened, quitting is
// a request the runner acts on after the frame). Pings complete in beginFrame.
//
// Facts, every key optional: {"network": bool, "pingMs": int >= 0, "memoryMB": int >= 0,
// "platform": string, "screen": [width, height], "qualityLevel": int, "targetFrameRate": int}.
class HeadlessDevice : public Device, public Subsystem {
public:
  // Reads <profile>/device.json when it exists; a std::runtime_error naming the file when it is
  // not JSON or not a set of device facts. The file is only read.
  HeadlessDevice(World& world, const std::filesystem::path& profile);

  // A std::invalid_argument naming the first unknown key or fact of the wrong shape.
  static void checkFacts(const nlohmann::json& facts);
  // Checks all the facts, then applies them.
  void applyFacts(const nlohmann::json& facts);
  // Every fact as it stands, in the shape applyFacts takes.
  nlohmann::json facts() const;

  bool quitRequested() const { return quitRequested_; }
  const std::vector<std::string>& openedLinks() const { return openedLinks_; }

  void vibrate() override;
  bool networkReachable() const override { return network_; }
  // Done pingMs after the start when the network is reachable then; lost when it is not.
  std::shared_ptr<const Ping> startPing(const std::string& address) override;
  int systemMemoryMB() const override { return memoryMB_; }
  std::string platformName() const override { return platform_; }

  int screenWidth() const override { return width_; }
  int screenHeight() const override { return height_; }
  bool fullScreen() const override { return fullScreen_; }
  void setResolution(int width, int height, bool fullScreen) override;
  void setFullScreen(bool on) override;
  bool windowFullScreen() const override { return windowFullScreen_; }
  void setWindowFullScreen(bool on) override { windowFullScreen_ = on; }
  void setSleepTimeout(int seconds) override;
  int qualityLevel() const override { return quality_; }
  // A level outside the quality table is refused with a std::out_of_range.
  void setQualityLevel(int level) override;
  int targetFrameRate() const override { return targetFrameRate_; }
  void setTargetFrameRate(int fps) override;
  void setVSync(int count) override;

  void quit() override;
  void openLink(const std::string& url) override;

  void beginFrame() override;

private:
  struct PendingPing {
    std::shared_ptr<Ping> ping;
    double due;  // real time
    int ms;
  };

  void loadProfile(const std::filesystem::path& file);
  void trace(const char* kind, const std::string& details = "") const;

  World& world_;
  bool network_ = true;
  int pingMs_ = 40;
  int memoryMB_ = 4096;
  std::string platform_ = "Android";
  int width_ = 1280, height_ = 720;
  bool fullScreen_ = true;
  bool windowFullScreen_ = false;
  int quality_ = 2;
  int targetFrameRate_ = 60;
  bool quitRequested_ = false;
  std::vector<std::string> openedLinks_;
  std::vector<PendingPing> pings_;
};

}  // namespace platform
