#include "engine/input.h"

#include <algorithm>

int Input::KeyCode(std::string_view name) {
  std::string key(name);
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  auto it = codes_.find(key);
  if (it != codes_.end()) return it->second;
  int code = int(codes_.size());
  codes_.emplace(std::move(key), code);
  down_.resize(codes_.size());
  pressed_.resize(codes_.size());
  released_.resize(codes_.size());
  return code;
}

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

void Input::EndFrame() {
  std::fill(pressed_.begin(), pressed_.end(), false);
  std::fill(released_.begin(), released_.end(), false);
  for (int b = 0; b < 3; b++) buttonPressed_[b] = buttonReleased_[b] = false;
}

void Input::ReleaseAll() {
  std::fill(down_.begin(), down_.end(), false);
  for (int b = 0; b < 3; b++) buttonDown_[b] = false;
  EndFrame();
}
