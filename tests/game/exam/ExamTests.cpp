#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "game/exam/Papers.h"
#include "game/gameplay/GameplayScript_Handler.h"
#include "platform/ui/Ui.h"
#include "support/GameRun.h"

using testing_support::GameRun;

namespace {

constexpr int kFps = 60;

long frames(double seconds) { return static_cast<long>(seconds * kFps + 0.5); }

// An exam setting of the host level and its paper on the canvas.
struct Paper {
  const char* setting;
  const char* panel;
};
void PrintTo(const Paper& p, std::ostream* os) { *os << p.panel; }
const Paper kMaths{"Levels/Level2/MathsExam", "Canvas/MathsPaper"};
const Paper kEnglish{"Levels/Level2/EnglishExam", "Canvas/EnglishPaper"};

// The exam's host level (level index 3) after its loading cover, with a paper open as the level's
// trigger sequence opens it: the setting and the paper shown.
struct ExamRun {
  explicit ExamRun(const Paper& open) : paper(open), run(2, {app::parsePreset("SelectedLevel=int:1")}) {
    run.until(3.5);
    run.object(paper.setting).setActive(true);
    run.object(paper.panel).setActive(true);
    // The host level walks on after a passed paper; here a pass also reports the level complete,
    // as a level that ends with its exam would wire it, so that the tests see the pass event.
    quiz().onCompelet.addListener(quiz(), [] { GameplayScript_Handler::gsh->levelFail_CompleteStatusEvent(true); });
  }

  Papers& quiz() { return *run.object(paper.setting).getComponent<Papers>(); }
  std::string path(const std::string& rest) const { return std::string(paper.panel) + "/" + rest; }
  // Answer 1 (right) or 2 (wrong) of question n.
  std::string button(int n, int answer) const {
    return path("Board/Paper/Q" + std::to_string(n) + "/" + std::string(1, "ABCDE"[n - 1]) + std::to_string(answer));
  }
  platform::TapResult tap(const std::string& target) { return run.world().get<platform::Ui>().tap(run.object(target)); }
  // Taps the answer and lets a frame pass.
  void answer(int n, int which) {
    EXPECT_TRUE(tap(button(n, which)).clicked) << button(n, which);
    run.frames(1);
  }
  bool shown(const std::string& rest) { return run.object(path(rest)).activeSelf(); }
  // The frame of the first `event` relative to `from`, or -1.
  long after(long from, const std::string& event) const {
    long at = run.frameOf(event);
    return at < 0 ? -1 : at - from;
  }

  Paper paper;
  GameRun run;
};

// How a paper is answered (0: left unanswered) and what that leads to.
struct Sitting {
  const char* name;
  std::vector<int> answers;
  int decidingAnswer;  // the answer after which the submit button shows
  bool pass;
};
void PrintTo(const Sitting& s, std::ostream* os) { *os << s.name; }

class Submitting : public ::testing::TestWithParam<std::tuple<Paper, Sitting>> {};

TEST_P(Submitting, ShowsTheSubmitButtonAtTheThirdAnswerOfAKindAndReportsTheResult) {
  auto [paper, sitting] = GetParam();
  ExamRun exam(paper);
  for (std::size_t i = 0; i < sitting.answers.size(); ++i) {
    if (sitting.answers[i] == 0) continue;
    EXPECT_EQ(exam.shown("SubmitButton"), static_cast<int>(i) + 1 > sitting.decidingAnswer) << "before answer " << i + 1;
    exam.answer(static_cast<int>(i) + 1, sitting.answers[i]);
  }
  ASSERT_TRUE(exam.shown("SubmitButton"));

  const char* banner = sitting.pass ? "Pass" : "Fail";
  const char* flash = sitting.pass ? "Green" : "Red";
  EXPECT_TRUE(exam.tap(exam.path("SubmitButton")).clicked);
  long submit = exam.run.frameOf("active " + exam.path(banner) + " true");
  ASSERT_GE(submit, 0) << "the banner shows at the tap";
  exam.run.until(3.5 + 11);

  EXPECT_EQ(exam.after(submit, "active " + exam.path("Board") + " false"), frames(1.2));
  EXPECT_EQ(exam.after(submit, "active " + exam.path("Instruction") + " false"), frames(1.2));
  EXPECT_EQ(exam.after(submit, "active " + std::string(paper.setting) + "/ResultCamera true"), frames(1.2));
  EXPECT_FALSE(exam.quiz().exmpaper->enabled()) << "the paper's image is off";
  EXPECT_TRUE(exam.run.object(exam.path("Board/Paper")).activeSelf()) << "the paper itself stays active";
  std::string reaction = sitting.pass ? "celebrate" : "crying";
  EXPECT_EQ(exam.after(submit, "anim " + std::string(paper.setting) + "/Student 0 " + reaction), frames(3.2));
  EXPECT_EQ(exam.after(submit, "active " + exam.path(flash) + " true"), frames(7.2));
  EXPECT_EQ(exam.after(submit, "vibrate"), frames(7.2));
  EXPECT_EQ(exam.after(submit, "active " + exam.path(flash) + " false"), frames(8.2));
  std::string report = std::string("call levelFail_CompleteStatusEvent ") + (sitting.pass ? "true" : "false");
  EXPECT_EQ(exam.after(submit, report), frames(8.2));
  EXPECT_EQ(exam.run.count("call levelFail_CompleteStatusEvent"), 1) << "only the earned result runs";
  EXPECT_EQ(exam.run.count("active " + exam.path(sitting.pass ? "Fail" : "Pass")), 0);
  const char* screen = sitting.pass ? "Canvas/CompleteScreen" : "Canvas/FailedScreen";
  EXPECT_EQ(exam.after(submit, "active " + std::string(screen) + " true"), frames(9.2));
}

INSTANTIATE_TEST_SUITE_P(
    Papers, Submitting,
    ::testing::Combine(::testing::Values(kMaths, kEnglish),
                       ::testing::Values(Sitting{"AllRight", {1, 1, 1, 1, 1}, 3, true},
                                         Sitting{"ThreeRightTwoLeft", {1, 1, 1, 0, 0}, 3, true},
                                         Sitting{"AllWrong", {2, 2, 2, 2, 2}, 3, false},
                                         Sitting{"TwoRightThreeWrong", {1, 2, 1, 2, 2}, 5, false})),
    [](const auto& c) {
      return std::string(std::get<0>(c.param).panel + 7) + std::get<1>(c.param).name;
    });

class Answering : public ::testing::TestWithParam<Paper> {};

TEST_P(Answering, AnAnswerMarksItselfAndLocksItsQuestion) {
  ExamRun exam(GetParam());
  exam.answer(1, 1);
  exam.answer(2, 2);
  EXPECT_TRUE(exam.shown("Board/Paper/Q1/ans1c"));
  EXPECT_TRUE(exam.shown("Board/Paper/Q1/Q1A1"));
  EXPECT_TRUE(exam.shown("Board/Paper/Q2/ans2w"));
  EXPECT_TRUE(exam.shown("Board/Paper/Q2/Q2A2"));
  EXPECT_FALSE(exam.shown("Board/Paper/Q1/ans1w"));
  EXPECT_FALSE(exam.tap(exam.button(1, 2)).clicked) << "the other answer is locked";
  EXPECT_FALSE(exam.tap(exam.button(1, 1)).clicked) << "the mark over the chosen answer takes a second tap";
  EXPECT_FALSE(exam.tap(exam.button(2, 1)).clicked);
  EXPECT_EQ(exam.quiz().CorrectCount, 1);
  EXPECT_EQ(exam.quiz().wrongCount, 1);
}

TEST_P(Answering, TheResultBannerCoversTheSubmitButton) {
  ExamRun exam(GetParam());
  for (int n = 1; n <= 3; ++n) exam.answer(n, 1);
  EXPECT_TRUE(exam.tap(exam.path("SubmitButton")).clicked);
  exam.run.frames(1);
  EXPECT_FALSE(exam.tap(exam.path("SubmitButton")).clicked);
  exam.run.until(3.5 + 10);
  EXPECT_EQ(exam.run.count("call levelFail_CompleteStatusEvent true"), 1);
}

INSTANTIATE_TEST_SUITE_P(Papers, Answering, ::testing::Values(kMaths, kEnglish),
                         [](const auto& c) { return std::string(c.param.panel + 7); });

TEST(ExamPapers, EachPaperKeepsItsOwnAnswers) {
  ExamRun exam(kMaths);
  exam.run.object(kEnglish.setting).setActive(true);
  for (int n = 1; n <= 3; ++n) exam.answer(n, 1);
  Papers& english = *exam.run.object(kEnglish.setting).getComponent<Papers>();
  EXPECT_EQ(english.CorrectCount, 0);
  EXPECT_FALSE(exam.run.object("Canvas/EnglishPaper/SubmitButton").activeSelf());
}

// Called straight, every answer counts, even the same one again; with both counts above two one
// submit runs both results.
TEST(ExamPapers, WithBothCountsAboveTwoOneSubmitRunsBothResults) {
  ExamRun exam(kMaths);
  Papers& quiz = exam.quiz();
  for (int i = 0; i < 3; ++i) {
    quiz.Q1Ans1();
    quiz.Q1Ans2();
  }
  EXPECT_EQ(quiz.CorrectCount, 3);
  EXPECT_EQ(quiz.wrongCount, 3);
  quiz.submit();
  EXPECT_TRUE(exam.shown("Pass"));
  EXPECT_TRUE(exam.shown("Fail"));
  exam.run.until(3.5 + 9);
  EXPECT_EQ(exam.run.count("call levelFail_CompleteStatusEvent true"), 1);
  EXPECT_EQ(exam.run.count("call levelFail_CompleteStatusEvent false"), 1);
  EXPECT_EQ(exam.run.count("vibrate"), 2);
}

}  // namespace
