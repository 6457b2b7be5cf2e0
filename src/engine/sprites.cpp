/*
 * Turns sprites.json into a table of sizes, origins, frame counts and collision shapes, and
 * answers lookups against the current world's bank. LoadDir reads and parses the file, then
 * LoadJson checks it entry by entry, so a bad one costs only its own sprite. A sprite's id is its
 * index in sprites_, and byName_ maps names to ids, so the two are cleared and filled together.
 * Each load takes a new generation number, by which SpriteRef tells that its cached id is stale.
 */
#include "engine/sprites.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/json_parse.h"
#include "engine/to_int.h"
#include "engine/world.h"

#ifndef SKYSHAFT_ASSET_DIR
#define SKYSHAFT_ASSET_DIR "assets"
#endif

namespace {

// The messages in LoadJson spell out these limits as 4096 and 256, so change both together.
constexpr int kMaxSpriteSize = 4096;
constexpr int kMaxFrames = 256;

bool Finite(const nlohmann::json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

bool ReadPair(const nlohmann::json& j, const char* key, double& a, double& b) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_array() || it->size() != 2 || !Finite((*it)[0]) || !Finite((*it)[1])) return false;
  a = (*it)[0].get<double>();
  b = (*it)[1].get<double>();
  return true;
}

// Twice the signed area of the triangle o, a, b: (0,0), (1,0), (0,1) gives 1, swapping the last
// two gives -1, and points in a line give 0.
double Cross(const Vec2& o, const Vec2& a, const Vec2& b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// The convex hull (monotone chain); collinear points are dropped.
std::vector<Vec2> Hull(std::vector<Vec2> p) {
  std::sort(p.begin(), p.end(), [](const Vec2& a, const Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (p.size() < 3) return p;
  std::vector<Vec2> h(p.size() * 2);
  size_t k = 0;
  // The first chain runs left to right and drops the last point kept while it does not make a
  // strictly positive turn towards p[i]; duplicates go the same way, as their turn is 0.
  for (size_t i = 0; i < p.size(); i++) {
    while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0) k--;
    h[k++] = p[i];
  }
  // The second chain comes back from the last point but one; t stops it from removing the first
  // chain's end.
  for (size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && Cross(h[k - 2], h[k - 1], p[i]) <= 0) k--;
    h[k++] = p[i];
  }
  // The way back ends on p[0] again, so the last entry goes. Points in a line, such as (0,0),
  // (1,0), (2,0), leave just 2, which LoadJson reports as no area.
  h.resize(k - 1);
  return h;
}

// Compares the direction of the turn at each corner, so either winding passes. Straight corners
// are skipped; if all are straight the answer is false, which sends the points to Hull.
bool IsConvex(const std::vector<Vec2>& p) {
  int sign = 0;
  for (size_t i = 0; i < p.size(); i++) {
    const double c = Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]);
    if (c == 0) continue;
    const int s = c > 0 ? 1 : -1;
    if (sign && s != sign) return false;
    sign = s;
  }
  return sign != 0;
}

// The sprite's rectangle about its origin: the shape of a sprite that names none.
SpriteShape BoxShape(const SpriteInfo& s) {
  SpriteShape b;
  b.kind = SpriteShape::Kind::Polygon;
  // A 60 x 80 sprite with its origin at 30, 40 spans -30..30 across and -40..40 down.
  const double l = -s.xoffset, t = -s.yoffset, r = s.width - s.xoffset, bt = s.height - s.yoffset;
  b.points = {{l, t}, {r, t}, {r, bt}, {l, bt}};
  return b;
}

}  // namespace

std::string AssetDir() {
  if (const char* env = std::getenv("SKYSHAFT_ASSETS"); env && *env) return env;
  return SKYSHAFT_ASSET_DIR;
}

namespace {
// Unique over every bank and load, so a cache keyed by it never mistakes a new bank for an old one.
unsigned NextGeneration() {
  static unsigned next = 0;
  return ++next;
}
}  // namespace

bool SpriteBank::LoadDir(const std::string& dir) {
  // Set even if the read fails, so a missing file is not tried again at every lookup.
  loaded_ = true;
  generation_ = NextGeneration();
  const std::string path = dir + "/sprites.json";
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (log) log("Sprites: cannot read " + path);
    sprites_.clear();
    byName_.clear();
    dir_ = dir;
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  const nlohmann::json j = JsonParse(ss.str()).value_or(nullptr);
  if (!j.is_object()) {
    if (log) log("Sprites: " + path + " is not a JSON object");
    sprites_.clear();
    byName_.clear();
    dir_ = dir;
    return false;
  }
  return LoadJson(j, dir);
}

bool SpriteBank::LoadJson(const nlohmann::json& j, const std::string& dir) {
  loaded_ = true;
  generation_ = NextGeneration();
  dir_ = dir;
  sprites_.clear();
  byName_.clear();
  if (!j.is_object()) return false;
  auto bad = [&](const std::string& name, const std::string& why) {
    if (log) log("Sprites: " + name + " left out: " + why);
  };
  // The JSON library keeps object keys sorted, so ids follow name order and can shift when an
  // entry is added or left out: hold names across loads, not ids.
  for (const auto& [name, e] : j.items()) {
    if (!e.is_object()) {
      bad(name, "not an object");
      continue;
    }
    SpriteInfo s;
    s.name = name;
    double w = 0, h = 0;
    if (!ReadPair(e, "size", w, h) || w < 1 || h < 1 || w > kMaxSpriteSize || h > kMaxSpriteSize ||
        w != std::floor(w) || h != std::floor(h)) {
      bad(name, "\"size\" must be two whole numbers from 1 to 4096");
      continue;
    }
    s.width = to_int(w), s.height = to_int(h);
    if (!ReadPair(e, "origin", s.xoffset, s.yoffset)) {
      bad(name, "\"origin\" must be two numbers");
      continue;
    }
    if (auto f = e.find("frames"); f != e.end()) {
      if (!f->is_number_integer() || f->get<int>() < 1 || f->get<int>() > kMaxFrames) {
        bad(name, "\"frames\" must be a whole number from 1 to 256");
        continue;
      }
      s.frames = f->get<int>();
    }
    s.shape = BoxShape(s);
    if (auto c = e.find("collision"); c != e.end()) {
      // contains comes before [], which must not be given a missing key on a const object. A valid
      // circle wins over a polygon.
      if (c->is_object() && c->contains("circle") && Finite((*c)["circle"]) && (*c)["circle"].get<double>() >= 0) {
        s.shape.kind = SpriteShape::Kind::Circle;
        s.shape.radius = (*c)["circle"].get<double>();
        s.shape.points.clear();
      } else if (c->is_object() && c->contains("polygon") && (*c)["polygon"].is_array()) {
        std::vector<Vec2> pts;
        bool ok = true;
        for (const auto& p : (*c)["polygon"]) {
          if (!p.is_array() || p.size() != 2 || !Finite(p[0]) || !Finite(p[1])) {
            ok = false;
            break;
          }
          pts.push_back({p[0].get<double>(), p[1].get<double>()});
        }
        if (!ok || pts.size() < 3 || pts.size() > kMaxShapePoints) {
          bad(name, "\"polygon\" must have 3 to 32 points of two numbers");
          continue;
        }
        if (!IsConvex(pts)) {
          if (log) log("Sprites: " + name + " polygon is not convex; its convex hull is used");
          pts = Hull(pts);
          if (pts.size() < 3) {
            bad(name, "\"polygon\" has no area");
            continue;
          }
        }
        s.shape.kind = SpriteShape::Kind::Polygon;
        s.shape.points = std::move(pts);
      } else {
        bad(name, "\"collision\" must be {\"circle\": r} or {\"polygon\": [[x, y], ...]}");
        continue;
      }
    }
    // For a polygon radius is still 0, and for a circle there are no points, so one formula serves
    // both. The box of a 60 x 80 sprite with a centred origin reaches 50.
    s.shape.reach = s.shape.radius;
    for (const Vec2& p : s.shape.points) s.shape.reach = std::max(s.shape.reach, std::hypot(p.x, p.y));
    byName_[name] = int(sprites_.size());
    sprites_.push_back(std::move(s));
  }
  return true;
}

// Lets a lookup through a const reference do the first load; the bank itself must not be a const
// object, as LoadDir writes to it.
void SpriteBank::EnsureLoaded() const {
  if (!loaded_) const_cast<SpriteBank*>(this)->LoadDir(AssetDir());
}

int SpriteBank::Find(std::string_view name) const {
  EnsureLoaded();
  auto it = byName_.find(name);
  return it == byName_.end() ? -1 : it->second;
}

int SpriteBank::size() const {
  EnsureLoaded();
  return int(sprites_.size());
}

const std::string& SpriteBank::dir() const {
  EnsureLoaded();
  return dir_;
}

std::string SpriteBank::FramePath(int id, int frame) const {
  const SpriteInfo* s = Get(id);
  if (!s) return "";
  if (s->frames <= 1) return dir_ + "/sprites/" + s->name + ".svg";
  return dir_ + "/sprites/" + s->name + "_" + std::to_string(frame) + ".svg";
}

int sprite_find(std::string_view name) {
  if (name.empty()) return -1;  // a record with no art
  World& w = world();
  const int id = w.sprites.Find(name);
  if (id < 0) {
    // One set for the whole process: a name reported in one world is not reported again in
    // another, nor after a reload.
    static std::unordered_set<std::string> reported;
    if (reported.insert(std::string(name)).second) w.Log("Unknown sprite: " + std::string(name));
  }
  return id;
}

int SpriteRef::id() const {
  const SpriteBank& bank = world().sprites;
  if (generation_ != bank.generation()) {
    // A miss is cached too: -1 stands until the generation changes.
    id_ = sprite_find(name_);
    generation_ = bank.generation();
  }
  return id_;
}

int sprite_get_width(int sprite) {
  const SpriteInfo* s = world().sprites.Get(sprite);
  return s ? s->width : 0;
}
int sprite_get_height(int sprite) {
  const SpriteInfo* s = world().sprites.Get(sprite);
  return s ? s->height : 0;
}
double sprite_get_xoffset(int sprite) {
  const SpriteInfo* s = world().sprites.Get(sprite);
  return s ? s->xoffset : 0;
}
double sprite_get_yoffset(int sprite) {
  const SpriteInfo* s = world().sprites.Get(sprite);
  return s ? s->yoffset : 0;
}
int sprite_get_number(int sprite) {
  const SpriteInfo* s = world().sprites.Get(sprite);
  return s ? s->frames : 0;
}
