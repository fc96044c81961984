#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

// Turns each user action the game reports into one analytics event with a fixed name. Level
// events carry the stored level index at the moment of the call.
class analytics : public platform::Component {
public:
  inline static platform::Ref<analytics> instance;

  void onAwake() override { instance = this; }

  void Yes_ExitPanel();
  void No_Exitpanel();
  void Exitbtn_Mainmenu();
  void More_Mainmeu();
  void Rateus_Mainmenu();
  void Playbtn_Mainmenu();
  void PlayerSelectionbtn();
  void lvl_Backbtn();
  void lvl_Playbtn();
  void lvl_Selectbtn();
  void Pauselvlbtn();
  void Pasue_Restart();
  void Pause_Resumebtn();
  void Complete_Mainmenu();
  void Complete_Nextbtn();
  void MissionSelection(const std::string& name);
  void lvl_fail();
  void TimesUpLvlFail();
  void lvl_win();
  void Loading();

  static void describe(platform::TypeBuilder<analytics>& t);

private:
  std::string level() const;
  void started(const std::string& stem, const std::string& number);
};
