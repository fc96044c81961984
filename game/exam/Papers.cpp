/*
 * Counts a quiz's right and wrong answers and turns a count of three or more into a pass or fail
 * sequence. Each question handler hands its own objects to answer, which raises one of two shared
 * counts that onFrame and submit read. compelet and failed differ only in what they pass to
 * result.
 */
#include "game/exam/Papers.h"

#include "platform/core/World.h"
#include "platform/device/Device.h"

void Papers::onFrame() {
  // The same threshold as in submit, so change both together: 2 right and 2 wrong are not enough,
  // and a fifth answer makes 3 of one kind.
  if (CorrectCount > 2 || wrongCount > 2) submitbutton->setActive(true);
}

void Papers::answer(int& count, Object& indicator, Object& mark, AnswerButton& other) {
  ++count;
  indicator->setActive(true);
  mark->setActive(true);
  other->interactable = false;
}

void Papers::Q1Ans1() { answer(CorrectCount, ans1c, Q1A1, A2); }
void Papers::Q1Ans2() { answer(wrongCount, ans1w, Q1A2, A1); }
void Papers::Q2Ans1() { answer(CorrectCount, ans2c, Q2A1, B2); }
void Papers::Q2Ans2() { answer(wrongCount, ans2w, Q2A2, B1); }
void Papers::Q3Ans1() { answer(CorrectCount, ans3c, Q3A1, C2); }
void Papers::Q3Ans2() { answer(wrongCount, ans3w, Q3A2, C1); }
void Papers::Q4Ans1() { answer(CorrectCount, ans4c, Q4A1, D2); }
void Papers::Q4Ans2() { answer(wrongCount, ans4w, Q4A2, D1); }
void Papers::Q5Ans1() { answer(CorrectCount, ans5c, Q5A1, E2); }
void Papers::Q5Ans2() { answer(wrongCount, ans5w, Q5A2, E1); }

void Papers::submit() {
  if (CorrectCount > 2) {
    startSequence(compelet(), "compelet");
    pass->setActive(true);
  }
  if (wrongCount > 2) {
    startSequence(failed(), "failed");
    fail->setActive(true);
  }
}

platform::Sequence Papers::compelet() { return result("celebrate", grean, onCompelet); }
platform::Sequence Papers::failed() { return result("crying", red, onFailed); }

// The references are used after the waits, so flash and outcome must outlive the sequence, as
// members do. The event comes 8.2 seconds in: 1.2 + 2 + 4 + 1.
platform::Sequence Papers::result(const char* reaction, Object& flash, platform::EventList& outcome) {
  co_await platform::wait(1.2);
  exmpaper->setEnabled(false);
  exmboard->setActive(false);
  cameralast->setActive(true);
  text->setActive(false);
  co_await platform::wait(2);
  player->play(reaction);
  co_await platform::wait(4);
  flash->setActive(true);
  world().get<platform::Device>().vibrate();
  co_await platform::wait(1);
  flash->setActive(false);
  outcome.invoke();
}
