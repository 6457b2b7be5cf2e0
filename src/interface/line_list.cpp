/*
 * Both adders go through one helper that pushes one entry onto each parallel list and then raises
 * lineCount, so any index below lineCount is valid in all the lists.
 */
#include "interface/line_list.h"

#include "foundation/helpers.h"

namespace {
void Append(LineList& t, std::variant<std::string, int> line, int colour, double scale, double adjust, int type,
            double angle) {
  t.lines.push_back(std::move(line));
  t.colors.push_back(colour);
  t.scales.push_back(scale);
  t.heights.push_back(0);
  t.adjusts.push_back(adjust);
  t.types.push_back(type);
  t.angles.push_back(angle);
  t.lineCount++;
}
}  // namespace

void ChatAddLine(LineList& target, std::string_view text, int colour, double scale, double adjust) {
  if (text.empty()) return;
  Append(target, string_upper(std::string(text)), colour, scale, adjust, 0, 0);
}

void ChatAddIcon(LineList& target, int sprite, double scale, double adjust, double angle) {
  // Colour 0 is filler that keeps the lists equally long.
  Append(target, sprite, 0, scale, adjust, 1, angle);
}
