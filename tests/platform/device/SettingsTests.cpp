/*
 * Loads Settings from JSON files and checks how strings are looked up, which files are refused and
 * what the shipped file holds. Loader tests write their own small file into a scratch directory,
 * while the last three tests read settings.json from the source assets, so editing that asset can
 * fail them without a change to the code. A bad file is refused in the constructor with
 * std::runtime_error; a missing key shows up only in get(), as std::out_of_range.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/device/Settings.h"
#include "support/TempDir.h"

using platform::Settings;
using testing::AllOf;
using testing::HasSubstr;
using testing_support::TempDir;

namespace {

// A key with an empty value counts as present: has() is true and get() returns the empty string.
// Only an absent key throws, so callers can tell the two apart.
TEST(Settings, GivesStringsByKeyAndNamesAMissingOne) {
  TempDir dir;
  Settings s(dir.write("settings.json", R"({"storeLink": "market://details?id=x", "empty": ""})"));
  EXPECT_EQ(s.get("storeLink"), "market://details?id=x");
  EXPECT_EQ(s.get("empty"), "");
  EXPECT_TRUE(s.has("empty"));
  EXPECT_FALSE(s.has("adBannerId"));
  try {
    s.get("adBannerId");
    FAIL() << "found";
  } catch (const std::out_of_range& e) {
    EXPECT_THAT(e.what(), HasSubstr("\"adBannerId\""));
  }
}

struct BadSettings {
  const char* name;
  std::string text;
  const char* message;
};

class BadSettingsFile : public testing::TestWithParam<BadSettings> {};

// Syntax errors and values of the wrong type must arrive as the same exception type, with the path
// and the reason in one message.
TEST_P(BadSettingsFile, IsRefusedNamingTheFile) {
  TempDir dir;
  const auto file = dir.write("settings.json", GetParam().text);
  try {
    Settings s(file);
    FAIL() << "loaded";
  } catch (const std::runtime_error& e) {
    EXPECT_THAT(e.what(), AllOf(HasSubstr(file.string()), HasSubstr(GetParam().message)));
  }
}

// In "Deep" 14 characters come before the first bracket and the object is level 1, so the 256th
// bracket, at column 14 + 256 = 270, is the first beyond 256 levels. "DeepWithinTheLimit" reaches
// only 201 levels, so it parses and is refused later, by the check that values are strings.
// "NumberValue" shows that one bad value refuses a file whose other value is good.
INSTANTIATE_TEST_SUITE_P(Settings, BadSettingsFile,
                         testing::Values(BadSettings{"Malformed", R"({"storeLink": )", "line 1, column 15: malformed JSON"},
                                         BadSettings{"Deep", "{\"storeLink\": " + std::string(300000, '[') +
                                                                 std::string(300000, ']') + "}",
                                                     "line 1, column 270: too deeply nested"},
                                         BadSettings{"DeepWithinTheLimit", "{\"storeLink\": " + std::string(200, '[') +
                                                                               std::string(200, ']') + "}",
                                                     "\"storeLink\" must be a string, not [[[[[...]]]]]"},
                                         BadSettings{"NotAnObject", R"(["storeLink"])", "not a JSON object"},
                                         BadSettings{"NumberValue", R"({"storeLink": "a", "adSdkKey": 7})",
                                                     "\"adSdkKey\" must be a string"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Settings, MissingFileIsRefused) {
  TempDir dir;
  EXPECT_THROW(Settings(dir.path() / "settings.json"), std::runtime_error);
}

// An empty value fails its check and the loop goes on, but an absent key makes get() throw and
// ends the test there. The list is kept by hand, so a newly read key is covered only once it is
// added here.
TEST(Settings, ShippedFileHoldsEveryKeyTheGameReads) {
  Settings s(std::filesystem::path(SCHOOLYARD_SOURCE_ASSETS) / "settings.json");
  for (const char* key :
       {"storeLink", "developerPageLink", "privacyPolicyLink", "rateLink", "moreAppsLink", "pingTarget",
        "adPrimaryAppId", "adPrimaryBannerId", "adPrimaryBigBannerId", "adPrimaryFailoverBannerId",
        "adPrimaryInterstitialId", "adPrimaryRewardedInterstitialId", "adPrimaryRewardedId", "adPrimaryTestAppId",
        "adPrimaryTestBannerId", "adPrimaryTestInterstitialId", "adPrimaryTestRewardedId", "adSecondarySdkKey",
        "adSecondaryBannerId", "adSecondaryInterstitialId", "adSecondaryRewardedId",
        "adSecondaryRewardedInterstitialId", "adSecondaryMRecId", "adSecondaryTestSdkKey", "adSecondaryTestBannerId",
        "adSecondaryTestInterstitialId", "adSecondaryTestRewardedId", "adSecondaryTestRewardedInterstitialId",
        "adSecondaryTestMRecId"})
    EXPECT_FALSE(s.get(key).empty()) << key;
}

// The gameplay rate button opens the store's review page, the menu's store button the store page.
TEST(Settings, ShippedRateLinkIsNotTheStoreLink) {
  Settings s(std::filesystem::path(SCHOOLYARD_SOURCE_ASSETS) / "settings.json");
  EXPECT_NE(s.get("rateLink"), s.get("storeLink"));
}

// The secondary network's key is 86 letters, digits, "-" and "_"; its unit ids are 16 hexadecimal
// digits, or "#" for none.
TEST(Settings, ShippedSecondaryAdValuesHaveTheNetworksForms) {
  Settings s(std::filesystem::path(SCHOOLYARD_SOURCE_ASSETS) / "settings.json");
  // MatchesRegex must match the whole string, so 86 here and 16 below are exact lengths, not
  // minimums.
  for (const char* key : {"adSecondarySdkKey", "adSecondaryTestSdkKey"})
    EXPECT_THAT(s.get(key), testing::MatchesRegex("[A-Za-z0-9_-]{86}")) << key;
  for (const char* key : {"adSecondaryBannerId", "adSecondaryInterstitialId", "adSecondaryRewardedId", "adSecondaryMRecId",
                          "adSecondaryTestBannerId", "adSecondaryTestInterstitialId", "adSecondaryTestRewardedId",
                          "adSecondaryTestMRecId"})
    EXPECT_THAT(s.get(key), testing::MatchesRegex("[0-9a-f]{16}")) << key;
  // Only these two units may be "#"; the same value in one of the eight ids above fails the
  // pattern.
  for (const char* key : {"adSecondaryRewardedInterstitialId", "adSecondaryTestRewardedInterstitialId"})
    EXPECT_EQ(s.get(key), "#") << key;
}

}  // namespace
