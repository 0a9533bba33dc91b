#pragma once
// The engine context: the one owner of the engine's state. Whoever runs the engine (the program's
// main, a test, a benchmark) makes one and everything the engine keeps between calls lives in it:
// time, the seeded random source, the current world, and one state object per service (input,
// HTTP, ad kits, toasts, assets, the overlay draw list, remote settings, ...). Destroying it
// tears all of that down, newest first, and makes the context it replaced current again.
//
//   plat::EngineContext engine;                        // like SDL_Init ... SDL_Quit
//   InputState& input = EngineContext::Current().Slot<InputState>();
//
// A service keeps its state in a slot of its own type, made on first use, so this folder knows
// no service: the higher layers bring their types. The frame's services register their steps in
// frame order (FrameSteps) and the main loop runs the list.
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/engine/Time.h"

namespace plat {

class World;

// The steps of one frame, in the order they were added.
class FrameSteps {
 public:
  using Step = std::function<void(float frameSeconds)>;
  void Add(std::string name, Step step) { steps_.push_back({std::move(name), std::move(step)}); }
  void Run(float frameSeconds) const {
    for (const Entry& entry : steps_) entry.step(frameSeconds);
  }
  std::vector<std::string> Names() const;
  void Clear() { steps_.clear(); }
  bool empty() const { return steps_.empty(); }

 private:
  struct Entry {
    std::string name;
    Step step;
  };
  std::vector<Entry> steps_;
};

class EngineContext {
 public:
  static constexpr uint32_t kDefaultSeed = 0x5eed;

  explicit EngineContext(uint32_t randomSeed = kDefaultSeed);
  ~EngineContext();
  EngineContext(const EngineContext&) = delete;
  EngineContext& operator=(const EngineContext&) = delete;

  // The context in use; a logic error when there is none (nobody made one).
  static EngineContext& Current();
  static EngineContext* CurrentOrNull();

  // The state object of type T, made (value-initialised) on first use.
  template <class T>
  T& Slot() {
    if (T* found = Find<T>()) return *found;
    return Make<T>();
  }
  template <class T>
  T* Find() const {
    for (const Entry& entry : slots_) {
      if (entry.type == std::type_index(typeid(T))) return static_cast<T*>(entry.object.get());
    }
    return nullptr;
  }

  TimeState& time() { return time_; }
  std::mt19937& random() { return random_; }
  uint64_t NextInstanceId() { return nextInstanceId_++; }

  // The world that World::Current() gives (the newest one alive).
  World* world() const { return world_; }
  void SetWorld(World* world) { world_ = world; }

  // Run at the end of every frame a world steps (input forgets its presses of the frame).
  void AtFrameEnd(std::function<void()> call) { frameEnd_.push_back(std::move(call)); }
  void EndFrame() const {
    for (const auto& call : frameEnd_) call();
  }

  // The main loop's services in frame order (the application registers them).
  FrameSteps& frame() { return frame_; }

 private:
  struct Entry {
    std::type_index type;
    std::unique_ptr<void, void (*)(void*)> object;
  };
  template <class T>
  T& Make() {
    auto object = std::unique_ptr<void, void (*)(void*)>(new T{}, [](void* p) { delete static_cast<T*>(p); });
    T& made = *static_cast<T*>(object.get());
    slots_.push_back({std::type_index(typeid(T)), std::move(object)});
    return made;
  }

  TimeState time_;
  std::mt19937 random_;
  uint64_t nextInstanceId_ = 1;
  World* world_ = nullptr;
  std::vector<std::function<void()>> frameEnd_;
  FrameSteps frame_;
  std::vector<Entry> slots_;  // last member: torn down first, while the rest is still there
  EngineContext* previous_ = nullptr;
};

}  // namespace plat
