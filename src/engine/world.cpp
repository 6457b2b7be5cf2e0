/*
 * Creates, runs and frees the game's instances. slots_ owns them, while order_ lists them by
 * creation, the order in which handlers run unless priority or depth says otherwise. Frame calls
 * RunFrame for the asynchronous events, the step phases and the draw phases, then frees what was
 * destroyed, ends the input frame and applies a requested restart. destroy only marks an instance,
 * so a pointer held by a running handler stays good until FreeDead. current_ and currentEvent_
 * track the running handler, so that an error can be reported by its name.
 */
#include "engine/world.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <exception>
#include <stdexcept>

#include "engine/async_event.h"
#include "engine/draw.h"

namespace detail {
// Slots count up for the life of the process and are not given back. The throw comes before the
// increment, so no index reaches kMaxSingletons.
int NextSingletonSlot() {
  static int next = 0;
  if (size_t(next) >= kMaxSingletons) throw std::logic_error("more singleton kinds than kMaxSingletons");
  return next++;
}

World* currentWorld = nullptr;

void NoCurrentWorld() { throw std::logic_error("no current world"); }
}  // namespace detail

namespace detail {
void MissingSingleton(const KindInfo* kind, const char* className) {
  throw std::logic_error(std::string("no instance of ") + (kind ? kind->name : std::string(className)));
}

bool InCreationOrder(const std::vector<Instance*>& list) {
  return std::is_sorted(list.begin(), list.end(),
                        [](const Instance* a, const Instance* b) { return a->serial() < b->serial(); });
}
}  // namespace detail
void SetCurrentWorld(World* w) { detail::currentWorld = w; }
World* CurrentWorld() { return detail::currentWorld; }

const std::string& Instance::object_name() const { return kind_->name; }

bool Instance::InstanceOf(const std::string& kindName) const { return world().InstanceOf(this, kindName); }

void Instance::Draw() {
  if (sprite_index >= 0) draw_self(*this);
}

World::World() : audio(&silent_), platform(&noServices_), clipboard(&memoryClipboard_) {
  // A world made while none is current takes the place; otherwise SetCurrentWorld must name it.
  if (!detail::currentWorld) detail::currentWorld = this;
  sprites.log = [this](const std::string& line) { Log(line); };
}

double mouse_x() {
  const World& w = world();
  // From window pixels to world units: at mouseX 250 in a 1000-wide window, a 500-wide view at x
  // 100 gives 225. The max keeps a zero width from dividing by 0.
  return w.view.x + w.input.mouseX * w.view.w / std::max(1, w.windowWidth);
}
double mouse_y() {
  const World& w = world();
  return w.view.y + w.input.mouseY * w.view.h / std::max(1, w.windowHeight);
}
double mouse_gui_x() {
  const World& w = world();
  return w.input.mouseX * w.guiWidth / std::max(1, w.windowWidth);
}
double mouse_gui_y() {
  const World& w = world();
  return w.input.mouseY * w.guiHeight / std::max(1, w.windowHeight);
}

World::~World() {
  EndAll();
  if (detail::currentWorld == this) detail::currentWorld = nullptr;
}

Instance* World::create(double x, double y, const KindInfo& kind) {
  if (!kind.make) return nullptr;
  std::unique_ptr<Instance> owned = kind.make();
  Instance* inst = owned.get();
  uint32_t index;
  if (!freeSlots_.empty()) {
    // The slot's generation was raised when its last instance was freed, so a handle to that one
    // no longer matches.
    index = freeSlots_.back();
    freeSlots_.pop_back();
    slots_[index] = std::move(owned);
  } else {
    index = uint32_t(slots_.size());
    slots_.push_back(std::move(owned));
    generations_.push_back(0);
  }
  inst->handle_ = Handle{index, generations_[index]};
  inst->kind_ = &kind;
  inst->serial_ = nextSerial_++;
  inst->x = inst->xstart = inst->xprevious = x;
  inst->y = inst->ystart = inst->yprevious = y;
  // Set after construction, so a kind's own depth has to be given in Create.
  inst->depth = 0;
  assert((order_.empty() || order_.back()->serial_ < inst->serial_) && "instances are kept in creation order");
  // Listed before Create runs, so whatever Create makes comes later with a higher serial.
  order_.push_back(inst);
  liveCount_++;

  // create can be called inside another handler, so that one is put back afterwards. A throw skips
  // this, which lets Frame name the handler that failed.
  Instance* prev = current_;
  const char* prevEvent = currentEvent_;
  current_ = inst;
  currentEvent_ = "Create";
  inst->Create();
  current_ = prev;
  currentEvent_ = prevEvent;
  return inst;
}

Instance* World::create(double x, double y, const std::string& kindName) {
  const KindInfo* k = kinds.find(kindName);
  return k ? create(x, y, *k) : nullptr;
}

void World::destroy(Instance* inst, bool runHandler) {
  if (!inst || !inst->alive_) return;
  inst->alive_ = false;  // first, so a handler that destroys it again does nothing
  liveCount_--;
  endedCount_++;
  // The instance stays in order_ and in its slot; the passes skip it by alive_ until FreeDead.
  anyDead_ = true;
  if (runHandler) {
    Instance* prev = current_;
    const char* prevEvent = currentEvent_;
    current_ = inst;
    currentEvent_ = "Destroy";
    inst->Destroy();
    current_ = prev;
    currentEvent_ = prevEvent;
  }
}

bool World::InstanceOf(const Instance* inst, const std::string& kindName) const {
  if (!inst) return false;
  const KindInfo* k = kinds.find(kindName);
  return k && inst->kind_->isA(*k);
}

std::string World::currentRoutine() const {
  return current_ ? current_->object_name() + "." + currentEvent_ : std::string("frame");
}

void World::Log(const std::string& line) {
  if (logSink) {
    logSink(line);
  } else {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
  }
}

void World::Randomize() {
  if (fixedSeed) {
    random.seed(*fixedSeed);
  } else {
    random.seedFromClock();
  }
}

// alive_ is read just before each call, so one destroyed earlier in the same pass is skipped. At
// the end current_ is cleared, not restored, so a pass must not be started from inside a handler.
template <class It, class F>
void World::Each(It from, It to, const char* event, F&& f) {
  for (It it = from; it != to; ++it) {
    Instance* inst = *it;
    if (!inst->alive_) continue;
    current_ = inst;
    currentEvent_ = event;
    f(*inst);
  }
  current_ = nullptr;
  currentEvent_ = "";
}

namespace {
// A list walked by index, so that the walk stays good while a handler adds to the list (which may move it).
struct ByIndex {
  const std::vector<Instance*>* list;
  size_t i;
  Instance* operator*() const { return (*list)[i]; }
  ByIndex& operator++() { return ++i, *this; }
  bool operator!=(const ByIndex& o) const { return i != o.i; }
};
}  // namespace

// order_ only grows until FreeDead, so the first n places hold the same instances throughout.
template <class F>
void World::EachOfFirst(size_t n, const char* event, F&& f) {
  // One made by a handler is added after these and not reached.
  Each(ByIndex{&order_, 0}, ByIndex{&order_, n}, event, f);
}

void World::StartRoom() {
  if (roomCreation) roomCreation();
  // A copy, so instances made by RoomStart handlers get no RoomStart and cannot upset the walk.
  const std::vector<Instance*> list = order_;
  Each(list.begin(), list.end(), "RoomStart", [](Instance& i) { i.RoomStart(); });
}

const std::vector<Instance*>& World::SortedByDepth() {
  // What the order is made from: the live, visible instances in creation order with their depths. When
  // none of that changed since the last sort (a draw handler may move, hide or make one), the order stands.
  drawNow_.clear();
  for (Instance* inst : order_)
    if (inst->alive_ && inst->visible) drawNow_.push_back({inst, inst->depth, inst->drawLate});
  if (drawSorted_ && drawNow_ == drawFrom_) return drawOrder_;
  drawFrom_.swap(drawNow_);
  drawOrder_.clear();
  for (const DrawKey& k : drawFrom_) drawOrder_.push_back(k.inst);
  // Larger depth first; at equal depth the late ones after the rest; otherwise creation order.
  const auto drawnFirst = [](const Instance* a, const Instance* b) {
    if (a->depth != b->depth) return a->depth > b->depth;
    return !a->drawLate && b->drawLate;
  };
  // Stable, so ties keep creation order: depths 10, 0, 10 late, 10 draw as first, fourth, third,
  // second.
  std::stable_sort(drawOrder_.begin(), drawOrder_.end(), drawnFirst);
  assert(std::is_sorted(drawOrder_.begin(), drawOrder_.end(), drawnFirst) && "the draw list is sorted by depth");
  drawSorted_ = true;
  return drawOrder_;
}

void World::postAsync(nlohmann::json fields) {
  async_.push_back(std::make_unique<AsyncEvent>(AsyncEvent{std::move(fields)}));
}

void World::RunFrame() {
  // Asynchronous platform results.
  platform->Poll();
  while (!async_.empty()) {
    // Taken off the queue before any handler runs, so a throw does not leave it to be delivered
    // twice. An event posted by a handler is delivered in this same loop.
    AsyncEvent e = std::move(*async_.front());
    async_.pop_front();
    const std::vector<Instance*> list = order_;
    Each(list.begin(), list.end(), "Async", [&](Instance& i) { i.Async(e); });
  }

  // Done before the step handlers move anything, so xprevious and yprevious hold where the frame's
  // steps began.
  for (Instance* inst : order_) {
    inst->xprevious = inst->x;
    inst->yprevious = inst->y;
  }

  // Begin step: by priority, then creation order. Nearly every kind has priority 0; the few others are
  // sorted apart and run before or after the rest, as their priority says.
  const size_t existing = order_.size();
  beginApart_.clear();
  for (size_t i = 0; i < existing; i++)
    if (order_[i]->kind_->priority != 0) beginApart_.push_back(order_[i]);
  std::stable_sort(beginApart_.begin(), beginApart_.end(),
                   [](const Instance* a, const Instance* b) { return a->kind_->priority < b->kind_->priority; });
  // Splits the sorted list at 0: priorities 5, -1, 0, -3 run as -3, -1, 0, 5.
  const auto zeroAt = std::partition_point(beginApart_.begin(), beginApart_.end(),
                                           [](const Instance* i) { return i->kind_->priority < 0; });
  const auto beginStep = [](Instance& i) { i.BeginStep(); };
  Each(beginApart_.begin(), zeroAt, "BeginStep", beginStep);
  EachOfFirst(existing, "BeginStep", [](Instance& i) {
    if (i.kind_->priority == 0) i.BeginStep();
  });
  Each(zeroAt, beginApart_.end(), "BeginStep", beginStep);

  // Alarms count real frames and fire when they reach 0.
  EachOfFirst(order_.size(), "Alarm", [](Instance& i) {
    // Most instances have no alarm set: one look at them all first (the greatest, with no early way out).
    int latest = i.alarm[0];
    for (int a : i.alarm) latest = std::max(latest, a);
    if (latest <= 0) return;
    for (int n = 0; n < int(i.alarm.size()); n++) {
      if (!i.alive() || i.alarm[n] <= 0) continue;
      if (--i.alarm[n] == 0) {
        // Cleared before the call, so the handler can set it again. An alarm of 1 fires on this
        // pass; if alarm 0 sets alarm 2 to 1, that fires now too, since the loop has yet to reach
        // it.
        i.alarm[n] = -1;
        i.Alarm(n);
      }
    }
  });

  // The count is taken afresh for each phase: one made in a Step gets EndStep this frame but no
  // Step.
  EachOfFirst(order_.size(), "Step", [](Instance& i) { i.Step(); });
  EachOfFirst(order_.size(), "EndStep", [](Instance& i) { i.EndStep(); });

  draw.Reset();
  draw.Clear(backgroundColor);
  draw.BeginWorld(view.x, view.y, view.w, view.h, view.angle);
  const std::vector<Instance*>* drawn = &SortedByDepth();
  Each(drawn->begin(), drawn->end(), "Draw", [](Instance& i) { i.Draw(); });
  drawn = &SortedByDepth();
  Each(drawn->begin(), drawn->end(), "DrawEnd", [](Instance& i) { i.DrawEnd(); });
  draw.BeginGui(guiWidth, guiHeight);
  drawn = &SortedByDepth();
  Each(drawn->begin(), drawn->end(), "DrawGui", [](Instance& i) { i.DrawGui(); });
}

bool World::Frame() {
  bool ok = true;
  try {
    RunFrame();
  } catch (const std::exception& e) {
    // The frame's remaining phases are skipped, but the clean-up below still runs.
    ok = false;
    const std::string script = currentRoutine();
    current_ = nullptr;
    if (unhandledError) unhandledError(script, e.what());
  }
  // No handler is running any more, so instances can be freed; a restart waits until here for the
  // same reason.
  FreeDead();
  input.EndFrame();
  frame++;
  if (restartRequested_) ApplyRestart();
  return ok;
}

void World::FreeDead() {
  if (!anyDead_) return;
  anyDead_ = false;
  // Every dead instance is freed below: no singleton pointer may outlive it.
  for (Instance*& s : singles_)
    if (s && !s->alive_) s = nullptr;
  std::vector<Instance*> keep;
  keep.reserve(order_.size());
  for (Instance* inst : order_) {
    if (inst->alive_) {
      keep.push_back(inst);
      continue;
    }
    const uint32_t index = inst->handle_.index;
    generations_[index]++;
    slots_[index].reset();
    freeSlots_.push_back(index);
  }
  order_.swap(keep);
  assert(detail::InCreationOrder(order_) && "freeing keeps creation order");
}

void World::EndAll() {
  for (Instance* inst : order_) {
    if (inst->alive_) {
      // Marked without running Destroy handlers; those already dead were counted by destroy.
      inst->alive_ = false;
      liveCount_--;
      endedCount_++;
    }
  }
  anyDead_ = true;
  FreeDead();
  // Events still queued for the old instances are not delivered to the next ones.
  async_.clear();
}

void World::ApplyRestart() {
  // Cleared first, so a restart asked for during StartRoom is kept for the next frame.
  restartRequested_ = false;
  EndAll();
  audio->StopAll();
  input.ReleaseAll();
  StartRoom();
}
