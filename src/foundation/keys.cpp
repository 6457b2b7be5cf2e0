/*
 * Translates abstract keys into keyboard keys and gamepad buttons and asks the engine's input
 * about them. The public key functions differ in the test they hand to Query, which looks up the
 * bindings and stops at the first input that passes. Gamepad queries depend on the slots that
 * GamepadInit stores in Config, so until it has run they see whatever slot Config already holds.
 */
#include "foundation/keys.h"

#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/world.h"
#include "foundation/config.h"
#include "foundation/files.h"

namespace {

// Which physical inputs stand for an abstract key, per scheme. Keyboard keys by their SDL names.
struct KeyBinding {
  int key;
  std::vector<const char*> any, wasd, arrows;
  std::vector<int> pad;  // gamepad buttons, under "any" only
};

const std::vector<KeyBinding>& KeyTable() {
  static const std::vector<KeyBinding> table = {
      {vk_up, {"Up", "W"}, {"W"}, {"Up"}, {gp_padu}},
      {vk_down, {"Down", "S"}, {"S"}, {"Down"}, {gp_padd}},
      {vk_left, {"Left", "A"}, {"A"}, {"Left"}, {gp_padl}},
      {vk_right, {"Right", "D"}, {"D"}, {"Right"}, {gp_padr}},
      {vk_enter, {"Return", "Keypad Enter", "Left Ctrl", "E"}, {"Left Ctrl", "E"}, {"Return", "Keypad Enter"}, {gp_face1}},
      {vk_escape, {"Escape"}, {"Escape"}, {"Escape"}, {gp_start, gp_select}},
      {vk_backspace, {"Backspace"}, {}, {}, {gp_face2}},
      {vk_shift, {"Left Shift", "Right Shift"}, {}, {}, {}},
  };
  return table;
}

// The device slot of the first gamepad found at start, or -1.
int FirstGamepad() {
  const Config* cfg = world().single<Config>();
  return cfg && !cfg->gamepad.empty() ? cfg->gamepad[0] : -1;
}

// The first row for the key decides the answer, and a scheme without a key list gives false. For
// vk_enter, "wasd" tests Left Ctrl and E only, while "any" tests all four keyboard keys and then
// gp_face1 on the first gamepad.
template <class KeyTest, class PadTest>
bool Query(int key, std::string_view scheme, KeyTest keyTest, PadTest padTest) {
  for (const KeyBinding& b : KeyTable()) {
    if (b.key != key) continue;
    const std::vector<const char*>* keys = scheme == "any"    ? &b.any
                                           : scheme == "wasd"   ? &b.wasd
                                           : scheme == "arrows" ? &b.arrows
                                                                : nullptr;
    if (!keys) return false;
    for (const char* name : *keys)
      if (keyTest(name)) return true;
    if (scheme != "any") return false;
    const int slot = FirstGamepad();
    if (slot < 0) return false;
    for (int button : b.pad)
      if (padTest(slot, button)) return true;
    return false;
  }
  return false;
}

}  // namespace

bool InputKeyPressed(int key, std::string_view scheme, int) {
  Input& in = world().input;
  return Query(
      key, scheme, [&](const char* name) { return in.KeyPressed(name); },
      [&](int slot, int b) { return in.GamepadButtonPressed(slot, b); });
}

bool InputKeyCheck(int key, std::string_view scheme, int) {
  Input& in = world().input;
  return Query(
      key, scheme, [&](const char* name) { return in.KeyDown(name); },
      [&](int slot, int b) { return in.GamepadButtonDown(slot, b); });
}

bool InputKeyReleased(int key, std::string_view scheme, int) {
  // The guard lets through only schemes for which Query returns before its gamepad part, so the
  // pad test given below is there to satisfy the template and is not called.
  const bool direction = key == vk_up || key == vk_down || key == vk_left || key == vk_right;
  if (!direction || (scheme != "wasd" && scheme != "arrows")) return false;
  Input& in = world().input;
  return Query(
      key, scheme, [&](const char* name) { return in.KeyReleased(name); }, [](int, int) { return false; });
}

bool InputConfirm(std::string_view scheme) { return InputKeyPressed(vk_enter, scheme); }

bool GamepadPressed(int button) {
  const int slot = FirstGamepad();
  return slot >= 0 && world().input.GamepadButtonPressed(slot, button);
}

void GamepadInit() {
  Config& cfg = the<Config>();
  Input& in = world().input;
  if (!in.gamepadSupported) return;
  const int n = in.GamepadSlotCount();
  Log("DEVICE COUNT: " + std::to_string(n));
  // Counts the connected gamepads and is also the next place to fill in the list, so connected
  // slots end up at the front without gaps: with slots 0 and 2 connected, the first two entries
  // become 0 and 2. FirstGamepad relies on the first entry.
  size_t next = 0;
  for (int i = 0; i < n; i++) {
    if (!in.GamepadConnected(i)) continue;
    if (next < cfg.gamepad.size()) {
      cfg.gamepad[next] = i;
    } else {
      cfg.gamepad.push_back(i);
    }
    next++;
    in.SetGamepadDeadzone(i, cfg.deadzone);
    Log("Gamepad connected: " + std::to_string(i));
  }
  if (next > 0) cfg.canGamepad = true;
}
