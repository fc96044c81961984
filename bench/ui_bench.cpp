// Frames a second of the main menu's UI alone drawn at 1280 x 720 in the offscreen window: the
// theme's look (rounded corners, borders, gloss, shadows, rings by signed distance) against the
// same items drawn as plain rectangles, so the theme's cost on a software rasteriser shows. Run
// pinned (`taskset -c 0`) and with LP_NUM_THREADS=1 for a one-core figure.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/Runner.h"
#include "platform/render/GlWindow.h"
#include "platform/render/SceneCapture.h"
#include "platform/render/UiRenderer.h"

namespace {

using namespace platform;

constexpr int kWidth = 1280, kHeight = 720;

// The menu's UI after its first second, as the window would draw it.
UiFrame menuFrame() {
  const auto profile = std::filesystem::temp_directory_path() / "schoolyard-bench-ui";
  std::filesystem::remove_all(profile);
  app::RunOptions o;
  o.profile = profile;
  o.scene = 1;
  o.presets = {{"PrivacyPolicy", "int", "1"}};
  std::ostringstream trace;
  app::HeadlessGame game(o, trace);
  game.run(1);
  return SceneCapture(game.world()).ui();
}

void BM_MenuUi(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  static GlWindow window({"ui bench", kWidth, kHeight, false});
  static UiRenderer ui;
  static const UiFrame themed = menuFrame();
  UiFrame frame = themed;
  const bool plain = state.range(0) == 0;
  if (plain)
    for (UiItem& item : frame.items)
      if (auto* image = std::get_if<UiImage>(&item.content)) image->shape = {};
  ui.draw(frame, kWidth, kHeight);  // pictures and glyphs load on first use
  glFinish();
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT);
    ui.draw(frame, kWidth, kHeight);
    glFinish();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["items"] = static_cast<double>(frame.items.size());
  state.SetLabel(plain ? "plain rectangles" : "themed");
}

BENCHMARK(BM_MenuUi)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
