#pragma once
// The world: every live GameObject, the frame loop, routines, scenes and time.
//
// Frame order: input (fed by the backend before StepFrame) → physics steps → Start of new
// components → Update → routines → rendering → GUI events → end-of-frame routines →
// destruction and scene loads, then the context's frame-end calls (input forgets the frame).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/EngineContext.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"

namespace plat {

using SceneBuilder = std::function<void(World&)>;

// Stages the backend fills in: drawing and the immediate-mode GUI passes.
struct FrameHooks {
  std::function<void(World&)> render;
  std::function<void(World&)> gui;
};

class World {
 public:
  // Belongs to the current engine context, whose time it advances; it resets nothing there.
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static World* CurrentOrNull();

  GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
  // Takes effect at the end of the frame; Refs read null from then on.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  void DontDestroyOnLoad(GameObject& object);
  GameObject* Find(std::string_view name) const;
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  // Scenes are registered by name and loaded at the end of the frame that asks.
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  void LoadScene(std::string_view name);
  // Loads at once (used at start-up and by tests). Returns false for an unknown name.
  bool LoadSceneNow(std::string_view name);
  const std::string& activeScene() const { return activeScene_; }

  // Runs one whole frame of `frameSeconds`.
  void StepFrame(float frameSeconds);
  FrameHooks& hooks() { return hooks_; }

  // Runs `pass` on every active, enabled, started component (the GUI stage uses it).
  void ForEachActiveComponent(const std::function<void(Component&)>& pass);
  // The immediate-mode GUI's way into a component's OnGUI hook, which only engine stages call.
  static void CallOnGUI(Component& component);

 private:
  friend class Component;
  friend class GameObject;

  struct RunningRoutine {
    RoutineId id;
    std::coroutine_handle<> handle;
    RoutinePromiseBase* promise;
    Ref<Component> owner;
    bool stopped = false;
  };

  void Awaken(Component& c);
  void Enable(Component& c);
  void Disable(Component& c);
  void OnComponentAdded(Component& c);
  void OnObjectActivated(GameObject& o);
  void OnObjectDeactivated(GameObject& o);

  RoutineId StartRoutine(Component& owner, std::coroutine_handle<> h, RoutinePromiseBase* p);
  void StopRoutines(const Component& owner);
  void StopRoutine(RoutineId id);
  void StepRoutines(RoutineStage stage);
  void SweepRoutines();

  void RunPhysicsSteps(float frameSeconds);
  void StartNewComponents();
  void UpdateComponents();
  void DestroyPending();
  void DestroyNow(GameObject& object);
  void DestroyChildrenNow(GameObject& object);
  void DestroyComponentNow(Component& c);
  void MarkForDestroy(GameObject& object);
  void PerformSceneLoad();

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  // every live component, in creation order
  std::vector<Component*> pendingStart_;
  std::vector<Component*> pendingAwake_;  // while a scene is being built
  bool buildingScene_ = false;
  bool destroyQueued_ = false;

  std::vector<RunningRoutine> routines_;
  RoutineId nextRoutineId_ = 1;

  std::map<std::string, SceneBuilder, std::less<>> scenes_;
  std::string activeScene_;
  std::string pendingScene_;

  FrameHooks hooks_;
  float physicsAccumulator_ = 0;
  EngineContext& context_;
  World* previous_ = nullptr;
};

}  // namespace plat
