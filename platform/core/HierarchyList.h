#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace platform {

class Component;
class World;

// True when `a` comes before `b` in hierarchy order: the scene's roots in their order, then the
// roots kept across loads, each object before its children (depth first), an object's components
// in their order.
bool hierarchyBefore(const Component& a, const Component& b);
// Counts the moves in `world`'s hierarchy (a reparented object, a root kept across loads): a list
// sorted before the count changed may be out of order.
std::uint64_t hierarchyMoves(const World& world);

// Components of type T kept in hierarchy order, for whoever visits its members in a pass (the
// frame loop's hooks, a service's members). Members may join or leave during a pass: one that
// joins after the member being visited is visited in the same pass, one that joins before it waits
// for the next pass, one that leaves before its turn is not visited.
template <class T>
class HierarchyList {
public:
  explicit HierarchyList(const World& world) : world_(&world) {}

  void insert(T& item) {
    if (!visiting_) sortIfMoved();
    auto at = std::lower_bound(items_.begin(), items_.end(), &item,
                               [](const T* a, const T* b) { return hierarchyBefore(*a, *b); });
    if (at != items_.end() && *at == &item) return;
    if (static_cast<std::size_t>(at - items_.begin()) < next_) ++next_;
    items_.insert(at, &item);
  }
  void erase(const T& item) {
    auto at = std::find(items_.begin(), items_.end(), &item);
    if (at == items_.end()) return;
    if (static_cast<std::size_t>(at - items_.begin()) < next_) --next_;
    items_.erase(at);
  }
  bool contains(const T& item) const { return std::find(items_.begin(), items_.end(), &item) != items_.end(); }
  bool empty() const { return items_.empty(); }
  std::size_t size() const { return items_.size(); }
  const std::vector<T*>& items() const { return items_; }
  // The members in hierarchy order also after objects moved, for a reader outside a pass.
  const std::vector<T*>& ordered() const {
    if (!visiting_) sortIfMoved();
    return items_;
  }

  // Calls `visit(member)` on each member in order; a pass inside a pass is refused.
  template <class Visit>
  void forEach(Visit&& visit) {
    if (visiting_) throw std::logic_error("a pass over a component list started inside another");
    sortIfMoved();
    visiting_ = true;
    try {
      while (next_ < items_.size()) visit(*items_[next_++]);
    } catch (...) {
      endPass();
      throw;
    }
    endPass();
  }

private:
  void endPass() {
    visiting_ = false;
    next_ = 0;
  }
  void sortIfMoved() const {
    std::uint64_t moves = hierarchyMoves(*world_);
    if (moves == sortedAt_) return;
    std::stable_sort(items_.begin(), items_.end(), [](const T* a, const T* b) { return hierarchyBefore(*a, *b); });
    sortedAt_ = moves;
  }

  const World* world_;
  mutable std::vector<T*> items_;  // sorted again lazily, also by a const reader
  std::size_t next_ = 0;  // the next member a pass visits; members before it have had their turn
  bool visiting_ = false;
  mutable std::uint64_t sortedAt_ = 0;
};

}  // namespace platform
