#pragma once
// Routines: timed sequences written as C++20 coroutines and stepped by the engine once per
// frame, on the main thread.
//
//   Routine Kiln() {
//     co_await Seconds{7};        // game time
//     co_await NextFrame{};       // the next frame's routine step
//     co_await EndOfFrame{};      // after rendering and GUI of this frame
//     co_await OtherRoutine();    // runs it, resumes when it ends
//     int n = co_await Count();   // ValueRoutine<int>: its last yielded value
//   }
//   ValueRoutine<int> Count() { co_yield 1; co_yield 2; }  // each yield waits a frame
//   auto r = co_await request;  // anything with Done() and Result() (Http::Get): polled
//
// Started with Component::StartCoroutine, a routine runs at once up to its first wait, and
// dies with its component (or when the component's object is deactivated).
#include <concepts>
#include <coroutine>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace plat {

struct Seconds {
  float value;
};
struct EndOfFrame {};
struct NextFrame {};

enum class RoutineStage { Update, EndOfFrame };

// The part of every routine's promise that the scheduler reads.
class RoutinePromiseBase {
 public:
  enum class Wait { None, Seconds, NextFrame, EndOfFrame, Child, Polled };

  // Resumes the coroutine if what it waits for has come. Returns true once it has finished.
  bool Advance(RoutineStage stage);
  bool Done() const { return handle_.done(); }
  std::exception_ptr error() const { return error_; }

  void WaitSeconds(float seconds);
  void WaitNextFrame();
  void WaitEndOfFrame() { wait_ = Wait::EndOfFrame; }
  void WaitChild(RoutinePromiseBase* child) {
    wait_ = Wait::Child;
    child_ = child;
  }
  // Until poll(target) says done; asked in the Update stage of each frame.
  void WaitPolled(bool (*poll)(const void*), const void* target) {
    wait_ = Wait::Polled;
    poll_ = poll;
    pollTarget_ = target;
  }
  void SetHandle(std::coroutine_handle<> h) { handle_ = h; }
  void SetError(std::exception_ptr e) { error_ = std::move(e); }

 private:
  bool Ready(RoutineStage stage);

  std::coroutine_handle<> handle_;
  Wait wait_ = Wait::None;
  double resumeAt_ = 0;
  long waitFrame_ = 0;
  RoutinePromiseBase* child_ = nullptr;
  bool (*poll_)(const void*) = nullptr;
  const void* pollTarget_ = nullptr;
  std::exception_ptr error_;
};

template <class T>
class BasicRoutine;

namespace detail {

template <class T>
struct RoutinePromise;

template <class T>
struct ChildAwaiter {
  BasicRoutine<T> child;

  bool await_ready() const noexcept { return false; }
  template <class P>
  bool await_suspend(std::coroutine_handle<P> parent) {
    RoutinePromiseBase& childPromise = child.promise();
    childPromise.Advance(RoutineStage::Update);  // a child starts at once
    if (childPromise.Done()) return false;
    parent.promise().WaitChild(&childPromise);
    return true;
  }
  decltype(auto) await_resume() { return child.TakeResult(); }
};

// Something that finishes on its own (an HTTP request): the routine resumes once Done().
template <class A>
concept Polled = requires(A&& a) {
  { a.Done() } -> std::convertible_to<bool>;
  std::forward<A>(a).Result();
};

// T is a reference for a named object; a temporary is moved in and kept until the resume.
template <class T>
struct PolledAwaiter {
  T target;

  bool await_ready() const { return target.Done(); }
  template <class P>
  void await_suspend(std::coroutine_handle<P> routine) {
    routine.promise().WaitPolled(&Poll, &target);
  }
  decltype(auto) await_resume() { return std::forward<T>(target).Result(); }
  static bool Poll(const void* t) { return static_cast<const std::remove_reference_t<T>*>(t)->Done(); }
};

template <class Derived>
struct PromiseCommon : RoutinePromiseBase {
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void unhandled_exception() { SetError(std::current_exception()); }

  auto await_transform(Seconds s) {
    WaitSeconds(s.value);
    return std::suspend_always{};
  }
  auto await_transform(NextFrame) {
    WaitNextFrame();
    return std::suspend_always{};
  }
  auto await_transform(EndOfFrame) {
    WaitEndOfFrame();
    return std::suspend_always{};
  }
  template <class U>
  ChildAwaiter<U> await_transform(BasicRoutine<U>&& child) {
    return ChildAwaiter<U>{std::move(child)};
  }
  template <Polled A>
  PolledAwaiter<A> await_transform(A&& awaited) {
    return PolledAwaiter<A>{std::forward<A>(awaited)};
  }
};

template <class T>
struct RoutinePromise : PromiseCommon<RoutinePromise<T>> {
  std::optional<T> last;

  BasicRoutine<T> get_return_object();
  std::suspend_always yield_value(T value) {
    last = std::move(value);
    this->WaitNextFrame();
    return {};
  }
  void return_void() {}
};

template <>
struct RoutinePromise<void> : PromiseCommon<RoutinePromise<void>> {
  BasicRoutine<void> get_return_object();
  void return_void() {}
};

}  // namespace detail

// Owns one coroutine frame. Move-only.
template <class T>
class [[nodiscard]] BasicRoutine {
 public:
  using promise_type = detail::RoutinePromise<T>;
  using Handle = std::coroutine_handle<promise_type>;

  BasicRoutine() = default;
  explicit BasicRoutine(Handle h) : handle_(h) { h.promise().SetHandle(h); }
  BasicRoutine(BasicRoutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  BasicRoutine& operator=(BasicRoutine&& o) noexcept {
    if (this != &o) {
      Destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~BasicRoutine() { Destroy(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  promise_type& promise() const { return handle_.promise(); }
  Handle Release() { return std::exchange(handle_, {}); }

  // After the routine ended: rethrows what escaped it, else gives its last yielded value.
  auto TakeResult() {
    if (handle_.promise().error()) std::rethrow_exception(handle_.promise().error());
    if constexpr (!std::is_void_v<T>) return std::move(handle_.promise().last);
  }

 private:
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

using Routine = BasicRoutine<void>;
template <class T>
using ValueRoutine = BasicRoutine<T>;

template <class T>
BasicRoutine<T> detail::RoutinePromise<T>::get_return_object() {
  return BasicRoutine<T>{BasicRoutine<T>::Handle::from_promise(*this)};
}
inline BasicRoutine<void> detail::RoutinePromise<void>::get_return_object() {
  return BasicRoutine<void>{BasicRoutine<void>::Handle::from_promise(*this)};
}

}  // namespace plat
