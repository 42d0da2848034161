/*
 * Keeps the world of objects in its store and drives it one frame at a time: start hooks, fixed
 * physics steps, frame hooks, tasks, delayed calls, scene loads, drawing, then the release of dead
 * objects. Staged objects get no hooks until CommitStaged links them into a scene and makes their
 * creation and activation calls. Destroying unlinks and marks objects and runs their hooks; the
 * memory stays until FreeDead, so pointers held during a frame stay usable. Shutdown makes the
 * quit and destroy calls and has to run before the destructor, which makes none.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/assets/Registry.h"
#include "engine/core/ComponentType.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Log.h"
#include "engine/core/detail/EngineInternals.h"

namespace ts {
namespace {
Engine* g_current = nullptr;  // the host's engine; set by MakeCurrent

using WorkClock = std::chrono::steady_clock;
double MsBetween(WorkClock::time_point from, WorkClock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}
// Microseconds are plenty for a trace line.
double Rounded(double ms) {
  return std::round(ms * 1000.0) / 1000.0;
}
}  // namespace

const ItemTable* CurrentItemTable() {
  return g_current ? &EngineInternals::Items(*g_current) : nullptr;
}

Engine::Engine(ComponentRegistry& registry, EngineSettings settings)
    : registry_(registry), settings_(settings), persistent_(std::make_unique<Scene>()) {
  persistent_->name = "DontDestroyOnLoad";
  persistent_->persistent = true;
  persistent_->handle = -1;
  trace_.SetFrameSource([this] { return frame_; });
  if (!g_current) g_current = this;
}

Engine::~Engine() {
  // Free without hooks: Shutdown is where the quit and destroy calls happen.
  scheduler_.DropAll();
  store_.Clear();
  modules_.clear();
  if (g_current == this) g_current = nullptr;
}

Engine& Engine::Current() {
  if (!g_current) throw std::logic_error("no current engine");
  return *g_current;
}
Engine* Engine::CurrentOrNull() {
  return g_current;
}
void Engine::MakeCurrent() {
  g_current = this;
}

// ---------------------------------------------------------------- objects

GameObject& Engine::NewObject(std::string name, GameObject* parent, bool staged) {
  GameObject& o = store_.Add(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
  o.staged_ = staged;
  if (parent) {
    o.parent_ = parent;
    parent->children_.push_back(&o);
    o.activeInHierarchy_ = parent->activeInHierarchy_;
  } else if (!staged) {
    // A staged object without a parent joins no scene here; CommitStaged gives it one.
    Scene* s = ActiveSceneMutable();
    o.scene_ = s;
    s->roots.push_back(&o);
  }
  return o;
}

// The active scene is the first in scenes_, so a later additive load does not change it. With none
// loaded, an "Untitled" scene is made to hold new roots.
Scene* Engine::ActiveSceneMutable() {
  if (scenes_.empty()) {
    auto s = std::make_unique<Scene>();
    s->name = "Untitled";
    s->handle = nextSceneHandle_++;
    scenes_.push_back(std::move(s));
  }
  return scenes_.front().get();
}

GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
  return NewObject(std::move(name), parent, false);
}

GameObject& Engine::CreateStaged(std::string name, GameObject* parent) {
  return NewObject(std::move(name), parent, true);
}

void Engine::RegisterComponent(Component& c) {
  // During construction typeid names only the class being built, so a component must be registered
  // after it is complete. One outside the registry keeps a null type_ and is visited for all frame
  // hooks.
  if (!c.type_) c.type_ = registry_.Find(typeid(c));
  store_.AddComponent(c, c.type_ ? c.type_->frameHooks : kAllFrameHooks);
}

void Engine::CommitStaged(const std::vector<GameObject*>& roots, Scene* scene, GameObject* parent,
                          bool worldPositionStays) {
  // Attach the roots first so that hooks see a complete hierarchy.
  std::vector<GameObject*> all;
  std::function<void(GameObject*)> collect = [&](GameObject* o) {
    all.push_back(o);
    for (GameObject* c : o->children_) collect(c);
  };
  for (GameObject* r : roots) collect(r);
  for (GameObject* o : all) o->staged_ = false;
  for (GameObject* r : roots) {
    if (parent) {
      // The root first joins a scene's list, so SetParent moves an object that is already linked.
      // Its local values are saved around the call and put back when the world position need not
      // stay.
      const Vec3 lp = r->localPosition_;
      const float lr = r->localRotation_;
      const Vec3 ls = r->localScale_;
      r->scene_ = nullptr;
      r->parent_ = nullptr;
      if (!scene) scene = ActiveSceneMutable();
      r->scene_ = scene;
      scene->roots.push_back(r);
      r->SetParent(parent, worldPositionStays);
      if (!worldPositionStays) {
        r->localPosition_ = lp;
        r->localRotation_ = lr;
        r->localScale_ = ls;
      }
    } else {
      if (!scene) scene = ActiveSceneMutable();
      r->scene_ = scene;
      scene->roots.push_back(r);
    }
  }
  // Parents come before their children in `all`, so a parent's state is final when a child reads
  // it: under an inactive root, a child with activeSelf_ true still ends up inactive.
  for (GameObject* o : all) {
    o->activeInHierarchy_ = o->activeSelf_ && (!o->parent_ || o->parent_->activeInHierarchy_);
  }
  // Creation calls in creation order: depth first, components in listed order.
  for (GameObject* o : all) {
    if (o->IsDestroyed()) continue;
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.created_ || c.IsDestroyed() || o->IsDestroyed()) continue;
      // Set before the hook, so SetEnabled works inside it: on an active object, turning the
      // component off and on there already calls OnActivated, and the pass below then skips it.
      c.created_ = true;
      c.OnCreate();
    }
  }
  for (GameObject* o : all) {
    if (o->IsDestroyed()) continue;
    for (auto& c : o->components_)
      if (c->created_ && !c->IsDestroyed() && c->IsActiveAndEnabled() && !c->activeNow_)
        NotifyActivation(*c, true);
  }
}

void Engine::DiscardStaged(const std::vector<GameObject*>& roots) {
  std::function<void(GameObject*)> mark = [&](GameObject* o) {
    // No hooks run: staged components have not had OnCreate, so no OnDestroy is owed.
    o->destroyed_ = true;
    for (auto& c : o->components_) c->destroyed_ = true;
    for (GameObject* c : o->children_) mark(c);
  };
  for (GameObject* r : roots) {
    if (r->parent_) {
      auto& sib = r->parent_->children_;
      sib.erase(std::remove(sib.begin(), sib.end(), r), sib.end());
      r->parent_ = nullptr;
    }
    mark(r);
  }
  store_.NoteDeath();
}

void Engine::NotifyActivation(Component& c, bool active) {
  // activeNow_ holds what the last hook said, so OnActivated and OnDeactivated alternate. It is
  // set before the call, so a component that disables itself in OnActivated gets its OnDeactivated
  // at once.
  if (!c.created_ || c.activeNow_ == active) return;
  c.activeNow_ = active;
  if (active) {
    c.OnActivated();
  } else {
    StopTasksOf(c);
    c.OnDeactivated();
  }
}

void Engine::Destroy(Component& c) {
  if (c.IsDestroyed()) return;
  if (c.activeNow_) NotifyActivation(c, false);
  // Needed even after the deactivation above: the component still counts as active and enabled
  // during OnDeactivated, so StartTask accepts a new task there.
  StopTasksOf(c);
  CancelInvokesOf(c);
  // Marked before OnDestroy, so destroying it again from that hook returns at once. OnDestroy is
  // paired with OnCreate and is left out if that never ran.
  c.destroyed_ = true;
  if (c.created_) c.OnDestroy();
  store_.NoteDeath();
}

void Engine::DestroyTree(GameObject& o) {
  if (o.IsDestroyed()) return;
  // Children first so that a parent's destroy hook still sees a consistent (dead) subtree.
  auto kids = o.children_;
  // Over a copy, because a hook that destroys a child erases it from children_; the copy's pointer
  // is still valid and the second call returns at once.
  for (GameObject* k : kids) DestroyTree(*k);
  for (auto& c : o.components_) Destroy(*c);
  o.destroyed_ = true;
}

void Engine::Destroy(GameObject& o) {
  if (o.IsDestroyed()) return;
  if (o.parent_) {
    auto& sib = o.parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), &o), sib.end());
  } else if (o.scene_) {
    auto& roots = o.scene_->roots;
    roots.erase(std::remove(roots.begin(), roots.end(), &o), roots.end());
  }
  DestroyTree(o);
  o.parent_ = nullptr;
  o.scene_ = nullptr;
  store_.NoteDeath();
}

void Engine::MarkPersistent(GameObject& object) {
  GameObject* root = object.Root();
  if (root->scene_ == persistent_.get()) return;
  if (root->scene_) {
    auto& roots = root->scene_->roots;
    roots.erase(std::remove(roots.begin(), roots.end(), root), roots.end());
  }
  root->scene_ = persistent_.get();
  persistent_->roots.push_back(root);
}

GameObject* Engine::FindObject(std::string_view name) const {
  return store_.FindObject(name);
}
GameObject* Engine::FindWithTag(std::string_view tag) const {
  return store_.FindWithTag(tag);
}
std::vector<GameObject*> Engine::FindAllWithTag(std::string_view tag) const {
  return store_.FindAllWithTag(tag);
}

// ---------------------------------------------------------------- scenes

namespace {
// Destroys every root of a scene in order. Each root leaves the scene's list as it goes, not by a
// search of the list (a teardown of many roots stays linear); the list is tidied in one pass.
void DestroyRoots(Engine& engine, std::vector<GameObject*>& roots,
                  const std::function<void(GameObject&)>& leaveScene) {
  // A copy, since destroy hooks may add or remove roots. leaveScene clears scene_, so Destroy
  // skips its own search: with 1000 roots that saves 1000 passes over the list.
  const auto copy = roots;
  for (GameObject* r : copy) {
    if (r->IsDestroyed()) continue;
    leaveScene(*r);
    engine.Destroy(*r);
  }
  std::erase_if(roots, [](const GameObject* r) { return r->IsDestroyed(); });
}
}  // namespace

void Engine::LoadScene(const std::string& name, LoadMode mode) {
  // Hooks may be running on the objects that a Single load destroys, so inside a frame the request
  // waits for ProcessLoads.
  if (inFrame_) {
    pendingLoads_.emplace_back(name, mode);
  } else {
    LoadSceneNow(name, mode);
  }
}

void Engine::LoadSceneNow(const std::string& name, LoadMode mode) {
  if (!sceneSource_) throw std::runtime_error("no scene source for scene " + name);
  // Build first: a scene that fails to load leaves the loaded ones untouched.
  std::vector<GameObject*> roots = sceneSource_->BuildScene(name);
  const auto leaveScene = [](GameObject& root) { root.scene_ = nullptr; };
  if (mode == LoadMode::Single) {
    for (auto& s : scenes_) DestroyRoots(*this, s->roots, leaveScene);
    scenes_.clear();
    sceneLoadTime_ = time_;
  }
  auto scene = std::make_unique<Scene>();
  scene->name = name;
  scene->handle = nextSceneHandle_++;
  Scene* raw = scene.get();
  // Listed before the commit: after a Single load this is the active scene, so new roots that its
  // OnCreate hooks make land in it.
  scenes_.push_back(std::move(scene));
  trace_.Event("scene.load",
               {{"name", name}, {"mode", mode == LoadMode::Single ? "single" : "additive"}});
  CommitStaged(roots, raw, nullptr, true);
}

std::string Engine::ActiveSceneName() const {
  return scenes_.empty() ? std::string() : scenes_.front()->name;
}

const Scene* Engine::SceneAt(int index) const {
  if (index < 0 || index >= static_cast<int>(scenes_.size())) return nullptr;
  return scenes_[static_cast<std::size_t>(index)].get();
}

std::vector<const Scene*> Engine::ScenesForDump() const {
  std::vector<const Scene*> out;
  for (auto& s : scenes_) out.push_back(s.get());
  if (!persistent_->roots.empty()) out.push_back(persistent_.get());
  return out;
}

void Engine::ProcessLoads() {
  while (!pendingLoads_.empty()) {
    auto [name, mode] = pendingLoads_.front();
    pendingLoads_.pop_front();
    LoadSceneNow(name, mode);
  }
}

// ---------------------------------------------------------------- tasks

TaskHandle Engine::StartTask(Component& owner, Task task) {
  Task::Handle h = task.Release();
  if (!h) return {};
  if (!owner.IsActiveAndEnabled()) {
    h.destroy();  // an inactive component cannot run tasks
    return {};
  }
  return scheduler_.Start(owner.Id(), h);
}

void Engine::StopTask(TaskHandle handle) {
  scheduler_.Stop(handle);
}
void Engine::StopTasksOf(const Component& owner) {
  scheduler_.StopOwnedBy(owner.Id());
}

void Engine::Invoke(Component& target, std::string operation, float seconds) {
  // The due time is absolute: 0.5 seconds asked for at time 2.0 falls due at 2.5.
  scheduler_.Invoke(target.Id(), std::move(operation), time_ + seconds);
}
void Engine::CancelInvokesOf(const Component& target) {
  scheduler_.CancelFor(target.Id());
}

// ---------------------------------------------------------------- modules

void Engine::InsertModule(std::unique_ptr<EngineModule> module) {
  const ModuleOrder order = module->Order();
  // modules_ stays sorted by Order, and upper_bound puts a newcomer after those of equal order, so
  // ties keep insertion order in the frame loops.
  auto at = std::upper_bound(
      modules_.begin(), modules_.end(), order,
      [](ModuleOrder o, const std::unique_ptr<EngineModule>& m) { return o < m->Order(); });
  modules_.insert(at, std::move(module));
}

// ---------------------------------------------------------------- frame

bool Engine::IsFrozen(const GameObject& object) const {
  if (!gameTimePaused_) return false;
  for (const GameObject* o = &object; o; o = o->Parent())
    if (o->KeepsTimeWhilePaused()) return false;
  return true;
}

void Engine::RunFrame(float dt) {
  // The clock is read only for a trace: a frame of a small world is a few microseconds, and seven
  // reads of it are a few per cent of that.
  const bool measured = trace_.Enabled();
  const auto now = [measured] { return measured ? WorkClock::now() : WorkClock::time_point{}; };
  const auto start = now();
  frameWaitMs_ = 0.0;
  inFrame_ = true;
  ++frame_;
  deltaTime_ = dt;
  time_ += dt;
  for (auto& m : modules_) m->BeginFrame(*this);
  // Taken over once, so a pause asked for later in the frame starts with the next one and the
  // steps of this frame agree.
  gameTimePaused_ = gameTimePauseAsked_;

  // 1. first-activity calls (each loop visits only the components whose class has its hook)
  {
    const auto& components = store_.Starting();
    // Fixed before the loop: components that a hook adds wait for a later frame. Indexing stays
    // valid if the list grows.
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count; ++i) {
      Component* c = components[i];
      if (c->started_ || !c->created_ || !c->IsActiveAndEnabled()) continue;
      c->started_ = true;
      c->OnStart();
    }
  }
  // 2. physics steps: the world holds still while the game time is paused
  const auto physicsStart = now();
  if (!gameTimePaused_) physicsAccumulator_ += dt;
  int steps = 0;
  const float step = settings_.fixedStep;
  // With a fixedStep of 0.02, a frame of 0.05 runs two steps and carries 0.01 over. The small
  // tolerance keeps rounding from pushing a due step into the next frame. fixedStep must be
  // positive, or the loop would not end.
  while (physicsAccumulator_ + 1e-7 >= step) {
    physicsAccumulator_ -= step;
    // Steps beyond the limit are drained but not run: with a step of 0.02 and a limit of 5, a 0.5
    // second frame drops 20 of its 25 steps, so a slow frame leaves no backlog.
    if (steps >= settings_.maxStepsPerFrame) continue;
    ++steps;
    inPhysicsStep_ = true;
    const auto& components = store_.Stepping();
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count; ++i) {
      Component* c = components[i];
      if (c->started_ && c->IsActiveAndEnabled()) c->OnPhysicsStep();
    }
    for (auto& m : modules_) m->PhysicsStep(*this, step);
    inPhysicsStep_ = false;
  }
  const auto physicsEnd = now();
  // 3. per-frame steps
  {
    const auto& components = store_.Framing();
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count; ++i) {
      Component* c = components[i];
      if (c->started_ && c->IsActiveAndEnabled() && !IsFrozen(*c)) c->OnFrame();
    }
  }
  // 4. waiting tasks
  Scheduler::Holds held;
  if (gameTimePaused_)
    held = [this](ItemId id) {
      const Tracked* item = Items().Find(id);
      // The ids come from StartTask and Invoke, which pass component ids, so the cast holds. A
      // destroyed or unknown id is not held back.
      return item && !item->IsDestroyed() && IsFrozen(*static_cast<const Component*>(item));
    };
  scheduler_.ResumeDue(frame_, time_, held, dt);
  // 5. delayed calls, then tweens
  scheduler_.RunDue(time_, held, dt);
  for (auto& m : modules_) m->LateUpdate(*this);
  // 6. scene loads of this frame
  inFrame_ = false;
  const auto loadStart = now();
  ProcessLoads();
  // 7. drawing
  const auto drawStart = now();
  for (auto& m : modules_) m->Draw(*this);
  const auto drawEnd = now();
  store_.FreeDead();
  for (auto& m : modules_) m->EndFrame(*this);
  const auto end = now();
  if (!measured) return;
  frameWork_.physicsMs = MsBetween(physicsStart, physicsEnd);
  frameWork_.loadMs = MsBetween(loadStart, drawStart);
  frameWork_.drawMs = std::max(0.0, MsBetween(drawStart, drawEnd) - frameWaitMs_);
  // The rest of the frame, with the whole draw span taken off, waiting included: 10 ms in total
  // less 5 drawing, 2 physics and 1 loading leaves 2.
  frameWork_.updateMs = MsBetween(start, end) - MsBetween(drawStart, drawEnd) -
                        frameWork_.physicsMs - frameWork_.loadMs;
  trace_.Event("frame_work", {{"ms", Rounded(frameWork_.Ms())},
                              {"update_ms", Rounded(frameWork_.updateMs)},
                              {"physics_ms", Rounded(frameWork_.physicsMs)},
                              {"draw_ms", Rounded(frameWork_.drawMs)},
                              {"load_ms", Rounded(frameWork_.loadMs)}});
}

void Engine::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  const auto& components = store_.Components();
  const std::size_t count = components.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components[i];
    if (c->created_ && !c->IsDestroyed()) c->OnQuit();
  }
  // Modules shut down after the OnQuit calls but before the objects are destroyed, so these
  // OnDestroy hooks run with the modules already shut down.
  for (auto& m : modules_) m->Shutdown(*this);
  trace_.Event("quit");
  const auto leaveScene = [](GameObject& root) { root.scene_ = nullptr; };
  for (auto& s : scenes_) DestroyRoots(*this, s->roots, leaveScene);
  DestroyRoots(*this, persistent_->roots, leaveScene);
  // Catches objects in no scene list, such as staged ones; those already destroyed return at once.
  for (auto& o : store_.Objects()) Destroy(*o);
  store_.FreeDead();
}

}  // namespace ts
