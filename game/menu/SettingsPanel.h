#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

class BindingRow;

// The menu's settings panel: the master, effects and music volumes (a slider each, with steps for
// keys and pads), the window mode, and the key and pad bindings. Every change is stored in the
// profile and applied at once; opening the panel shows what is stored. It lies on the menu's
// settings dialog and closes with it.
class SettingsPanel : public platform::Component {
public:
  platform::Ref<platform::Slider> masterSlider, effectsSlider, musicSlider;
  // Each shows its slider's value as the filled part of the track.
  platform::Ref<platform::Image> masterFill, effectsFill, musicFill;
  // Each shows its slider's value in percent.
  platform::Ref<platform::Text> masterValue, effectsValue, musicValue;
  platform::Ref<platform::Text> fullScreenLabel;
  std::vector<platform::Ref<BindingRow>> rows;

  void onEnabled() override;
  void onDisabled() override;

  // Bound to the sliders' value changes: store the volume and apply it.
  void masterMoved();
  void effectsMoved();
  void musicMoved();
  // Move a slider by `by` (the steps of the minus and plus buttons).
  void stepMaster(float by);
  void stepEffects(float by);
  void stepMusic(float by);
  void toggleFullScreen();
  // Every binding back to the build's own, the stored ones forgotten.
  void resetBindings();
  // Rebinds the row's control to the next key or pad button pressed: a key replaces the
  // control's keys, a pad button its pad button.
  void listen(BindingRow& row);

  static void describe(platform::TypeBuilder<SettingsPanel>& t);

private:
  void showAll();
  void showVolumes();
  void showBindings();
  void stopListening();
  void bind(bool pad, const std::string& name);
  static void step(platform::Slider& slider, float by);

  platform::Ref<BindingRow> listening_;
  bool showing_ = false;  // while the panel sets its sliders from the store
};
