#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/ui/Text.h"

// Tells the player, in one line on the menu, when their progress is not being saved (the profile
// is in use by another copy of the game, cannot be written, or had to be set aside). The line stays
// hidden while the store is well.
class ProfileNotice : public platform::Component {
public:
  platform::Ref<platform::Text> notice;

  void onStart() override;

  static void describe(platform::TypeBuilder<ProfileNotice>& t) { t.field("notice", &ProfileNotice::notice); }
};
