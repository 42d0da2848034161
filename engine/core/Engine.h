#pragma once
// The engine of one run: the frame loop (RunFrame), scenes, time and the plugged-in modules,
// over its parts: the object store (objects, components, lookups), the scheduler (tasks,
// delayed calls), the id table and the trace. One engine is current per process (the host's);
// lookups that have no engine at hand (references, singletons) go through Engine::Current().
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FrameWork.h"
#include "engine/core/GameObject.h"
#include "engine/core/ItemId.h"
#include "engine/core/ObjectStore.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Task.h"
#include "engine/core/Trace.h"

namespace ts {

class EngineModule;
class ComponentRegistry;

struct EngineSettings {
  float fixedStep = 0.02f;   // physics step in seconds
  int maxStepsPerFrame = 5;  // more due steps are dropped (a stall does not spiral)
};

class Engine {
 public:
  explicit Engine(ComponentRegistry& registry, EngineSettings settings = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* CurrentOrNull();
  void MakeCurrent();

  ComponentRegistry& Registry() const { return registry_; }
  Trace& GetTrace() { return trace_; }
  const EngineSettings& Settings() const { return settings_; }

  // ---- Modules ----
  // Modules run in the order of their ModuleOrder (engine/core/EngineModule.h) in every slot,
  // those of one order in the order they were added; the order they are added in does not matter.
  template <class M>
  M& AddModule(std::unique_ptr<M> module) {
    M& ref = *module;
    moduleIndex_[typeid(M)] = module.get();
    InsertModule(std::move(module));
    return ref;
  }
  template <class M>
  M* Module() const {
    auto it = moduleIndex_.find(typeid(M));
    return it == moduleIndex_.end() ? nullptr : static_cast<M*>(it->second);
  }

  // ---- Objects ----
  // A new empty active object at the root of the active scene (or under parent, local origin).
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // Destroys the object with its children and components: dead at once, freed at frame end.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  // A copy of an object and everything below it (authored fields only), placed under parent:
  // keeping its world position and rotation when worldPositionStays, else taking the original's
  // local ones; the copy's local scale is always the original's local scale.
  GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr,
                          bool worldPositionStays = true);
  // Marks a root object (the root of object's tree) to survive scene loads.
  void MarkPersistent(GameObject& object);

  // ---- Lookups (live, active objects only; creation order) ----
  GameObject* FindObject(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  template <class T>
  T* FindComponent() const {
    return store_.FindComponent<T>();
  }
  template <class T>
  std::vector<T*> FindComponents(bool includeInactive = false) const {
    return store_.FindComponents<T>(includeInactive);
  }
  // Every live object, creation order (dumps, drawing).
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return store_.Objects(); }
  const std::vector<Component*>& AllComponents() const { return store_.Components(); }

  // ---- Scenes ----
  void SetSceneSource(SceneSource* source) { sceneSource_ = source; }
  SceneSource* GetSceneSource() const { return sceneSource_; }
  // Asks for a load; it takes effect at the end of the current frame (or at once between frames).
  void LoadScene(const std::string& name, LoadMode mode = LoadMode::Single);
  std::string ActiveSceneName() const;
  int SceneCount() const { return static_cast<int>(scenes_.size()); }
  const Scene* SceneAt(int index) const;
  const Scene* PersistentScene() const { return persistent_.get(); }

  // ---- Time ----
  float DeltaTime() const { return deltaTime_; }
  double Time() const { return time_; }
  float TimeSinceSceneLoad() const { return static_cast<float>(time_ - sceneLoadTime_); }
  std::uint64_t FrameCount() const { return frame_; }
  float FixedStep() const { return settings_.fixedStep; }
  bool InPhysicsStep() const { return inPhysicsStep_; }

  // ---- Game time ----
  // While the game time is paused, the objects that do not keep time (GameObject::
  // KeepsTimeWhilePaused, on themselves or an ancestor) are frozen: no physics step runs, and
  // their components get no per-frame or per-step calls, their tasks and delayed calls wait
  // (a wait in seconds counts only unpaused time) and their tweens hold. First-activity calls,
  // drawing, input and audio go on; frames are still counted.
  //
  // A change holds from the start of a frame, right after the modules' frame start (where the
  // UI delivers its presses): one made later in a frame holds from the next frame on, so a
  // frame is always wholly paused or wholly not.
  void SetGameTimePaused(bool paused) { gameTimePauseAsked_ = paused; }
  // Whether the game time is paused in this frame.
  bool GameTimePaused() const { return gameTimePaused_; }
  // True when the object (or the component's object) is frozen in this frame.
  bool IsFrozen(const GameObject& object) const;
  bool IsFrozen(const Component& component) const {
    return gameTimePaused_ && IsFrozen(component.Object());
  }

  // ---- Frame ----
  void RunFrame(float dt);
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }
  // The quit calls of every component, then everything is destroyed. Runs once.
  void Shutdown();
  // The last traced frame's own work (FrameWork.h), traced as `frame_work`; measured only while
  // the trace is open.
  const FrameWork& LastFrameWork() const { return frameWork_; }
  // Time inside this frame spent waiting, not working (the display's present): left out of it.
  void NoteFrameWait(double ms) { frameWaitMs_ += ms; }

  // ---- Tasks and delayed calls (used through Component) ----
  TaskHandle StartTask(Component& owner, Task task);
  void StopTask(TaskHandle handle);
  void StopTasksOf(const Component& owner);
  void Invoke(Component& target, std::string operation, float seconds);
  void CancelInvokesOf(const Component& target);
  int RunningTaskCount() const { return scheduler_.RunningCount(); }

 private:
  friend class GameObject;
  // The engine's own pieces (loaders, dumps, the drawing layer) reach the members below through
  // it: engine/core/detail/EngineInternals.h.
  friend class EngineInternals;

  // Loads now: used before the first frame (through LoadScene) and by the end-of-frame slot.
  void LoadSceneNow(const std::string& name, LoadMode mode);
  std::vector<const Scene*> ScenesForDump() const;
  // Takes staged objects built by a loader into a scene (or under a parent) and runs their hooks.
  void CommitStaged(const std::vector<GameObject*>& roots, Scene* scene, GameObject* parent,
                    bool worldPositionStays);
  // Throws away staged objects after a failed load; no hooks run.
  void DiscardStaged(const std::vector<GameObject*>& roots);
  // A staged object for loaders: not in any scene, no hooks until CommitStaged.
  GameObject& CreateStaged(std::string name, GameObject* parent);
  // Called by GameObject and Component when activation changes for a component.
  void NotifyActivation(Component& c, bool active);
  ItemTable& Items() { return items_; }

  // Where an object stands on screen (top-left pixels), for dumps; set by the drawing layer.
  using ScreenLocator = std::function<std::optional<Vec2>(const GameObject&)>;

  GameObject& NewObject(std::string name, GameObject* parent, bool staged);
  void RegisterComponent(Component& c);
  void RunCreateHooks(GameObject& object);
  void DestroyTree(GameObject& object);
  void InsertModule(std::unique_ptr<EngineModule> module);
  void ProcessLoads();
  Scene* ActiveSceneMutable();

  ComponentRegistry& registry_;
  EngineSettings settings_;
  ItemTable items_;
  Trace trace_;
  std::vector<std::unique_ptr<EngineModule>> modules_;
  std::unordered_map<std::type_index, EngineModule*> moduleIndex_;

  ObjectStore store_{items_};

  SceneSource* sceneSource_ = nullptr;
  ScreenLocator screenLocator_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistent_;
  int nextSceneHandle_ = 1;
  std::deque<std::pair<std::string, LoadMode>> pendingLoads_;
  bool inFrame_ = false;

  Scheduler scheduler_{items_};

  float deltaTime_ = 0.0f;
  double time_ = 0.0;
  double sceneLoadTime_ = 0.0;
  std::uint64_t frame_ = 0;
  double physicsAccumulator_ = 0.0;
  bool inPhysicsStep_ = false;
  bool quitRequested_ = false;
  bool gameTimePauseAsked_ = false;
  bool gameTimePaused_ = false;  // what this frame follows
  bool shutDown_ = false;
  FrameWork frameWork_;
  double frameWaitMs_ = 0.0;
};

}  // namespace ts
