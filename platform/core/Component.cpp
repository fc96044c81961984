#include "platform/core/Component.h"

#include <array>
#include <cstddef>
#include <utility>
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace platform {

namespace {

// Blocks in size classes of 16 bytes up to kLargest, cut from 64 KiB slabs in the order they are
// asked for; a freed block is handed out again first. The memory stays with the pool. One thread.
class SlabPool {
public:
  static constexpr std::size_t kLargest = 512;

  void* allocate(std::size_t size) {
    if (size > kLargest) return ::operator new(size);
    SizeClass& c = classes_[classOf(size)];
    if (c.free) return std::exchange(c.free, c.free->next);
    std::size_t bytes = blockBytes(size);
    if (c.end - c.next < static_cast<std::ptrdiff_t>(bytes)) {
      c.next = slabs_.emplace_back(std::make_unique<std::byte[]>(kSlabBytes)).get();
      c.end = c.next + kSlabBytes;
    }
    return std::exchange(c.next, c.next + bytes);
  }

  void release(void* block, std::size_t size) {
    if (size > kLargest) return ::operator delete(block, size);
    SizeClass& c = classes_[classOf(size)];
    c.free = new (block) FreeBlock{c.free};
  }

private:
  static constexpr std::size_t kGrain = 16, kSlabBytes = 64 * 1024;
  struct FreeBlock {
    FreeBlock* next;
  };
  struct SizeClass {
    FreeBlock* free = nullptr;
    std::byte* next = nullptr;
    std::byte* end = nullptr;
  };

  static std::size_t blockBytes(std::size_t size) { return (size + kGrain - 1) / kGrain * kGrain; }
  static std::size_t classOf(std::size_t size) { return blockBytes(size) / kGrain - 1; }

  std::array<SizeClass, kLargest / kGrain> classes_;
  std::vector<std::unique_ptr<std::byte[]>> slabs_;
};

// Never destroyed: components of static worlds may go after it otherwise.
SlabPool& componentPool() {
  static SlabPool* pool = new SlabPool;
  return *pool;
}

}  // namespace

// Address-sanitized builds keep each component a heap block of its own, so a use after free is
// still caught.
#if defined(__SANITIZE_ADDRESS__)
void* Component::operator new(std::size_t size) { return ::operator new(size); }
void Component::operator delete(void* block, std::size_t size) { ::operator delete(block, size); }
#else
void* Component::operator new(std::size_t size) { return componentPool().allocate(size); }
void Component::operator delete(void* block, std::size_t size) { componentPool().release(block, size); }
#endif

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
