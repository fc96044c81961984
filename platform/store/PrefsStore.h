#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// Persistent named settings (int, float, string) in one SQLite file.
// Every set and delete is written through at once, so a killed process keeps what it set; reads come
// from a cache loaded at open. An existing file is examined read-only before anything writes to it:
// one that is damaged or not ours is moved aside byte for byte, never overwritten. A file that another
// process holds costs one short wait at open, after which the run goes on in memory.
// Not thread-safe: use it from one thread.
class PrefsStore {
public:
  enum class Type { Int, Float, String };

  using ErrorFn = std::function<void(const std::string&)>;
  using SetFn = std::function<void(const std::string& key, std::string_view type, const std::string& value)>;
  using DeleteFn = std::function<void(const std::string& key)>;

  // Opens or creates `dir`/prefs.sqlite (creating `dir`). Never returns null: when no file can be used
  // the store still works for this run without saving, and `onError` has been told why.
  static std::unique_ptr<PrefsStore> open(const std::filesystem::path& dir, ErrorFn onError);

  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // A key stored with another type reads as absent.
  int getInt(const std::string& key, int fallback = 0) const;
  float getFloat(const std::string& key, float fallback = 0.0f) const;
  std::string getString(const std::string& key, const std::string& fallback = "") const;

  // Setting a key with another type replaces it.
  void setInt(const std::string& key, int value);
  void setFloat(const std::string& key, float value);
  void setString(const std::string& key, const std::string& value);

  bool hasKey(const std::string& key) const;
  // Every stored key, sorted.
  std::vector<std::string> keys() const;
  std::optional<Type> typeOf(const std::string& key) const;
  void deleteKey(const std::string& key);

  // Writes are already on disk; this folds the write-ahead log into the main file.
  void save();

  std::filesystem::path file() const { return file_; }
  // False when the store runs from memory only because its file could not be opened.
  bool persistent() const { return db_ != nullptr; }
  // While the store is in trouble (changes are not saved, or saved settings had to be set aside), the
  // one line a player should be shown, such as "Progress can't be saved: the profile is in use by
  // another copy of the game".
  std::optional<std::string> problem() const;
  // Whether the profile cannot hold a store at all: nothing is saved, and not because another copy
  // of the game holds the file for now.
  bool unusable() const;

  // Observes every set (also of an unchanged value) with the value in shortest text form, and every
  // delete (also of an absent key). Either may be empty.
  void setListener(SetFn onSet, DeleteFn onDelete);

  static std::string_view typeName(Type type);

private:
  // Alternatives in the order of Type.
  using Value = std::variant<int, float, std::string>;
  enum class Verdict { Usable, Fresh, Corrupt, Foreign, Busy, Unusable };
  struct Finding {
    Verdict verdict;
    std::string reason;
  };

  PrefsStore(std::filesystem::path file, ErrorFn onError);
  Finding examine();
  Finding load(sqlite3* db);
  Finding attach(bool fresh);
  Finding exec(const char* sql);
  bool keepAside(const Finding& found);
  void detach();
  void set(const std::string& key, Value value);
  void step(sqlite3_stmt* stmt, std::string_view what, const std::string& key);
  void report(const std::string& text) const;

  std::filesystem::path file_;
  ErrorFn onError_;
  SetFn onSet_;
  DeleteFn onDelete_;
  std::unordered_map<std::string, Value> cache_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  bool writeFailing_ = false;
  std::optional<std::string> problem_;
};

}  // namespace platform
