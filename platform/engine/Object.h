#pragma once
// The root of everything the engine owns, and Ref<T>: a handle that reads as null once its
// target has been destroyed, so nobody holds a dangling pointer to a scene object.
#include <cassert>
#include <memory>
#include <string>

namespace plat {

// Shared between an object and every Ref to it; cleared when the object dies.
struct Lifeline {
  bool alive = true;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  uint64_t instanceId() const { return instanceId_; }

  // True from Destroy until the object is gone at the end of the frame.
  bool IsDestroyPending() const { return destroyPending_; }

  const std::shared_ptr<Lifeline>& lifeline() const { return lifeline_; }

 private:
  friend class World;
  std::string name_;
  uint64_t instanceId_;
  bool destroyPending_ = false;
  std::shared_ptr<Lifeline> lifeline_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target), life_(target ? target->lifeline() : nullptr) {}
  Ref(T& target) : Ref(&target) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

  // Null once the target is gone: the handle shares the target's lifeline and checks it first.
  T* get() const { return life_ && life_->alive ? target_ : nullptr; }
  // Reaching through a handle whose target is gone (or that never had one) is a fault: debug
  // builds stop at it rather than read freed memory.
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

  void Reset() {
    target_ = nullptr;
    life_.reset();
  }

 private:
  T* Checked() const {
    T* const target = get();
    assert(target && "a Ref was used after its target was destroyed, or without one");
    return target;
  }
  T* target_ = nullptr;
  std::shared_ptr<const Lifeline> life_;
};

}  // namespace plat
