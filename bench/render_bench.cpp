// Frames a second of the renderer at 1280 x 720 in the offscreen window, for each of the ten levels
// of the real game in play, at each quality level: the capture from the world, the scene and the UI drawn, and
// the frame finished. BM_RenderInterface draws only the UI of a level in play over a cleared window.
// BM_RenderLevelWithEffects draws the window's frame as the window plays it:
// the figures posed and the effects on, the game moved on a frame and then drawn; with `extra`,
// that many more particles kept in view (a shower of confetti at its thickest). Run with
// `taskset -c 0,1 env LP_NUM_THREADS=2` for a two-core figure. With
// RENDER_BENCH_SHOTS=DIR each case leaves its last frame in DIR/level<N>-q<Q>.png.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <tuple>

#include "GameplayLevel.h"
#include "app/Runner.h"
#include "platform/animation/Animation.h"
#include "platform/device/Device.h"
#include "platform/effects/Effects.h"
#include "platform/render/GlWindow.h"
#include "platform/render/SceneCapture.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/UiRenderer.h"

namespace {

using namespace platform;

constexpr int kWidth = 1280, kHeight = 720;
// Seconds into a level with no input: past its loading cover and intro, and still in play. The
// championship fight (level 8) is lost at 28 s, so it is drawn earlier.
double inPlay(int level) { return level == 8 ? 22 : 40; }

// A level of the game played headless up to `inPlay` seconds, kept for every case of that level;
// `drawn`: with the figures posed and the effects on from the start, as the window plays it, and
// `extra` particles more in view.
struct Level : GameplayLevel {
  Level(int index, bool drawn, int extra) : GameplayLevel(index, drawn ? "render-drawn" : "render") {
    world().get<Animation>().setPosing(drawn);
    world().get<Effects>().setDrawing(drawn);
    if (extra > 0) addShower(extra);
    game->run(inPlay(index));
  }
  // Confetti thrown into the view, `count` of it alive at a time once it has run a lifetime.
  void addShower(int count) {
    auto& e = world().createObject("BenchShower").addComponent<ParticleEmitter>();
    e.inView = true;
    e.round = false;
    e.viewOffset = {0, 1, 6};
    e.lifetime = 2;
    e.rate = static_cast<float>(count) / (e.lifetime * 0.875f);  // the mean life is 7/8 of it
    e.maxParticles = count;
    e.speed = 3;
    e.spread = 80;
    e.gravity = 1;
    e.startSize = e.endSize = 0.1f;
    e.color = {0.6f, 0.6f, 0.6f, 1};
    e.endColor = {0.6f, 0.6f, 0.6f, 0.6f};
    e.colorJitter = 0.4f;
  }
};

struct Drawing {
  Drawing() : window({"render bench", kWidth, kHeight, false}) {}
  GlWindow window;
  SceneRenderer scene;
  UiRenderer ui;
};

double processCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return seconds(u.ru_utime) + seconds(u.ru_stime);
}

Drawing& drawing() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  static Drawing d;
  return d;
}

// One level at a time: the game's static instances are the running game's.
Level& level(int index, bool drawn = false, int extra = 0) {
  static std::unique_ptr<Level> current;
  static std::tuple<int, bool, int> key{-1, false, 0};
  if (key != std::tuple{index, drawn, extra}) {
    current.reset();
    current = std::make_unique<Level>(index, drawn, extra);
    key = {index, drawn, extra};
  }
  return *current;
}

// Sets the renderer and the level's device to `quality`, as the window keeps the two together, and
// plays a frame so that the scenery that thins by quality follows it.
void setQuality(Drawing& d, Level& l, int quality) {
  d.scene.setQuality(qualityLevelOf(quality));
  l.world().get<Device>().setQualityLevel(quality);
  l.game->frame();
}

// Draws the scene and the UI once and shows them; returns the scene's items.
std::size_t drawFrame(Drawing& d, SceneCapture& capture) {
  SceneFrame frame = capture.scene(kWidth, kHeight);
  d.scene.draw(frame);
  d.ui.draw(capture.ui(), kWidth, kHeight);
  glFinish();
  d.window.present();
  return frame.items.size();
}

// The frame rate, and the CPU time of every thread (the rasteriser's too) a frame: on a busy
// machine the wall time also holds waits for the cores, this does not.
void frameCounters(benchmark::State& state, double cpuBefore, std::size_t items) {
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["cpu_ms"] = (processCpuSeconds() - cpuBefore) / static_cast<double>(state.iterations()) * 1000;
  state.counters["items"] = static_cast<double>(items);
}

void BM_RenderLevel(benchmark::State& state) {
  int index = static_cast<int>(state.range(0)), quality = static_cast<int>(state.range(1));
  Drawing& d = drawing();
  Level& l = level(index);
  SceneCapture capture(l.world());
  setQuality(d, l, quality);
  std::size_t items = drawFrame(d, capture);  // compiles what the case draws with, outside the timing
  double cpuBefore = processCpuSeconds();
  for (auto _ : state) items = drawFrame(d, capture);
  frameCounters(state, cpuBefore, items);
  if (const char* dir = std::getenv("RENDER_BENCH_SHOTS")) {
    drawFrame(d, capture);
    savePng(d.window.readPixels(), std::filesystem::path(dir) / ("level" + std::to_string(index) + "-q" + std::to_string(quality) + ".png"));
  }
}

std::size_t particleCount(const Effects& effects) {
  std::size_t n = 0;
  for (const ParticleEmitter* e : effects.emitters()) n += e->particles().size();
  return n;
}

void BM_RenderLevelWithEffects(benchmark::State& state) {
  int index = static_cast<int>(state.range(0)), quality = static_cast<int>(state.range(1));
  Drawing& d = drawing();
  Level& l = level(index, true, static_cast<int>(state.range(2)));
  SceneCapture capture(l.world());
  setQuality(d, l, quality);  // of this level: asking for another would replace it
  std::size_t particles = 0, most = 0, items = drawFrame(d, capture);  // compiles outside the timing
  double cpuBefore = processCpuSeconds();
  for (auto _ : state) {
    l.game->frame();
    items = drawFrame(d, capture);
    particles += particleCount(l.world().get<Effects>());
    most = std::max(most, particleCount(l.world().get<Effects>()));
  }
  frameCounters(state, cpuBefore, items);
  state.counters["particles"] = static_cast<double>(particles) / static_cast<double>(state.iterations());
  state.counters["most"] = static_cast<double>(most);
}

// The UI pass alone, finished each time, over a window cleared to a colour.
void BM_RenderInterface(benchmark::State& state) {
  Drawing& d = drawing();
  Level& l = level(static_cast<int>(state.range(0)));
  UiFrame ui = SceneCapture(l.world()).ui();
  double cpuBefore = processCpuSeconds();
  for (auto _ : state) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0.3f, 0.5f, 0.7f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    d.ui.draw(ui, kWidth, kHeight);
    glFinish();
  }
  frameCounters(state, cpuBefore, ui.items.size());
}

}  // namespace

BENCHMARK(BM_RenderInterface)->DenseRange(0, 9, 1)->ArgName("level")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);

BENCHMARK(BM_RenderLevelWithEffects)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 9, 1), {1, 2}, {0, 500}})
    ->ArgNames({"level", "quality", "extra"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);

BENCHMARK(BM_RenderLevel)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 9, 1), {0, 1, 2, 3, 4}})
    ->ArgNames({"level", "quality"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);
