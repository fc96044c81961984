#include "platform/store/PrefsStore.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <system_error>

namespace platform {

namespace {

// Marks the file as ours in the SQLite header ("SYPR"); a file with any other id is left alone.
constexpr std::int32_t kApplicationId = 0x53595052;
constexpr int kSchemaVersion = 1;
// A file that another copy of the game holds is waited for this long, once, at open; then the run goes
// on in memory instead of stalling every write.
constexpr int kBusyTimeoutMs = 200;

// On-disk type tags; stable, never reorder.
constexpr int kTagInt = 0;
constexpr int kTagFloat = 1;
constexpr int kTagString = 2;

constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

constexpr const char* kUpsertSql =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kEraseSql = "DELETE FROM prefs WHERE key = ?1";

// What a player is shown while the store is in trouble.
constexpr const char* kInUse = "Progress can't be saved: the profile is in use by another copy of the game";
constexpr const char* kCannotOpen = "Progress can't be saved: the profile can't be opened";
constexpr const char* kWriteFails = "Progress can't be saved: the disk refuses to store it";
constexpr const char* kSetAside = "Saved progress could not be read and was set aside; the game starts afresh";

struct StmtDeleter {
  void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;
struct DbDeleter {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, DbDeleter>;

// Keys and error texts end up in one-line reports: drop control characters and cap the length.
std::string printable(std::string_view text, std::size_t max = 4096) {
  std::string out;
  for (char c : text.substr(0, max)) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
  if (text.size() > max) out += "...";
  return out;
}

std::string pathText(const std::filesystem::path& path) { return printable(path.string()); }

bool pathTaken(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

std::filesystem::path withSuffix(const std::filesystem::path& path, std::string_view suffix) {
  return std::filesystem::path(path.string() + std::string(suffix));
}

// Moves `file` and its journal companions to the first free `<file>.<kind>-<N>`. Returns the new main
// path, or an error text. Any companion left behind would be replayed into a fresh file of the same
// name, so a partial move counts as a failure.
std::variant<std::filesystem::path, std::string> moveAside(const std::filesystem::path& file, std::string_view kind) {
  std::filesystem::path target;
  for (int n = 1;; ++n) {
    if (n > 100000) return std::string("no free name to keep it under");
    target = withSuffix(file, fmt::format(".{}-{}", kind, n));
    bool free = !pathTaken(target);
    for (const char* companion : kCompanions) free = free && !pathTaken(withSuffix(target, companion));
    if (free) break;
  }
  std::error_code ec;
  std::filesystem::rename(file, target, ec);
  if (ec) return printable(ec.message());
  for (const char* companion : kCompanions) {
    const auto from = withSuffix(file, companion);
    if (!pathTaken(from)) continue;
    std::filesystem::rename(from, withSuffix(target, companion), ec);
    if (ec)
      return fmt::format("moved it to {} but not its {} file ({})", pathText(target), companion,
                         printable(ec.message()));
  }
  return target;
}

// The integrity check lists one problem a line after a "*** in database main ***" heading; the first
// problem is enough for a one-line report.
std::string firstProblem(std::string_view report) {
  std::size_t lines = 0;
  std::string_view first;
  while (!report.empty()) {
    const std::size_t end = report.find('\n');
    const std::string_view line = report.substr(0, end);
    report = end == std::string_view::npos ? std::string_view() : report.substr(end + 1);
    if (line.empty() || line.starts_with("***")) continue;
    if (lines++ == 0) first = line;
  }
  std::string out = printable(first, 200);
  if (lines > 1) out += fmt::format(" and {} more", lines - 1);
  return out;
}

bool isCorruption(int rc) {
  const int primary = rc & 0xff;
  // A read-only look cannot roll back a change left unfinished; the file is kept aside with its journal.
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || rc == SQLITE_READONLY_ROLLBACK;
}

bool isBusy(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

std::uintmax_t sizeOf(const std::filesystem::path& file) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  return ec ? 0 : size;
}

std::string messageOf(sqlite3* db, int rc) { return printable(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)); }

// The first column of the one row `sql` yields, as an integer.
int queryInt(sqlite3* db, const char* sql, std::int64_t& out) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  Stmt stmt(raw);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(stmt.get());
  if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_CORRUPT : rc;
  out = sqlite3_column_int64(stmt.get(), 0);
  return SQLITE_OK;
}

}  // namespace

PrefsStore::PrefsStore(std::filesystem::path file, ErrorFn onError)
    : file_(std::move(file)), onError_(std::move(onError)) {}

PrefsStore::~PrefsStore() { detach(); }

std::unique_ptr<PrefsStore> PrefsStore::open(const std::filesystem::path& dir, ErrorFn onError) {
  std::unique_ptr<PrefsStore> store(new PrefsStore(dir / "prefs.sqlite", std::move(onError)));
  const std::string name = pathText(store->file_);

  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    store->report(fmt::format("prefs: could not create folder {} ({}); settings are not saved this run", pathText(dir),
                              printable(ec.message())));
    store->problem_ = kCannotOpen;
    return store;
  }

  Finding found = store->examine();
  if (found.verdict == Verdict::Corrupt || found.verdict == Verdict::Foreign) {
    store->cache_.clear();
    if (!store->keepAside(found)) return store;  // it could not be moved, so nothing may write there
    found = store->attach(true);
  } else if (found.verdict == Verdict::Fresh || found.verdict == Verdict::Usable) {
    found = store->attach(found.verdict == Verdict::Fresh);
  }
  if (found.verdict == Verdict::Usable) return store;

  // What was read stays readable for this run; nothing more is written.
  store->detach();
  if (found.verdict == Verdict::Busy) {
    store->report(fmt::format("prefs: {} is in use by another process ({}); settings are not saved this run", name,
                              found.reason));
    store->problem_ = kInUse;
  } else {
    store->report(fmt::format("prefs: could not open {} ({}); settings are not saved this run", name, found.reason));
    store->problem_ = kCannotOpen;
  }
  return store;
}

// Looks at an existing file through a read-only connection, so that nothing is written to a file that
// turns out to be damaged or another program's. A usable file's entries are loaded.
PrefsStore::Finding PrefsStore::examine() {
  if (sizeOf(file_) == 0 && sizeOf(withSuffix(file_, "-wal")) == 0) return {Verdict::Fresh, {}};
  const std::u8string name = file_.u8string();  // SQLite takes UTF-8 names on every system
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(reinterpret_cast<const char*>(name.c_str()), &raw, SQLITE_OPEN_READONLY, nullptr);
  Db db(raw);
  if (rc != SQLITE_OK) return {Verdict::Unusable, messageOf(raw, rc)};
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  auto failure = [raw](int code) {
    const Verdict verdict = isBusy(code) ? Verdict::Busy : isCorruption(code) ? Verdict::Corrupt : Verdict::Unusable;
    return Finding{verdict, messageOf(raw, code)};
  };

  std::int64_t appId = 0, userVersion = 0, tables = 0;
  for (auto [sql, out] : {std::pair{"PRAGMA application_id", &appId}, std::pair{"PRAGMA user_version", &userVersion},
                          std::pair{"SELECT count(*) FROM sqlite_master", &tables}}) {
    if (rc = queryInt(raw, sql, *out); rc != SQLITE_OK) return failure(rc);
  }
  // No marks and no tables: not a store (an empty file was taken as a fresh one above).
  if (appId == 0 && userVersion == 0 && tables == 0)
    return {Verdict::Corrupt, fmt::format("{} bytes that hold no settings", sizeOf(file_))};
  if (appId == 0) return {Verdict::Foreign, "it holds another program's tables, no application id"};
  if (appId != kApplicationId)
    return {Verdict::Foreign, fmt::format("application id {:#010x}, ours is {:#010x}",
                                          static_cast<std::uint32_t>(appId),
                                          static_cast<std::uint32_t>(kApplicationId))};

  {
    // The full check, not the quick one: only it finds keys out of order in the table's b-tree, after
    // which an update would add a second row for a key instead of replacing the first.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(raw, "PRAGMA integrity_check(100)", -1, &check, nullptr);
    Stmt owned(check);
    std::string verdict;
    while (rc == SQLITE_OK && (rc = sqlite3_step(check)) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
      verdict += std::string(text ? text : "") + "\n";
      rc = SQLITE_OK;
    }
    if (rc != SQLITE_DONE) return failure(rc);
    if (verdict != "ok\n") return {Verdict::Corrupt, "integrity check failed: " + firstProblem(verdict)};
  }

  if (userVersion > kSchemaVersion)
    return {Verdict::Foreign, fmt::format("written by a newer version, schema {}", userVersion)};
  if (userVersion != kSchemaVersion) return {Verdict::Foreign, fmt::format("unknown schema version {}", userVersion)};
  return load(raw);
}

PrefsStore::Finding PrefsStore::load(sqlite3* db) {
  auto failure = [db](int rc) {
    if (isBusy(rc)) return Finding{Verdict::Busy, messageOf(db, rc)};
    if (isCorruption(rc)) return Finding{Verdict::Corrupt, messageOf(db, rc)};
    if ((rc & 0xff) == SQLITE_ERROR) return Finding{Verdict::Foreign, "unexpected prefs table: " + messageOf(db, rc)};
    return Finding{Verdict::Unusable, messageOf(db, rc)};
  };

  // Preparing the writes checks the table's layout: a missing table, column or key constraint fails here.
  for (const char* sql : {kUpsertSql, kEraseSql}) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Stmt stmt(raw);
    if (rc != SQLITE_OK) return failure(rc);
  }
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &raw, nullptr);
  Stmt select(raw);
  if (rc != SQLITE_OK) return failure(rc);

  int skipped = 0;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    sqlite3_stmt* row = select.get();
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
      ++skipped;
      continue;
    }
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)), sqlite3_column_bytes(row, 0));
    const std::int64_t tag = sqlite3_column_int64(row, 1);
    const int stored = sqlite3_column_type(row, 2);
    if (tag == kTagInt && stored == SQLITE_INTEGER) {
      const std::int64_t v = sqlite3_column_int64(row, 2);
      if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        ++skipped;
        continue;
      }
      cache_.insert_or_assign(std::move(key), Value(static_cast<int>(v)));
    } else if (tag == kTagFloat && stored == SQLITE_FLOAT) {
      cache_.insert_or_assign(std::move(key), Value(static_cast<float>(sqlite3_column_double(row, 2))));
    } else if (tag == kTagFloat && stored == SQLITE_NULL) {
      // SQLite stores a NaN as NULL.
      cache_.insert_or_assign(std::move(key), Value(std::numeric_limits<float>::quiet_NaN()));
    } else if (tag == kTagString && stored == SQLITE_TEXT) {
      std::string text(reinterpret_cast<const char*>(sqlite3_column_text(row, 2)), sqlite3_column_bytes(row, 2));
      cache_.insert_or_assign(std::move(key), Value(std::move(text)));
    } else {
      ++skipped;
    }
  }
  if (rc != SQLITE_DONE) {
    cache_.clear();
    return failure(rc);
  }
  if (skipped > 0)
    report(fmt::format("prefs: {} has {} unreadable {}; ignored", pathText(file_), skipped,
                       skipped == 1 ? "entry" : "entries"));
  return {Verdict::Usable, {}};
}

// Opens the file for writing: a fresh one is created, an examined one is known to be ours.
PrefsStore::Finding PrefsStore::attach(bool fresh) {
  const std::u8string name = file_.u8string();
  const int flags = SQLITE_OPEN_READWRITE | (fresh ? SQLITE_OPEN_CREATE : 0);
  const int rc = sqlite3_open_v2(reinterpret_cast<const char*>(name.c_str()), &db_, flags, nullptr);
  if (rc != SQLITE_OK) return {Verdict::Unusable, messageOf(db_, rc)};
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);

  // A new file gets its marks and table in one transaction before the log becomes WAL, so a first
  // start that is cut short leaves an empty file or a complete one.
  if (fresh) {
    const std::string sql = fmt::format(
        "BEGIN IMMEDIATE;"
        "PRAGMA application_id={};"
        "PRAGMA user_version={};"
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
        "COMMIT;",
        kApplicationId, kSchemaVersion);
    if (Finding done = exec(sql.c_str()); done.verdict != Verdict::Usable) return done;
  }
  // WAL with NORMAL sync: a commit survives a killed process; only a power loss may drop the last ones.
  // The empty write transaction finds out now, with one short wait, whether another process holds it.
  if (Finding done = exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; BEGIN IMMEDIATE; COMMIT;");
      done.verdict != Verdict::Usable)
    return done;
  for (auto [sql, out] : {std::pair{kUpsertSql, &upsert_}, std::pair{kEraseSql, &erase_}}) {
    const int prepared = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr);
    if (prepared != SQLITE_OK) return {Verdict::Unusable, messageOf(db_, prepared)};
  }
  return {Verdict::Usable, {}};
}

PrefsStore::Finding PrefsStore::exec(const char* sql) {
  char* error = nullptr;
  const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &error);
  std::string reason = printable(error ? error : sqlite3_errstr(rc));
  sqlite3_free(error);
  if (rc == SQLITE_OK) return {Verdict::Usable, {}};
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return {isBusy(rc) ? Verdict::Busy : Verdict::Unusable, reason};
}

bool PrefsStore::keepAside(const Finding& found) {
  const bool corrupt = found.verdict == Verdict::Corrupt;
  const std::string name = pathText(file_);
  const std::string problem = corrupt ? fmt::format("is damaged ({})", found.reason)
                                      : fmt::format("is not this game's settings store ({})", found.reason);
  auto kept = moveAside(file_, corrupt ? "corrupt" : "foreign");
  if (auto* error = std::get_if<std::string>(&kept)) {
    report(fmt::format("prefs: {} {} and could not be kept aside ({}); left it in place, settings are not saved this run",
                       name, problem, *error));
    problem_ = kCannotOpen;
    return false;
  }
  report(fmt::format("prefs: {} {}; kept it as {} and started with empty settings", name, problem,
                     pathText(std::get<std::filesystem::path>(kept))));
  problem_ = kSetAside;
  return true;
}
void PrefsStore::detach() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(erase_);
  upsert_ = erase_ = nullptr;
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void PrefsStore::report(const std::string& text) const {
  if (onError_) onError_(text);
}

void PrefsStore::step(sqlite3_stmt* stmt, std::string_view what, const std::string& key) {
  const int rc = sqlite3_step(stmt);
  const std::string reason = messageOf(db_, rc);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  if (isBusy(rc)) {
    // Another process took the file after it was opened. Waiting again on every write would stall the
    // game, so the run goes on in memory.
    report(fmt::format("prefs: {} is in use by another process ({}); settings are not saved from now on",
                       pathText(file_), reason));
    problem_ = kInUse;
    detach();
    return;
  }
  // A full or read-only disk fails every write; say so once until writing works again.
  const bool ok = rc == SQLITE_DONE;
  if (!ok && !writeFailing_)
    report(fmt::format("prefs: could not {} '{}' in {} ({}); the change holds for this run only", what,
                       printable(key, 80), pathText(file_), reason));
  writeFailing_ = !ok;
}

void PrefsStore::set(const std::string& key, Value value) {
  // Observers hear of the set before it is written, so that what they record (the trace) holds
  // every write the file has, whenever the process ends.
  if (onSet_) {
    const Type type = static_cast<Type>(value.index());
    onSet_(key, typeName(type), std::visit([](const auto& v) { return fmt::format("{}", v); }, value));
  }
  if (db_) {
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&value)) {
      sqlite3_bind_int(upsert_, 2, kTagInt);
      sqlite3_bind_int(upsert_, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
      sqlite3_bind_int(upsert_, 2, kTagFloat);
      sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
    } else {
      const auto& s = std::get<std::string>(value);
      sqlite3_bind_int(upsert_, 2, kTagString);
      sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    step(upsert_, "save", key);
  }

  cache_.insert_or_assign(key, std::move(value));
}

void PrefsStore::setInt(const std::string& key, int value) { set(key, Value(value)); }
void PrefsStore::setFloat(const std::string& key, float value) { set(key, Value(value)); }
void PrefsStore::setString(const std::string& key, const std::string& value) { set(key, Value(value)); }

void PrefsStore::deleteKey(const std::string& key) {
  if (onDelete_) onDelete_(key);
  if (db_) {
    sqlite3_bind_text(erase_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    step(erase_, "delete", key);
  }
  cache_.erase(key);
}

int PrefsStore::getInt(const std::string& key, int fallback) const {
  auto it = cache_.find(key);
  const int* v = it == cache_.end() ? nullptr : std::get_if<int>(&it->second);
  return v ? *v : fallback;
}

float PrefsStore::getFloat(const std::string& key, float fallback) const {
  auto it = cache_.find(key);
  const float* v = it == cache_.end() ? nullptr : std::get_if<float>(&it->second);
  return v ? *v : fallback;
}

std::string PrefsStore::getString(const std::string& key, const std::string& fallback) const {
  auto it = cache_.find(key);
  const std::string* v = it == cache_.end() ? nullptr : std::get_if<std::string>(&it->second);
  return v ? *v : fallback;
}

bool PrefsStore::hasKey(const std::string& key) const { return cache_.count(key) != 0; }

std::vector<std::string> PrefsStore::keys() const {
  std::vector<std::string> keys;
  for (const auto& [key, value] : cache_) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  return keys;
}

std::optional<PrefsStore::Type> PrefsStore::typeOf(const std::string& key) const {
  auto it = cache_.find(key);
  if (it == cache_.end()) return std::nullopt;
  return static_cast<Type>(it->second.index());
}

void PrefsStore::save() {
  if (!db_) return;
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (rc != SQLITE_OK && rc != SQLITE_BUSY)
    report(fmt::format("prefs: could not checkpoint {} ({})", pathText(file_), printable(sqlite3_errmsg(db_))));
}

bool PrefsStore::unusable() const { return !persistent() && problem_ != kInUse; }

std::optional<std::string> PrefsStore::problem() const {
  if (writeFailing_) return kWriteFails;
  return problem_;
}

void PrefsStore::setListener(SetFn onSet, DeleteFn onDelete) {
  onSet_ = std::move(onSet);
  onDelete_ = std::move(onDelete);
}

std::string_view PrefsStore::typeName(Type type) {
  switch (type) {
    case Type::Int: return "int";
    case Type::Float: return "float";
    case Type::String: return "string";
  }
  return "?";
}

}  // namespace platform
