/*
 * Turns held keys and a stick position into the press, drag and release of one virtual finger. The
 * setters only record input; Step reads it through Direction and compares it with _held, kept from
 * the previous step, to choose between the three.
 */
#include "platform/input/sdl/stick_drag.h"

#include <algorithm>
#include <cmath>

namespace lump {

void StickDrag::SetKey(Key key, bool held) {
  _keys = held ? (_keys | key) : (_keys & ~key);
}

void StickDrag::SetStick(float x, float y) {
  _stick = {x, y};
}

// Leaves _held alone, so the next Step still reports wentUp for a finger that was down.
void StickDrag::Release() {
  _keys = 0;
  _stick = {};
}

Vector2 StickDrag::Direction() const {
  // Any held key overrides the stick. Dividing by the length keeps diagonals at full speed, not
  // 1.41 times it.
  if (_keys) {
    const Vector2 keys{float(bool(_keys & kRight)) - float(bool(_keys & kLeft)),
                       float(bool(_keys & kUp)) - float(bool(_keys & kDown))};
    const float length = std::sqrt(keys.x * keys.x + keys.y * keys.y);
    // Opposite keys together cancel out, but still hold the finger down.
    return length > 0 ? Vector2{keys.x / length, keys.y / length} : Vector2{};
  }
  const float push = std::sqrt(_stick.x * _stick.x + _stick.y * _stick.y);
  if (push <= kDeadZone) return {};
  // Past the dead zone the push rises from 0 again, so a light push creeps.
  const float scaled = std::min(1.0f, (push - kDeadZone) / (1 - kDeadZone));
  return {_stick.x / push * scaled, _stick.y / push * scaled};
}

StickDrag::Picture StickDrag::Step(double dt, int width, int height) {
  const Vector2 direction = Direction();
  // Tests _keys as well, because opposite keys give a zero direction.
  const bool active = _keys != 0 || direction.x != 0 || direction.y != 0;
  Picture picture;
  if (active && !_held) {
    _held = picture.wentDown = true;
    _position = _downPosition = {width * 0.5f, height * 0.5f};
  } else if (active) {
    const float step = kSpeed * static_cast<float>(height * dt);
    _position = {_position.x + direction.x * step, _position.y + direction.y * step};
  } else if (_held) {
    _held = false;
    picture.wentUp = true;
  }
  picture.held = _held;
  picture.position = _position;
  picture.downPosition = _downPosition;
  return picture;
}

}  // namespace lump
