#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

// Every loaded asset by kind and name (the file name without its extension). Subsystems add the
// assets they load (sprites, clips, data assets, object templates); fields refer to them by name.
class AssetDatabase {
 public:
  static AssetDatabase& Instance();

  // Takes ownership of the asset. A second asset of the same kind and name replaces nothing and
  // returns false, so the loader can report the clash.
  template <class T>
  bool Add(std::string name, std::unique_ptr<T> asset) {
    T* raw = asset.get();
    if (!AddRaw(std::type_index(typeid(T)), std::move(name), raw)) return false;
    owned_.push_back(
        std::shared_ptr<void>(asset.release(), [](void* p) { delete static_cast<T*>(p); }));
    return true;
  }
  // Registers an asset owned elsewhere (object templates live in the world).
  template <class T>
  bool AddUnowned(std::string name, T* asset) {
    return AddRaw(std::type_index(typeid(T)), std::move(name), asset);
  }
  template <class T>
  T* Find(std::string_view name) const {
    return static_cast<T*>(FindRaw(std::type_index(typeid(T)), name));
  }
  template <class T>
  std::vector<std::string> Names() const {
    return NamesOf(std::type_index(typeid(T)));
  }
  void Clear();

 private:
  bool AddRaw(std::type_index kind, std::string name, void* asset);
  void* FindRaw(std::type_index kind, std::string_view name) const;
  std::vector<std::string> NamesOf(std::type_index kind) const;

  std::map<std::type_index, std::map<std::string, void*, std::less<>>> byKind_;
  std::vector<std::shared_ptr<void>> owned_;
};

inline AssetDatabase& Assets() { return AssetDatabase::Instance(); }

// A field that names an asset; resolved when the content loads.
template <class T>
class AssetRef {
 public:
  AssetRef() = default;
  explicit AssetRef(T* asset, std::string name = {}) : asset_(asset), name_(std::move(name)) {}
  T* Get() const { return asset_; }
  T* operator->() const { return asset_; }
  explicit operator bool() const { return asset_ != nullptr; }
  const std::string& name() const { return name_; }
  // Keeps the name's storage: switching sprites or clips in play allocates nothing.
  void Set(T* asset, std::string_view name) {
    asset_ = asset;
    name_.assign(name);
  }

 private:
  T* asset_ = nullptr;
  std::string name_;
};

}  // namespace engine
