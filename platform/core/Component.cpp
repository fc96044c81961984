#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace platform {

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }
Time& Component::time() const { return world().time(); }
const Log& Component::log() const { return world().log(); }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (owner_) owner_->announceActivity();
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

std::string_view Component::typeName() const {
  if (owner_)
    if (const TypeInfo* t = world().registry().find(typeid(*this))) return t->name;
  return typeid(*this).name();
}

SequenceHandle Component::startSequence(Sequence sequence, std::string_view name) {
  return world().startSequence(*this, std::move(sequence), name);
}

void Component::stopSequence(SequenceHandle handle) { world().stopSequence(handle); }

void Component::stopAllSequences() { world().stopSequences(*this); }

namespace {
Sequence delayedCall(double seconds, std::function<void()> fn) {
  co_await wait(seconds);
  fn();
}
}  // namespace

SequenceHandle Component::callAfter(double seconds, std::function<void()> fn) {
  return startSequence(delayedCall(seconds, std::move(fn)), "delayed call");
}

}  // namespace platform
