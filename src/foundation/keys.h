#pragma once
#include <string_view>

// Abstract keys, by the virtual-key codes of the keys that name them.
inline constexpr int vk_backspace = 8;
inline constexpr int vk_enter = 13;  // confirm
inline constexpr int vk_shift = 16;
inline constexpr int vk_escape = 27;  // back
inline constexpr int vk_left = 37;
inline constexpr int vk_up = 38;
inline constexpr int vk_right = 39;
inline constexpr int vk_down = 40;

// Whether one of the inputs bound to `key` under `scheme` ("any", "wasd", "arrows"; "touch",
// "touchLeft", "touchRight" and "numpad" bind nothing) went down this frame, or is held. Under "any" the
// first gamepad found at start counts too. `device` has no effect.
bool InputKeyPressed(int key, std::string_view scheme = "any", int device = 0);
bool InputKeyCheck(int key, std::string_view scheme = "any", int device = 0);
// Whether a direction key of the "wasd" or "arrows" scheme was let go this frame; false for every other
// key and scheme.
bool InputKeyReleased(int key, std::string_view scheme, int device = 0);
// The confirm key pressed this frame.
bool InputConfirm(std::string_view scheme = "any");
// Whether the button went down this frame on the first gamepad found at start.
bool GamepadPressed(int button);
// Looks for gamepads once, at the first room start.
void GamepadInit();
