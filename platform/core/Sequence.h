#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace platform {

class Component;
class Time;

// What a suspended sequence waits for. A wait begun in frame F ends in the sequence phase of a
// frame after F whose scaled (or real) time has reached its end.
struct Wake {
  enum class Kind { Frame, Scaled, Real, Until };
  Kind kind = Kind::Frame;
  double until = 0;
  std::int64_t sinceFrame = 0;
  std::function<bool()> condition;
};

// A timed sequence: a coroutine written straight down its steps, resumed by the frame loop.
class Sequence {
public:
  struct promise_type {
    promise_type() = default;
    // A member-function sequence also ends when the component it belongs to is destroyed.
    template <class Self, class... Args>
      requires std::is_base_of_v<Component, std::remove_cvref_t<Self>>
    promise_type(Self& self, Args&&...) : host(&self), hostLive(self.liveToken()), hosted(true) {}
    template <class First, class... Args>
      requires(!std::is_base_of_v<Component, std::remove_cvref_t<First>>)
    promise_type(First&&, Args&&...) {}

    Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    const Time* time = nullptr;
    Wake wake;
    std::exception_ptr error;
    Component* host = nullptr;
    std::weak_ptr<const void> hostLive;
    bool hosted = false;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Sequence() {
    if (handle_) handle_.destroy();
  }

  Handle release() { return std::exchange(handle_, {}); }

private:
  explicit Sequence(Handle h) : handle_(h) {}
  Handle handle_;
};

// Identifies a started sequence, for stopping it.
struct SequenceHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

namespace detail {
void setWake(Sequence::promise_type& promise, Wake::Kind kind, double seconds);
void setWakeUntil(Sequence::promise_type& promise, std::function<bool()> condition);

struct WaitAwaiter {
  Wake::Kind kind;
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const { setWake(h.promise(), kind, seconds); }
  void await_resume() const noexcept {}
};

struct UntilAwaiter {
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) { setWakeUntil(h.promise(), std::move(condition)); }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits `seconds` of scaled game time (never ends while the time scale is 0).
inline detail::WaitAwaiter wait(double seconds) { return {Wake::Kind::Scaled, seconds}; }
// Waits `seconds` of real time, whatever the time scale.
inline detail::WaitAwaiter waitRealtime(double seconds) { return {Wake::Kind::Real, seconds}; }
// Waits until the next frame's sequence phase.
inline detail::WaitAwaiter nextFrame() { return {Wake::Kind::Frame, 0}; }
// Waits until `condition` holds, tested once a frame from the next frame on.
inline detail::UntilAwaiter waitUntil(std::function<bool()> condition) { return {std::move(condition)}; }

}  // namespace platform
