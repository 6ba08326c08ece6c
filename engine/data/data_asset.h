#pragma once

#include <string>

#include "engine/object/type_info.h"

namespace engine {

// Base of authored data assets (gun data, map data, powerups ...). Its name is its file name.
class DataAsset : public Reflected {
  ENGINE_REFLECTED(DataAsset, Reflected)
 public:
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // Runs once every asset of the content has loaded, in load order.
  virtual void OnLoaded() {}

 private:
  std::string name_;
};

}  // namespace engine
