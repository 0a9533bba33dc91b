/*
 * Drives components through their life cycle and runs each frame as a fixed series of passes.
 * GameObjects own their components, while components_, pendingStart_ and pendingAwake_ hold bare
 * pointers that must be erased before a component is deleted. Destruction has two phases: Destroy
 * only sets flags, which the passes skip, and DestroyPending later runs the callbacks and frees
 * memory. Callbacks may add objects, components or routines at nearly any point, so the loops go
 * by index and look entries up again.
 */
#include "platform/engine/World.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/Debug.h"
#include "platform/engine/EngineContext.h"
#include "platform/engine/Guarded.h"

namespace plat {

// The world that was current is remembered and put back by the destructor, so nested worlds must
// end in reverse order of creation.
World::World() : context_(EngineContext::Current()), previous_(context_.world()) { context_.SetWorld(this); }

World::~World() {
  // Coroutine frames go while their owners still exist, as locals in them may refer to those
  // components.
  for (auto& routine : routines_) routine.handle.destroy();
  routines_.clear();
  // Children go with their parents; destroy roots first, newest last.
  while (!objects_.empty()) {
    GameObject* root = nullptr;
    for (auto& o : objects_) {
      if (!o->transform().parent()) {
        root = o.get();
        break;
      }
    }
    if (!root) root = objects_.front().get();
    DestroyNow(*root);
  }
  context_.SetWorld(previous_);
}

World& World::Current() {
  World* const world = CurrentOrNull();
  if (!world) throw std::logic_error("no world is running");
  return *world;
}

World* World::CurrentOrNull() {
  const EngineContext* const context = EngineContext::CurrentOrNull();
  return context ? context->world() : nullptr;
}

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& object = *objects_.back();
  if (parent) object.transform().SetParent(parent);
  return object;
}

// Marks the whole subtree at once, so components on child objects also drop out of the passes in
// the frame that asked.
void World::MarkForDestroy(GameObject& object) {
  destroyQueued_ = true;
  object.destroyPending_ = true;
  for (auto& c : object.components_) c->destroyPending_ = true;
  for (Transform* child : object.transform().children()) MarkForDestroy(child->gameObject());
}

void World::Destroy(GameObject& object) {
  MarkForDestroy(object);
  destroyQueued_ = true;
}

void World::Destroy(Component& component) {
  component.destroyPending_ = true;
  destroyQueued_ = true;
}

void World::DontDestroyOnLoad(GameObject& object) {
  GameObject* root = &object;
  while (root->transform().parent()) root = &root->transform().parent()->gameObject();
  // The flag goes on the root because LoadSceneNow looks at it only on objects without a parent;
  // the rest of the hierarchy is kept with it.
  root->dontDestroyOnLoad_ = true;
}

GameObject* World::Find(std::string_view name) const {
  for (const auto& o : objects_) {
    // With duplicate names the earliest created object that is active and not marked wins.
    if (o->name() == name && !o->destroyPending_ && o->activeInHierarchy()) return o.get();
  }
  return nullptr;
}

// ---- life cycle -------------------------------------------------------------------------

void World::OnComponentAdded(Component& c) {
  components_.push_back(&c);
  if (buildingScene_) {
    // Awake waits until the builder has finished, so it can rely on objects and references that
    // are set later in the build.
    pendingAwake_.push_back(&c);
    return;
  }
  if (c.owner_->activeInHierarchy()) {
    Awaken(c);
    if (c.enabled_) Enable(c);
  }
}

void World::Awaken(Component& c) {
  if (c.awoken_) return;
  // Set before the callback, so that activity changes made inside Awake cannot run it a second
  // time.
  c.awoken_ = true;
  pendingStart_.push_back(&c);
  Guarded("Awake", [&] { c.Awake(); });
}

void World::Enable(Component& c) {
  // enableCalled_ pairs the two callbacks: OnDisable runs only after an OnEnable, and neither
  // repeats without the other between.
  if (c.enableCalled_ || c.IsDestroyPending()) return;
  c.enableCalled_ = true;
  Guarded("OnEnable", [&] { c.OnEnable(); });
}

void World::Disable(Component& c) {
  if (!c.enableCalled_) return;
  c.enableCalled_ = false;
  Guarded("OnDisable", [&] { c.OnDisable(); });
}

void World::OnObjectActivated(GameObject& o) {
  if (buildingScene_) return;  // the build's end wakes everything in order
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    Awaken(c);
    // Activity is tested again because Awake may have switched the object off.
    if (c.enabled_ && o.activeInHierarchy()) Enable(c);
  }
}

void World::OnObjectDeactivated(GameObject& o) {
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    StopRoutines(c);  // routines end with their object's activity
    Disable(c);
  }
}

// ---- scenes -----------------------------------------------------------------------------

void World::RegisterScene(std::string name, SceneBuilder builder) { scenes_[std::move(name)] = std::move(builder); }

bool World::HasScene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

void World::LoadScene(std::string_view name) {
  if (!HasScene(name)) {
    Debug::LogError("Scene '" + std::string(name) + "' is not known");
    return;
  }
  // Only the latest request in a frame is kept; an unknown name leaves an earlier one standing.
  pendingScene_ = std::string(name);
}

// Call this outside the component and routine passes: it destroys objects at once, which shortens
// lists those loops are walking by a fixed count.
bool World::LoadSceneNow(std::string_view name) {
  const auto it = scenes_.find(name);
  if (it == scenes_.end()) {
    Debug::LogError("Scene '" + std::string(name) + "' is not known");
    return false;
  }
  // Everything of the previous scene goes, except what was kept across loads.
  for (auto& o : objects_) {
    if (!o->dontDestroyOnLoad_ && !o->transform().parent()) MarkForDestroy(*o);
  }
  // The old scene is gone before the builder runs, so its OnDestroy calls cannot touch new
  // objects.
  DestroyPending();

  activeScene_ = it->first;
  buildingScene_ = true;
  // A copy, so the builder stays alive even if it registers its own name again while running.
  const SceneBuilder builder = it->second;
  Guarded("scene build", [&] { builder(*this); });
  buildingScene_ = false;

  // Wake the new scene's components in creation order, as a loaded scene does.
  std::vector<Component*> awaking;
  awaking.swap(pendingAwake_);
  for (Component* c : awaking) {
    // Components on inactive objects are passed over here and wake through OnObjectActivated.
    if (c->IsDestroyPending() || !c->owner_->activeInHierarchy()) continue;
    Awaken(*c);
    if (c->enabled_) Enable(*c);
  }
  return true;
}

void World::PerformSceneLoad() {
  if (pendingScene_.empty()) return;
  const std::string name = std::move(pendingScene_);
  // Cleared before loading, so a LoadScene call made by the new scene's build or Awake stays
  // queued for the next frame.
  pendingScene_.clear();
  LoadSceneNow(name);
}

// ---- routines ---------------------------------------------------------------------------

RoutineId World::StartRoutine(Component& owner, std::coroutine_handle<> h, RoutinePromiseBase* p) {
  // Takes ownership of the handle. A refused routine is destroyed at once and still gets an id,
  // which then matches nothing.
  const RoutineId id = nextRoutineId_++;
  if (!owner.owner_->activeInHierarchy() || owner.IsDestroyPending()) {
    Debug::LogWarning("A routine cannot start on the inactive object '" + owner.gameObject().name() + "'");
    h.destroy();
    return id;
  }
  routines_.push_back({id, h, p, Ref<Component>(owner)});
  const size_t index = routines_.size() - 1;
  // Runs to the first suspension straight away, inside the caller's StartRoutine call.
  const bool done = p->Advance(RoutineStage::Update);
  // The first step may have started more routines, so look the entry up again.
  RunningRoutine& self = routines_[index];
  if (done) {
    if (p->error()) LogEscaped("routine", p->error());
    self.stopped = true;
  }
  return id;
}

void World::StopRoutines(const Component& owner) {
  for (auto& r : routines_) {
    // Only flagged, because a routine may be stopping itself and its frame cannot be destroyed
    // while it runs. SweepRoutines frees it later.
    if (r.owner.get() == &owner) r.stopped = true;
  }
}

void World::StopRoutine(RoutineId id) {
  for (auto& r : routines_) {
    if (r.id == id) r.stopped = true;
  }
}

void World::StepRoutines(RoutineStage stage) {
  // Routines started during this pass lie past the count; they have already had their first step.
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    if (routines_[i].stopped) continue;
    if (!routines_[i].owner || routines_[i].owner->IsDestroyPending()) {
      routines_[i].stopped = true;
      continue;
    }
    // Copied out because a routine started inside Advance can reallocate routines_.
    RoutinePromiseBase* promise = routines_[i].promise;
    bool done = false;
    Guarded("routine", [&] { done = promise->Advance(stage); });
    if (done && promise->error()) LogEscaped("routine", promise->error());
    if (done) routines_[i].stopped = true;
  }
  SweepRoutines();
}

void World::SweepRoutines() {
  std::erase_if(routines_, [](RunningRoutine& r) {
    if (!r.stopped) return false;
    r.handle.destroy();
    return true;
  });
}

// ---- the frame --------------------------------------------------------------------------

void World::RunPhysicsSteps(float frameSeconds) {
  TimeState& t = context_.time();
  physicsAccumulator_ += frameSeconds;
  // A long stall runs at most a quarter second of steps, so the game never spirals.
  physicsAccumulator_ = std::min(physicsAccumulator_, std::max(0.25f, t.fixedDeltaTime));
  // The small tolerance keeps float rounding from delaying a step that is due.
  while (physicsAccumulator_ >= t.fixedDeltaTime - 1e-6f) {
    physicsAccumulator_ -= t.fixedDeltaTime;
    t.inFixedStep = true;
    // Code in FixedUpdate reads the step length through the ordinary deltaTime; the frame's value
    // is restored after each step.
    t.deltaTime = t.fixedDeltaTime;
    t.fixedTime += t.fixedDeltaTime;
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
      Component* c = components_[i];
      if (c->started_ && !c->IsDestroyPending() && c->isActiveAndEnabled()) {
        Guarded("FixedUpdate", [&] { c->FixedUpdate(); });
      }
    }
    t.inFixedStep = false;
    t.deltaTime = t.frameDeltaTime;
  }
}

void World::StartNewComponents() {
  // Start may create components; they start in the same pass.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    // An inactive or disabled component stays in the list and starts in the first later frame that
    // finds it active.
    if (c->started_ || c->IsDestroyPending() || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    Guarded("Start", [&] { c->Start(); });
  }
  std::erase_if(pendingStart_, [](Component* c) { return c->started_ || c->IsDestroyPending(); });
}

void World::UpdateComponents() {
  const size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c->started_ && !c->IsDestroyPending() && c->isActiveAndEnabled()) {
      Guarded("Update", [&] { c->Update(); });
    }
  }
}

void World::ForEachActiveComponent(const std::function<void(Component&)>& pass) {
  const size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c->started_ && !c->IsDestroyPending() && c->isActiveAndEnabled()) pass(*c);
  }
}

void World::CallOnGUI(Component& component) { component.OnGUI(); }

void World::StepFrame(float frameSeconds) {
  TimeState& t = context_.time();
  t.frameCount += 1;
  // All game time is scaled here, so a timeScale of 0 still runs Update but adds no time for
  // physics steps.
  t.frameDeltaTime = frameSeconds * t.timeScale;
  t.deltaTime = t.frameDeltaTime;
  t.time += t.frameDeltaTime;

  RunPhysicsSteps(t.frameDeltaTime);
  // Start runs before Update, so a new component gets both in one frame, but its first FixedUpdate
  // comes in a later one.
  StartNewComponents();
  UpdateComponents();
  StepRoutines(RoutineStage::Update);
  if (hooks_.render) Guarded("render", [&] { hooks_.render(*this); });
  if (hooks_.gui) Guarded("gui", [&] { hooks_.gui(*this); });
  StepRoutines(RoutineStage::EndOfFrame);
  DestroyPending();
  // Follows DestroyPending, so objects destroyed this frame are gone before a new scene is built.
  PerformSceneLoad();
  context_.EndFrame();
}

// ---- destruction ------------------------------------------------------------------------

void World::DestroyComponentNow(Component& c) {
  StopRoutines(c);
  Disable(c);
  // A component that never woke gets no OnDestroy. Taking it off the world's lists is left to the
  // callers.
  if (c.awoken_) Guarded("OnDestroy", [&] { c.OnDestroy(); });
}

// Ends because each DestroyNow detaches its object from the parent, shortening the list from the
// back.
void World::DestroyChildrenNow(GameObject& object) {
  while (!object.transform().children().empty()) DestroyNow(object.transform().children().back()->gameObject());
}

void World::DestroyNow(GameObject& object) {
  // Children first, the way a hierarchy comes down.
  DestroyChildrenNow(object);
  // By index: an OnDestroy may add components here, and objects anywhere.
  for (size_t i = 0; i < object.components_.size(); ++i) DestroyComponentNow(*object.components_[i]);
  DestroyChildrenNow(object);  // children an OnDestroy made go with their parent
  object.transform().SetParent(nullptr);
  for (auto& c : object.components_) {
    std::erase(components_, c.get());
    std::erase(pendingStart_, c.get());
    std::erase(pendingAwake_, c.get());
  }
  // Searched for only now, since the callbacks above may have added or removed objects.
  const auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& o) { return o.get() == &object; });
  if (it != objects_.end()) objects_.erase(it);  // deletes the object and its components
}

void World::DestroyPending() {
  // Repeats because an OnDestroy may queue more destruction; the flag is cleared first so such a
  // request is not lost.
  while (destroyQueued_) {
    destroyQueued_ = false;
    // Whole objects first (roots of destroyed subtrees), then single components.
    for (size_t i = 0; i < objects_.size();) {
      GameObject& o = *objects_[i];
      // If a parent and its child are both marked, only the parent qualifies, and the child goes
      // down with it.
      const bool rootOfDestroyed = o.destroyPending_ &&
                                   (!o.transform().parent() || !o.transform().parent()->gameObject().destroyPending_);
      if (rootOfDestroyed) {
        DestroyNow(o);
        // DestroyNow may remove several objects from anywhere in the list, so the scan starts
        // over.
        i = 0;
        continue;
      }
      ++i;
    }
    // By index: an OnDestroy may create objects, which moves the list.
    for (size_t oi = 0; oi < objects_.size(); ++oi) {
      GameObject& o = *objects_[oi];
      for (size_t i = 0; i < o.components_.size();) {
        Component& c = *o.components_[i];
        if (!c.destroyPending_) {
          ++i;
          continue;
        }
        DestroyComponentNow(c);
        std::erase(components_, &c);
        std::erase(pendingStart_, &c);
        std::erase(pendingAwake_, &c);
        // The next component slides into this index, so i stays put.
        o.components_.erase(o.components_.begin() + static_cast<long>(i));
      }
    }
  }
  // Frees the routines that the destroyed components had only flagged as stopped.
  SweepRoutines();
}

}  // namespace plat
