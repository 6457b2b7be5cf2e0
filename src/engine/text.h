#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The game's fonts, by small id. font0 is the main font, current from start-up.
// font_hud: the run's HUD numbers, sized so they stand at least 16 pixels tall in the 500 x 800 window.
enum FontId : int { font0 = 0, font_score = 1, font_title = 2, font_hud = 3 };

// One font: its size in units at text scale 1, and the font files to look for, best first.
struct FontSpec {
  const char* name;
  int size;
  std::vector<const char*> files;
};
// Indexed by FontId.
const std::vector<FontSpec>& FontTable();
// The last resort for any font whose own files are missing.
const std::vector<const char*>& FallbackFontFiles();

// How wide and tall text is, in units at scale 1. The backend installs real metrics from the font files;
// without them an estimate stands in, so layouts still work headless.
class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  virtual double Width(int font, std::string_view line) const = 0;
  virtual double LineHeight(int font) const = 0;
};

class EstimatedTextMetrics final : public TextMetrics {
 public:
  double Width(int font, std::string_view line) const override;
  double LineHeight(int font) const override;
};

// Real metrics, with each line's width kept once measured: measuring through a font shapes the line, and
// the same few lines (a count, a label) are measured every frame. The metrics answer the same for the same
// line, so a kept width is the width.
class RememberedTextMetrics final : public TextMetrics {
 public:
  void Use(const TextMetrics* metrics);  // forgets what was kept
  const TextMetrics* inner() const { return inner_; }
  double Width(int font, std::string_view line) const override;
  double LineHeight(int font) const override { return inner_->LineHeight(font); }

 private:
  struct LineHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  const TextMetrics* inner_ = nullptr;
  // By font, then line; a font's lines are forgotten all at once when they grow past a few hundred.
  mutable std::vector<std::unordered_map<std::string, double, LineHash, std::equal_to<>>> widths_;
};

// The characters of a UTF-8 text: its code points, not its bytes.
size_t CodePoints(std::string_view text);

// Text broken into lines: at each newline, and between words where a line would grow wider than
// `width` (a word longer than the width keeps a line to itself). A width below 0 wraps nowhere.
std::vector<std::string_view> WrapLines(const TextMetrics& m, int font, std::string_view text, double width);

// The size of a block of text: its widest line and the lines times the separation (the font's own
// line height when sep is below 0).
struct TextSize {
  double width = 0, height = 0;
};
TextSize MeasureText(const TextMetrics& m, int font, std::string_view text, double sep, double width);
