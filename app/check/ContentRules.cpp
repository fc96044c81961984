/*
 * Holds the content rules as one constant table, an entry for each component type name with the
 * exempt names, animation states, counts, tags and layers that go with it. Nothing is checked
 * here: contentRules hands the table out, and makeRules builds it, taking its two longer lists
 * from controllerFigures and checkpointTags. The names are plain strings to the compiler, so a
 * misspelt type, state or tag still builds.
 */
#include "app/check/ContentRules.h"

namespace app {

namespace {

// The figures of the races and the javelin throw that the gameplay controller's start sequences
// and throw animate.
std::vector<StateRule> controllerFigures() {
  // Figures that need the same states share a loop, which gives 4 + 6 + 2 + 2 + 1 = 15 rules; a
  // figure added to a list takes on all of that list's states.
  std::vector<StateRule> rules;
  for (const char* f : {"raceAiPlayer1", "raceAiPlayer2", "race2AiPlayer1", "race2AiPlayer2"}) rules.push_back({f, {"run"}});
  for (const char* f : {"swimAiPlayer1", "swimAiPlayer2", "swimAiPlayer3", "swim2AiPlayer1", "swim2AiPlayer2", "swim2AiPlayer3"})
    rules.push_back({f, {"jump", "swim"}});
  // Unlike the swimmers above, these two are held to jump alone.
  for (const char* f : {"swimMainPlayer", "swim2MainPlayer"}) rules.push_back({f, {"jump"}});
  for (const char* f : {"cRaceAiPlayer1", "cRaceAiPlayer2"}) rules.push_back({f, {"race"}, FigureAt::FirstChild});
  rules.push_back({"jevPalyer", {"run", "throw"}});
  return rules;
}

std::vector<std::string> checkpointTags() {
  // The first tag has no number, so the loop starts at 1 and ends with CheckPoint9: ten checkpoint
  // tags, eleven entries with Player.
  std::vector<std::string> tags{"CheckPoint"};
  for (int i = 1; i <= 9; ++i) tags.push_back("CheckPoint" + std::to_string(i));
  tags.push_back("Player");
  return tags;
}

std::vector<ComponentRule> makeRules() {
  // Designated initialisers must keep the order in which ComponentRule declares its members, so a
  // member added to an entry goes in its place, not simply at the end; one left out keeps its
  // default.
  return {
      {.type = "GameplayScript_Handler",
       .exempt = {"control", "hideObject", "spawnedLevel", "currentLevelModel", "startPos"},
       .states = controllerFigures(),
       .counts = {{"Levels", 10, 10}, {"cutScenes", 10, 10}}},
      {.type = "TimerScript", .exempt = {"timerText"}},
      {.type = "StoreScriptHandler", .counts = {{"rewardPerLevels", 10, 10}, {"costOfProduct", 4}}},
      {.type = "SelectionStoreHandler", .counts = {{"objectSelected", 4}}},
      {.type = "Papers", .states = {{"player", {"celebrate", "crying"}}}},
      {.type = "Papers1", .states = {{"player", {"celebrate", "crying"}}}},
      {.type = "opponents",
       .exempt = {"allobject", "thirdPcamera", "finalObject"},
       .taggedStates = {{"opp", {3}, {"raceEnd"}}, {"opp", {4, 7}, {"swimidel"}}},
       .tags = {"Player", "opp"}},
      {.type = "opponentrace",
       .taggedStates = {{"opp", {}, {"idel"}, FigureAt::FirstChild}},
       .tags = {"Player", "opp"}},
      {.type = "GetChecksPoints", .counts = {{"allPoints", 10}}, .tags = checkpointTags()},
      {.type = "CHECKPOINT", .tags = {"checkp"}},
      {.type = "AllFunctions", .exempt = {"fadeScreen"}},
      {.type = "Level2", .exempt = {"cube", "dummygirl", "finalcam"}},
      {.type = "nextCS", .exempt = {"control2"}, .states = {{"dummygirl", {"hello", "idle"}}}},
      {.type = "Level7", .exempt = {"cubeswim"}},
      {.type = "SoundOnShow", .exempt = {"speaker"}},
      {.type = "LevelsFunctions",
       .exempt = {"news", "spawnpointkaraty", "spwanrace"},
       .tags = {"dressdoor", "level3dress", "dress4door", "level4dress", "racetrack"}},
      {.type = "TrigerEvent", .exempt = {"control2", "spawnpoint"}, .tags = {"Player"}},
      {.type = "CameraHandlerForwinCutscenes", .exempt = {"WincutScenelevel2"}},
      {.type = "Level5wincutscene", .exempt = {"WincutScenelevel2"}},
      {.type = "bicycle_code", .exempt = {"ctrlHub", "outsideControls", "pedals", "linkToStunt"}, .layers = {"Ground"}},
      {.type = "pedalControls", .exempt = {"linkToBike", "linkToRider", "ctrlHub", "outsideControls"}, .layers = {"Ground"}},
      {.type = "biker_logic_animator",
       .exempt = {"myAnimator", "lookPoint", "bikeStatusCrashed", "ctrlHub", "outsideControls"},
       .reachesWithLimbs = true},
      {.type = "camSwitcher", .exempt = {"currentCamera", "ctrlHub", "outsideControls"}},
      {.type = "bike_sound", .exempt = {"linkToBike", "skidSound", "ctrlHub", "outsideControls"}},
      {.type = "skidMarks", .exempt = {"linkToBike"}},
      {.type = "skidMarksDestroy", .exempt = {"skidMat"}},
      {.type = "mobileControls", .exempt = {"joystickImg", "joystickImgLeft", "ctrlHub", "outsideControls"}},
  };
}

}  // namespace

const std::vector<ComponentRule>& contentRules() {
  // Built on the first call and only once, even when threads race to it, then kept until the
  // program ends, so callers may hold on to the reference.
  static const std::vector<ComponentRule> rules = makeRules();
  return rules;
}

}  // namespace app
