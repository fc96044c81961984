#pragma once
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// One frame of a loading screen: the label shows the whole percentage of an asynchronous load
// ("90%"), the bar, when there is one, its raw progress.
inline void showLoadProgress(const platform::SceneLoadOp& load, platform::Text& label, platform::Image* bar) {
  label.setText(std::to_string(static_cast<int>(load.progress * 100)) + "%");
  if (bar) bar->setFillAmount(load.progress);
}
