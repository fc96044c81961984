/*
 * Fits graphics load to the device. Waking records the native screen size once and picks the
 * resolution for the scene type; starting chooses a quality tier by memory. Each frame then feeds
 * a frame rate average, and a gameplay scene that stays slow long enough is lowered one resolution
 * step at a time. The chosen size and a counter go into the saved progress, where the next
 * gameplay scene finds them.
 */
#include "game/shell/QualitySettingsAdjuster.h"

#include <cmath>
#include <iterator>
#include <limits>

#include "game/shell/SavedProgress.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"

namespace {

// In seconds, about 30 physics steps per second.
constexpr float kPhysicsStep = 0.0334f;
// In frames per second; a rate of exactly 20 does not count as low.
constexpr float kLowFrameRate = 20;

// Tiers must stay in rising order of memory, since the first one that fits is taken. The last has
// the largest int as its limit, so the search always finds one.
struct QualityTier {
  int maxMemoryMB;  // the largest memory of the tier
  int level;
  const char* log;
  int targetFrameRate;
};

constexpr QualityTier kTiers[] = {
    {2048, 1, "Graphic Quality is Low", 30},
    {4096, 2, "Graphic Quality is Medium", 30},
    {6144, 3, "Graphic Quality is High", 40},
    {std::numeric_limits<int>::max(), 4, "Graphic Quality is VeryHigh", 60},
};

// The stored counter can trail the running one: after the 0.8 step the running counter is 2 but 1
// is stored, so the next gameplay scene opens at 0.8 and has that step next in line.
struct ResolutionStep {
  float factor;
  int storedCounter;
};

// By `counter`: the share of the native resolution and the counter stored with it.
constexpr ResolutionStep kSteps[] = {{0.9f, 1}, {0.8f, 1}, {0.7f, 2}, {0.6f, 3}};
constexpr int kStepCount = static_cast<int>(std::size(kSteps));

}  // namespace

void QualitySettingsAdjuster::onAwake() {
  auto& device = world().get<platform::Device>();
  SavedProgress& progress = SavedProgress::of(*this);
  device.setFullScreen(true);
  // Must come before any resolution change, because a first run reads the native size from the
  // device's current screen.
  recordNativeResolution();
  if (thisSceneType == SceneType::Gameplay) {
    if (progress.hasScreenResolutionWidth()) setResolution(progress.screenResolutionWidth(), progress.screenResolutionHeight());
    counter = progress.hasScreenResolutionCounter() ? progress.screenResolutionCounter() : 0;
  } else {
    UseOriginalResolution();
  }
}

void QualitySettingsAdjuster::recordNativeResolution() {
  SavedProgress& progress = SavedProgress::of(*this);
  // Once stored, the size is not read from the device again, as the screen may by then be running
  // at a reduced one.
  if (progress.hasGotOriginals()) {
    screenWidth = static_cast<float>(progress.originalResolutionWidth());
    screenHeight = static_cast<float>(progress.originalResolutionHeight());
    return;
  }
  auto& device = world().get<platform::Device>();
  screenWidth = static_cast<float>(device.screenWidth());
  screenHeight = static_cast<float>(device.screenHeight());
  progress.setOriginalResolution(device.screenWidth(), device.screenHeight());
  progress.setGotOriginals();
}

void QualitySettingsAdjuster::onStart() {
  auto& device = world().get<platform::Device>();
  device.setVSync(0);
  time().setFixedDelta(kPhysicsStep);
  RAM = device.systemMemoryMB();
  pickQualityTier();
  // The length of a measuring window: an updateRate of 0.5 gives 2 seconds. The rate is a divisor
  // and must be above zero.
  timeleft = 1.0f / updateRate;
}

void QualitySettingsAdjuster::pickQualityTier() {
  auto& device = world().get<platform::Device>();
  for (const QualityTier& tier : kTiers) {
    // The limit belongs to its tier: 2048 MB is still level 1, while 3000 MB passes over it and
    // gets level 2 at 30 frames per second.
    if (RAM > tier.maxMemoryMB) continue;
    device.setQualityLevel(tier.level);
    world().log().info(tier.log);
    if (device.targetFrameRate() != tier.targetFrameRate) device.setTargetFrameRate(tier.targetFrameRate);
    return;
  }
}

void QualitySettingsAdjuster::onFrame() {
  measureFrameRate();
  if (thisSceneType != SceneType::Gameplay || currentFrameRate >= kLowFrameRate) return;
  // Adds up slow time in game time. A good spell pauses the timer without clearing it, so separate
  // slow spells count together towards timerForFPS_Low.
  timer += time().delta();
  if (timer < timerForFPS_Low) return;
  timer = 0;
  if (counter < kStepCount) AdjustResolution();
}

// The real frame rate of each frame, whatever the time scale; a frame that took no time (the
// first one) has none and is left out.
void QualitySettingsAdjuster::measureFrameRate() {
  // The window runs on game time, so it stays open while the game stands still.
  timeleft -= time().delta();
  if (const float real = time().unscaledDelta(); real > 0) {
    accum += 1.0f / real;
    ++frames;
  }
  if (timeleft > 0) return;
  // This is the mean of the single frame rates, not frames divided by time: frames of 0.02 s and
  // 0.1 s give (50 + 10) / 2 = 30. A window without a counted frame gives 0.
  currentFrameRate = frames > 0 ? accum / static_cast<float>(frames) : 0;
  timeleft = 1.0f / updateRate;
  accum = 0;
  frames = 0;
}

void QualitySettingsAdjuster::AdjustResolution() {
  // The counter may come from the saved progress, so both ends are checked before it indexes the
  // table.
  if (counter < 0 || counter >= kStepCount) return;
  const ResolutionStep& step = kSteps[counter];
  // Steps apply to the native size, not the current one, so they do not compound: with counter 1,
  // 1920x1080 becomes 1536x864 even after the 0.9 step.
  const int width = static_cast<int>(std::floor(screenWidth * step.factor));
  const int height = static_cast<int>(std::floor(screenHeight * step.factor));
  setResolution(width, height);
  SavedProgress& progress = SavedProgress::of(*this);
  progress.setScreenResolution(width, height);
  progress.setScreenResolutionCounter(step.storedCounter);
  ++counter;
}

// Returns to the native size and drops the stored one, so that the next gameplay scene does not
// bring it back. Clearing counter and timer lets the reductions begin again at 0.9 after a full
// slow period.
void QualitySettingsAdjuster::QualityChange() {
  if (SavedProgress::of(*this).hasGotOriginals()) {
    setNativeResolution();
    SavedProgress::of(*this).forgetScreenResolution();
  }
  counter = 0;
  timer = 0;
}

// Goes back to the last stored reduced size; without one the resolution stays as it is.
void QualitySettingsAdjuster::UseOptimalResolution() {
  SavedProgress& progress = SavedProgress::of(*this);
  if (progress.hasScreenResolutionWidth()) setResolution(progress.screenResolutionWidth(), progress.screenResolutionHeight());
}

void QualitySettingsAdjuster::UseOriginalResolution() {
  // The check guards against setting a size before recordNativeResolution has filled the width and
  // height.
  if (SavedProgress::of(*this).hasGotOriginals()) setNativeResolution();
}

void QualitySettingsAdjuster::setNativeResolution() {
  // The sizes began as whole pixels, which a float holds exactly up to 16777216, so the casts lose
  // nothing.
  setResolution(static_cast<int>(screenWidth), static_cast<int>(screenHeight));
}

// Every change here leaves full screen and keeps the default refresh rate.
void QualitySettingsAdjuster::setResolution(int width, int height) {
  world().get<platform::Device>().setResolution(width, height, false);
}

void QualitySettingsAdjuster::describe(platform::TypeBuilder<QualitySettingsAdjuster>& t) {
  using Q = QualitySettingsAdjuster;
  // Just these settings are registered; the counter and timers are working state.
  t.field("thisSceneType", &Q::thisSceneType)
      .field("timerForFPS_Low", &Q::timerForFPS_Low)
      .field("updateRate", &Q::updateRate);
  t.method("QualityChange", &Q::QualityChange)
      .method("UseOptimalResolution", &Q::UseOptimalResolution)
      .method("UseOriginalResolution", &Q::UseOriginalResolution);
}
