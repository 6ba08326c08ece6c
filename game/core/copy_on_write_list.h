#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace corvel {

// A list that may change while it is walked. A walk sees the list as it was when the walk began;
// a change made during a walk goes to a fresh copy, and the walked buffer is kept until the last
// walk ends. Walks allocate nothing; only a change during a walk copies.
template <class T>
class CopyOnWriteList {
 public:
  CopyOnWriteList() = default;
  CopyOnWriteList(const CopyOnWriteList&) = delete;
  CopyOnWriteList& operator=(const CopyOnWriteList&) = delete;

  class Walk {
   public:
    explicit Walk(CopyOnWriteList& list)
        : list_(list), items_(list.items_.data()), size_(list.items_.size()) {
      ++list.walks_;
      list.walked_ = true;
    }
    ~Walk() { list_.EndWalk(); }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;
    const T* begin() const { return items_; }
    const T* end() const { return items_ + size_; }

   private:
    CopyOnWriteList& list_;
    const T* items_;
    size_t size_;
  };

  bool Contains(const T& item) const {
    return std::find(items_.begin(), items_.end(), item) != items_.end();
  }
  void Add(const T& item) {
    PrepareChange();
    items_.push_back(item);
  }
  // Removes the first (or last) equal item; false when there is none.
  bool RemoveFirst(const T& item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) return false;
    size_t index = static_cast<size_t>(it - items_.begin());
    PrepareChange();
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
  }
  bool RemoveLast(const T& item) {
    auto it = std::find(items_.rbegin(), items_.rend(), item);
    if (it == items_.rend()) return false;
    size_t index = static_cast<size_t>(items_.rend() - it) - 1;
    PrepareChange();
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
  }
  void Clear() {
    if (items_.empty()) return;
    PrepareChange();
    items_.clear();
  }

  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  // True while some walk is running over this list.
  bool walking() const { return walks_ > 0; }

 private:
  void PrepareChange() {
    if (!walked_) return;
    // Running walks keep reading the old buffer; the change goes to a copy. Buffers come back
    // for reuse when the walks end, so steady play allocates nothing here.
    std::vector<T> copy;
    if (!spare_.empty()) {
      copy = std::move(spare_.back());
      spare_.pop_back();
    }
    copy.assign(items_.begin(), items_.end());
    retired_.push_back(std::move(items_));
    items_ = std::move(copy);
    walked_ = false;
  }
  void EndWalk() {
    if (--walks_ > 0) return;
    walked_ = false;
    for (std::vector<T>& buffer : retired_) {
      buffer.clear();
      spare_.push_back(std::move(buffer));
    }
    retired_.clear();
  }

  std::vector<T> items_;
  std::vector<std::vector<T>> retired_;  // buffers that running walks still read
  std::vector<std::vector<T>> spare_;    // emptied buffers kept for the next change
  int walks_ = 0;
  bool walked_ = false;  // items_ is read by a running walk
};

}  // namespace corvel
