#pragma once
// One registered instance per class, found through the class-level `instance()`:
// the registered one if it is alive, else an active one in the loaded scenes, else a temporary
// object made on the spot (with a warning). Callers read instance() at every use.
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/assets/Describe.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace ts::game {

// The plain class name of a class as the registry knows it; "?" for one it does not know.
std::string SingletonClassName(std::type_index type);

// The lookup shared by both bases; `Registration` is the class-level reference of T.
template <class T>
T* LookupSingleton(Ref<T>& registration) {
  if (T* found = registration.Get()) return found;
  Engine& engine = Engine::Current();
  registration = engine.FindComponent<T>();
  if (!registration.Get()) {
    const std::string name = SingletonClassName(typeid(T));
    Log::Warning("No instance of " + name + ", a temporary one is created.");
    GameObject& temp = engine.CreateObject("Temp Instance of " + name);
    temp.AddComponent<T>();  // its creation hook may register it
    registration = temp.GetComponent<T>();
    if (!registration.Get()) Log::Error("Problem during the creation of " + name);
  }
  return registration.Get();
}

template <class T>
class MonoSingleton : public Component {
 public:
  static T* instance() { return LookupSingleton<T>(m_Instance); }
  // True when an instance is registered and alive (no lookup, no temporary object).
  static bool HasInstance() { return m_Instance.Get() != nullptr; }
  // Drops the registration (a new run in the same process: ResetGameProcessState).
  static void ForgetRegistration() { m_Instance.Reset(); }

  void OnCreate() override {
    if (!m_Instance.Get()) m_Instance = static_cast<T*>(this);
  }
  void OnQuit() override { m_Instance.Reset(); }

 protected:
  static inline Ref<T> m_Instance;  // process-wide registration of T
};

template <class T>
class DontDestroySingleton : public Component {
 public:
  static T* instance() { return LookupSingleton<T>(m_Instance); }
  static bool HasInstance() { return m_Instance.Get() != nullptr; }
  static void ForgetRegistration() { m_Instance.Reset(); }

  void OnCreate() override {
    if (T* other = m_Instance.Get(); other && other != this) {
      GetEngine().Destroy(Object());  // a later copy goes, with all it carries
      return;
    }
    m_Instance = static_cast<T*>(this);
    GetEngine().MarkPersistent(Object());
  }
  void OnQuit() override { m_Instance.Reset(); }

 protected:
  static inline Ref<T> m_Instance;
};

// A class registered through one of the bases above.
template <class T>
concept Singleton =
    std::is_base_of_v<MonoSingleton<T>, T> || std::is_base_of_v<DontDestroySingleton<T>, T>;

}  // namespace ts::game
