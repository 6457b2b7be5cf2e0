/*
 * Turns reports of keys, buttons and gamepads into held states and one-frame edges. The setters
 * compare each report with the held state and raise pressed or released only on a change; EndFrame
 * then clears the edges but keeps what is held. Key names become small integer codes on first use,
 * and those codes index the three key vectors.
 */
#include "engine/input.h"

#include <algorithm>
#include <cmath>
#include <cstring>

int Input::KeyCodeOf(std::string_view name) {
  const int code = [&] {
    // A known name is found with no string made, lowered into a buffer when it has capitals.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (std::none_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
      if (auto it = codes_.find(name); it != codes_.end()) return it->second;
    } else if (char buf[32]; name.size() <= sizeof buf) {
      std::transform(name.begin(), name.end(), buf, lower);
      if (auto it = codes_.find(std::string_view(buf, name.size())); it != codes_.end()) return it->second;
    }
    std::string key(name);
    std::transform(key.begin(), key.end(), key.begin(), lower);
    auto it = codes_.find(key);
    if (it != codes_.end()) return it->second;
    // Codes run from 0 without gaps, so the count before the insert is the new code, and the
    // vectors must grow with it.
    const int made = int(codes_.size());
    codes_.emplace(std::move(key), made);
    down_.resize(codes_.size());
    pressed_.resize(codes_.size());
    released_.resize(codes_.size());
    return made;
  }();
  // A name's code never changes: remembering the last name asked in its slot is always right.
  Asked& a = asked_[AskedSlot(name)];
  // Stored as asked, capitals included, because KeyCode compares the raw text. Longer names are
  // looked up again each time.
  if (name.size() <= sizeof a.text) {
    a.size = name.size();
    std::memcpy(a.text, name.data(), name.size());
    a.code = code;
  }
  return code;
}

// A repeated down report raises no new press. A key that goes down and up within one frame has
// both edges set, though it is no longer held.
void Input::SetKey(int code, bool down) {
  if (code < 0 || size_t(code) >= down_.size()) return;
  if (down && !down_[code]) pressed_[code] = true;
  if (!down && down_[code]) released_[code] = true;
  down_[code] = down;
}

void Input::SetButton(int b, bool down) {
  if (b < 0 || b >= 3) return;
  if (down && !buttonDown_[b]) buttonPressed_[b] = true;
  if (!down && buttonDown_[b]) buttonReleased_[b] = true;
  buttonDown_[b] = down;
}

// Starts the slot afresh in either direction, with no released edges for buttons that were held;
// only the dead zone survives.
void Input::SetGamepadConnected(int slot, bool connected) {
  if (slot < 0 || slot >= kGamepadSlots) return;
  Pad& p = pads_[size_t(slot)];
  const double deadzone = p.deadzone;
  p = Pad{};
  p.connected = connected;
  p.deadzone = deadzone;
}

void Input::SetGamepadButton(int slot, int b, bool down) {
  if (slot < 0 || slot >= kGamepadSlots || b < 0 || b >= gp_button_count) return;
  Pad& p = pads_[size_t(slot)];
  if (!p.connected) return;
  if (down && !p.down[size_t(b)]) p.pressed[size_t(b)] = true;
  if (!down && p.down[size_t(b)]) p.released[size_t(b)] = true;
  p.down[size_t(b)] = down;
}

void Input::SetGamepadAxis(int slot, int axis, double value) {
  // NaN is turned away here because clamp would let it through.
  if (slot < 0 || slot >= kGamepadSlots || axis < 0 || axis >= kGamepadAxes || !std::isfinite(value)) return;
  pads_[size_t(slot)].axes[size_t(axis)] = std::clamp(value, -1.0, 1.0);
}

double Input::GamepadAxis(int slot, int axis) const {
  const Pad* p = pad(slot);
  if (!p || !p->connected || axis < 0 || axis >= kGamepadAxes) return 0;
  const double v = p->axes[size_t(axis)];
  // The limit is inclusive and the rest is not rescaled: with a dead zone of 0.2, 0.2 reads 0 and
  // 0.21 stays 0.21.
  return std::abs(v) <= p->deadzone ? 0 : v;
}

void Input::SetGamepadDeadzone(int slot, double deadzone) {
  if (slot < 0 || slot >= kGamepadSlots || !std::isfinite(deadzone)) return;
  pads_[size_t(slot)].deadzone = std::clamp(deadzone, 0.0, 1.0);
}

void Input::EndFrame() {
  std::fill(pressed_.begin(), pressed_.end(), false);
  std::fill(released_.begin(), released_.end(), false);
  for (int b = 0; b < 3; b++) buttonPressed_[b] = buttonReleased_[b] = false;
  for (Pad& p : pads_) p.pressed.fill(false), p.released.fill(false);
  wheel_ = 0;
}

// Held states are cleared directly, not through the setters, so no released edge appears.
// Connections, dead zones and the pointer position stay.
void Input::ReleaseAll() {
  std::fill(down_.begin(), down_.end(), false);
  for (int b = 0; b < 3; b++) buttonDown_[b] = false;
  for (Pad& p : pads_) p.down.fill(false), p.axes.fill(0);
  EndFrame();
}
