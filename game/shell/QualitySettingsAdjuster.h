#pragma once
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

// Fits graphics to the device: a quality tier by system memory when the scene starts and, in
// gameplay, up to four resolution steps down while the frame rate stays below 20. The native
// resolution and the last reduced one are stored, so the next gameplay start keeps the reduction
// and the menu undoes it.
class QualitySettingsAdjuster : public platform::Component {
public:
  enum class SceneType { Mainmenu = 0, Gameplay = 1 };

  SceneType thisSceneType = SceneType::Mainmenu;
  float currentFrameRate = 0;
  float timerForFPS_Low = 0;
  float updateRate = 1.0f;
  float accum = 0;
  int frames = 0;
  float timeleft = 0;
  int counter = 0;
  float timer = 0;
  float screenWidth = 0, screenHeight = 0;
  int RAM = 0;

  void onAwake() override;
  void onStart() override;
  void onFrame() override;

  // Back to the native resolution, forgetting the reductions.
  void QualityChange();
  void UseOptimalResolution();
  void UseOriginalResolution();
  // One step down from the native resolution, by `counter`.
  void AdjustResolution();

  static void describe(platform::TypeBuilder<QualitySettingsAdjuster>& t);

private:
  void recordNativeResolution();
  void pickQualityTier();
  void measureFrameRate();
  void setResolution(int width, int height);
  void setNativeResolution();
};

template <>
struct platform::EnumNames<QualitySettingsAdjuster::SceneType> {
  static constexpr std::array names{"Mainmenu", "Gameplay"};
};
