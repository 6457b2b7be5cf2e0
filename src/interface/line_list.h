#pragma once
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The lines a chat bubble or a snack bar shows, as parallel lists: entry i is a text (upper-cased) or a
// sprite. Entries are appended in order and never removed; the showing instance measures each one every
// frame into `heights`.
struct LineList {
  std::vector<std::variant<std::string, int>> lines;  // the text, or the sprite of a sprite entry
  std::vector<int> colors;       // of a text entry; 0 on a sprite entry, which draws untinted
  std::vector<double> scales;
  std::vector<double> heights;   // units, 0 until measured
  std::vector<double> adjusts;   // units added to the measured height
  std::vector<int> types;        // 0 text, 1 sprite
  std::vector<double> angles;    // extra turn of a sprite entry, degrees; 0 for text
  int lineCount = 0;

  bool IsText(int i) const { return types[size_t(i)] == 0; }
  const std::string& Text(int i) const { return std::get<std::string>(lines[size_t(i)]); }
  int Sprite(int i) const { return std::get<int>(lines[size_t(i)]); }
};

// Appends a text entry, upper-cased; an empty text adds nothing. colour 0 is black.
void ChatAddLine(LineList& target, std::string_view text, int colour = 0, double scale = 1, double adjust = 0);
// Appends a sprite entry (drawn at frame 0).
void ChatAddIcon(LineList& target, int sprite, double scale = 1, double adjust = 0, double angle = 0);
