/*
 * Checks the limits and the error texts of the JSON reader: nesting depth, number range, syntax
 * and unreadable files. Inputs are mostly built in memory and passed through `errorOf`, which
 * turns the outcome into a string; the file tests go through a temporary folder. The last test
 * covers `jsonExcerpt`, which must stay short however large or deep the value is.
 */
#include "platform/core/JsonFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/TempDir.h"

using namespace platform;
using testing::HasSubstr;
using testing_support::TempDir;

namespace {

// Three levels of "[" and "]" give "[[[1]]]". An empty `close` leaves the text unclosed.
std::string nested(std::size_t levels, std::string_view open, std::string_view close, std::string_view inner = "1") {
  std::string text;
  for (std::size_t i = 0; i < levels; ++i) text += open;
  text += inner;
  for (std::size_t i = 0; i < levels; ++i) text += close;
  return text;
}

// Only a `JsonError` becomes text; any other exception leaves the helper and fails the test.
std::string errorOf(std::string_view text) {
  try {
    parseJson(text, "probe.json");
  } catch (const JsonError& e) {
    return e.what();
  }
  return "<accepted>";
}

// `message` is a part of the expected error, so a case can check just the position or the problem.
struct Refused {
  const char* name;
  std::string text;
  const char* message;
};

// GoogleTest finds this by its name and prints a case through it; otherwise a failure could print
// hundreds of thousands of characters.
void PrintTo(const Refused& c, std::ostream* os) { *os << c.name; }

class RefusedJson : public testing::TestWithParam<Refused> {};

TEST_P(RefusedJson, NamesTheTextLineColumnAndProblem) {
  const std::string error = errorOf(GetParam().text);
  EXPECT_THAT(error, HasSubstr(GetParam().message));
  EXPECT_EQ(error.find('\n'), std::string::npos);
  EXPECT_LT(error.size(), 400u) << "the message quotes no whole value";
}

// Columns count from 1 and point at the first bracket past 256 levels. Each level of DeepObjects
// adds 5 characters, so the 257th brace is at 256 * 5 + 1 = 1281. In DeepOnALaterLine the outer
// object is the first level and the arrays start at column 7, so the 256th bracket is one too
// many: 7 + 255 = 262.
INSTANTIATE_TEST_SUITE_P(
    Json, RefusedJson,
    testing::Values(
        Refused{"DeepArrays", nested(300000, "[", "]"),
                "probe.json: line 1, column 257: too deeply nested (more than 256 levels)"},
        Refused{"DeepObjects", nested(300000, "{\"k\":", "}"), "column 1281: too deeply nested"},
        Refused{"DeepOnALaterLine", "{\"a\": 1,\n \"b\": " + nested(260, "[", "]") + "}",
                "probe.json: line 2, column 262: too deeply nested"},
        Refused{"DeepButUnclosed", nested(100000, "[", ""), "too deeply nested"},
        Refused{"BeyondADouble", "{\"x\":\n  [0, 1e999]}", "probe.json: line 2, column 7: number out of range: 1e999"},
        Refused{"BeyondADoubleNegative", "-1e999", "line 1, column 1: number out of range: -1e999"},
        Refused{"Syntax", "{\"a\": 1,\n \"b\": }", "probe.json: line 2, column 7: malformed JSON: syntax error"},
        Refused{"TrailingText", "[1] [2]", "line 1, column 5: malformed JSON: syntax error"},
        Refused{"Empty", "", "line 1, column 1: malformed JSON: syntax error"},
        Refused{"LongBadToken", "\"" + std::string(100000, 'x'), "syntax error"},
        Refused{"ControlCharacterInString", "\"a\nb\"", "syntax error"}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(JsonFile, AcceptsTheLimitsThemselves) {
  EXPECT_EQ(errorOf(nested(256, "[", "]")), "<accepted>");
  // 255 objects around an empty array make 256 levels, so an innermost container counts even when
  // it holds nothing.
  EXPECT_EQ(errorOf(nested(255, "{\"k\":", "}", "[]")), "<accepted>");
  const auto j = parseJson("[1.7e308, -1.7e308, 1e-300, 18446744073709551615, -9223372036854775808]", "probe");
  EXPECT_DOUBLE_EQ(j[0].get<double>(), 1.7e308);
  // The largest unsigned 64-bit value must stay an integer; as a double it would round to 2^64.
  EXPECT_EQ(j[3].get<std::uint64_t>(), 18446744073709551615u);
  EXPECT_EQ(parseJson(R"({"a": [1, {"b": null}], "c": "ü"})", "probe"),
            nlohmann::json::parse(R"({"a": [1, {"b": null}], "c": "ü"})"));
}

TEST(JsonFile, FilesAreNamedInTheirErrors) {
  TempDir dir;
  const auto file = dir.write("levels/bad.json", "{\"speed\":\n 1e999}");
  EXPECT_EQ(readJsonFile(dir.write("levels/good.json", "[1, 2]")), nlohmann::json::parse("[1, 2]"));
  try {
    // With a second argument the error uses that name; without one, as below, it uses the path as
    // given.
    readJsonFile(file, "levels/bad.json");
    ADD_FAILURE() << "accepted";
  } catch (const JsonError& e) {
    EXPECT_STREQ(e.what(), "levels/bad.json: line 2, column 2: number out of range: 1e999");
  }
  try {
    readJsonFile(dir.path() / "none.json");
    ADD_FAILURE() << "accepted";
  } catch (const JsonError& e) {
    EXPECT_EQ(std::string(e.what()), (dir.path() / "none.json").string() + ": cannot read the file");
  }
}

TEST(JsonFile, ExcerptsStayShortForHugeAndDeepValues) {
  nlohmann::json deep = 1;
  // Moving the value into its new parent keeps the loop linear; copying would clone the whole
  // chain at each step.
  for (int i = 0; i < 200000; ++i) deep = nlohmann::json::array({std::move(deep)});
  EXPECT_EQ(jsonExcerpt(deep), "[[[[[...]]]]]");
  const std::string excerpt = jsonExcerpt(nlohmann::json(std::string(1 << 20, 'x')), 40);
  // Three characters more than the limit of 40 are allowed, the length of a "..." mark.
  EXPECT_LE(excerpt.size(), 43u);
  EXPECT_EQ(excerpt.substr(0, 3), "\"xx");
  EXPECT_EQ(jsonExcerpt(nlohmann::json::parse(R"({"a": [1, 2], "b": "c"})")), R"({"a":[1,2],"b":"c"})");
  nlohmann::json wide = nlohmann::json::array();
  for (int i = 0; i < 100000; ++i) wide.push_back(i);
  // Without a limit argument a default applies, so an array of 100000 numbers must also come out
  // short.
  EXPECT_LE(jsonExcerpt(wide).size(), 90u);
}

}  // namespace
