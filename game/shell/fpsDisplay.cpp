#include "game/shell/fpsDisplay.h"

#include <fmt/format.h>

#include "platform/core/World.h"
#include "platform/ui/Ui.h"

namespace {
constexpr float kSmoothing = 0.1f;  // share of each new frame time in the smoothed one
}  // namespace

void fpsDisplay::onFrame() { deltaTime += (time().unscaledDelta() - deltaTime) * kSmoothing; }

std::string fpsDisplay::text(float deltaTime) {
  const float fps = deltaTime > 0 ? 1.0f / deltaTime : 0.0f;
  return fmt::format("{:.1f} ms ({:.0f} fps)", deltaTime * 1000.0f, fps);
}

// A strip of 2 % of the screen height across the top, in white.
void fpsDisplay::onGuiPass() {
  auto& ui = world().get<platform::Ui>();
  const int w = ui.screenSize().width, h = ui.screenSize().height;
  const int stripHeight = h * 2 / 100;
  platform::LabelStyle style;
  style.color = platform::kWhite;
  style.fontSize = h * 2 / 20;
  style.alignment = platform::TextAlignment::UpperLeft;
  std::string line = text(deltaTime);
  if (line != shown_ && world().trace().uiOn()) world().trace().emit("text", "fpsDisplay " + line);
  shown_ = line;
  ui.label({0, static_cast<float>(h - stripHeight), static_cast<float>(w), static_cast<float>(stripHeight)}, std::move(line),
           style);
}
