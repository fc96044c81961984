/*
 * Exercises PrefsStore on real SQLite files, with a fresh temporary folder for each test. The
 * usual path is to write through a store, close it, inspect or alter the file with raw SQLite or
 * byte helpers, then reopen and check the values, the reports gathered in errors_ and any file
 * kept aside. Closing first matters, because recent writes may still sit in the log beside the
 * main file. Two tests fork a child, since one has to be killed and the other has to run under a
 * file size limit.
 */
#include "platform/store/PrefsStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>

namespace fs = std::filesystem;
using platform::PrefsStore;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Binary mode keeps the bytes exact. A missing file reads as an empty string, so tests that
// compare contents need another check that the file was there.
std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file but creates no folder: a test that has not yet opened a store must
// create dir_ first.
void writeBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The same seed gives the same bytes on each run, so a failing case can be repeated.
std::string randomBytes(std::size_t size, unsigned seed) {
  std::mt19937 gen(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(gen() & 0xff);
  return bytes;
}

// Runs SQL on a file directly, as another program would.
void execSql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  // When this is the last connection, closing it folds a write-ahead log into the main file, so a
  // following readBytes sees the change.
  sqlite3_close(db);
}

// First column of the first row as text, or "<none>".
std::string querySql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  // Read-only, so that looking at a file neither creates nor changes it.
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* stmt = nullptr;
  std::string out = "<none>";
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
    out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  // out already holds a copy, as finalizing frees the column text. The statement must go before
  // the connection, because sqlite3_close refuses while one is open.
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return out;
}

class StoreTest : public testing::Test {
protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so it needs a writable string, which afterwards
    // holds the real folder name.
    std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    // Only named here, not created: opening a store has to make it.
    dir_ = root_ / "save";
  }
  void TearDown() override { fs::remove_all(root_); }

  // The report callback captures this fixture, so the store must not outlive the test.
  std::unique_ptr<PrefsStore> open() {
    return PrefsStore::open(dir_, [this](const std::string& e) { errors_.push_back(e); });
  }
  fs::path file() const { return dir_ / "prefs.sqlite"; }
  // Path of the n-th file set aside for a reason, counted from 1: kept("corrupt", 2) is
  // prefs.sqlite.corrupt-2 in dir_.
  fs::path kept(std::string_view kind, int n) const { return dir_ / fmt::format("prefs.sqlite.{}-{}", kind, n); }

  // A store with enough entries to span several pages, closed and folded into the main file.
  void writeSampleStore(int entries) {
    // The store closes at the end of this function. Zero entries still leave a valid file with an
    // empty prefs table.
    auto store = open();
    for (int i = 0; i < entries; ++i) store->setString(fmt::format("key{}", i), std::string(100, 'v'));
  }

  // After a bad file was kept aside, the store must be empty, report nothing more and save again.
  void expectFreshAndWorking(std::unique_ptr<PrefsStore> store) {
    // Takes the store over so that it can close and reopen it. Check the first report before
    // calling this, since errors_ is cleared below.
    EXPECT_TRUE(store->persistent());
    // key1 is part of the 200-entry sample whose page gets damaged, so finding it would mean that
    // old data leaked into the new store.
    EXPECT_FALSE(store->hasKey("key1"));
    store->setInt("after", 7);
    store.reset();
    errors_.clear();
    store = open();
    EXPECT_EQ(store->getInt("after"), 7);
    // The message is built only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    EXPECT_EQ(querySql(file(), "PRAGMA user_version"), "1");
  }

  fs::path root_, dir_;
  std::vector<std::string> errors_;
};

// ---- values and types ----

TEST_F(StoreTest, ValuesOfAllTypesSurviveReopenExactly) {
  dir_ = root_ / "nested" / "save";  // folders are created
  const std::vector<std::pair<std::string, int>> ints = {
      {"zero", 0}, {"neg", -1}, {"min", std::numeric_limits<int>::min()}, {"max", std::numeric_limits<int>::max()}};
  const std::vector<std::pair<std::string, float>> floats = {
      {"f.volume", 0.8f},
      {"f.negzero", -0.0f},
      {"f.denorm", std::numeric_limits<float>::denorm_min()},
      {"f.max", std::numeric_limits<float>::max()},
      {"f.lowest", std::numeric_limits<float>::lowest()},
      {"f.inf", std::numeric_limits<float>::infinity()},
      {"f.ninf", -std::numeric_limits<float>::infinity()},
      {"f.nan", std::numeric_limits<float>::quiet_NaN()},
      {"f.third", 1.0f / 3.0f}};
  // The explicit lengths 7 and 3 keep the bytes after the embedded nul, which a plain literal
  // would lose. The key with quotes and SQL in it must come back as plain data.
  const std::vector<std::pair<std::string, std::string>> strings = {
      {"", "empty key"},
      {"s.empty", ""},
      {"'); DROP TABLE prefs; --", "quote'\"value"},
      {"ключ 名前", "ünïcödé ✓"},
      {std::string("nul\0key", 7), std::string("a\0b", 3)},
      {"nul", "must not collide with the key above"},
      {"s.long", std::string(100000, 'x')}};

  {
    auto store = open();
    for (const auto& [k, v] : ints) store->setInt(k, v);
    for (const auto& [k, v] : floats) store->setFloat(k, v);
    for (const auto& [k, v] : strings) store->setString(k, v);
  }
  // The first store is closed by now, so everything below is read from the file. The fallbacks
  // differ from all stored values, so a lost key can't pass unnoticed.
  auto store = open();
  EXPECT_TRUE(errors_.empty());
  EXPECT_TRUE(fs::exists(root_ / "nested" / "save" / "prefs.sqlite"));
  for (const auto& [k, v] : ints) EXPECT_EQ(store->getInt(k, 12345), v) << k;
  for (const auto& [k, v] : floats) {
    // Compared by bits because == treats -0.0 and 0.0 as equal. NaN is checked by kind only:
    // SQLite binds it as NULL, so its bits are not kept.
    const float got = store->getFloat(k, 12345.0f);
    if (std::isnan(v))
      EXPECT_TRUE(std::isnan(got)) << k;
    else
      EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(v)) << k << " read " << got;
  }
  for (const auto& [k, v] : strings) EXPECT_EQ(store->getString(k, "fallback"), v) << k;
}

TEST_F(StoreTest, FileIsMarkedAndValuesKeepTheirSqliteTypes) {
  {
    auto store = open();
    store->setInt("i", 3);
    store->setFloat("f", 0.8f);
    store->setString("s", "3");
  }
  EXPECT_EQ(querySql(file(), "PRAGMA user_version"), "1");
  // SQLite reports 0 for a file that was given no id.
  EXPECT_NE(querySql(file(), "PRAGMA application_id"), "0");
  EXPECT_EQ(querySql(file(), "SELECT typeof(value) FROM prefs WHERE key = 'i'"), "integer");
  EXPECT_EQ(querySql(file(), "SELECT typeof(value) FROM prefs WHERE key = 'f'"), "real");
  EXPECT_EQ(querySql(file(), "SELECT typeof(value) FROM prefs WHERE key = 's'"), "text");
  // The float is stored widened to a double: 0.8f becomes 0.800000011920929, not 0.8.
  EXPECT_EQ(querySql(file(), "SELECT value = CAST(0.800000011920929 AS REAL) FROM prefs WHERE key = 'f'"), "1");
}

TEST_F(StoreTest, AbsentAndOtherTypedKeysReadTheFallback) {
  auto store = open();
  EXPECT_EQ(store->getInt("missing", 42), 42);
  EXPECT_EQ(store->getFloat("missing", 1.5f), 1.5f);
  EXPECT_EQ(store->getString("missing", "dflt"), "dflt");
  EXPECT_EQ(store->getInt("missing"), 0);
  EXPECT_FALSE(store->hasKey("missing"));
  EXPECT_EQ(store->typeOf("missing"), std::nullopt);

  store->setInt("k", 5);
  EXPECT_TRUE(store->hasKey("k"));
  EXPECT_EQ(store->getFloat("k", 2.5f), 2.5f);  // no conversion between types
  EXPECT_EQ(store->getString("k", "x"), "x");
}

TEST_F(StoreTest, SettingAnotherTypeReplacesTheKey) {
  {
    auto store = open();
    store->setInt("k", 5);
    store->setFloat("k", 0.25f);
    store->setString("k", "text");
    EXPECT_EQ(store->typeOf("k"), PrefsStore::Type::String);
    EXPECT_EQ(store->getInt("k", -1), -1);
    EXPECT_EQ(store->getFloat("k", -1.0f), -1.0f);
  }
  auto store = open();
  EXPECT_EQ(store->typeOf("k"), PrefsStore::Type::String);
  EXPECT_EQ(store->getString("k"), "text");
  EXPECT_EQ(store->getInt("k", -1), -1);
  // One row shows that a new type replaces the old entry instead of being stored beside it.
  EXPECT_EQ(querySql(file(), "SELECT count(*) FROM prefs"), "1");
}

TEST_F(StoreTest, DeletedKeysStayDeleted) {
  {
    auto store = open();
    store->setInt("gone", 1);
    store->setInt("stays", 2);
    store->deleteKey("gone");
    // Deleting a key that was never set must be harmless and unreported; errors_ is checked at the
    // end.
    store->deleteKey("never-set");
    EXPECT_FALSE(store->hasKey("gone"));
  }
  auto store = open();
  EXPECT_FALSE(store->hasKey("gone"));
  EXPECT_EQ(store->getInt("gone", 9), 9);
  EXPECT_EQ(store->getInt("stays"), 2);
  EXPECT_TRUE(errors_.empty());
}

// ---- durability ----

TEST_F(StoreTest, ValueSetRightBeforeTheProcessIsKilledIsKept) {
  // Forked before this test opens a store, because an SQLite connection must not be carried over a
  // fork.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto store = PrefsStore::open(dir_, nullptr);
    store->setInt("score", 1234);
    store->setFloat("volume", 0.8f);
    store->setString("name", "Ann");
    raise(SIGKILL);  // no destructor, no close, no checkpoint
    // Reached only if the signal fails to kill; it keeps the child from going on to run the
    // remaining tests.
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Makes sure the child died from the kill and not from an earlier crash, which would prove
  // nothing about the writes.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  ASSERT_TRUE(fs::exists(file().string() + "-wal"));  // the values live only in the log

  auto store = open();
  EXPECT_TRUE(errors_.empty());
  EXPECT_EQ(store->getInt("score"), 1234);
  EXPECT_EQ(store->getFloat("volume"), 0.8f);
  EXPECT_EQ(store->getString("name"), "Ann");
}

TEST_F(StoreTest, SaveFoldsTheLogIntoTheMainFile) {
  // Stays open during the copy, so it must be save, not closing, that folds the log in.
  auto store = open();
  store->setInt("score", 99);
  store->save();
  // The main file alone, without its log, already holds the value.
  const fs::path copyDir = root_ / "copy";
  fs::create_directories(copyDir);
  fs::copy_file(file(), copyDir / "prefs.sqlite");
  auto copy = PrefsStore::open(copyDir, [this](const std::string& e) { errors_.push_back(e); });
  EXPECT_EQ(copy->getInt("score"), 99);
  EXPECT_TRUE(errors_.empty());
}

// A full disk: the child may not grow files past a small limit, so the big write fails.
TEST_F(StoreTest, FailedWriteIsReportedOnceAndKeptForTheRun) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The parent can't see the child's memory, so the child gathers its own reports and returns
    // its findings as bits of the exit code: 3 would mean that both the count and the text were
    // wrong.
    std::vector<std::string> errors;
    auto store = PrefsStore::open(dir_, [&](const std::string& e) { errors.push_back(e); });
    store->setInt("small", 1);
    // By default this signal kills a process that exceeds the limit. Ignored, it lets the write
    // fail with an error the store can handle.
    signal(SIGXFSZ, SIG_IGN);
    // 256 KiB, a quarter of the 1 MiB value written below, while the small entry is already
    // stored.
    const rlimit limit{256 * 1024, 256 * 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    const std::string big(1 << 20, 'b');
    store->setString("big", big);
    // Fails as well, but must not add a second report.
    store->setString("big2", big);
    int code = 0;
    if (errors.size() != 1) code |= 1;
    if (errors.empty() || errors[0].find("'big'") == std::string::npos ||
        errors[0].find(store->file().string()) == std::string::npos)
      code |= 2;
    // Both values must still be readable in this run although neither reached the disk.
    if (store->getString("big") != big || store->getString("big2") != big) code |= 4;
    // Leaves without destructors, so the store gets no orderly close.
    _exit(code);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: report count, 2: report text, 4: cache lost the value";

  auto store = open();
  EXPECT_TRUE(errors_.empty()) << errors_.front();
  EXPECT_EQ(store->getInt("small"), 1);
  EXPECT_FALSE(store->hasKey("big"));
}

// ---- damaged and foreign files ----

struct BadFile {
  const char* name;
  const char* kind;    // "corrupt" or "foreign"
  const char* reason;  // expected in the report
  // Writes the bad file at the given path, in a folder that already exists. The fixture serves the
  // cases that start from a real store.
  std::function<void(StoreTest&, const fs::path&)> make;
};

// Found by GoogleTest through the argument's namespace, so a failing case is printed by name
// instead of as raw bytes.
void PrintTo(const BadFile& file, std::ostream* os) { *os << file.name; }

// The using-declaration makes the protected writeSampleStore public, so the lambdas in kBadFiles
// can call it after casting their StoreTest&. The cast holds because makeFile passes *this.
class BadFileTest : public StoreTest, public testing::WithParamInterface<BadFile> {
public:
  void makeFile() { GetParam().make(*this, file()); }
  using StoreTest::writeSampleStore;
};

TEST_P(BadFileTest, IsKeptAsideUnchangedAndReported) {
  fs::create_directories(dir_);
  makeFile();
  // Taken after the file is made and before a store touches it, as the kept file must match it
  // byte for byte.
  const std::string original = readBytes(file());
  ASSERT_FALSE(original.empty());

  auto store = open();
  ASSERT_EQ(errors_.size(), 1u);
  const fs::path aside = kept(GetParam().kind, 1);
  EXPECT_THAT(errors_[0], HasSubstr(file().string()));
  EXPECT_THAT(errors_[0], HasSubstr(aside.string()));
  EXPECT_THAT(errors_[0], HasSubstr(GetParam().reason));
  EXPECT_EQ(errors_[0].find('\n'), std::string::npos);
  EXPECT_EQ(readBytes(aside), original);
  // Comes last because it clears errors_ and closes the store.
  expectFreshAndWorking(std::move(store));
}

// The corrupt rows are files that can't be read as a sound database. The foreign rows are readable
// databases whose id, version or table is not what the store accepts.
const BadFile kBadFiles[] = {
    BadFile{"RandomBytes", "corrupt", "damaged",
                [](StoreTest&, const fs::path& f) { writeBytes(f, randomBytes(8192, 1)); }},
        BadFile{"SqliteHeaderThenGarbage", "corrupt", "damaged",
                [](StoreTest&, const fs::path& f) {
                  // The literal has 15 characters; length 16 includes the closing nul that belongs
                  // to SQLite's header string.
                  writeBytes(f, std::string("SQLite format 3", 16) + randomBytes(8192, 2));
                }},
        BadFile{"DamagedPageOfOurStore", "corrupt", "damaged",
                [](StoreTest& fixture, const fs::path& f) {
                  static_cast<BadFileTest&>(fixture).writeSampleStore(200);
                  std::string bytes = readBytes(f);
                  ASSERT_GT(bytes.size(), 3 * 4096u);
                  // With pages of 4096 bytes this overwrites the second page only. The first page
                  // with its header stays intact, so the file still looks like a store at first
                  // glance.
                  bytes.replace(4096, 4096, randomBytes(4096, 3));
                  writeBytes(f, bytes);
                }},
        BadFile{"TruncatedToItsHeader", "corrupt", "damaged",
                [](StoreTest& fixture, const fs::path& f) {
                  static_cast<BadFileTest&>(fixture).writeSampleStore(1);
                  // SQLite's file header takes 100 bytes, so 104 keep the id and version but cut
                  // off nearly all of the first page.
                  writeBytes(f, readBytes(f).substr(0, 104));
                }},
        BadFile{"OurIdWithoutPrefsTable", "foreign", "prefs table",
                [](StoreTest&, const fs::path& f) {
                  // The expected reason is the table, so this id has to equal the one the store
                  // writes. If that ever changes, this number must follow, or the case would be
                  // refused for its id instead.
                  execSql(f, "PRAGMA application_id=1398362194; PRAGMA user_version=1; CREATE TABLE notes(t TEXT);");
                }},
        BadFile{"OtherProgramsTables", "foreign", "application id",
                [](StoreTest&, const fs::path& f) {
                  execSql(f, "CREATE TABLE scores(player TEXT, points INTEGER); INSERT INTO scores VALUES('x', 1);");
                }},
        BadFile{"OtherApplicationId", "foreign", "application id",
                [](StoreTest&, const fs::path& f) {
                  // Version and table match the store's, so the id alone must be enough to refuse
                  // the file.
                  execSql(f,
                          "PRAGMA application_id=1234; PRAGMA user_version=1;"
                          "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);");
                }},
        BadFile{"NewerSchema", "foreign", "newer",
                [](StoreTest& fixture, const fs::path& f) {
                  static_cast<BadFileTest&>(fixture).writeSampleStore(1);
                  // One above the version 1 that the store writes; the rest of the file is an
                  // ordinary store.
                  execSql(f, "PRAGMA user_version=2;");
                }},
        BadFile{"PrefsTableMissingColumn", "foreign", "prefs table",
                [](StoreTest& fixture, const fs::path& f) {
                  static_cast<BadFileTest&>(fixture).writeSampleStore(1);
                  // Dropping the table leaves the id and version in place, so only the absent type
                  // column can give the file away.
                  execSql(f, "DROP TABLE prefs; CREATE TABLE prefs(key TEXT PRIMARY KEY, value);");
                }},
        BadFile{"PrefsTableWithoutUniqueKey", "foreign", "prefs table",
                [](StoreTest& fixture, const fs::path& f) {
                  static_cast<BadFileTest&>(fixture).writeSampleStore(1);
                  // All three columns are there, but without a unique key a write could add a
                  // second row for a key instead of replacing the first.
                  execSql(f, "DROP TABLE prefs; CREATE TABLE prefs(key TEXT, type INTEGER, value);");
                }}};

INSTANTIATE_TEST_SUITE_P(Store, BadFileTest, testing::ValuesIn(kBadFiles),
                         [](const testing::TestParamInfo<BadFile>& c) { return std::string(c.param.name); });

// A flipped byte in a key breaks the key order, which only the full integrity check sees: used as it
// is, the next write of that key would add a second row and a later start could read the stale one.
TEST_F(StoreTest, KeysOutOfOrderAreFoundAndTheFileKeptAside) {
  {
    auto store = open();
    for (int i = 0; i < 50; ++i) store->setInt(fmt::format("key{:02}", i), i);
  }
  std::string bytes = readBytes(file());
  const std::size_t at = bytes.find("key05");
  ASSERT_NE(at, std::string::npos);
  // A single occurrence means that changing it can't leave a second, differing copy of the key
  // elsewhere in the file.
  ASSERT_EQ(bytes.find("key05", at + 1), std::string::npos);
  // Offset 3 is the tens digit, so key05 becomes key95 while still lying between key04 and key06.
  bytes[at + 3] = '9';
  writeBytes(file(), bytes);
  ASSERT_EQ(querySql(file(), "PRAGMA quick_check"), "ok") << "the fixture passes the quick check";

  auto store = open();
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_THAT(errors_[0], HasSubstr("integrity check failed"));
  EXPECT_EQ(readBytes(kept("corrupt", 1)), bytes);
  // problem() gives a short message without paths, separate from the detailed report in errors_.
  EXPECT_EQ(store->problem(), "Saved progress could not be read and was set aside; the game starts afresh");
  expectFreshAndWorking(std::move(store));
}

TEST_F(StoreTest, SecondCorruptFileGetsTheNextFreeName) {
  fs::create_directories(dir_);
  const std::string first = randomBytes(4096, 10), second = randomBytes(4096, 11);
  writeBytes(file(), first);
  // The returned store is dropped at once, so it is closed before the file it created is
  // overwritten below.
  open();
  writeBytes(file(), second);
  open();
  ASSERT_EQ(errors_.size(), 2u);
  EXPECT_THAT(errors_[1], HasSubstr(kept("corrupt", 2).string()));
  EXPECT_EQ(readBytes(kept("corrupt", 1)), first);
  EXPECT_EQ(readBytes(kept("corrupt", 2)), second);
}

// A foreign file whose latest changes are still in its log: the log moves along, neither is folded in.
TEST_F(StoreTest, ForeignFileKeepsItsLogAlongside) {
  fs::create_directories(dir_);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
  // Without this setting the close below would fold the log into the main file and remove it,
  // leaving nothing to test.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  ASSERT_EQ(sqlite3_exec(db,
                         "PRAGMA journal_mode=WAL; CREATE TABLE notes(t TEXT);"
                         "INSERT INTO notes VALUES('in the log');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  const fs::path wal = file().string() + "-wal";
  ASSERT_TRUE(fs::exists(wal));
  const std::string mainBytes = readBytes(file()), walBytes = readBytes(wal);

  auto store = open();
  ASSERT_EQ(errors_.size(), 1u);
  const fs::path aside = kept("foreign", 1);
  EXPECT_EQ(readBytes(aside), mainBytes);
  EXPECT_EQ(readBytes(aside.string() + "-wal"), walBytes);
  // SQLite finds a log by the main file's name plus -wal, so the row shows up only if both were
  // moved under matching names.
  EXPECT_EQ(querySql(aside, "SELECT t FROM notes"), "in the log");
  expectFreshAndWorking(std::move(store));
}

TEST_F(StoreTest, EmptyFileIsAFreshStore) {
  fs::create_directories(dir_);
  writeBytes(file(), "");
  auto store = open();
  EXPECT_TRUE(errors_.empty());
  EXPECT_FALSE(fs::exists(kept("corrupt", 1)));
  expectFreshAndWorking(std::move(store));
}

TEST_F(StoreTest, UnreadableEntriesAreSkippedAndReported) {
  writeSampleStore(0);
  // The columns are key, type and value, and type 0 is an int. Three rows fail: type 9 is unknown,
  // 'x' is no integer, and 9999999999 exceeds the int maximum of 2147483647. They share one
  // report, and the good row still loads.
  execSql(file(),
          "INSERT INTO prefs VALUES('good', 0, 5), ('unknown-type', 9, 1), ('int-as-text', 0, 'x'),"
          "('too-big', 0, 9999999999);");
  auto store = open();
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_THAT(errors_[0], HasSubstr("3 unreadable entries"));
  EXPECT_EQ(store->getInt("good"), 5);
  EXPECT_FALSE(store->hasKey("unknown-type"));
  EXPECT_FALSE(store->hasKey("too-big"));
}

// A store held by another process is busy, not damaged: it must stay where it is.
TEST_F(StoreTest, LockedFileIsLeftInPlaceAndTheRunGoesOnInMemory) {
  writeSampleStore(1);
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &holder), SQLITE_OK);
  // In write-ahead mode BEGIN EXCLUSIVE alone would still admit readers. The exclusive locking
  // mode shuts them out too, so the store can't even load its entries.
  ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE prefs SET value = value;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);

  auto store = open();
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_THAT(errors_[0], HasSubstr("in use by another process"));
  EXPECT_THAT(errors_[0], HasSubstr("not saved"));
  EXPECT_FALSE(store->persistent());
  EXPECT_EQ(store->problem(), "Progress can't be saved: the profile is in use by another copy of the game");
  EXPECT_FALSE(fs::exists(kept("corrupt", 1)));
  store->setInt("memory", 3);
  EXPECT_EQ(store->getInt("memory"), 3);
  store.reset();

  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  store = open();
  EXPECT_TRUE(store->persistent());
  // The original entry is still in place once the lock is gone.
  EXPECT_TRUE(store->hasKey("key0"));
}

// Another process in the middle of a write: the store reads what was saved, waits once, briefly, and
// then plays in memory instead of waiting again on every write.
TEST_F(StoreTest, StoreBusyWritingElsewhereCostsOneShortWait) {
  {
    auto store = open();
    store->setInt("coins", 42);
  }
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &holder), SQLITE_OK);
  // Blocks other writers but not readers, so the store can still load the saved 42 and meets the
  // lock only when it writes.
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE; UPDATE prefs SET value = 1;", nullptr, nullptr, nullptr), SQLITE_OK);

  const auto started = std::chrono::steady_clock::now();
  auto store = open();
  for (int i = 0; i < 20; ++i) store->setInt("coins", 100 + i);
  const auto spent = std::chrono::steady_clock::now() - started;
  // Covers the opening and all twenty writes: a wait of just 50 ms for each write would already
  // take 1000 ms.
  EXPECT_LT(spent, std::chrono::milliseconds(900)) << "twenty writes must not each wait for the lock";
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_THAT(errors_[0], HasSubstr("in use by another process"));
  EXPECT_EQ(store->problem(), "Progress can't be saved: the profile is in use by another copy of the game");
  EXPECT_FALSE(store->persistent());
  // The last write was 100 + 19, served from memory.
  EXPECT_EQ(store->getInt("coins"), 119);
  store.reset();

  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  errors_.clear();
  store = open();
  EXPECT_TRUE(errors_.empty());
  EXPECT_EQ(store->problem(), std::nullopt);
  // Neither the holder's rolled-back 1 nor the 119 held in memory reached the file.
  EXPECT_EQ(store->getInt("coins"), 42);
}

// ---- listener ----

TEST_F(StoreTest, ListenerSeesEveryWriteWithShortestValueText) {
  auto store = open();
  store->setInt("before", 1);  // no listener yet: nothing recorded, nothing breaks
  std::vector<std::string> seen;
  // The first callback hears sets, the second deletes.
  store->setListener(
      [&](const std::string& key, std::string_view type, const std::string& value) {
        seen.push_back(fmt::format("set {} {} {}", key, type, value));
      },
      [&](const std::string& key) { seen.push_back("delete " + key); });

  store->setFloat("volume", 0.8f);
  store->setFloat("volume", 0.8f);  // unchanged value still reported
  store->setFloat("big", 100.0f);
  store->setFloat("tiny", 1e-10f);
  store->setInt("lives", -3);
  store->setString("name", "Ann Lee");
  store->setString("blank", "");
  store->deleteKey("lives");
  store->deleteKey("ghost");
  // Floats appear as the shortest text that reads back as the same float, so 0.8f is 0.8 and
  // 100.0f is 100. Deleting ghost is reported although that key was never set.
  EXPECT_THAT(seen, ElementsAre("set volume float 0.8", "set volume float 0.8", "set big float 100",
                                "set tiny float 1e-10", "set lives int -3", "set name string Ann Lee",
                                "set blank string ", "delete lives", "delete ghost"));
}

}  // namespace
