#include "gameplay/collision/collisions.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <variant>
#include <vector>

#include "engine/collision.h"
#include "engine/math.h"
#include "foundation/easing.h"
#include "foundation/mixer.h"
#include "foundation/sounds.h"
#include "gameplay/collision/collision_grid.h"
#include "gameplay/collision/hitbox.h"
#include "gameplay/collision/play_roster.h"
#include "gameplay/collision/solid_contacts.h"
#include "gameplay/collision/stretch_buckets.h"
#include "gameplay/enemies/enemies.h"
#include "gameplay/player/faces.h"
#include "gameplay/player/player.h"
#include "gameplay/run/game.h"
#include "gameplay/world/action_zones.h"
#include "gameplay/world/damage.h"
#include "gameplay/world/hooks.h"
#include "gameplay/world/knockback.h"
#include "gameplay/world/meteors_mines.h"
#include "gameplay/world/projectile.h"
#include "gameplay/world/rocks.h"
#include "gameplay/world/worm.h"

namespace {

// World units from the player within which a touch on the head is looked for (kinds whose origin lies at
// one end, such as walls, at any distance).
constexpr double kTouchDistance = 256;
constexpr double kCoverFade = 0.05;  // per pass
// Frames a danger stays out of the pass after touching the head (unless its kind keeps it out longer).
constexpr double kDangerIgnore = 10;
constexpr double kEnemySearchStart = 99999;
// A new combat target must be this much nearer than the current one to take over.
constexpr double kRetargetMargin = 200;

bool Moved(const Object& o, double x, double y) { return o.x != x || o.y != y; }

// What the later stages go through, sorted out while the first stage visits every world object. The
// kind flags and the view and game-box flags do not change during the pass, and an object made during
// it starts frozen, out of view and (a shot) ignoring, so it would take part in no later stage anyway.
struct PassLists {
  std::vector<Object*> boxSolids;    // solid, no shot, in the game box or of priority 100: may move into others
  std::vector<Object*> otherSolids;  // solid, no shot, outside the game box otherwise: met only with force
  std::vector<Object*> viewSolids;   // solid and in view: what shots may strike
  std::vector<Enemy*> enemies;       // in view
  std::vector<Projectile*> shots;
  std::vector<Worm*> worms;
  // Whose parked objects the first stage left out (none when it visited every one): the solids among them
  // are solids outside the game box too.
  PlayRoster* roster = nullptr;

  void clear() {
    boxSolids.clear(), otherSolids.clear(), viewSolids.clear(), enemies.clear(), shots.clear(), worms.clear();
    roster = nullptr;
  }
  void Sort(Object& o, const KindInfo* enemy, const KindInfo* shot, const KindInfo* worm) {
    if (shot && o.kind().isA(*shot)) shots.push_back(static_cast<Projectile*>(&o));
    if (worm && o.kind().isA(*worm)) worms.push_back(static_cast<Worm*>(&o));
    if (o.inView && enemy && o.kind().isA(*enemy)) enemies.push_back(static_cast<Enemy*>(&o));
    // Every contact with the player goes through its head hitbox; its body has no shape of its own.
    if (!o.isSolid || o.isPlayer) return;
    if (o.inView) viewSolids.push_back(&o);
    if (o.isProjectile) return;
    if (o.inGameBox || o.colPriority == 100) {
      boxSolids.push_back(&o);
    } else {
      otherSolids.push_back(&o);
    }
  }
};

// ---- Stage 1: world objects against the player ----

bool IsCandidate(const Object& o, const Player& player) {
  return o.inView && o.active && !o.isProjectile && (o.isSolid || o.isPickup || o.isShop) && !o.dead &&
         &o != &player && o.freezeFor == 0 && o.ignoreFor == 0 && o.destroyIn == 0;
}

// A danger touched the head: it hurts by its kind, and the player is put back, stopped and knocked
// along k.
void DangerTouch(Player& player, Object& o, double k) {
  o.ignoreFor = kDangerIgnore;
  o.DangerTouch(player);
  // Back where the frame began; the head hitbox stays where it was placed this frame.
  player.x = player.xprevious;
  player.y = player.yprevious;
  StopObject(player);
  Sound(sound_hit, 0, 0.25);
  EmotionSet(player, EYES_STRAIN, MOUTH_HIT, 20);
  Kb(player, k, o.kbPower, 5, 5);
}

void TouchHead(Player& player, const Object& head, Object& o) {
  if (!player.dead) CharInteractWith(player, o);
  o.dirToTarget = point_direction(o.x, o.y, head.x, head.y);
  // The push goes away from the object, bent halfway toward the way it was moving.
  const double k = o.hasSpeedDir ? AngleCloserRatio(o.speedDir, o.dirToTarget, 0.5) : o.dirToTarget;
  if (o.isDanger) {
    DangerTouch(player, o, k);
  } else if (o.isSolid) {
    SolidPlayerCollision(player, o);
  }
}

// Whether o, just visited, can be left out of the visits to come (see PlayRoster).
bool Parkable(const Object& o, bool kindInPlay) {
  return !kindInPlay && o.alive() && !o.inView && !o.inGameBox && o.colPriority != 100 && !o.isPlayer &&
         o.coverAlpha == 0 && !std::signbit(o.coverAlpha);
}

bool BySerial(const PlayRoster::Entry& a, const PlayRoster::Entry& b) { return a.serial < b.serial; }

// The objects this pass's first stage visits, in creation order, and the parked ones it leaves out; with the
// edges of the playfield changed, or on the first pass, every object (and the roster is sorted out anew).
void TakeVisits(PlayRoster& r, const Game& game, std::vector<Object*>& visits, bool& full) {
  visits.clear();
  World& w = world();
  std::vector<PlayRoster::Entry> returning;
  returning.swap(r.returning);  // those back in play during this pass are for the next one
  full = !r.primed || !SameBits(game.left, r.left) || !SameBits(game.right, r.right);
  if (full) {
    w.with<Object>([&](Object& o) { visits.push_back(&o); });
    return;
  }
  std::sort(returning.begin(), returning.end(), BySerial);
  // One may come back more than once between passes.
  returning.erase(std::unique(returning.begin(), returning.end(),
                              [](const PlayRoster::Entry& a, const PlayRoster::Entry& b) { return a.serial == b.serial; }),
                  returning.end());
  if (!returning.empty()) {  // parked no longer
    size_t k = 0;
    const size_t erased = std::erase_if(r.parked, [&](const PlayRoster::Entry& e) {
      while (k < returning.size() && returning[k].serial < e.serial) k++;
      return k < returning.size() && returning[k].serial == e.serial;
    });
    if (erased > 0) r.parkedVersion++;
  }
  size_t j = 0;
  auto take = [&](const PlayRoster::Entry& e) {
    if (Object* o = w.get<Object>(e.handle)) visits.push_back(o);
  };
  for (const PlayRoster::Entry& e : r.inPlay) {
    for (; j < returning.size() && returning[j].serial <= e.serial; j++)
      if (returning[j].serial != e.serial) take(returning[j]);
    take(e);
  }
  for (; j < returning.size() && returning[j].serial <= r.lastSerial; j++) take(returning[j]);
  w.withMadeAfter<Object>(r.lastSerial, [&](Object& o) { visits.push_back(&o); });
}

// After the pass: what the first stage parked joins the roster's parked ones.
void KeepParked(PlayRoster& r, bool full, std::vector<PlayRoster::Entry>& newlyParked) {
  static thread_local std::vector<PlayRoster::Entry> merged;
  if (full) {
    r.parked.swap(newlyParked);
    r.parkedVersion++;
  } else if (!newlyParked.empty() || r.passes % 64 == 0) {
    // Entries of objects gone since are dropped here, now and then.
    merged.clear();
    size_t i = 0;
    auto keep = [&](const PlayRoster::Entry& e) {
      if (!merged.empty() && merged.back().serial == e.serial) return;
      const Object* o = world().get<Object>(e.handle);
      if (o && o->parked) merged.push_back(e);
    };
    for (const PlayRoster::Entry& e : r.parked) {
      for (; i < newlyParked.size() && newlyParked[i].serial < e.serial; i++) keep(newlyParked[i]);
      keep(e);
    }
    for (; i < newlyParked.size(); i++) keep(newlyParked[i]);
    // With none newly parked the merge only drops entries.
    if (!newlyParked.empty() || merged.size() != r.parked.size()) r.parkedVersion++;
    r.parked.swap(merged);
  }
  newlyParked.clear();
}

// Every live hitbox, in creation order. With a roster, without a walk over every instance: those it knows
// and those made since it last looked.
void TakeHitboxes(PlayRoster* r, std::vector<Hitbox*>& out) {
  out.clear();
  World& w = world();
  if (!r || !r->hitboxesKnown) {
    w.with<Hitbox>([&](Hitbox& m) { out.push_back(&m); });
  } else {
    for (const Handle h : r->hitboxes)
      if (Hitbox* m = w.get<Hitbox>(h)) out.push_back(m);
    w.withMadeAfter<Hitbox>(r->hitboxesUpTo, [&](Hitbox& m) { out.push_back(&m); });
  }
  if (!r) return;
  r->hitboxesKnown = true;
  r->hitboxesUpTo = w.lastSerial();
  r->hitboxes.clear();
  for (const Hitbox* m : out) r->hitboxes.push_back(m->handle());
}

void ObjectsAgainstPlayer(Player& player, Object* head, PassLists& lists, std::vector<PlayRoster::Entry>& newlyParked,
                          bool& full) {
  Game* game = world().single<Game>();
  const KindRegistry& kinds = world().kinds;
  const KindInfo *enemy = kinds.find<Enemy>(), *shot = kinds.find<Projectile>(), *worm = kinds.find<Worm>();
  // Every hitbox but the head is a melee tip. One made during this stage starts with ignoreFor 5 and
  // could not hit yet, so the list taken now is the one the stage would see at every object.
  std::vector<Hitbox*> tips;
  TakeHitboxes(game ? &game->roster : nullptr, tips);
  std::erase(tips, head);

  auto visit = [&](Object& o) {
    if (game) {
      o.gbLeft = game->left;
      o.gbRight = game->right;
    }
    if (o.coverAlpha != 0 || std::signbit(o.coverAlpha)) o.coverAlpha = Reach(o.coverAlpha, 0, kCoverFade);
    lists.Sort(o, enemy, shot, worm);
    if (!player.alive() || !IsCandidate(o, player)) return;

    // point_distance(o.x, o.y, player.x, player.y), worked out only for an object with an act zone: the
    // touch distance is told without it.
    const double dx = player.x - o.x, dy = player.y - o.y;
    if (o.charActRadius != 0) {
      const double d = std::hypot(dx, dy);
      if (d < o.charActRadius && player.target != o.handle() && !player.State("combat")) CharEntersActZone(player, o, d);
    }

    if (head && head->alive() && (DistanceBelow(dx, dy, kTouchDistance) || o.TouchesFromAfar()) && Touches(o, *head))
      TouchHead(player, *head, o);

    for (Hitbox* m : tips) {
      if (!m->alive() || !m->active || m->ignoreFor > 0 || ShouldIgnoreCollision(*m, o) || !Touches(*m, o)) continue;
      if (Object* tool = world().get<Object>(m->owner)) MeleeHitsObject(*tool, o);
    }
  };

  full = true;
  if (!game) {
    world().with<Object>(visit);
    return;
  }
  PlayRoster& r = game->roster;
  static thread_local std::vector<Object*> visits;
  const uint64_t last = world().lastSerial();
  TakeVisits(r, *game, visits, full);
  lists.roster = full ? nullptr : &r;
  r.inPlay.clear();
  for (Object* o : visits) {
    if (!o->alive()) continue;
    visit(*o);
    if (!o->alive()) continue;
    const bool kindInPlay = (shot && o->kind().isA(*shot)) || (worm && o->kind().isA(*worm));
    o->parked = Parkable(*o, kindInPlay);
    (o->parked ? newlyParked : r.inPlay).push_back({o->serial(), o->handle()});
  }
  visits.clear();  // no pointer is kept past the pass
  r.primed = true;
  r.left = game->left, r.right = game->right;
  r.lastSerial = last;
  r.passes++;
}

// ---- Stage 2: moving solids against solids ----

// The solids that may meet a mover, bucketed by where they stand. Those outside the game box, which only
// a priority-100 mover meets, are bucketed apart once such a mover asks, and only those that reach into
// the stretches of the shaft about such movers: the rest of the shaft is never placed.
struct SolidSet {
  std::vector<Object*> solids;  // the pass's boxSolids, those with a shape
  // Over the solids, with those of priority 100 outside the game box (which may stand anywhere in the
  // shaft) at its edges.
  SpreadGrid grid;
  std::vector<int> far;  // of the solids, those at the edges
  std::vector<Object*> others;  // of the pass's otherSolids, those with a shape reaching into the stretches
  StretchBuckets otherBuckets;
  bool othersReady = false;
  // Top and bottom of each stretch of the shaft that `others` covers, ascending and apart.
  Stretches stretches;
  std::vector<int> cells;  // scratch for queries
  std::vector<Box> boxes;  // scratch for building
};

// How far beyond a priority-100 mover's box the others are bucketed, world units: room for the pushes of
// one pass, so that a mover seldom asks outside what was bucketed (which buckets them again).
constexpr double kMoverRoom = 32;

bool Covered(const SolidSet& s, const Box& box) {
  for (const auto& [top, bottom] : s.stretches)
    if (top <= box.top && box.bottom <= bottom) return true;
  return false;
}

void AddStretch(SolidSet& s, const Box& box) {
  if (!box.empty()) s.stretches.push_back({box.top - kMoverRoom, box.bottom + kMoverRoom});
}

// Buckets the others that reach into the stretches about every priority-100 solid and about `box`, which a
// mover asks about. An other's shape lies within its reach of where it stands, so one whose reach misses
// every stretch can meet no mover asking inside them.
void BucketOthers(SolidSet& s, const PassLists& lists, const Box& box) {
  if (!s.othersReady) {
    s.othersReady = true;
    s.stretches.clear();
    for (const Object* o : s.solids)
      if (o->colPriority == 100) AddStretch(s, ReachBox(*o));
  }
  AddStretch(s, box);
  std::sort(s.stretches.begin(), s.stretches.end());
  size_t kept = 0;
  for (const auto& st : s.stretches) {
    if (kept > 0 && st.first <= s.stretches[kept - 1].second) {
      s.stretches[kept - 1].second = std::max(s.stretches[kept - 1].second, st.second);
    } else {
      s.stretches[kept++] = st;
    }
  }
  s.stretches.resize(kept);
  // Every solid outside the game box, in creation order: the parked ones as the roster keeps their reach,
  // merged with those the first stage sorted out, whose reach is worked out here.
  static const PlayRoster::ParkedReach::Reached none;
  const PlayRoster::ParkedReach::Reached& parked =
      lists.roster ? lists.roster->parkedReach.Reaching(lists.roster->parked, lists.roster->parkedVersion, s.stretches)
                   : none;
  if (lists.otherSolids.empty()) {
    s.others.assign(parked.objects.begin(), parked.objects.end());
    s.boxes.assign(parked.boxes.begin(), parked.boxes.end());
  } else {
    // Written in place: at most every one of both.
    s.others.resize(parked.objects.size() + lists.otherSolids.size());
    s.boxes.resize(s.others.size());
    size_t n = 0, j = 0;
    auto add = [&](Object* o, const Box& b) {
      s.others[n] = o;
      s.boxes[n] = b;
      n++;
    };
    auto parkedBefore = [&](uint64_t serial) {
      for (; j < parked.objects.size() && parked.objects[j]->serial() < serial; j++)
        add(parked.objects[j], parked.boxes[j]);
    };
    const SpriteBank& bank = world().sprites;
    for (Object* o : lists.otherSolids) {
      parkedBefore(o->serial());
      // Where it reaches now: one met since an earlier bucketing may have been pushed.
      double top, bottom;
      if (!ShaftReach(bank, *o, top, bottom) || !MeetsAStretch(s.stretches, top, bottom)) continue;
      const Box b = ReachBox(*o);
      if (b.empty()) continue;
      add(o, b);
    }
    parkedBefore(UINT64_MAX);
    s.others.resize(n), s.boxes.resize(n);
  }
  s.otherBuckets.Renew(s.stretches, s.boxes);
}

// Where in a list in creation order those made after the one of creation serial `after` begin.
int FirstAfter(const std::vector<Object*>& list, uint64_t after) {
  return int(std::upper_bound(list.begin(), list.end(), after,
                              [](uint64_t serial, const Object* o) { return serial < o->serial(); }) -
             list.begin());
}

// A solid near a mover, and where the pass keeps it: its place among the solids or among the others (no
// object is in both), -1 for the other.
struct NearSolid {
  Object* o;
  int solid, other;
};

// The solids whose boxes meet `box` (a's where it stands now), in creation order, after the one of creation
// serial `after`, which is at `fromSolid` among the solids or after those before it.
void NearSolids(SolidSet& s, const PassLists& lists, const Box& box, bool force, uint64_t after, int fromSolid,
                std::vector<NearSolid>& out) {
  out.clear();
  if (box.empty()) return;
  s.grid.Query(box, s.cells, fromSolid);
  out.resize(s.cells.size());  // written in place
  for (size_t k = 0; k < s.cells.size(); k++) out[k] = {s.solids[size_t(s.cells[k])], s.cells[k], -1};
  if (!force) return;
  if (!s.othersReady || !Covered(s, box)) BucketOthers(s, lists, box);
  const size_t from = out.size();
  s.otherBuckets.Query(box, s.cells, FirstAfter(s.others, after));
  for (int i : s.cells) out.push_back({s.others[size_t(i)], -1, i});
  if (from > 0 && out.size() > from)
    std::inplace_merge(out.begin(), out.begin() + long(from), out.end(),
                       [](const NearSolid& x, const NearSolid& y) { return x.o->serial() < y.o->serial(); });
}

// A contact moves at most its own pair; keep the boxes true to where they now stand. Gives o's box.
Box Refresh(SolidSet& s, const Object& o, int solid, int other) {
  const Box box = ReachBox(o);
  if (solid >= 0) s.grid.Move(solid, box);
  if (other >= 0) s.otherBuckets.Move(other, box);
  return box;
}

void SolidsAgainstSolids(const PassLists& lists) {
  static thread_local SolidSet s;
  static thread_local std::vector<NearSolid> near;
  s.solids.clear(), s.others.clear(), s.boxes.clear(), s.far.clear();
  s.othersReady = false;
  s.solids.resize(lists.boxSolids.size()), s.boxes.resize(lists.boxSolids.size());  // written in place
  size_t n = 0;
  for (Object* o : lists.boxSolids) {
    const Box b = ReachBox(*o);
    if (b.empty() || !o->alive()) continue;  // no shape: it touches nothing
    if (!o->inGameBox) s.far.push_back(int(n));  // of priority 100, or it would not be here
    s.solids[n] = o;
    s.boxes[n] = b;
    n++;
  }
  s.solids.resize(n), s.boxes.resize(n);
  s.grid.Build(s.boxes, s.far);

  for (size_t ia = 0; ia < s.solids.size(); ia++) {
    Object* a = s.solids[ia];
    if (!a->alive() || !(a->spd > 0 || a->kbSpd > 0) || !CanCollide(*a)) continue;
    const bool force = a->colPriority == 100;
    NearSolids(s, lists, ReachBox(*a), force, 0, 0, near);
    for (size_t k = 0; k < near.size(); k++) {
      const NearSolid n = near[k];
      Object* b = n.o;
      if (b == a || !b->alive() || !CanCollide(*b, force) || !Touches(*b, *a)) continue;
      const double ax = a->x, ay = a->y, bx = b->x, by = b->y;
      SolidCollision(*a, *b);
      if (Moved(*b, bx, by)) Refresh(s, *b, n.solid, n.other);
      if (Moved(*a, ax, ay)) {
        const Box box = Refresh(s, *a, int(ia), -1);
        // What a meets from its new place, in the order still to come.
        NearSolids(s, lists, box, force, b->serial(), n.solid >= 0 ? n.solid + 1 : FirstAfter(s.solids, b->serial()),
                   near);
        k = size_t(-1);
      }
    }
  }
  // No pointer is kept past the pass.
  s.solids.clear(), s.others.clear();
  near.clear();
}

// ---- Stage 3: enemies and the player's combat target ----

void EnemiesAndTarget(Player& player, const PassLists& lists) {
  const bool wasCombat = player.State("combat");
  Enemy* best = nullptr;
  double bestDist = kEnemySearchStart;
  for (Enemy* e : lists.enemies) {
    if (!e->alive() || !e->active || e->dead || e->destroyIn != 0) continue;
    const double d = point_distance(e->x, e->y, player.x, player.y);
    if (d < bestDist && e->charActState == "combat" && e->charActRadius > d) {
      best = e;
      bestDist = d;
    }
    if (d < e->actRadius && e->target != player.handle()) {
      e->target = player.handle();
      if (e->state != StateValue(e->actState)) e->StateSet(e->actState);
    }
  }
  if (!best || !best->alive() || !player.alive()) return;
  if (!player.State("combat")) CharSwitchToCombat(player, *best);
  if (player.State("combat") && player.target != best->handle() &&
      (bestDist < player.distToTarget - kRetargetMargin || !wasCombat))
    player.target = best->handle();
}

// ---- Stages 4 and 5: shots ----

bool ShotLive(const Projectile& p) { return p.alive() && p.active && p.ignoreFor == 0; }

void ShotsAgainstHead(Player& player, Object* head, const std::vector<Projectile*>& shots) {
  if (!head || !head->alive() || head->ignoreFor != 0 || !head->active) return;
  for (Projectile* p : shots) {
    if (!ShotLive(*p) || !Touches(*p, *head) || ShouldIgnoreCollision(*p, player)) continue;
    ObjectWasHit(player, *p);
    ProjectileRetire(*p);
  }
}

void ShotsAgainstSolids(const PassLists& lists) {
  const std::vector<Projectile*>& shots = lists.shots;
  if (shots.empty()) return;
  static thread_local CollisionGrid grid;
  static thread_local std::vector<Box> boxes;
  static thread_local std::vector<int> near;
  boxes.clear();
  for (const Projectile* p : shots) boxes.push_back(ReachBox(*p));
  grid.Build(boxes);
  for (Object* o : lists.viewSolids) {
    if (!o->alive() || o->destroyIn != 0) continue;
    grid.Query(ReachBox(*o), near);
    for (size_t k = 0; k < near.size(); k++) {
      const int i = near[k];
      Projectile& p = *shots[size_t(i)];
      if (!ShotLive(p) || &p == o || !Touches(p, *o) || ShouldIgnoreCollision(p, *o)) continue;
      const double ox = o->x, oy = o->y;
      if (ObjectHitByProjectile(*o, p) && !p.isPiercing) {
        ProjectileRetire(p);
      } else {
        IgnoreCollision(p, o->handle());  // it passes on and never strikes o again
      }
      if (Moved(*o, ox, oy)) {
        // Knocked by the hit: the shots still to come are looked for where it now stands.
        grid.Query(ReachBox(*o), near, i + 1);
        k = size_t(-1);
      }
    }
  }
}

// ---- Stage 6: the worm ----

// Its eating and its bite are the worm's own routines; here they take their place in the pass.
void TheWorm(Player& player, const PassLists& lists) {
  for (Worm* worm : lists.worms) {
    if (!worm->alive()) continue;
    WormEat(*worm);
    if (player.alive()) WormBite(*worm, player);
  }
}

}  // namespace

bool CanCollide(const Object& obj, bool force) {
  if (obj.destroyIn > 0 || !obj.active || obj.ignoreFor > 0 || obj.ignoreCol > 0 || obj.freezeFor > 0) return false;
  return obj.inGameBox || obj.colPriority == 100 || force;
}

bool ShouldIgnoreCollision(const Object& a, const Object& b) {
  if (!a.alive() || !b.alive() || &a == &b) return true;
  for (const auto& entry : a.ignores) {
    if (const Handle* h = std::get_if<Handle>(&entry)) {
      if (*h == b.handle()) return true;
    } else if (std::get<std::string>(entry) == b.object_name()) {
      return true;
    }
  }
  return false;
}

void GameCollisions() {
  Player* player = PlayerGet();
  if (!player) return;
  Object* head = world().get<Hitbox>(player->hitbox);

  static thread_local PassLists lists;
  static thread_local std::vector<PlayRoster::Entry> newlyParked;
  lists.clear();
  bool full = true;
  ObjectsAgainstPlayer(*player, head, lists, newlyParked, full);
  SolidsAgainstSolids(lists);
  if (player->alive()) EnemiesAndTarget(*player, lists);
  if (player->alive()) ShotsAgainstHead(*player, head, lists.shots);
  ShotsAgainstSolids(lists);
  TheWorm(*player, lists);
  if (player->alive()) CharUpdateActZone(*player);
  if (Game* game = world().single<Game>()) KeepParked(game->roster, full, newlyParked);
  lists.clear();  // no pointer is kept past the pass
}

void ObjectBackInPlay(Object& o) {
  if (!o.parked) return;
  o.parked = false;
  if (Game* g = world().single<Game>()) g->roster.returning.push_back({o.serial(), o.handle()});
}

bool ObjectsCollide(const Object& a, const Object& b) { return Touches(a, b); }

bool ObjectTouches(const Object& a, const Object& b) { return Touches(a, b); }
