// The whole game killed at any moment: the store stays whole, no write it traced is lost, and the
// trace ends on a whole line holding every write the store has. SCHOOLYARD_KILL_ROUNDS asks for
// more kills at random moments (tools/kill-soak.sh).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Starts a whole-game autoplay on `profile` and kills it once its trace holds `bytes` bytes (or
// when it ends by itself first). Whether it was killed.
bool playAndKill(const fs::path& profile, const fs::path& trace, std::uintmax_t bytes) {
  std::vector<std::string> args = {SCHOOLYARD_EXE, "autoplay", "--quiet", "--profile", profile.string(), "--trace",
                                   trace.string()};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  if (posix_spawn(&pid, SCHOOLYARD_EXE, &actions, nullptr, argv.data(), environ) != 0) return false;
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  for (;;) {
    if (waitpid(pid, &status, WNOHANG) == pid) return false;
    std::error_code ec;
    if (fs::file_size(trace, ec) >= bytes && !ec) break;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return true;
}

struct Store {
  std::string check;                        // integrity_check's answer
  std::map<std::string, std::string> rows;  // key -> value as the trace writes it
};

Store readStore(const fs::path& file) {
  Store out;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    out.check = sqlite3_errmsg(db);
    sqlite3_close(db);
    return out;
  }
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
  while (sqlite3_step(st) == SQLITE_ROW) out.check += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  sqlite3_finalize(st);
  sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &st, nullptr);
  while (sqlite3_step(st) == SQLITE_ROW) {
    std::string key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    std::ostringstream value;
    if (sqlite3_column_int(st, 1) == 1)
      value << static_cast<float>(sqlite3_column_double(st, 2));  // floats are traced in their shortest form
    else
      value << reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
    out.rows[key] = value.str();
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return out;
}

// Every "prefs set KEY TYPE VALUE" of the trace in order, as (key, value).
std::vector<std::pair<std::string, std::string>> tracedSets(const std::string& trace) {
  std::vector<std::pair<std::string, std::string>> sets;
  std::istringstream in(trace);
  for (std::string line; std::getline(in, line);) {
    auto at = line.find(" prefs set ");
    if (at == std::string::npos) continue;
    std::istringstream fields(line.substr(at + 11));
    std::string key, type, value;
    fields >> key >> type;
    std::getline(fields >> std::ws, value);
    sets.emplace_back(key, value);
  }
  return sets;
}

void killAndCheck(std::uintmax_t bytes) {
  testing_support::TempDir dir;
  const fs::path profile = dir.path() / "profile", trace = dir.path() / "trace.txt";
  if (!playAndKill(profile, trace, bytes)) GTEST_SKIP() << "the game ended before " << bytes << " bytes of trace";

  std::ifstream in(trace, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const std::string written = text.str();
  ASSERT_FALSE(written.empty());
  // Each line goes out in one write, and a write ends whole unless the kill lands while it crosses
  // a page of the file: the kernel then stops it at the page's end.
  const bool atPageEnd = written.size() % 4096 == 0;
  EXPECT_TRUE(written.back() == '\n' || atPageEnd)
      << "the trace ends mid-line after a kill at " << bytes << " bytes, " << written.size() << " written";

  Store store = readStore(profile / "prefs.sqlite");
  EXPECT_EQ(store.check, "ok");
  const auto sets = tracedSets(written);
  std::map<std::string, std::string> last;
  for (const auto& [key, value] : sets) last[key] = value;
  for (const auto& [key, value] : store.rows) {
    ASSERT_TRUE(last.count(key)) << "the store holds " << key << " which the trace never set";
    // The last traced set may be the one the kill cut short of the file.
    const bool inFlight = !sets.empty() && sets.back().first == key;
    if (last[key] != value && !inFlight) ADD_FAILURE() << key << ": store " << value << ", trace " << last[key];
  }
  for (const auto& [key, value] : last)
    if (!store.rows.count(key) && !(sets.back().first == key))
      ADD_FAILURE() << "the traced set of " << key << " = " << value << " is not in the store";
}

TEST(Kill, AWholeGameKilledAtAHandfulOfMomentsKeepsItsStoreAndTrace) {
  for (std::uintmax_t bytes : {400u, 5'000u, 60'000u, 200'000u, 275'000u}) {
    SCOPED_TRACE(bytes);
    killAndCheck(bytes);
  }
}

TEST(Kill, RandomMomentsForASoakRun) {
  const char* rounds = std::getenv("SCHOOLYARD_KILL_ROUNDS");
  if (!rounds) GTEST_SKIP() << "set SCHOOLYARD_KILL_ROUNDS for a soak run";
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<std::uintmax_t> moment(100, 280'000);
  for (int i = 0, n = std::atoi(rounds); i < n; ++i) {
    const auto bytes = moment(random);
    SCOPED_TRACE(bytes);
    killAndCheck(bytes);
  }
}

}  // namespace
