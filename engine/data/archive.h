/*
 * Maps C++ fields to JSON and back from one field list per class. Fields calls Archive::Field for
 * each member, which picks the FieldCodec for the member's type at compile time; codecs for lists,
 * records and owned objects call further codecs or open a nested Archive on the inner node. Nested
 * readers share one LoadContext, so a single pass collects many errors. A codec's Read returns
 * false for the wrong kind of JSON, and true both on success and when it has already reported a
 * more exact error itself.
 */
#pragma once

#include <fmt/format.h>

#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/data/asset_database.h"
#include "engine/data/data_asset.h"
#include "engine/math/vector.h"
#include "engine/object/object.h"
#include "engine/object/type_info.h"

namespace engine {

class GameObject;
class Component;
class Transform;

// Names of an enumeration's values, in value order from 0; specialise with ENGINE_ENUM_NAMES.
template <class E>
struct EnumNames;

// Where load errors go and what they name: "file: object path: Component.field: message".
struct LoadContext {
  LoadContext(std::string file_, std::vector<std::string>* errors_)
      : file(std::move(file_)), errors(errors_) {}

  std::string file;
  std::string objectPath;
  std::vector<std::string>* errors = nullptr;

  // Object and component references wait until the whole hierarchy exists.
  struct PendingRef {
    std::string path;
    const TypeInfo* componentType;  // null for a GameObject reference
    void* target;                   // the Ref<T> field
    // Must come from the same T as target: FieldCodec<Ref<T>>::Assign casts the pointer back to
    // Ref<T>* without a check.
    void (*assign)(void* target, Object* found);
    std::string where;
    GameObject* base;  // the template copy the reference was authored in, if any
  };
  // Root of the template copy being built; its references are looked up from it first.
  GameObject* base = nullptr;
  std::vector<PendingRef> pendingRefs;

  void Error(std::string_view where, std::string_view message);
};

// While writing: the root of the hierarchy being written, so references inside it are written as
// paths relative to it and the copy points at its own objects.
struct SaveContext {
  const Transform* root = nullptr;
};

// Visits the authored fields of a component, data asset or record, reading them from JSON or
// writing them to JSON. Each class lists its fields once, in Fields(Archive&).
class Archive {
 public:
  // Keeps pointers to node and context, so both must outlive the archive. The scope is the place
  // put before field names in messages, empty at the top level.
  static Archive Reader(const nlohmann::json& node, LoadContext& context, std::string scope);
  // Also keeps pointers to its arguments. Errors raised while writing go nowhere, as Error needs a
  // LoadContext.
  static Archive Writer(nlohmann::json& node, SaveContext& context);

  bool reading() const { return readNode_ != nullptr; }
  bool writing() const { return writeNode_ != nullptr; }

  template <class T>
  void Field(std::string_view name, T& value);

  // While reading: the node has this key.
  bool HasKey(std::string_view name) const { return readNode_ && readNode_->contains(name); }
  // Reports keys of the node that no Field visited ("type" is allowed).
  void CheckUnknownFields();

  LoadContext* loadContext() const { return load_; }
  SaveContext* saveContext() const { return save_; }
  // Narrows the place named in messages ("[3]" for a list element).
  void PushScope(std::string_view part) {
    scopes_.push_back(scope_);
    scope_ = Where(part);
  }
  void PopScope() {
    scope_ = std::move(scopes_.back());
    scopes_.pop_back();
  }
  // "Component.field" for messages.
  std::string Where(std::string_view field) const;
  void Error(std::string_view field, std::string_view message);

 private:
  Archive() = default;

  const nlohmann::json* readNode_ = nullptr;
  nlohmann::json* writeNode_ = nullptr;
  LoadContext* load_ = nullptr;
  SaveContext* save_ = nullptr;
  std::string scope_;
  std::vector<std::string> scopes_;
  std::vector<std::string> visited_;
};

// How one kind of value reads from and writes to JSON. Read returns false when the JSON has the
// wrong kind; the archive then reports the field.
template <class T, class Enable = void>
struct FieldCodec;

namespace detail {
// Reflected classes are left out even if they have Fields: their class is named in the data, so
// the unique_ptr codec handles them.
template <class T>
concept Record = requires(T& t, Archive& a) {
  t.Fields(a);
}
&&!std::is_base_of_v<Reflected, T>;
// True once ENGINE_ENUM_NAMES has been used for the type; without it the enumeration codec reads
// and writes plain numbers.
template <class T>
concept HasEnumNames = requires {
  EnumNames<T>::names;
};
std::string KindName(const nlohmann::json& j);
bool ReadColor(const nlohmann::json& j, Color& c);
std::string ColorToString(const Color& c);
DataAsset* FindDataAsset(std::string_view name);
}  // namespace detail

template <>
struct FieldCodec<bool> {
  static bool Read(const nlohmann::json& j, bool& v, Archive&) {
    if (!j.is_boolean()) return false;
    v = j.get<bool>();
    return true;
  }
  static void Write(nlohmann::json& j, const bool& v, Archive&) { j = v; }
  static constexpr const char* kExpected = "true or false";
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static bool Read(const nlohmann::json& j, T& v, Archive&) {
    // A number written with a decimal point, even 2.0, is parsed as a float and refused here.
    if (!j.is_number_integer()) return false;
    v = j.get<T>();
    return true;
  }
  static void Write(nlohmann::json& j, const T& v, Archive&) { j = v; }
  static constexpr const char* kExpected = "a whole number";
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static bool Read(const nlohmann::json& j, T& v, Archive&) {
    if (!j.is_number()) return false;
    v = j.get<T>();
    return true;
  }
  static void Write(nlohmann::json& j, const T& v, Archive&) { j = v; }
  static constexpr const char* kExpected = "a number";
};

template <>
struct FieldCodec<std::string> {
  static bool Read(const nlohmann::json& j, std::string& v, Archive&) {
    if (!j.is_string()) return false;
    v = j.get<std::string>();
    return true;
  }
  static void Write(nlohmann::json& j, const std::string& v, Archive&) { j = v; }
  static constexpr const char* kExpected = "a text";
};

template <>
struct FieldCodec<Vec2> {
  static bool Read(const nlohmann::json& j, Vec2& v, Archive&) {
    // Everything is checked before v is written, so a refused value leaves the default in place.
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    v = {j[0].get<float>(), j[1].get<float>()};
    return true;
  }
  static void Write(nlohmann::json& j, const Vec2& v, Archive&) { j = {v.x, v.y}; }
  static constexpr const char* kExpected = "[x, y]";
};

template <>
struct FieldCodec<Vec3> {
  static bool Read(const nlohmann::json& j, Vec3& v, Archive&) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) return false;
    for (const auto& e : j) {
      if (!e.is_number()) return false;
    }
    // Two numbers set z to 0 rather than keeping the field's default.
    v = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
    return true;
  }
  static void Write(nlohmann::json& j, const Vec3& v, Archive&) { j = {v.x, v.y, v.z}; }
  static constexpr const char* kExpected = "[x, y] or [x, y, z]";
};

template <>
struct FieldCodec<Color> {
  static bool Read(const nlohmann::json& j, Color& v, Archive&) { return detail::ReadColor(j, v); }
  static void Write(nlohmann::json& j, const Color& v, Archive&) { j = detail::ColorToString(v); }
  static constexpr const char* kExpected = "a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]";
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static bool Read(const nlohmann::json& j, E& v, Archive& a) {
    if (j.is_number_integer()) {
      // A number is the underlying value itself; Write falls back on this form for values without
      // a name.
      v = static_cast<E>(j.get<int>());
      return true;
    }
    if (!j.is_string()) return false;
    if constexpr (detail::HasEnumNames<E>) {
      const std::string& text = j.get_ref<const std::string&>();
      int index = 0;
      for (std::string_view n : EnumNames<E>::names) {
        if (n == text) {
          // The position in the list is the value: "Saw" is the fourth Waveform name, so index 3.
          // The names must therefore follow the enumeration's order without gaps.
          v = static_cast<E>(index);
          return true;
        }
        ++index;
      }
      std::string known;
      for (std::string_view n : EnumNames<E>::names) {
        known += known.empty() ? "" : ", ";
        known += n;
      }
      // Reported here so the message can list the known names; returning true then keeps Field
      // from adding a second one. v keeps its value.
      a.Error("", "unknown value '" + text + "' (known: " + known + ")");
      return true;
    } else {
      return false;
    }
  }
  static void Write(nlohmann::json& j, const E& v, Archive&) {
    if constexpr (detail::HasEnumNames<E>) {
      auto index = static_cast<size_t>(v);
      if (index < std::size(EnumNames<E>::names)) {
        j = std::string(EnumNames<E>::names[index]);
        return;
      }
    }
    j = static_cast<int>(v);
  }
  static constexpr const char* kExpected = "a name of the enumeration";
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static bool Read(const nlohmann::json& j, std::vector<T>& v, Archive& a) {
    if (!j.is_array()) return false;
    // A list in the file replaces the default list whole; nothing is merged.
    v.clear();
    // Sized once up front, so elements do not move while they are read and the addresses held by
    // pending references stay valid.
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      a.PushScope(fmt::format("[{}]", i));
      // A bad element is reported under its index and the loop goes on, so one load shows the
      // mistakes in later elements too.
      if (!FieldCodec<T>::Read(j[i], v[i], a)) {
        a.Error("", std::string("expects ") + FieldCodec<T>::kExpected + ", found " +
                        detail::KindName(j[i]));
      }
      a.PopScope();
    }
    return true;
  }
  static void Write(nlohmann::json& j, const std::vector<T>& v, Archive& a) {
    j = nlohmann::json::array();
    for (const T& e : v) {
      nlohmann::json item;
      FieldCodec<T>::Write(item, e, a);
      j.push_back(std::move(item));
    }
  }
  static constexpr const char* kExpected = "a list";
};

template <class T, size_t N>
struct FieldCodec<std::array<T, N>> {
  static bool Read(const nlohmann::json& j, std::array<T, N>& v, Archive& a) {
    // Fewer than N elements are fine: the rest keep their defaults.
    if (!j.is_array() || j.size() > N) return false;
    for (size_t i = 0; i < j.size(); ++i) {
      // Unlike the vector codec this stops at the first bad element. Those before it are already
      // written, and the caller reports the list as a whole.
      if (!FieldCodec<T>::Read(j[i], v[i], a)) return false;
    }
    return true;
  }
  static void Write(nlohmann::json& j, const std::array<T, N>& v, Archive& a) {
    j = nlohmann::json::array();
    for (const T& e : v) {
      nlohmann::json item;
      FieldCodec<T>::Write(item, e, a);
      j.push_back(std::move(item));
    }
  }
  static constexpr const char* kExpected = "a list of fixed length";
};

// Nested records: plain structs with their own Fields(Archive&).
template <detail::Record T>
struct FieldCodec<T> {
  static bool Read(const nlohmann::json& j, T& v, Archive& a) {
    if (!j.is_object()) return false;
    // The nested reader starts from the full place so far, so its messages keep the whole path,
    // and it has its own visited keys, so inner names do not mix with outer ones. Sharing the
    // context puts errors and pending references in one place. It needs an archive that is
    // reading, as loadContext() is null otherwise.
    Archive nested = Archive::Reader(j, *a.loadContext(), a.Where(""));
    v.Fields(nested);
    nested.CheckUnknownFields();
    return true;
  }
  static void Write(nlohmann::json& j, const T& v, Archive& a) {
    j = nlohmann::json::object();
    Archive nested = Archive::Writer(j, *a.saveContext());
    // Fields is one non-const method for both directions; on a writing archive, Field only hands
    // the values to Write as const.
    const_cast<T&>(v).Fields(nested);
  }
  static constexpr const char* kExpected = "an object";
};

// References to assets by name. Data assets of any class are found through their common base.
template <class T>
struct FieldCodec<AssetRef<T>> {
  static bool Read(const nlohmann::json& j, AssetRef<T>& v, Archive& a) {
    // null or an empty text clears the reference, while a missing key keeps the default.
    if (j.is_null()) {
      v.Set(nullptr, {});
      return true;
    }
    if (!j.is_string()) return false;
    const std::string& name = j.get_ref<const std::string&>();
    if (name.empty()) {
      v.Set(nullptr, {});
      return true;
    }
    T* found = nullptr;
    if constexpr (std::is_base_of_v<DataAsset, T>) {
      DataAsset* asset = detail::FindDataAsset(name);
      // The lookup knows only the DataAsset base, so the class is checked before the static_cast.
      // On a mismatch v keeps its value.
      if (asset && asset->GetType().IsA(T::StaticType())) {
        found = static_cast<T*>(asset);
      } else if (asset) {
        a.Error("", "asset '" + name + "' is a " + std::string(asset->GetType().name) + ", not a " +
                        std::string(T::StaticType().name));
        return true;
      }
    } else {
      found = Assets().Find<T>(name);
    }
    if (!found) a.Error("", "no asset named '" + name + "'");
    // Set gets the name even when nothing was found, since Write works from the name and not the
    // pointer.
    v.Set(found, name);
    return true;
  }
  static void Write(nlohmann::json& j, const AssetRef<T>& v, Archive&) {
    if (v.name().empty()) {
      j = nullptr;
    } else {
      j = v.name();
    }
  }
  static constexpr const char* kExpected = "an asset name";
};

namespace detail {
bool ReadObjectRef(const nlohmann::json& j, void* ref, const TypeInfo* componentType,
                   void (*assign)(void*, Object*), Archive& a);
void WriteObjectRef(nlohmann::json& j, const Object* target, const GameObject* go, Archive& a);
}  // namespace detail

// References to scene objects and components, by path.
template <class T>
struct FieldCodec<Ref<T>> {
  // null stands for the GameObject itself; otherwise this tells which component is wanted, as the
  // path names only the object.
  static const TypeInfo* ComponentType() {
    if constexpr (std::is_same_v<T, GameObject>) {
      return nullptr;
    } else {
      return &T::StaticType();
    }
  }
  // T does not appear in the signature, so a PendingRef can hold this function for any kind of
  // target. found must really be a T or null, as static_cast does not check.
  static void Assign(void* ref, Object* found) {
    static_cast<Ref<T>*>(ref)->Set(static_cast<T*>(found));
  }
  static bool Read(const nlohmann::json& j, Ref<T>& v, Archive& a) {
    return detail::ReadObjectRef(j, &v, ComponentType(), &Assign, a);
  }
  static void Write(nlohmann::json& j, const Ref<T>& v, Archive& a) {
    T* target = v.Get();
    if constexpr (std::is_same_v<T, GameObject>) {
      detail::WriteObjectRef(j, target, target, a);
    } else {
      // A component is written as its owner's path; when reading, the field's type says which
      // component is meant.
      detail::WriteObjectRef(j, target, target ? target->gameObject() : nullptr, a);
    }
  }
  static constexpr const char* kExpected = "an object path";
};

Reflected* CreateByTypeName(std::string_view name);

// Records owned inline whose class is named in the data: {"type": "AIShootSpecial", ...}.
template <class T>
struct FieldCodec<std::unique_ptr<T>, std::enable_if_t<std::is_base_of_v<Reflected, T>>> {
  static bool Read(const nlohmann::json& j, std::unique_ptr<T>& v, Archive& a) {
    if (j.is_null()) {
      v.reset();
      return true;
    }
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) return false;
    const std::string& typeName = j["type"].get_ref<const std::string&>();
    Reflected* made = CreateByTypeName(typeName);
    if (!made || !made->GetType().IsA(T::StaticType())) {
      // Either null, which delete ignores, or an object of the wrong class. v keeps what it held.
      delete made;
      a.Error("", "'" + typeName + "' is not a known kind of " + std::string(T::StaticType().name));
      return true;
    }
    // The new object takes over before its fields are read, so missing keys get the defaults of
    // the new object, not values from the old one.
    v.reset(static_cast<T*>(made));
    Archive nested = Archive::Reader(j, *a.loadContext(), a.Where(""));
    v->Fields(nested);
    nested.CheckUnknownFields();
    return true;
  }
  static void Write(nlohmann::json& j, const std::unique_ptr<T>& v, Archive& a) {
    if (!v) {
      j = nullptr;
      return;
    }
    j = nlohmann::json::object();
    // Set outside Fields, because Read needs it to pick the class before there is an object whose
    // Fields could run.
    j["type"] = std::string(v->GetType().name);
    Archive nested = Archive::Writer(j, *a.saveContext());
    v->Fields(nested);
  }
  static constexpr const char* kExpected = "an object with a \"type\"";
};

template <class T>
void Archive::Field(std::string_view name, T& value) {
  if (readNode_) {
    visited_.emplace_back(name);
    auto it = readNode_->find(name);
    if (it == readNode_->end()) return;  // a missing key keeps the default
    std::string saved = std::move(scope_);
    // The codec runs with the field's full path as scope, so it can report with an empty name; the
    // old scope is put back afterwards. In scope "voices[2]", field "duty" becomes
    // "voices[2].duty".
    scope_ = saved + (saved.empty() ? "" : ".") + std::string(name);
    if (!FieldCodec<T>::Read(*it, value, *this)) {
      Error("", std::string("expects ") + FieldCodec<T>::kExpected + ", found " +
                    detail::KindName(*it));
    }
    scope_ = std::move(saved);
  } else if (writeNode_) {
    // operator[] adds the key and Write fills it, so a field is saved even when it equals its
    // default.
    FieldCodec<T>::Write((*writeNode_)[std::string(name)], value, *this);
  }
}

}  // namespace engine

// Names the values of an enumeration (in value order from 0) for content files. Use at global
// namespace scope.
#define ENGINE_ENUM_NAMES(Enum, ...)                           \
  template <>                                                  \
  struct engine::EnumNames<Enum> {                             \
    static constexpr std::string_view names[] = {__VA_ARGS__}; \
  }
