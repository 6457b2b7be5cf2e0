#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The frame's input as the backends saw it: keys by the names SDL gives them ("Left", "A",
// "Keypad 8", "Left Ctrl"), the pointer in window pixels, and edges that last one frame.
class Input {
 public:
  int KeyCode(std::string_view name);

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

  // Clears the one-frame edges; called after each frame.
  void EndFrame();
  // Forgets everything held (focus lost, restart).
  void ReleaseAll();

 private:
  static bool at(const std::vector<bool>& v, int code) { return code >= 0 && size_t(code) < v.size() && v[code]; }
  std::unordered_map<std::string, int> codes_;
  std::vector<bool> down_, pressed_, released_;
  bool buttonDown_[3] = {}, buttonPressed_[3] = {}, buttonReleased_[3] = {};
};
