#pragma once

#include <cstddef>
#include <cstdint>
#include <variant>
#include <vector>

namespace corvel {

// Adjustments that observers hand back through the notification bus (IntExtensions).
struct Modifier {
  int32_t sortOrder;
  explicit Modifier(int32_t sortOrder_) : sortOrder(sortOrder_) {}
};

struct ValueModifier : Modifier {
  using Modifier::Modifier;
  virtual ~ValueModifier() = default;
  // The next value from the original value and the value so far.
  virtual float Modify(float fromValue, float toValue) const = 0;
};

struct AddValueModifier : ValueModifier {
  float toAdd;
  AddValueModifier(int32_t sortOrder_, float toAdd_) : ValueModifier(sortOrder_), toAdd(toAdd_) {}
  float Modify(float, float toValue) const override { return toValue + toAdd; }
};

struct MultValueModifier : ValueModifier {
  float toMultiply;
  MultValueModifier(int32_t sortOrder_, float toMultiply_)
      : ValueModifier(sortOrder_), toMultiply(toMultiply_) {}
  float Modify(float, float toValue) const override { return toValue * toMultiply; }
};

struct ClampValueModifier : ValueModifier {
  float min;
  float max;
  ClampValueModifier(int32_t sortOrder_, float min_, float max_)
      : ValueModifier(sortOrder_), min(min_), max(max_) {}
  float Modify(float, float toValue) const override {
    return toValue < min ? min : (toValue > max ? max : toValue);
  }
};

// The list observers append their modifiers to. Modifiers are held by value, so a reused list
// allocates nothing.
class ValueModifierList {
 public:
  void Add(const AddValueModifier& m) { items_.emplace_back(m); }
  void Add(const MultValueModifier& m) { items_.emplace_back(m); }
  void Add(const ClampValueModifier& m) { items_.emplace_back(m); }

  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  const ValueModifier& operator[](size_t index) const;
  void Clear() { items_.clear(); }

  // Ascending sort order; modifiers of equal order keep the order they were added in.
  void SortBySortOrder();
  // from = to = value, then to = Modify(from, to) for each modifier in list order.
  float Fold(float value) const;

 private:
  std::vector<std::variant<AddValueModifier, MultValueModifier, ClampValueModifier>> items_;
};

}  // namespace corvel
