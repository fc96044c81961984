// schoolyard: the game's executable. Alone or with `play` it opens the game in a window; `run`
// plays the game headless from a scripted input file and writes the trace of everything observable.
#include <CLI/CLI.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/Runner.h"
#include "app/autoplay/Autoplay.h"
#include "app/check/ContentCheck.h"
#include "app/window/Watch.h"
#include "app/window/WindowGame.h"
#include "platform/core/SceneFile.h"

namespace {

// A bound as a person writes it: 1000000, not 1e+06.
std::string plain(double v) { return v == std::floor(v) ? fmt::format("{:.0f}", v) : fmt::format("{}", v); }

// A number option that must be finite and within [lo, hi]; the message reads as a person would
// write the bounds.
CLI::Validator within(double lo, double hi) {
  // CLI11 takes an empty string from a validator as acceptance and other text as the error
  // message. The bounds are captured by value because the validator is used long after this
  // function returns.
  return CLI::Validator(
      [lo, hi](std::string& text) -> std::string {
        double v = 0;
        std::size_t used = 0;
        try {
          v = std::stod(text, &used);
        } catch (const std::exception&) {
          used = 0;
        }
        // `used` is the number of characters that stod consumed, so trailing text is refused:
        // "30fps" uses 2 of 5. The isfinite test is needed because stod also reads "nan" and
        // "inf", and NaN would pass both comparisons. Long input is cut to 40 characters to keep
        // the message readable.
        if (used != text.size() || !std::isfinite(v) || v < lo || v > hi)
          return fmt::format("'{}' is not a number from {} to {}", text.size() > 40 ? text.substr(0, 40) + "..." : text,
                             plain(lo), plain(hi));
        return {};
      },
      fmt::format("[{}..{}]", plain(lo), plain(hi)));
}

// An input file must be a readable file, not a folder.
CLI::Validator readableFile() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        // With an error code passed in, the file tests do not throw. Folders are tested first so
        // that they get their own message.
        std::error_code ec;
        if (std::filesystem::is_directory(text, ec)) return fmt::format("{} is a folder, not a file", text);
        if (!std::filesystem::is_regular_file(text, ec)) return fmt::format("{} does not exist", text);
        return {};
      },
      "FILE");
}

// A window size as WIDTHxHEIGHT, each from 64 to 16384 pixels.
constexpr int kMinSide = 64, kMaxSide = 16384;
// Takes the options by value and changes just the size, so settings already made, such as full
// screen, are carried over.
app::WindowOptions parseSize(const std::string& text, app::WindowOptions window) {
  int w = 0, h = 0;
  char x = 0, extra = 0;
  // Exactly three conversions must succeed. "1280x720" gives 3; "1280x720p" gives 4 because
  // `extra` catches the p; "1280x" gives 2.
  if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || x != 'x' || w < kMinSide || h < kMinSide ||
      w > kMaxSide || h > kMaxSide)
    throw std::invalid_argument(
        fmt::format("--size '{}': expected WIDTHxHEIGHT, each from {} to {} pixels", text, kMinSide, kMaxSide));
  window.width = w;
  window.height = h;
  return window;
}

constexpr double kMinFps = 1, kMaxFps = 1000;
constexpr double kMaxSeconds = 1e6;  // about eleven days of play

// Turns the text options into their parsed forms and opens the trace before the game is built, so
// a bad preset or an unwritable file stops the run before it starts.
int runCommand(app::RunOptions options, const std::vector<std::string>& presets, bool window,
               const std::vector<std::string>& screenshots) {
  if (!screenshots.empty() && !window) throw std::invalid_argument("--screenshot needs --window");
  for (const auto& p : presets) options.presets.push_back(app::parsePreset(p));
  std::ofstream file;
  // Points to standard output unless --trace names a file; "-" keeps standard output too. The file
  // stream is declared before the game that writes to it, so it is destroyed after the game.
  std::ostream* out = &std::cout;
  if (options.trace && *options.trace != "-") {
    file.open(*options.trace, std::ios::trunc);
    // A stream reports a failed open through its state and not by an exception, so it has to be
    // tested here. An existing trace is overwritten.
    if (!file) throw std::runtime_error("cannot write the trace file " + *options.trace);
    out = &file;
  }
  std::vector<app::Screenshot> shots;
  for (const auto& s : screenshots) shots.push_back(app::parseScreenshot(s));
  // Empty without --window. It is declared before the game so that it outlives it.
  std::optional<app::WindowView> view;
  if (window) view.emplace(app::WindowOptions{});
  app::HeadlessGame game(options, *out);
  // The window is attached before run() begins.
  if (view) app::watch(game, *view, std::move(shots), false);
  game.run(options.seconds);
  out->flush();
  return 0;
}

// Returns 0 whenever the game ends normally; failures leave as exceptions that main() turns into
// exit codes.
int playCommand(app::PlayOptions options) {
  app::WindowGame game(options, std::cout);
  game.run();
  return 0;
}

}  // namespace

// Declares the commands, parses the arguments into local variables and hands over to the command
// that was given. CLI11 writes through references to these locals during parse(), so they have to
// be declared outside the parsing block.
int main(int argc, char** argv) {
  CLI::App cli{"Schoolyard: a sports game set in a high school. Alone it opens the game in a window, as `play` does."};
  // At most one command is accepted. With none, control falls through the tests below to the
  // window game, just as with `play`.
  cli.require_subcommand(0, 1);

  app::PlayOptions playWindow;
  // Plain strings receive these options first. They are copied into the option structs only when
  // not empty, so an option left out keeps the struct's default.
  std::string playWindowProfile, playSize, playRecord;
  CLI::App* playCmd = cli.add_subcommand("play", "Play the game in a desktop window.");
  playCmd->add_option("--profile", playWindowProfile, "Profile folder (default: the per-user data folder)");
  playCmd->add_option("--size", playSize, "Window size as WIDTHxHEIGHT (default 1280x720)");
  playCmd->add_flag("--fullscreen", playWindow.window.fullscreen, "Start full screen (F11 toggles)");
  playCmd->add_option("--record", playRecord,
                      "Record the session to FILE, an input file that `schoolyard run --input FILE` replays headless");

  app::RunOptions options;
  std::vector<std::string> presets;
  std::string profile, input, trace;
  CLI::App* run = cli.add_subcommand("run", "Play headless for a number of seconds, driven by an input file.");
  run->add_option("--profile", profile, "Profile folder holding the store and device settings (default: per-user data folder)");
  run->add_option("--scene", options.scene, "Build index of the first scene (0 splash, 1 menu, 2 gameplay)")
      ->check(CLI::Range(0, 2));
  run->add_option("--scene-file", options.sceneFile,
                  "Start in this scene file instead: any file, a relative path taken below the asset folder");
  run->add_option("--fps", options.fps, "Frames per second, 1 to 1000; real time is frames / fps")
      ->check(within(kMinFps, kMaxFps));
  run->add_option("--seconds", options.seconds, "Real seconds to run, 0 to 1000000 (a recording runs as long as it lasts)")->check(within(0, kMaxSeconds));
  run->add_option("--input", input,
                  "Input file: one JSON object a line with \"at\" (real seconds) and one action: tap, key, axis, "
                  "vkey, pad, pointer, device, ads, call, activate, set or focus; a recording (play --record) also "
                  "holds its seed, store copy and frame steps, and then the run lasts as its frames do")
      ->check(readableFile());
  run->add_option("--trace", trace, "Write the trace to FILE ('-' for standard output)");
  run->add_flag("--trace-ui", options.traceUi, "Also trace text changes and active flags");
  run->add_option("--seed", options.seed, "Seed of the game's random numbers");
  run->add_option("--set", presets, "Preset a store value before the first frame: KEY=TYPE:VALUE (int, float, string)");
  bool quiet = false;
  run->add_flag("--quiet", quiet, "Do not copy the trace's error and fault lines to standard error");
  run->add_option("--watch", options.watch,
                  "Trace 'watch PATH WHAT VALUE' whenever a value of the object at PATH changes at a frame's end "
                  "(transform, activity, component state); PATH/** takes the whole subtree; repeatable");
  bool runWindow = false;
  std::vector<std::string> screenshots;
  run->add_flag("--window", runWindow, "Draw the run in a window (SDL_VIDEODRIVER=offscreen needs no display)");
  std::string audioOut;
  run->add_option("--audio-out", audioOut, "Record the mixed sound to FILE.wav (deterministic: the run's frames, not a device)");
  run->add_option("--screenshot", screenshots,
                  "With --window: a PNG of the frame at SECONDS of real time, as SECONDS:FILE (repeatable)");

  app::AutoplayOptions play;
  std::string playProfile, playTrace;
  CLI::App* autoplayCmd =
      cli.add_subcommand("autoplay", "Play the whole game with the built-in player, from the profile's state.");
  autoplayCmd->add_option("--profile", playProfile, "Profile folder (default: a fresh temporary folder)");
  autoplayCmd->add_option("--seed", play.seed, "Seed of the game's random numbers");
  autoplayCmd->add_option("--fps", play.fps, "Frames per second, 1 to 1000")->check(within(kMinFps, kMaxFps));
  autoplayCmd->add_option("--trace", playTrace, "Write the run's trace to FILE ('-' for standard output)");
  autoplayCmd->add_option("--first", play.firstLevel, "Level index to start at (0..9)");
  autoplayCmd->add_option("--last", play.lastLevel, "Level index to stop after (0..9)");
  bool playQuiet = false;
  autoplayCmd->add_flag("--quiet", playQuiet, "Do not copy the trace's error and fault lines to standard error");
  autoplayCmd->add_flag("--keyboard", play.keyboard,
                        "Play with the bound keys alone: menus through the focus and Enter, levels through their keys");
  std::string playAudioOut;
  autoplayCmd->add_option("--audio-out", playAudioOut, "Record the game's mixed sound to FILE.wav (deterministic)");
  bool autoplayWindow = false;
  autoplayCmd->add_flag("--window", autoplayWindow, "Watch the built-in player in a window, at the game's own pace");

  std::string checkDir;
  // Ends with exit code 0 when checkContent() returns 0 and with 1 otherwise.
  CLI::App* checkCmd = cli.add_subcommand("check", "Verify the scene and level files against what the code expects.");
  checkCmd->add_option("dir", checkDir, "Asset folder to check (default: the game's own)");

  // A first argument that is no option must be a command. Testing it before CLI11 parses gives an
  // unknown name its own message and exit code 2.
  if (argc > 1 && argv[1][0] != '-') {
    std::string name = argv[1];
    // The filter accepts all, which makes CLI11 return the declared commands; called without a
    // filter it returns those already parsed.
    const auto& known = cli.get_subcommands([](CLI::App*) { return true; });
    if (std::none_of(known.begin(), known.end(), [&](CLI::App* c) { return c->get_name() == name; })) {
      std::cerr << "schoolyard: unknown command '" << name << "'; run schoolyard --help for the commands\n";
      return 2;
    }
  }
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and version are successes; every refused option or argument exits 2.
    return cli.exit(e) == 0 ? 0 : 2;
  }
  try {
    // These four strings belong to `run`. They are empty for the other commands, so copying them
    // before the command is known changes nothing there.
    if (!profile.empty()) options.profile = profile;
    if (!input.empty()) options.input = input;
    if (!trace.empty()) options.trace = trace;
    if (!audioOut.empty()) options.audioOut = audioOut;
    if (run->parsed()) {
      // The flag is --quiet, while the game's option says whether to echo, so the value is
      // inverted.
      options.echoErrors = !quiet;
      options.requireProfile = true;
      return runCommand(options, presets, runWindow, screenshots);
    }
    if (autoplayCmd->parsed()) {
      play.profile = playProfile;
      if (!playAudioOut.empty()) play.audioOut = playAudioOut;
      play.echoErrors = !playQuiet;
      if (!playTrace.empty()) play.trace = playTrace;
      // The callback below holds a reference to this view, so the view has to stay alive until
      // autoplay() returns. It sits in the same block for that reason.
      std::optional<app::WindowView> view;
      if (autoplayWindow) {
        view.emplace(app::WindowOptions{});
        play.show = [&view](app::HeadlessGame& game) { app::watch(game, *view, {}, true); };
      }
      return app::autoplay(play, std::cout);
    }
    if (checkCmd->parsed()) return app::checkContent(checkDir.empty() ? app::assetDir() : std::filesystem::path(checkDir), std::cout) == 0 ? 0 : 1;
    // Reached with `play` or with no command at all. In the second case the three strings are
    // empty and the defaults stand.
    if (!playWindowProfile.empty()) playWindow.profile = playWindowProfile;
    // The current window options are passed in so that --fullscreen survives a given --size. A
    // malformed size throws invalid_argument, which ends in exit code 2 below.
    if (!playSize.empty()) playWindow.window = parseSize(playSize, playWindow.window);
    if (!playRecord.empty()) playWindow.record = playRecord;
    return playCommand(playWindow);
  } catch (const app::WindowError& e) {
    std::cerr << "schoolyard: cannot open the game window: " << e.what() << '\n';
    return 2;
  } catch (const app::WindowClosed& e) {
    std::cerr << "schoolyard: " << e.what() << '\n';
    // Closing the window is a normal way to end the program, so it counts as success.
    return 0;
  } catch (const app::StartError& e) {
    std::cerr << "schoolyard: cannot start: " << e.what() << '\n';
    return 2;
  } catch (const app::InputScriptError& e) {
    std::cerr << "schoolyard: " << e.what() << '\n';
    return 2;
  } catch (const std::invalid_argument& e) {
    // Covers option values refused after parsing, such as a bad --size or --screenshot without
    // --window. This handler must stay ahead of the general one: invalid_argument derives from
    // std::exception and would otherwise exit with 1.
    std::cerr << "schoolyard: " << e.what() << '\n';
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "schoolyard: " << e.what() << '\n';
    // Failures with no handler of their own, such as a trace file that cannot be written, exit
    // with 1; the value 2 is kept for the cases above.
    return 1;
  }
  return 0;
}
