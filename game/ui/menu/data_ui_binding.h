#pragma once

#include <cstdint>
#include <string>

#include "engine/data/archive.h"
#include "engine/data/asset_database.h"
#include "engine/object/component.h"

namespace corvel::UI {

// Shows one data record and redraws whenever the record is set (and once before its first
// frame). `index` is its place in its menu.
template <class T>
class DataUIBinding : public engine::Component {
  ENGINE_COMPONENT(DataUIBinding, engine::Component)
 public:
  engine::AssetRef<T> _data;
  int32_t index = 0;
  std::string playerPrefsKey;

  void Fields(engine::Archive& a) override {
    Super::Fields(a);
    a.Field("_data", _data);
    a.Field("index", index);
    a.Field("playerPrefsKey", playerPrefsKey);
  }
  void Start() override { Refresh(); }

  T* data() const { return _data.Get(); }
  void SetData(T* value) {
    _data.Set(value, value ? value->name() : std::string());
    Refresh();
  }

  virtual void Refresh() = 0;
  virtual void OnSelect() {}
};

}  // namespace corvel::UI
