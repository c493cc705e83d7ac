#pragma once
// Multicast event. Handlers run in the order added; adding or removing
// handlers while the event is being raised is safe (a handler added during a
// raise runs from the next raise on; a removed one does not run again).
//
// Two ways to hold a handler:
//   EventToken t = onBuy.Add(handler);  ...  onBuy.Remove(t);
//   Subscription s = onBuy.Subscribe(handler);  // removed when `s` ends
// A Subscription may outlive its event: it then removes nothing. Behaviours
// keep their subscriptions as members, so their handlers end with them.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

namespace lump {

using EventToken = uint64_t;

namespace detail {
// What a Subscription knows of its event: it reads null once the event is gone.
struct EventLink {
  void* event = nullptr;
  void (*remove)(void* event, EventToken token) = nullptr;
};
}  // namespace detail

// Removes its handler from its event when it ends (or on Reset). Move-only.
class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  Subscription(std::shared_ptr<detail::EventLink> link, EventToken token)
      : _link(std::move(link)), _token(token) {}
  Subscription(Subscription&& o) noexcept
      : _link(std::move(o._link)), _token(std::exchange(o._token, 0)) {}
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      Reset();
      _link = std::move(o._link);
      _token = std::exchange(o._token, 0);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  // True while the handler is still added to a living event.
  bool IsActive() const { return _link && _link->event && _token != 0; }
  void Reset() {
    if (IsActive()) _link->remove(_link->event, _token);
    _link.reset();
    _token = 0;
  }

 private:
  std::shared_ptr<detail::EventLink> _link;
  EventToken _token = 0;
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  // A copy takes the handlers, not the subscriptions: those stay with the original.
  Event(const Event& o) : _handlers(o._handlers), _lastToken(o._lastToken) {}
  Event& operator=(const Event& o) {
    if (this != &o) {
      _handlers = o._handlers;
      _lastToken = o._lastToken;
    }
    return *this;
  }
  ~Event() {
    if (_link) _link->event = nullptr;
  }

  EventToken Add(Handler handler) {
    _handlers.push_back({++_lastToken, std::move(handler)});
    return _lastToken;
  }

  Subscription Subscribe(Handler handler) {
    EventToken token = Add(std::move(handler));
    if (!_link) {
      _link = std::make_shared<detail::EventLink>();
      _link->event = this;
      _link->remove = [](void* event, EventToken t) { static_cast<Event*>(event)->Remove(t); };
    }
    return Subscription(_link, token);
  }

  void Remove(EventToken token) {
    for (auto& h : _handlers)
      if (h.token == token) h.token = 0;  // swept after any raise in progress
    if (_raising == 0) Sweep();
  }

  void Clear() {
    for (auto& h : _handlers) h.token = 0;
    if (_raising == 0) Sweep();
  }

  // A handler that throws ends the raise; the event stays usable.
  void Raise(Args... args) {
    RaiseScope scope(*this);
    size_t count = _handlers.size();  // handlers added meanwhile wait for the next raise
    for (size_t i = 0; i < count; ++i) {
      if (_handlers[i].token == 0) continue;
      _handlers[i].handler(args...);  // a deque keeps it in place if handlers are added
    }
  }

  bool Empty() const {
    for (auto& h : _handlers)
      if (h.token != 0) return false;
    return true;
  }

 private:
  struct Entry {
    EventToken token;
    Handler handler;
  };
  struct RaiseScope {
    Event& event;
    explicit RaiseScope(Event& e) : event(e) { ++event._raising; }
    ~RaiseScope() {
      if (--event._raising == 0) event.Sweep();
    }
  };
  void Sweep() {
    std::erase_if(_handlers, [](const Entry& e) { return e.token == 0; });
  }

  std::deque<Entry> _handlers;
  EventToken _lastToken = 0;
  int _raising = 0;
  std::shared_ptr<detail::EventLink> _link;  // made by the first Subscribe
};

}  // namespace lump
