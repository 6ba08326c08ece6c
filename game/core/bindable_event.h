#pragma once

#include <vector>

#include "engine/data/scene_event.h"
#include "game/core/event.h"

namespace corvel {

// A one-argument event that content can wire: the calls authored on it (target object path,
// component and method name, see engine/data/scene_event.h) run first, in authored order, then
// the listeners added at run time.
template <class T>
class BindableEvent {
 public:
  using Listener = Delegate<void(T)>;

  BindableEvent() = default;
  BindableEvent(const BindableEvent&) = delete;
  BindableEvent& operator=(const BindableEvent&) = delete;

  void AddListener(Listener listener) { runtime_.AddListener(listener); }
  void RemoveListener(Listener listener) { runtime_.RemoveListener(listener); }
  // Removes the run-time listeners; the authored calls stay.
  void RemoveAllListeners() { runtime_.RemoveAllListeners(); }
  void Invoke(T value) {
    if (!persistent_.empty()) {
      engine::EventArgument argument(value);
      for (const engine::PersistentCall& call : persistent_) call.Call(argument);
    }
    runtime_.Invoke(value);
  }

  std::vector<engine::PersistentCall>& persistentCalls() { return persistent_; }

 private:
  std::vector<engine::PersistentCall> persistent_;
  Event<T> runtime_;
};

using IntEvent = BindableEvent<int>;
using FloatEvent = BindableEvent<float>;

}  // namespace corvel

// Content lists an event's calls as a JSON list, as for engine::SceneEvent.
template <class T>
struct engine::FieldCodec<corvel::BindableEvent<T>> {
  static bool Read(const nlohmann::json& j, corvel::BindableEvent<T>& v, Archive& a) {
    return FieldCodec<std::vector<PersistentCall>>::Read(j, v.persistentCalls(), a);
  }
  static void Write(nlohmann::json& j, const corvel::BindableEvent<T>& v, Archive& a) {
    FieldCodec<std::vector<PersistentCall>>::Write(
        j, const_cast<corvel::BindableEvent<T>&>(v).persistentCalls(), a);
  }
  static constexpr const char* kExpected = "a list of calls";
};
