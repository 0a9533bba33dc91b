#pragma once
// Events: subscribers are called synchronously in subscription order. Removing a subscriber
// takes out its most recent matching subscription only, so adding twice needs removing twice.
//
//   Event<int> changed;
//   changed.Add(this, &Panel::OnChanged);      // member handlers match by object and method
//   const auto id = changed.Add([](int v) {}); // free handlers match by the returned id
//   changed.Invoke(3);
//   changed.Remove(this, &Panel::OnChanged);
//   changed.Remove(id);
#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <functional>

namespace plat {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = long;

  Id Add(Handler handler) { return Push({nullptr, {}, std::move(handler)}); }

  template <class C>
  Id Add(C* target, void (C::*method)(Args...)) {
    return Push({target, KeyOf(method), [target, method](Args... args) { (target->*method)(args...); }});
  }

  void Remove(Id id) {
    RemoveLast([id](const Subscription& s) { return s.id == id; });
  }

  template <class C>
  void Remove(C* target, void (C::*method)(Args...)) {
    const MethodKey key = KeyOf(method);
    RemoveLast([&](const Subscription& s) { return s.target == target && s.method == key; });
  }

  // Calls every subscriber present when the call starts; one removed meanwhile is skipped.
  // A handler that throws ends the call; the exception goes on to the caller.
  void Invoke(Args... args) {
    const size_t count = subs_.size();
    const InvokingScope scope(*this);
    for (size_t i = 0; i < count; ++i) {
      if (!subs_[i].removed) subs_[i].handler(args...);
    }
  }

  size_t Count() const {
    return static_cast<size_t>(std::count_if(subs_.begin(), subs_.end(), [](const Subscription& s) { return !s.removed; }));
  }
  bool Empty() const { return Count() == 0; }
  void Clear() {
    for (Subscription& s : subs_) s.removed = true;
    hasRemoved_ = true;
    if (invoking_ == 0) Compact();
  }

 private:
  using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;
  struct Subscription {
    const void* target;
    MethodKey method;
    Handler handler;
    Id id = 0;
    bool removed = false;
  };

  // Holds the call open, however it ends, and frees what was removed meanwhile.
  class InvokingScope {
   public:
    explicit InvokingScope(Event& event) : event_(event) { ++event_.invoking_; }
    ~InvokingScope() {
      if (--event_.invoking_ == 0 && event_.hasRemoved_) event_.Compact();
    }
    InvokingScope(const InvokingScope&) = delete;
    InvokingScope& operator=(const InvokingScope&) = delete;

   private:
    Event& event_;
  };

  template <class M>
  static MethodKey KeyOf(M method) {
    static_assert(sizeof(M) <= sizeof(MethodKey));
    MethodKey key{};
    std::memcpy(key.data(), &method, sizeof(M));
    return key;
  }

  Id Push(Subscription s) {
    s.id = nextId_++;
    subs_.push_back(std::move(s));
    return subs_.back().id;
  }

  // Removal only marks during a call, so the handler running now is never destroyed under it.
  template <class Match>
  void RemoveLast(Match match) {
    for (size_t i = subs_.size(); i-- > 0;) {
      if (!subs_[i].removed && match(subs_[i])) {
        subs_[i].removed = true;
        hasRemoved_ = true;
        if (invoking_ == 0) Compact();
        return;
      }
    }
  }

  void Compact() {
    std::erase_if(subs_, [](const Subscription& s) { return s.removed; });
    hasRemoved_ = false;
  }

  // A deque keeps running handlers in place when a handler subscribes another.
  std::deque<Subscription> subs_;
  Id nextId_ = 1;
  int invoking_ = 0;
  bool hasRemoved_ = false;
};

}  // namespace plat
