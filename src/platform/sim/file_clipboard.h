#pragma once
#include <string>

#include "engine/clipboard.h"

// The headless programs' clipboard: the file "clipboard.txt" in a data folder, so that a copy made in
// one run of skyshaft-sim can be pasted in the next one given the same --data-dir.
class FileClipboard : public Clipboard {
 public:
  explicit FileClipboard(std::string dataDir) : dataDir_(std::move(dataDir)) {}
  std::string GetText() override;
  bool SetText(const std::string& text) override;
  std::string path() const;

 private:
  std::string dataDir_;
};
