#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tools/fuzz/FuzzTargets.h"

// One libFuzzer executable a target, chosen by SCHOOLYARD_FUZZ_TARGET at build time.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto run = [] {
    for (const fuzz::Target& t : fuzz::kTargets)
      if (t.name == SCHOOLYARD_FUZZ_TARGET) return t.run;
    return static_cast<void (*)(std::string_view)>(nullptr);
  }();
  run(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
