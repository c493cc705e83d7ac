#pragma once
// Multicast event. Handlers run in the order added; adding or removing
// handlers while the event is being raised is safe (a handler added during a
// raise runs from the next raise on; a removed one does not run again).

#include <cstdint>
#include <deque>
#include <functional>

namespace lump {

using EventToken = uint64_t;

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  EventToken Add(Handler handler) {
    _handlers.push_back({++_lastToken, std::move(handler)});
    return _lastToken;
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
};

}  // namespace lump
