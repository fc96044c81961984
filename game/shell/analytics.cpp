/*
 * Turns button clicks and level outcomes into CustomAnalytics calls. Each handler supplies a fixed
 * event string and, where the level matters, the stored level index; clicks go through started,
 * while failures, wins and loading have log functions of their own. Nothing is kept here between
 * calls.
 */
#include "game/shell/analytics.h"

#include "game/shell/CustomAnalytics.h"
#include "platform/core/World.h"
#include "game/shell/SavedProgress.h"

// Counts from 0 and passes through the range check of selectedLevel, so a stored 3 is sent as "3"
// and a stored 12 as "0".
std::string analytics::level() const { return std::to_string(SavedProgress::of(*this).selectedLevel()); }

void analytics::started(const std::string& stem, const std::string& number) {
  CustomAnalytics::logLevelStarted(world(), stem, number);
}

void analytics::Yes_ExitPanel() { started("Exit_Yes", ""); }
void analytics::No_Exitpanel() { started("Exit_No", ""); }
// The space at the end is part of the string handed on, here and in the three handlers below;
// trimming it would change what is logged.
void analytics::Exitbtn_Mainmenu() { started("Exit ", ""); }
void analytics::More_Mainmeu() { started("More ", ""); }
void analytics::Rateus_Mainmenu() { started("Rate ", ""); }
void analytics::Playbtn_Mainmenu() { started("Play ", ""); }
void analytics::PlayerSelectionbtn() { started("PlayerSelectBtn", "PlayerSelection"); }
void analytics::lvl_Backbtn() { started("levelBackBtn", "levelSelection"); }
void analytics::lvl_Playbtn() { started("levelPlayBtn", "levelSelection"); }
// The level is read when the handler runs, so a new selection must be stored before this call to
// be the one reported.
void analytics::lvl_Selectbtn() { started("LevelSelection", level()); }
void analytics::Pauselvlbtn() { started("GP_Pause_Home", level()); }
void analytics::Pasue_Restart() { started("GP_Pause_Restart", ""); }
void analytics::Pause_Resumebtn() { started("GP_Resume", ""); }
void analytics::Complete_Mainmenu() { started("GP_Success_Home", level()); }
void analytics::Complete_Nextbtn() { started("CompleteNextBtn", level()); }
void analytics::MissionSelection(const std::string& name) { started("MissionSelection", name); }
void analytics::lvl_fail() { CustomAnalytics::logLevelFailed(world(), "Fail", level()); }
// Takes the same path as lvl_fail; only the first string tells a timeout from another failure.
void analytics::TimesUpLvlFail() { CustomAnalytics::logLevelFailed(world(), "TimesUp!!", level()); }
void analytics::lvl_win() { CustomAnalytics::logLevelCompleted(world(), "Success", level()); }
void analytics::Loading() { CustomAnalytics::logDesignEvent(world(), "Loading"); }

void analytics::describe(platform::TypeBuilder<analytics>& t) {
  using A = analytics;
  // The strings repeat the method names exactly, unusual spellings included, and callers that look
  // a handler up by name depend on them.
  t.method("Yes_ExitPanel", &A::Yes_ExitPanel)
      .method("No_Exitpanel", &A::No_Exitpanel)
      .method("Exitbtn_Mainmenu", &A::Exitbtn_Mainmenu)
      .method("More_Mainmeu", &A::More_Mainmeu)
      .method("Rateus_Mainmenu", &A::Rateus_Mainmenu)
      .method("Playbtn_Mainmenu", &A::Playbtn_Mainmenu)
      .method("PlayerSelectionbtn", &A::PlayerSelectionbtn)
      .method("lvl_Backbtn", &A::lvl_Backbtn)
      .method("lvl_Playbtn", &A::lvl_Playbtn)
      .method("lvl_Selectbtn", &A::lvl_Selectbtn)
      .method("Pauselvlbtn", &A::Pauselvlbtn)
      .method("Pasue_Restart", &A::Pasue_Restart)
      .method("Pause_Resumebtn", &A::Pause_Resumebtn)
      .method("Complete_Mainmenu", &A::Complete_Mainmenu)
      .method("Complete_Nextbtn", &A::Complete_Nextbtn)
      .method("MissionSelection", &A::MissionSelection)
      .method("lvl_fail", &A::lvl_fail)
      .method("TimesUpLvlFail", &A::TimesUpLvlFail)
      .method("lvl_win", &A::lvl_win)
      .method("Loading", &A::Loading);
}
