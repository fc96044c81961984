#include "platform/store/PrefsStore.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// A store in a fresh temporary folder, removed when the benchmark ends.
struct TempStore {
  TempStore() {
    std::string pattern = (fs::temp_directory_path() / "prefs-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir = pattern;
    store = platform::PrefsStore::open(dir, nullptr);
  }
  ~TempStore() {
    store.reset();
    fs::remove_all(dir);
  }
  fs::path dir;
  std::unique_ptr<platform::PrefsStore> store;
};

// Write-through set of an existing key: one autocommitted upsert into the log.
void BM_SetIntExistingKey(benchmark::State& state) {
  TempStore t;
  t.store->setInt("volume", 0);
  int value = 0;
  for (auto _ : state) t.store->setInt("volume", ++value);
}
BENCHMARK(BM_SetIntExistingKey);

// Cached read among a realistic number of keys.
void BM_GetIntCached(benchmark::State& state) {
  TempStore t;
  for (int i = 0; i < 100; ++i) t.store->setInt("key" + std::to_string(i), i);
  const std::string key = "key42";
  for (auto _ : state) benchmark::DoNotOptimize(t.store->getInt(key));
}
BENCHMARK(BM_GetIntCached);

// Opening a store of 100 entries: the read-only examination (integrity check, layout, load) and the
// writable connection behind it.
void BM_OpenExistingStore(benchmark::State& state) {
  TempStore t;
  for (int i = 0; i < 100; ++i) t.store->setInt("key" + std::to_string(i), i);
  t.store.reset();
  for (auto _ : state) t.store = platform::PrefsStore::open(t.dir, nullptr);
}
BENCHMARK(BM_OpenExistingStore);

}  // namespace
