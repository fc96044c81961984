/*
 * Keeps the sliders, labels and binding rows in line with the stored profile, the device and the
 * live key bindings. A slider move reaches its moved handler, which stores the volume, has
 * SoundManager apply it and redraws; the step methods only set the slider and leave the rest to
 * that handler. Rebinding takes two stages: listen() remembers the row in listening_ and asks
 * BindingInput for the next press, then bind() stores and applies the result. showing_ separates
 * the panel's own slider updates from the player's.
 */
#include "game/menu/SettingsPanel.h"

#include <cmath>
#include <string>

#include "game/menu/BindingRow.h"
#include "game/menu/MainMenu_Manager.h"
#include "game/shell/SavedProgress.h"
#include "game/shell/SoundManager.h"
#include "platform/core/Fault.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/device/Settings.h"
#include "platform/kit/BindingInput.h"

namespace {

// Rounds instead of cutting off: 0.756 becomes 75.6 and reads "76%".
std::string percentText(float volume) { return std::to_string(std::lround(volume * 100)) + "%"; }

// The menu's sound toggle silences everything; a master volume set meanwhile waits for it.
bool menuSoundIsOn() { return !MainMenu_Manager::mmsh || MainMenu_Manager::mmsh->soundState; }

}  // namespace

void SettingsPanel::onEnabled() { showAll(); }

// Closed with the dialog it lies on (the back key closes that), so the dialog opens again alone.
void SettingsPanel::onDisabled() {
  // Without this, a press made after the panel has closed would still be taken as the new binding.
  stopListening();
  gameObject().setActive(false);
}

void SettingsPanel::stopListening() {
  // Cancels only while a row of this panel is waiting, so closing an idle panel leaves
  // BindingInput alone.
  if (listening_) world().get<platform::BindingInput>().cancelCapture();
  listening_ = nullptr;
}

void SettingsPanel::showAll() {
  SavedProgress& progress = SavedProgress::of(*this);
  // Setting a slider counts as a move. While showing_ is true the three moved handlers return at
  // once, so loading the stored volumes does not store and apply them again.
  showing_ = true;
  masterSlider->setValue(progress.vol());
  effectsSlider->setValue(progress.sfxVol());
  musicSlider->setValue(progress.musicVol());
  showing_ = false;
  // The handlers skipped their redraw while showing_ was set, so fills and percentages are brought
  // up to date here.
  showVolumes();
  fullScreenLabel->setText(world().get<platform::Device>().windowFullScreen() ? "Full screen: on" : "Full screen: off");
  showBindings();
}

void SettingsPanel::showVolumes() {
  masterFill->setFillAmount(masterSlider->value());
  effectsFill->setFillAmount(effectsSlider->value());
  musicFill->setFillAmount(musicSlider->value());
  masterValue->setText(percentText(masterSlider->value()));
  effectsValue->setText(percentText(effectsSlider->value()));
  musicValue->setText(percentText(musicSlider->value()));
}

void SettingsPanel::showBindings() {
  const auto& bindings = world().get<platform::BindingInput>().bindings();
  for (auto& row : rows) row->show(bindings);
}

void SettingsPanel::masterMoved() {
  if (showing_) return;
  // Stored first, because changeVolume() is passed no value. With the menu's sound off, storing
  // and redrawing still happen and only the applying is left out.
  SavedProgress::of(*this).setVol(masterSlider->value());
  if (menuSoundIsOn()) SoundManager::_SoundManager->changeVolume();
  showVolumes();
}

void SettingsPanel::effectsMoved() {
  if (showing_) return;
  SavedProgress::of(*this).setSfxVol(effectsSlider->value());
  // Effects and music share this one call, which is not told which of the two has changed.
  SoundManager::_SoundManager->changeBusVolumes();
  showVolumes();
}

void SettingsPanel::musicMoved() {
  if (showing_) return;
  SavedProgress::of(*this).setMusicVol(musicSlider->value());
  SoundManager::_SoundManager->changeBusVolumes();
  showVolumes();
}

// To the nearest hundredth, so that steps of a tenth land on tenths.
void SettingsPanel::step(platform::Slider& slider, float by) {
  // A slider at 0.25 stepped by 0.1 gives round(35) / 100 = 0.35, so float errors do not build up
  // over repeated steps.
  slider.setValue(std::round((slider.value() + by) * 100) / 100);
}

void SettingsPanel::stepMaster(float by) { step(*masterSlider, by); }
void SettingsPanel::stepEffects(float by) { step(*effectsSlider, by); }
void SettingsPanel::stepMusic(float by) { step(*musicSlider, by); }

// From the window mode in force, which F11 or --fullscreen may have changed for the session.
void SettingsPanel::toggleFullScreen() {
  auto& device = world().get<platform::Device>();
  const bool on = !device.windowFullScreen();
  device.setWindowFullScreen(on);
  SavedProgress::of(*this).setFullScreen(on);
  // Reads the mode back from the device, so the label follows what the device reports and not what
  // was asked for.
  showAll();
}

void SettingsPanel::resetBindings() {
  // A row still waiting would otherwise turn the next press into a new binding on top of the reset
  // ones.
  stopListening();
  const auto& settings = world().get<platform::Settings>();
  auto& input = world().get<platform::BindingInput>();
  const auto prefix = platform::KeyBindings::kPrefix;
  // Each such key is the prefix followed by a control's name, and its value is the build's binding
  // in the text form that KeyBindings::parse() reads.
  for (const std::string& key : settings.keysStartingWith(prefix)) {
    const std::string control = key.substr(prefix.size());
    SavedProgress::of(*this).forgetBinding(control);
    // Forgetting the stored binding does not touch the live table, so the build's binding is also
    // put in force here.
    input.rebind(platform::KeyBindings::parse(control, settings.get(key)));
  }
  showBindings();
}

void SettingsPanel::listen(BindingRow& row) {
  // Checked before anything changes: a fault leaves the rows and listening_ as they were, and
  // bind() relies on the control being in the table.
  if (!world().get<platform::BindingInput>().bindings().find(row.control))
    throw platform::Fault("control", "BindingRow control \"" + row.control + "\" is no control of the binding table");
  // Redraws every row, so one that was already waiting stops showing that it listens before the
  // new row starts.
  showBindings();
  listening_ = &row;
  row.showListening();
  // The press may come after the panel is gone, so the callback holds a Ref and tests it before
  // use.
  platform::Ref<SettingsPanel> self = this;
  world().get<platform::BindingInput>().captureNext([self](bool pad, const std::string& name) {
    if (self) self->bind(pad, name);
  });
}

void SettingsPanel::bind(bool pad, const std::string& name) {
  // Taken and cleared first: the capture has delivered its press, so a later stopListening() must
  // find nothing to cancel.
  BindingRow* row = listening_.get();
  listening_ = nullptr;
  // The row may have gone while the panel waited; the press is then dropped and no binding
  // changes.
  if (!row) return;
  auto& input = world().get<platform::BindingInput>();
  // A copy, so the half that was not pressed is kept: a control with two keys and a pad button
  // ends up, after a key press, with that one key and the same pad button.
  platform::KeyBinding binding = *input.bindings().find(row->control);  // listen() found it
  if (pad)
    binding.padButton = name;
  else
    binding.keys = {name};
  // Must come before the rebind, which moves the binding away.
  SavedProgress::of(*this).setBinding(binding.control, platform::KeyBindings::format(binding));
  input.rebind(std::move(binding));
  showBindings();
}

void SettingsPanel::describe(platform::TypeBuilder<SettingsPanel>& t) {
  using P = SettingsPanel;
  t.field("masterSlider", &P::masterSlider)
      .field("effectsSlider", &P::effectsSlider)
      .field("musicSlider", &P::musicSlider)
      .field("masterFill", &P::masterFill)
      .field("effectsFill", &P::effectsFill)
      .field("musicFill", &P::musicFill)
      .field("masterValue", &P::masterValue)
      .field("effectsValue", &P::effectsValue)
      .field("musicValue", &P::musicValue)
      .field("fullScreenLabel", &P::fullScreenLabel)
      .field("rows", &P::rows);
  t.method("masterMoved", &P::masterMoved)
      .method("effectsMoved", &P::effectsMoved)
      .method("musicMoved", &P::musicMoved)
      .method("stepMaster", &P::stepMaster)
      .method("stepEffects", &P::stepEffects)
      .method("stepMusic", &P::stepMusic)
      .method("toggleFullScreen", &P::toggleFullScreen)
      .method("resetBindings", &P::resetBindings);
}
