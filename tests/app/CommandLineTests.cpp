// The executable as a person or a script meets it: what it refuses, where it says so, and its
// exit codes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/Game.h"
#include "support/TempDir.h"

namespace {

using testing::HasSubstr;

// `code` is the exit code of the command, or -1 when it did not end by exiting.
struct Outcome {
  int code;
  std::string out, err;
};

// A file that cannot be opened reads as an empty string, so a missing output looks the same as a
// silent run.
std::string slurp(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class CommandLine : public ::testing::Test {
protected:
  // Goes through the shell: `env` is a NAME=value assignment placed before the executable, and
  // `args` is split at spaces, so neither may hold characters that the shell would treat
  // specially. Both output files are overwritten by each call, so an Outcome holds the text of one
  // run.
  Outcome run(const std::string& args, const std::string& env = "") {
    const auto out = dir.path() / "out.txt", err = dir.path() / "err.txt";
    std::string command = env + " " + SCHOOLYARD_EXE + " " + args + " >" + out.string() + " 2>" + err.string() + " </dev/null";
    int status = std::system(command.c_str());
    // std::system gives back a wait status rather than an exit code, and WEXITSTATUS has a meaning
    // only after WIFEXITED has said yes.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(out), slurp(err)};
  }
  // The same folder on each call within a test, so a later run finds the store an earlier one left
  // there.
  std::string profile() const { return "--profile " + (dir.path() / "profile").string(); }

  testing_support::TempDir dir;
};

struct Refusal {
  std::string args, message;
};

TEST_F(CommandLine, RefusesWhatItCannotRunWithExitTwoAndSaysWhy) {
  const Refusal cases[] = {
      {"run --fps nan", "--fps: 'nan' is not a number from 1 to 1000"},
      {"run --fps 1e308", "--fps: '1e308' is not a number from 1 to 1000"},
      {"run --fps 1e-300", "is not a number from 1 to 1000"},
      {"run --seconds nan", "--seconds: 'nan' is not a number from 0 to 1000000"},
      {"run --seconds 1e300", "--seconds: '1e300' is not a number from 0 to 1000000"},
      {"autoplay --fps 1e9", "--fps: '1e9' is not a number from 1 to 1000"},
      {"run --input /", "--input: / is a folder, not a file"},
      {"run --input /no/such/script.jsonl", "does not exist"},
      {"run --scene-file scenes/no-such-scene.json --seconds 1",
       "cannot start: the first scene does not load: scenes/no-such-scene.json"},
      {"frobnicate", "unknown command 'frobnicate'"},
  };
  for (const Refusal& c : cases) {
    Outcome o = run(c.args + " " + profile());
    EXPECT_EQ(o.code, 2) << c.args;
    EXPECT_THAT(o.err, HasSubstr(c.message)) << c.args;
    // Default stream formatting would print the limit 1000000 as 1e+06. The arguments above are
    // spelled without a plus sign (1e308, 1e9), so echoing them back does not trip this check.
    EXPECT_EQ(o.err.find("e+"), std::string::npos) << "numbers read as a person writes them: " << o.err;
  }
}

TEST_F(CommandLine, SettingsMissingTheirKeysStopTheRunBeforeItsFirstFrame) {
  const auto assets = dir.path() / "assets";
  std::filesystem::create_directories(assets);
  // The real asset folders are linked in, which leaves settings.json as the one thing that differs
  // from a working set.
  for (const char* sub : {"scenes", "levels", "animators", "audio", "cutscenes", "paths", "ui"})
    std::filesystem::create_directory_symlink(app::assetDir() / sub, assets / sub);
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // program starts.
  std::ofstream(assets / "settings.json") << R"({"storeLink": "https://example.test"})";

  Outcome o = run("run --seconds 1 --trace - " + profile(), "SCHOOLYARD_ASSETS=" + assets.string());
  EXPECT_EQ(o.code, 2);
  EXPECT_THAT(o.err, HasSubstr("settings.json: missing \"developerPageLink\""));
  EXPECT_EQ(o.out.find("scene start"), std::string::npos) << "no frame ran";
}

TEST_F(CommandLine, AProfileThatCannotHoldTheStoreStopsTheRunBeforeItsFirstFrame) {
  const auto file = dir.path() / "a-file";
  std::ofstream(file) << "not a folder";
  std::filesystem::create_symlink(dir.path() / "nowhere" / "at-all", dir.path() / "dangling");
  std::filesystem::create_directories(dir.path() / "store-is-a-folder" / "prefs.sqlite");
  // Three ways to fail: the profile is a plain file, a link whose target does not exist, or a
  // folder in which the store's own file name is taken by a folder.
  for (const std::string& profile : {file.string(), (dir.path() / "dangling").string(),
                                    (dir.path() / "store-is-a-folder").string()}) {
    for (const std::string command : {"run --seconds 1 --trace - --profile ", "autoplay --last 0 --profile "}) {
      Outcome o = run(command + profile);
      EXPECT_EQ(o.code, 2) << command << profile;
      EXPECT_THAT(o.err, HasSubstr("cannot start: the profile " + profile + " cannot hold the game's store"));
      EXPECT_EQ(o.out.find("scene start"), std::string::npos) << "no frame ran";
    }
  }
}

TEST_F(CommandLine, AStoreHeldByAnotherCopyPlaysInMemoryAndTheMenuSaysSo) {
  // This run creates the profile folder and its store. sqlite3_open can create a missing file but
  // not a missing folder.
  ASSERT_EQ(run("run --quiet --seconds 0.1 " + profile()).code, 0);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((dir.path() / "profile" / "prefs.sqlite").c_str(), &other), SQLITE_OK);
  // EXCLUSIVE takes the lock at once; a plain BEGIN would wait for the first statement that
  // touches the database, and the game would find the store free.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  Outcome o = run("run --scene 1 --seconds 1 --trace-ui --trace - " + profile());
  // The lock has to last until the run above has ended, and is let go before the checks.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(o.code, 0) << "a held store is usable, in memory";
  EXPECT_THAT(o.err, HasSubstr("is in use by another process"));
  EXPECT_THAT(o.out, HasSubstr("text Canvas/Menu/ProfileNotice Progress can't be saved: the profile is in use by another copy"));
  EXPECT_THAT(o.out, HasSubstr("active Canvas/Menu/ProfileNotice true"));
}

TEST_F(CommandLine, TheTracesErrorLinesAlsoReachStandardErrorUnlessQuiet) {
  // A damaged store is reported as an error while the run goes on.
  std::filesystem::create_directories(dir.path() / "profile");
  std::ofstream(dir.path() / "profile" / "prefs.sqlite") << "not a database, but a player's damaged file";

  Outcome loud = run("run --seconds 0.1 --trace - " + profile());
  EXPECT_EQ(loud.code, 0);
  EXPECT_THAT(loud.err, HasSubstr("schoolyard: error: prefs:"));
  EXPECT_THAT(loud.out, HasSubstr("error prefs:"));

  Outcome quiet = run("run --quiet --seconds 0.1 " + profile());
  EXPECT_EQ(quiet.code, 0);
  EXPECT_EQ(quiet.err, "");
}

}  // namespace
