#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tools/fuzz/FuzzTargets.h"

namespace fs = std::filesystem;

namespace {

std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Corpus : public testing::TestWithParam<fuzz::Target> {};

// Every kept input, among them those that once crashed a reader, is refused with the reader's own
// error or accepted.
TEST_P(Corpus, EveryInputIsRefusedCleanlyOrAccepted) {
  const fs::path dir = fs::path(SCHOOLYARD_FUZZ_CORPUS) / GetParam().name;
  int inputs = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    SCOPED_TRACE(entry.path().filename().string());
    EXPECT_NO_THROW(GetParam().run(readBytes(entry.path())));
    ++inputs;
  }
  EXPECT_GT(inputs, 0) << "no corpus in " << dir;
}

INSTANTIATE_TEST_SUITE_P(Fuzz, Corpus, testing::ValuesIn(fuzz::kTargets),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace
