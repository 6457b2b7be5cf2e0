#pragma once
#include <string>

// The system clipboard's text. The window uses the desktop's; headless programs use a file in the data
// folder, so a copy in one run can be pasted in the next. This base keeps the text in memory.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual std::string GetText() { return text_; }
  // False when the text could not be placed.
  virtual bool SetText(const std::string& text) {
    text_ = text;
    return true;
  }

 private:
  std::string text_;
};
