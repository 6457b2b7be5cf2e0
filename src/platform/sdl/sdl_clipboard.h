#pragma once
#include <string>

#include "engine/clipboard.h"

// The desktop's clipboard, through SDL; needs SDL's video subsystem, which the window starts.
class SdlClipboard : public Clipboard {
 public:
  std::string GetText() override;
  bool SetText(const std::string& text) override;
};
