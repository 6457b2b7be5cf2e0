#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Gamepad buttons by index (the order of SDL's game controller buttons).
enum GamepadButton : int {
  gp_face1 = 0,  // bottom face button (A)
  gp_face2,      // right face button (B)
  gp_face3,
  gp_face4,
  gp_select,
  gp_guide,
  gp_start,
  gp_stickl,
  gp_stickr,
  gp_shoulderl,
  gp_shoulderr,
  gp_padu,
  gp_padd,
  gp_padl,
  gp_padr,
  gp_button_count
};
// Gamepad axes by index: left stick x, y, right stick x, y, the two triggers.
inline constexpr int kGamepadAxes = 6;
inline constexpr int kGamepadSlots = 4;

// The frame's input as the backends saw it: keys by the names SDL gives them ("Left", "A",
// "Keypad 8", "Left Ctrl"), the pointer in window pixels, gamepads by device slot, and edges that
// last one frame.
class Input {
 public:
  // Names are asked for many times a frame, nearly all string constants: the last few are remembered by
  // where their text lies, and a hit is checked against the text itself.
  int KeyCode(std::string_view name) {
    const Asked& a = asked_[AskedSlot(name)];
    if (a.size == name.size() && name.size() > 0 && std::memcmp(a.text, name.data(), name.size()) == 0) return a.code;
    return KeyCodeOf(name);
  }

  void SetKey(int code, bool down);
  void SetKey(std::string_view name, bool down) { SetKey(KeyCode(name), down); }
  bool KeyDown(int code) const { return at(down_, code); }
  bool KeyPressed(int code) const { return at(pressed_, code); }
  bool KeyReleased(int code) const { return at(released_, code); }
  bool KeyDown(std::string_view name) { return KeyDown(KeyCode(name)); }
  bool KeyPressed(std::string_view name) { return KeyPressed(KeyCode(name)); }
  bool KeyReleased(std::string_view name) { return KeyReleased(KeyCode(name)); }

  // Mouse buttons: 0 left (and the first touch), 1 right, 2 middle.
  void SetMouse(double x, double y) { mouseX = x, mouseY = y; }
  void SetButton(int button, bool down);
  bool ButtonDown(int b) const { return b >= 0 && b < 3 && buttonDown_[b]; }
  bool ButtonPressed(int b) const { return b >= 0 && b < 3 && buttonPressed_[b]; }
  bool ButtonReleased(int b) const { return b >= 0 && b < 3 && buttonReleased_[b]; }
  double mouseX = 0, mouseY = 0;
  // The mouse wheel in this frame: +1 rolled up, -1 rolled down, 0 not rolled (one step at most).
  void SetWheel(int direction) { wheel_ = direction > 0 ? 1 : direction < 0 ? -1 : 0; }
  int Wheel() const { return wheel_; }

  // Gamepads. The backend connects a pad to a slot and feeds its buttons and axes (-1 to 1); a
  // disconnected slot answers false and 0.
  bool gamepadSupported = true;
  int GamepadSlotCount() const { return kGamepadSlots; }
  void SetGamepadConnected(int slot, bool connected);
  bool GamepadConnected(int slot) const { return pad(slot) && pad(slot)->connected; }
  void SetGamepadButton(int slot, int button, bool down);
  bool GamepadButtonDown(int slot, int b) const { return padButton(slot, b, &Pad::down); }
  bool GamepadButtonPressed(int slot, int b) const { return padButton(slot, b, &Pad::pressed); }
  bool GamepadButtonReleased(int slot, int b) const { return padButton(slot, b, &Pad::released); }
  void SetGamepadAxis(int slot, int axis, double value);
  // The axis value, 0 inside the slot's dead zone.
  double GamepadAxis(int slot, int axis) const;
  void SetGamepadDeadzone(int slot, double deadzone);

  // Clears the one-frame edges; called after each frame.
  void EndFrame();
  // Forgets everything held (focus lost, restart).
  void ReleaseAll();

 private:
  static bool at(const std::vector<bool>& v, int code) { return code >= 0 && size_t(code) < v.size() && v[code]; }
  struct Pad {
    bool connected = false;
    std::array<bool, gp_button_count> down{}, pressed{}, released{};
    std::array<double, kGamepadAxes> axes{};
    double deadzone = 0;
  };
  const Pad* pad(int slot) const { return slot >= 0 && slot < kGamepadSlots ? &pads_[size_t(slot)] : nullptr; }
  bool padButton(int slot, int b, std::array<bool, gp_button_count> Pad::*which) const {
    const Pad* p = pad(slot);
    return p && p->connected && b >= 0 && b < gp_button_count && (p->*which)[size_t(b)];
  }
  std::array<Pad, kGamepadSlots> pads_{};
  // By lower-case name; looked up by any string view, with no string made for the asking.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> codes_;
  // KeyCode's memory of names asked: the name as asked (up to 24 characters) and its code.
  struct Asked {
    size_t size = 0;
    char text[24] = {};
    int code = -1;
  };
  // By the name's text (FNV-1a, its high bits folded in), so that where a name's text lies in memory,
  // which any change to the program moves, cannot make names asked every frame share a slot.
  static size_t AskedSlot(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ uint8_t(c)) * 16777619u;
    return (h ^ h >> 15) % kAskedSlots;
  }
  static constexpr size_t kAskedSlots = 256;
  std::array<Asked, kAskedSlots> asked_{};
  int KeyCodeOf(std::string_view name);  // the look-up by name, which remembers what it found
  std::vector<bool> down_, pressed_, released_;
  int wheel_ = 0;
  bool buttonDown_[3] = {}, buttonPressed_[3] = {}, buttonReleased_[3] = {};
};
