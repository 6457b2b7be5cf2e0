#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

struct Vec2 {
  double x = 0, y = 0;
};

// A sprite's collision shape in sprite pixels about its origin: a circle centred on the origin, or a
// convex polygon.
struct SpriteShape {
  enum class Kind : uint8_t { Circle, Polygon };
  Kind kind = Kind::Polygon;
  double radius = 0;
  std::vector<Vec2> points;
  double reach = 0;  // the farthest any part of the shape lies from the origin
};

// One sprite as assets/sprites.json gives it. Every frame has the same size and origin.
struct SpriteInfo {
  std::string name;
  int width = 0, height = 0;       // pixels at natural size
  double xoffset = 0, yoffset = 0;  // the origin, from the top-left corner
  int frames = 1;
  SpriteShape shape;
};

// The most points a collision polygon may have.
inline constexpr size_t kMaxShapePoints = 32;

// Every sprite's metadata, by name and by id; loaded once from the asset folder (on first use, so
// the log it writes reaches the world's log). Rasterising the art is the backend's business.
class SpriteBank {
 public:
  // Reads `dir`/sprites.json. Problems are logged; a sprite whose entry is bad is left out. False when
  // the file itself cannot be read or is not a JSON object.
  bool LoadDir(const std::string& dir);
  // Replaces the bank with the sprites of one JSON object (as in sprites.json); the art lives in `dir`.
  bool LoadJson(const nlohmann::json& j, const std::string& dir);

  int Find(std::string_view name) const;  // -1 when there is none
  // nullptr for an unknown id. Asked for every shape placed, so it is inline.
  const SpriteInfo* Get(int id) const {
    if (!loaded_) EnsureLoaded();
    return id >= 0 && size_t(id) < sprites_.size() ? &sprites_[size_t(id)] : nullptr;
  }
  int size() const;
  // The SVG file of one frame: NAME.svg for a one-frame sprite, NAME_<frame>.svg otherwise.
  std::string FramePath(int id, int frame) const;
  const std::string& dir() const;
  // New whenever a bank is loaded (unique across banks), so caches built from one know to rebuild.
  unsigned generation() const {
    if (!loaded_) EnsureLoaded();
    return generation_;
  }

  std::function<void(const std::string&)> log;

 private:
  void EnsureLoaded() const;
  mutable bool loaded_ = false;
  unsigned generation_ = 0;
  mutable std::string dir_;
  mutable std::vector<SpriteInfo> sprites_;
  // Looked up by any string view, with no string made for the asking.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  mutable std::unordered_map<std::string, int, NameHash, std::equal_to<>> byName_;
};

// The asset folder: $SKYSHAFT_ASSETS when set, else the source tree's assets/ (SKYSHAFT_ASSET_DIR).
std::string AssetDir();

// The current world's sprites, the way the game asks for them. An unknown name gives -1 and is logged
// once (the empty name, for no art, quietly); unknown ids answer 0.
int sprite_find(std::string_view name);

// A sprite the code names, as sprite_find finds it, looked up once and again only when the current world's
// bank is another or was loaded anew: for names drawn every frame. Kept in a static beside its use, on the
// game's thread:  static const SpriteRef heart("sprite_ui_health"); ... heart.id()
class SpriteRef {
 public:
  explicit constexpr SpriteRef(std::string_view name) : name_(name) {}
  int id() const;

 private:
  std::string_view name_;
  mutable int id_ = -1;
  mutable unsigned generation_ = 0;  // of the bank id_ was found in; 0 (no bank's) until then
};
int sprite_get_width(int sprite);
int sprite_get_height(int sprite);
double sprite_get_xoffset(int sprite);
double sprite_get_yoffset(int sprite);
int sprite_get_number(int sprite);
