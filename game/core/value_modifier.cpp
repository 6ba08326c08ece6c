#include "game/core/value_modifier.h"

#include <utility>

namespace corvel {

const ValueModifier& ValueModifierList::operator[](size_t index) const {
  return std::visit([](const auto& m) -> const ValueModifier& { return m; }, items_[index]);
}

void ValueModifierList::SortBySortOrder() {
  // Insertion sort: the lists hold a handful of entries, it is stable and needs no buffer.
  for (size_t i = 1; i < items_.size(); ++i) {
    for (size_t j = i; j > 0 && (*this)[j].sortOrder < (*this)[j - 1].sortOrder; --j) {
      std::swap(items_[j], items_[j - 1]);
    }
  }
}

float ValueModifierList::Fold(float value) const {
  float to = value;
  for (size_t i = 0; i < items_.size(); ++i) to = (*this)[i].Modify(value, to);
  return to;
}

}  // namespace corvel
