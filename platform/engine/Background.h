#pragma once
// Work for another thread (decoding pictures), one piece at a time, so the main thread never
// waits on it and the memory of two big pieces is never held at once.
//
//   std::future<Decoded> decoding = Background::Run([path] { return Decode(path); });
//   ...each frame:  if (Background::IsReady(decoding)) Show(decoding.get());
//
// The work must touch nothing of the main thread (no objects, no log): it gets values and gives
// a value. Dropping the future never waits; the work then runs to its end unseen. When no
// thread can be had the work is done at once on the calling thread. An exception the work
// throws comes out of the future's get(), or, through ResultOf, as the value for its message.
#include <atomic>
#include <chrono>
#include <exception>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>

namespace plat::Background {

namespace detail {
// Never destroyed: a thread still working at exit may hold them.
inline std::mutex& OneAtATime() {
  static std::mutex* const mutex = new std::mutex;
  return *mutex;
}
inline std::atomic<int>& Unfinished() {
  static std::atomic<int>* const count = new std::atomic<int>(0);
  return *count;
}

template <class T, class F>
void Fulfil(std::promise<T>& promise, F& work) {
  try {
    if constexpr (std::is_void_v<T>) {
      work();
      promise.set_value();
    } else {
      promise.set_value(work());
    }
  } catch (...) {
    promise.set_exception(std::current_exception());
  }
}
}  // namespace detail

template <class F>
auto Run(F work) -> std::future<std::invoke_result_t<F&>> {
  using T = std::invoke_result_t<F&>;
  auto promise = std::make_shared<std::promise<T>>();
  auto shared = std::make_shared<F>(std::move(work));
  std::future<T> result = promise->get_future();
  ++detail::Unfinished();
  try {
    std::thread([promise, shared] {
      {
        const std::lock_guard lock(detail::OneAtATime());
        detail::Fulfil(*promise, *shared);
      }
      --detail::Unfinished();  // after the result: once none is unfinished, every result is there
    }).detach();
  } catch (const std::system_error&) {
    detail::Fulfil(*promise, *shared);
    --detail::Unfinished();
  }
  return result;
}

// The work's value; when the work threw (out of memory on the other thread, say), what
// `fromFailure` makes of the message, so a failed piece reads as one the work itself refused:
//   ReadBack read = Background::ResultOf(reading, [](std::string why) { return ReadBack{.problem = why}; });
template <class T, class FromFailure>
T ResultOf(std::future<T>& future, FromFailure&& fromFailure) {
  try {
    return future.get();
  } catch (const std::exception& e) {
    return fromFailure(std::string(e.what()));
  }
}

// Work handed over and not yet done (tests, benchmarks).
inline int Unfinished() { return detail::Unfinished().load(); }
// Waits until every piece handed over is done, at most `limit`; whether they all are.
inline bool WaitForAll(std::chrono::milliseconds limit = std::chrono::seconds(30)) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (Unfinished() > 0) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

template <class T>
bool IsReady(const std::future<T>& future) {
  return future.valid() && future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace plat::Background
