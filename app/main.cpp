// schoolyard: the game's executable. `run` plays the game headless from a scripted input file and
// writes the trace of everything observable.
#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>

#include "app/Runner.h"
#include "app/autoplay/Autoplay.h"
#include "app/check/ContentCheck.h"
#include "platform/core/SceneFile.h"

namespace {

int runCommand(app::RunOptions options, const std::vector<std::string>& presets) {
  for (const auto& p : presets) options.presets.push_back(app::parsePreset(p));
  std::ofstream file;
  std::ostream* out = &std::cout;
  if (options.trace && *options.trace != "-") {
    file.open(*options.trace, std::ios::trunc);
    if (!file) throw std::runtime_error("cannot write the trace file " + *options.trace);
    out = &file;
  }
  app::HeadlessGame game(options, *out);
  game.run(options.seconds);
  out->flush();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Schoolyard: a sports game set in a high school."};
  cli.require_subcommand(1);

  app::RunOptions options;
  std::vector<std::string> presets;
  std::string profile, input, trace;
  CLI::App* run = cli.add_subcommand("run", "Play headless for a number of seconds, driven by an input file.");
  run->add_option("--profile", profile, "Profile folder holding the store and device settings (default: per-user data folder)");
  run->add_option("--scene", options.scene, "Build index of the first scene (0 splash, 1 menu, 2 gameplay)")
      ->check(CLI::Range(0, 2));
  run->add_option("--scene-file", options.sceneFile,
                  "Start in this scene file (below the asset folder) instead, e.g. a test scene");
  run->add_option("--fps", options.fps, "Frames per second; real time is frames / fps")->check(CLI::PositiveNumber);
  run->add_option("--seconds", options.seconds, "Real seconds to run")->check(CLI::NonNegativeNumber);
  run->add_option("--input", input,
                  "Input file: one JSON object a line with \"at\" (real seconds) and one action: tap, key, axis, "
                  "vkey, pointer, device or call");
  run->add_option("--trace", trace, "Write the trace to FILE ('-' for standard output)");
  run->add_flag("--trace-ui", options.traceUi, "Also trace text changes and active flags");
  run->add_option("--seed", options.seed, "Seed of the game's random numbers");
  run->add_option("--set", presets, "Preset a store value before the first frame: KEY=TYPE:VALUE (int, float, string)");

  app::AutoplayOptions play;
  std::string playProfile, playTrace;
  CLI::App* autoplayCmd =
      cli.add_subcommand("autoplay", "Play the whole game with the built-in player, from the profile's state.");
  autoplayCmd->add_option("--profile", playProfile, "Profile folder (default: a fresh temporary folder)");
  autoplayCmd->add_option("--seed", play.seed, "Seed of the game's random numbers");
  autoplayCmd->add_option("--fps", play.fps, "Frames per second")->check(CLI::PositiveNumber);
  autoplayCmd->add_option("--trace", playTrace, "Write the run's trace to FILE ('-' for standard output)");
  autoplayCmd->add_option("--first", play.firstLevel, "Level index to start at (0..9)");
  autoplayCmd->add_option("--last", play.lastLevel, "Level index to stop after (0..9)");

  std::string checkDir;
  CLI::App* checkCmd = cli.add_subcommand("check", "Verify the scene and level files against what the code expects.");
  checkCmd->add_option("dir", checkDir, "Asset folder to check (default: the game's own)");

  CLI11_PARSE(cli, argc, argv);
  try {
    if (!profile.empty()) options.profile = profile;
    if (!input.empty()) options.input = input;
    if (!trace.empty()) options.trace = trace;
    if (run->parsed()) return runCommand(options, presets);
    if (autoplayCmd->parsed()) {
      play.profile = playProfile;
      if (!playTrace.empty()) play.trace = playTrace;
      return app::autoplay(play, std::cout);
    }
    if (checkCmd->parsed()) return app::checkContent(checkDir.empty() ? app::assetDir() : std::filesystem::path(checkDir), std::cout) == 0 ? 0 : 1;
  } catch (const app::InputScriptError& e) {
    std::cerr << "schoolyard: " << e.what() << '\n';
    return 2;
  } catch (const std::invalid_argument& e) {
    std::cerr << "schoolyard: " << e.what() << '\n';
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "schoolyard: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
