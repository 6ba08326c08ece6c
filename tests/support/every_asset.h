#pragma once

#include <string>
#include <vector>

#include "engine/data/asset_database.h"
#include "engine/data/data_asset.h"

namespace corvel::test {

// Every loaded data asset of class T (subclasses included), in the database's name order, so a
// table test over them takes in content added later without being told.
template <class T>
std::vector<T*> EveryAsset() {
  std::vector<T*> all;
  for (const std::string& name : engine::Assets().Names<engine::DataAsset>()) {
    engine::DataAsset* asset = engine::Assets().Find<engine::DataAsset>(name);
    if (asset && asset->GetType().IsA(T::StaticType())) all.push_back(static_cast<T*>(asset));
  }
  return all;
}

}  // namespace corvel::test
