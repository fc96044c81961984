// Level 1, the school walk, the exams and the gym fight. The player walks from marker to marker
// with the stick (steering by where the camera looks from), sits the maths paper by working each
// sum out and the English paper from a small table of answers, both read off the paper's labels,
// then fights the rival in the gym: closes in, holds HIT and blocks while the rival's fist is up.
#include <fmt/format.h>

#include <cmath>
#include <map>
#include <optional>
#include <regex>
#include <string>

#include "app/autoplay/Driver.h"
#include "app/autoplay/ScenePaths.h"
#include "app/autoplay/levels/Levels.h"
#include "app/autoplay/levels/Moves.h"
#include "platform/core/Math.h"

namespace app::autoplayer {

namespace level1 {

constexpr const char* kPlayer = "Levels/Level2/Walker/Player";
constexpr const char* kPlayerCamera = "Levels/Level2/Walker/PlayerCamera";
constexpr const char* kMathsMarker = "Levels/Level2/Markers/MathsMarker";
constexpr const char* kEnglishMarker = "Levels/Level2/Markers/EnglishMarker";
constexpr const char* kGymMarker = "Levels/Level2/Markers/GymMarker";
constexpr const char* kMathsPaper = "Canvas/MathsPaper";
constexpr const char* kEnglishPaper = "Canvas/EnglishPaper";
constexpr const char* kFighter = "Levels/Level2/GymArena/Fighter";
constexpr const char* kFightCamera = "Levels/Level2/GymArena/FightCamera";
constexpr const char* kRival = "Levels/Level2/GymArena/Rival";
constexpr const char* kRivalFist = "Levels/Level2/GymArena/Rival/Fist";
constexpr const char* kHit = "Levels/Level2/Canvas/FightControl/Attack";
constexpr const char* kBlock = "Levels/Level2/Canvas/FightControl/Block";
constexpr const char* kStick = "Levels/Level2/Canvas/Controls/Stick";

// The answer buttons of question n carry this letter.
constexpr char kLetters[] = {'A', 'B', 'C', 'D', 'E'};
constexpr int kQuestions = 5;

// Each stage (the walk to a marker, a hand-over with its cutscene, a paper) ends well within
// these; the fight takes tens of seconds after its 18 s opening.
constexpr double kStageLimit = 60;
constexpr double kFightLimit = 120;
constexpr double kOutcomeLimit = 20;
// How finely the thumb sets the stick: small wobbles of the camera leave it where it is.
constexpr float kStickSteps = 20;
// Close enough to strike: the fighters' reach is 1.6 m.
constexpr float kStrikeRange = 1.3f;

const std::map<std::string, std::string> kEnglishAnswers = {
    {"Plural of 'child'?", "children"}, {"Past tense of 'go'?", "went"}, {"Opposite of 'ancient'?", "modern"},
    {"Which word is a noun?", "happiness"}, {"Spelled correctly?", "necessary"}};

// The question text without its number ("3. Half of 90?" reads "Half of 90?").
std::string withoutNumber(const std::string& question) {
  return std::regex_replace(question, std::regex(R"(^\s*\d+\.\s*)"), "");
}

// The answer to a sum as the maths paper words it, when it is one of its kinds.
std::optional<double> workOut(const std::string& question) {
  std::smatch m;
  const std::string q = withoutNumber(question);
  auto number = [&m](int i) { return std::stod(m[i].str()); };
  if (std::regex_search(q, m, std::regex(R"((\d+)\s*[xX*]\s*(\d+))"))) return number(1) * number(2);
  if (std::regex_search(q, m, std::regex(R"((\d+)\s*\+\s*(\d+))"))) return number(1) + number(2);
  if (std::regex_search(q, m, std::regex(R"((\d+)\s*-\s*(\d+))"))) return number(1) - number(2);
  if (std::regex_search(q, m, std::regex(R"(Half of (\d+))"))) return number(1) / 2;
  if (std::regex_search(q, m, std::regex(R"(Square root of (\d+))"))) return std::sqrt(number(1));
  if (std::regex_search(q, m, std::regex(R"((\d+)%\s*of\s*(\d+))"))) return number(1) * number(2) / 100;
  return std::nullopt;
}

bool isMathsAnswer(const std::string& question, const std::string& answer) {
  const std::optional<double> right = workOut(question);
  try {
    return right && std::abs(std::stod(answer) - *right) < 1e-6;
  } catch (const std::logic_error&) {
    return false;
  }
}

bool isEnglishAnswer(const std::string& question, const std::string& answer) {
  const auto found = kEnglishAnswers.find(withoutNumber(question));
  return found != kEnglishAnswers.end() && found->second == answer;
}

class SchoolWalk : public LevelStrategy {
public:
  void play(Driver& d, Goal) override {
    if (!d.runUntil([&] { return d.shown(paths::kObjectiveOk); }, kStageLimit)) return;
    d.tap(paths::kObjectiveOk);
    if (!walkTo(d, kMathsMarker)) return;
    if (!sit(d, kMathsPaper, isMathsAnswer)) return;
    if (!walkTo(d, kEnglishMarker)) return;
    if (!sit(d, kEnglishPaper, isEnglishAnswer)) return;
    if (!walkTo(d, kGymMarker)) return;
    fight(d);
    waitForOutcome(d, kOutcomeLimit);
  }

private:
  // Waits until the player is back in control with `marker` on show, then walks up to it until
  // the level takes the player over there; whether it did.
  bool walkTo(Driver& d, const char* marker) {
    if (!d.runUntil([&] { return d.shown(kPlayer) && d.shown(marker); }, kStageLimit)) return false;
    const bool arrived = d.runUntil(
        [&] {
          const auto at = d.position(kPlayer), goal = d.position(marker);
          if (!at || !goal) return true;
          aim(d, *at, *goal, kPlayerCamera);
          return false;
        },
        kStageLimit);
    steer(d, 0, 0);
    return arrived;
  }

  // Answers the five questions of the paper under `paper` with the answer that `isRight` picks
  // from the two printed ones, then hands the paper in; whether every question had a right answer.
  template <class IsRight>
  bool sit(Driver& d, const std::string& paper, IsRight isRight) {
    const std::string sheet = paper + "/Board/Paper/";
    if (!d.runUntil([&] { return d.shown(sheet + "Q1/Question"); }, kStageLimit)) return false;
    for (int n = 1; n <= kQuestions; ++n) {
      const std::string question = fmt::format("{}Q{}/", sheet, n);
      const std::string text = d.text(question + "Question");
      std::optional<std::string> pick;
      for (int answer = 1; answer <= 2 && !pick; ++answer) {
        const std::string button = fmt::format("{}{}{}", question, kLetters[n - 1], answer);
        if (isRight(text, d.text(button + "/Label"))) pick = button;
      }
      if (!pick) return false;
      d.tap(*pick);
      d.frame();
    }
    d.tapWhenShown(paper + "/SubmitButton", 1);
    return true;
  }

  // Closes in on the rival and strikes until one of the two is down; blocks while the rival's
  // fist is raised.
  void fight(Driver& d) {
    if (!d.runUntil([&] { return d.shown(kHit); }, kStageLimit)) return;
    d.runUntil(
        [&] {
          const auto at = d.position(kFighter), rival = d.position(kRival);
          if (!at || !rival) return true;
          const bool close = glm::length(platform::flattened(*rival - *at)) <= kStrikeRange;
          if (close)
            steer(d, 0, 0);
          else
            aim(d, *at, *rival, kFightCamera);
          const bool guard = close && d.shown(kRivalFist);
          hold(d, kBlock, guard, blocking_);
          hold(d, kHit, close && !guard, attacking_);
          return false;
        },
        kFightLimit);
    steer(d, 0, 0);
    hold(d, kBlock, false, blocking_);
    hold(d, kHit, false, attacking_);
  }

  // Pushes the stick from `at` toward `goal`, as seen from `camera` behind the figure.
  void aim(Driver& d, platform::Vec3 at, platform::Vec3 goal, const char* camera) {
    const platform::Vec3 way = platform::flattened(goal - at);
    if (glm::length(way) < 0.05f) {
      steer(d, 0, 0);
      return;
    }
    const platform::Vec2 push = stickToward(at, d.position(camera), glm::normalize(way));
    steer(d, push.y, push.x);
  }

  // Moves the stick only when the push changes by a visible amount: each axis is cut toward the
  // centre to a step of 1 / kStickSteps.
  void steer(Driver& d, float vertical, float horizontal) {
    const float v = std::trunc(vertical * kStickSteps) / kStickSteps;
    const float h = std::trunc(horizontal * kStickSteps) / kStickSteps;
    if (v != vertical_ || h != horizontal_) d.stick(kStick, {h, v});
    vertical_ = v;
    horizontal_ = h;
  }

  // Presses or lets go of an on-screen button when that changes.
  static void hold(Driver& d, const char* button, bool down, bool& held) {
    if (down != held) d.holdButton(button, down);
    held = down;
  }

  float vertical_ = 0, horizontal_ = 0;
  bool attacking_ = false, blocking_ = false;
};

}  // namespace level1

std::unique_ptr<LevelStrategy> makeLevel1() { return std::make_unique<level1::SchoolWalk>(); }

}  // namespace app::autoplayer
