#pragma once
#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

// An exam paper of five questions, each with a right answer (answer 1, buttons A1 to E1) and a
// wrong one (answer 2, buttons A2 to E2). Each answer locks the other answer of its question;
// three answers of one kind show the submit button, and submitting plays the pass or the fail
// shot, which ends by raising onCompelet or onFailed.
class Papers : public platform::Component {
public:
  using Object = platform::Ref<platform::GameObject>;
  using AnswerButton = platform::Ref<platform::Button>;

  Object Q1A1, Q1A2, Q2A1, Q2A2, Q3A1, Q3A2, Q4A1, Q4A2, Q5A1, Q5A2;
  AnswerButton A1, A2, B1, B2, C1, C2, D1, D2, E1, E2;
  Object ans1c, ans1w, ans2c, ans2w, ans3c, ans3w, ans4c, ans4w, ans5c, ans5w;
  platform::Ref<platform::Animator> player;
  Object cameralast;
  platform::Ref<platform::Image> exmpaper;
  Object exmboard;
  Object text;
  Object submitbutton;
  Object fail, pass;
  Object grean, red;
  platform::EventList onCompelet;
  platform::EventList onFailed;
  int CorrectCount = 0;
  int wrongCount = 0;

  void onFrame() override;

  void Q1Ans1();
  void Q1Ans2();
  void Q2Ans1();
  void Q2Ans2();
  void Q3Ans1();
  void Q3Ans2();
  void Q4Ans1();
  void Q4Ans2();
  void Q5Ans1();
  void Q5Ans2();
  // Plays the pass shot when three right answers were given, the fail shot when three wrong ones were.
  void submit();
  platform::Sequence compelet();
  platform::Sequence failed();

  template <class T>
  static void describe(platform::TypeBuilder<T>& t);

private:
  // Counts the answer, shows its indicator and its mark, and locks the question's other answer.
  void answer(int& count, Object& indicator, Object& mark, AnswerButton& other);
  // The result shot: the paper goes, the camera changes, the student reacts, the flash and the event.
  platform::Sequence result(const char* reaction, Object& flash, platform::EventList& outcome);
};

template <class T>
void Papers::describe(platform::TypeBuilder<T>& t) {
  t.field("Q1A1", &T::Q1A1).field("Q1A2", &T::Q1A2).field("Q2A1", &T::Q2A1).field("Q2A2", &T::Q2A2);
  t.field("Q3A1", &T::Q3A1).field("Q3A2", &T::Q3A2).field("Q4A1", &T::Q4A1).field("Q4A2", &T::Q4A2);
  t.field("Q5A1", &T::Q5A1).field("Q5A2", &T::Q5A2);
  t.field("A1", &T::A1).field("A2", &T::A2).field("B1", &T::B1).field("B2", &T::B2).field("C1", &T::C1);
  t.field("C2", &T::C2).field("D1", &T::D1).field("D2", &T::D2).field("E1", &T::E1).field("E2", &T::E2);
  t.field("ans1c", &T::ans1c).field("ans1w", &T::ans1w).field("ans2c", &T::ans2c).field("ans2w", &T::ans2w);
  t.field("ans3c", &T::ans3c).field("ans3w", &T::ans3w).field("ans4c", &T::ans4c).field("ans4w", &T::ans4w);
  t.field("ans5c", &T::ans5c).field("ans5w", &T::ans5w);
  t.field("player", &T::player)
      .field("cameralast", &T::cameralast)
      .field("exmpaper", &T::exmpaper)
      .field("exmboard", &T::exmboard)
      .field("text", &T::text)
      .field("submitbutton", &T::submitbutton);
  t.field("fail", &T::fail).field("pass", &T::pass).field("grean", &T::grean).field("red", &T::red);
  t.field("onCompelet", &T::onCompelet)
      .field("onFailed", &T::onFailed)
      .field("CorrectCount", &T::CorrectCount)
      .field("wrongCount", &T::wrongCount);
  t.method("Q1Ans1", &T::Q1Ans1).method("Q1Ans2", &T::Q1Ans2).method("Q2Ans1", &T::Q2Ans1).method("Q2Ans2", &T::Q2Ans2);
  t.method("Q3Ans1", &T::Q3Ans1).method("Q3Ans2", &T::Q3Ans2).method("Q4Ans1", &T::Q4Ans1).method("Q4Ans2", &T::Q4Ans2);
  t.method("Q5Ans1", &T::Q5Ans1).method("Q5Ans2", &T::Q5Ans2).method("submit", &T::submit);
}
