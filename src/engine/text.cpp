/*
 * Holds the font lists and works out how large text is. WrapLines cuts a text into views of its
 * lines by asking a TextMetrics for widths, and MeasureText builds on it. The metrics behind that
 * interface are either an estimate from font size and character count or a cache in front of
 * others, which Use must set before the first question.
 */
#include "engine/text.h"

#include <algorithm>

const std::vector<FontSpec>& FontTable() {
  // Rows stand in FontId order: font_hud is 3 and so takes the fourth.
  static const std::vector<FontSpec> table = {
      {"font0", 64, {"LeagueSpartan-Bold.otf", "LeagueSpartan-SemiBold.otf", "LeagueSpartan-Regular.otf"}},
      {"font_score", 80, {"CherryBomb-Regular.otf", "CherryBomb.otf", "CherryBombOne-Regular.ttf"}},
      {"font_title", 128, {"CherryBomb-Regular.otf", "CherryBomb.otf", "CherryBombOne-Regular.ttf"}},
      {"font_hud", 88, {"LeagueSpartan-Bold.otf", "LeagueSpartan-SemiBold.otf", "LeagueSpartan-Regular.otf"}},
  };
  return table;
}

const std::vector<const char*>& FallbackFontFiles() {
  static const std::vector<const char*> files = {"DejaVuSans-Bold.ttf", "DejaVuSans.ttf"};
  return files;
}

namespace {
int FontSize(int font) {
  const auto& t = FontTable();
  return font >= 0 && size_t(font) < t.size() ? t[size_t(font)].size : t[0].size;
}
}  // namespace

// Counts each byte that is not a UTF-8 continuation byte (10xxxxxx), so the pair C3 A9 is one
// character.
size_t CodePoints(std::string_view s) {
  return size_t(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

double EstimatedTextMetrics::Width(int font, std::string_view line) const {
  return 0.55 * FontSize(font) * double(CodePoints(line));
}

double EstimatedTextMetrics::LineHeight(int font) const { return 1.2 * FontSize(font); }

void RememberedTextMetrics::Use(const TextMetrics* metrics) {
  inner_ = metrics;
  widths_.clear();
}

double RememberedTextMetrics::Width(int font, std::string_view line) const {
  constexpr size_t kKeptLines = 256;
  // Ids outside 0 to 63 are not cached: a negative one cannot index widths_, and a huge one would
  // grow it.
  if (font < 0 || font >= 64) return inner_->Width(font, line);
  if (size_t(font) >= widths_.size()) widths_.resize(size_t(font) + 1);
  auto& kept = widths_[size_t(font)];
  if (auto it = kept.find(line); it != kept.end()) return it->second;
  if (kept.size() >= kKeptLines) kept.clear();
  const double w = inner_->Width(font, line);
  kept.emplace(std::string(line), w);
  return w;
}

// The views point into text, which must outlive them. Empty text gives one empty line.
std::vector<std::string_view> WrapLines(const TextMetrics& m, int font, std::string_view text, double width) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (true) {
    const size_t nl = text.find('\n', start);
    std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    if (width < 0) {
      lines.push_back(para);
    } else {
      // Greedy: add words while the line fits.
      size_t lineStart = 0, lineEnd = 0, pos = 0;
      // A line's first word is taken unmeasured, so a word that is too long still moves the loop
      // on.
      bool any = false;
      while (pos <= para.size()) {
        size_t sp = para.find(' ', pos);
        if (sp == std::string_view::npos) sp = para.size();
        if (!any) {
          lineEnd = sp;
          any = true;
        } else if (m.Width(font, para.substr(lineStart, sp - lineStart)) <= width) {
          lineEnd = sp;
        } else {
          // The space at the break is dropped: with room for five characters, "aa bb cc" gives "aa
          // bb" and "cc".
          lines.push_back(para.substr(lineStart, lineEnd - lineStart));
          lineStart = pos;
          lineEnd = sp;
        }
        pos = sp + 1;
      }
      lines.push_back(para.substr(lineStart, lineEnd - lineStart));
    }
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

TextSize MeasureText(const TextMetrics& m, int font, std::string_view text, double sep, double width) {
  TextSize size;
  const auto lines = WrapLines(m, font, text, width);
  for (auto line : lines) size.width = std::max(size.width, m.Width(font, line));
  size.height = double(lines.size()) * (sep < 0 ? m.LineHeight(font) : sep);
  return size;
}
