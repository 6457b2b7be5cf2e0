#pragma once
#include <array>
#include <cassert>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio.h"
#include "engine/clipboard.h"
#include "engine/draw.h"
#include "engine/draw_list.h"
#include "engine/ds_store.h"
#include "engine/input.h"
#include "engine/instance.h"
#include "engine/kinds.h"
#include "engine/platform_services.h"
#include "engine/random.h"
#include "engine/sprites.h"
#include "engine/text.h"

namespace detail {
// The error of the<T>() when there is no T, naming the kind (or the class when it is no kind).
[[noreturn]] void MissingSingleton(const KindInfo* kind, const char* className);
// Whether the instances are in creation order (for debug assertions).
bool InCreationOrder(const std::vector<Instance*>& list);
// Singleton kinds get a slot each, on first use; there are a handful, well under kMaxSingletons.
inline constexpr size_t kMaxSingletons = 32;
int NextSingletonSlot();
template <class T>
[[gnu::always_inline]] inline int SingletonSlot() {
  static const int slot = NextSingletonSlot();
  return slot;
}
}  // namespace detail

// The view the world pass is drawn through, in world units, and the GUI size in GUI units.
struct ViewRect {
  double x = 0, y = 0, w = 1200, h = 1920, angle = 0;
};

// Owns every instance, runs the frame, and holds the services the game reaches (random, input,
// drawing, sound, storage, log). One World is current at a time; see world().
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  KindRegistry kinds;
  Random random;
  Input input;
  DrawList draw;
  DsStore ds;                  // maps, lists and grids by handle
  Audio* audio;                // never null: silent until a program installs a device
  PlatformServices* platform;  // never null: answers "not available" until services are installed
  Clipboard* clipboard;        // never null: a text in memory until a program installs the system's
  // Back to silence and no services, before the installed ones go away.
  void ResetServices() {
    audio = &silent_;
    platform = &noServices_;
    clipboard = &memoryClipboard_;
  }
  std::string dataDir = ".";
  std::optional<uint64_t> fixedSeed;  // --seed: every (re)start seeds from it instead of the clock
  std::function<void(const std::string&)> logSink;
  std::function<void()> roomCreation;
  // Called with the failing routine ("Kind.Event") and the message when an exception escapes a frame.
  std::function<void(const std::string& script, const std::string& message)> unhandledError;

  SpriteBank sprites;
  DrawState drawState;
  // Real text metrics from the backend's fonts; without them, an estimate.
  void SetTextMetrics(const TextMetrics* m) { metrics_.Use(m); }
  const TextMetrics& textMetrics() const {
    return metrics_.inner() ? static_cast<const TextMetrics&>(metrics_) : estimate_;
  }

  ViewRect view;
  double guiWidth = 500, guiHeight = 800;
  // The window size: the backend writes the real size before each frame, the game asks for a new one
  // by writing it.
  int windowWidth = 500, windowHeight = 800;
  double displayDpi = 96;  // the screen's horizontal dots per inch, as the backend reports it
  int backgroundColor = 0x1f0b0d;
  int roomSpeed = 60;  // frames per second the backend paces at
  uint64_t frame = 0;  // frames run since the world was made

  // Instances.
  Instance* create(double x, double y, const KindInfo& kind);
  Instance* create(double x, double y, const std::string& kindName);  // nullptr for unknown kinds
  template <class T>
  T* create(double x, double y) {
    const KindInfo* k = kinds.find<T>();
    return k ? static_cast<T*>(create(x, y, *k)) : nullptr;
  }
  // An instance of the kind with that name when the kind is T or in T's family; nothing is made (nullptr)
  // for an unknown or abstract kind or one outside the family.
  template <class T>
  T* createAs(double x, double y, const std::string& kindName) {
    const KindInfo* k = kinds.find(kindName);
    const KindInfo* family = kinds.find<T>();
    if (!k || !family || !k->make || !k->isA(*family)) return nullptr;
    return static_cast<T*>(create(x, y, *k));
  }
  void destroy(Instance* inst, bool runHandler = true);
  void destroy(Handle h) { destroy(get(h)); }
  // Inline: handles are followed everywhere, many times a frame.
  Instance* get(Handle h) const {
    if (h.index >= slots_.size() || generations_[h.index] != h.generation) return nullptr;
    Instance* inst = slots_[h.index].get();
    assert((!inst || inst->handle_ == h) && "a slot holds the instance its handle names");
    return inst && inst->alive_ ? inst : nullptr;
  }
  // The instance when its kind is T's or in T's family (Is<T>), else nullptr.
  template <class T>
  T* get(Handle h) const {
    Instance* inst = get(h);
    return inst && inst->Is<T>() ? static_cast<T*>(inst) : nullptr;
  }
  bool exists(Handle h) const { return get(h) != nullptr; }
  size_t instanceCount() const { return liveCount_; }
  // How many instances have ended so far (destroyed, or ended by a restart). While it stays the same, every
  // instance alive stays alive, and so in its place: one is freed only after it ends.
  uint64_t endedCount() const { return endedCount_; }

  // Family queries see every live instance that exists when they start; a loop does not visit
  // instances created inside its own body.
  template <class T, class F>
  void with(F&& f) {
    const KindInfo* k = kinds.find<T>();
    if (!k) return;
    const size_t n = order_.size();
    for (size_t i = 0; i < n; i++) {
      Instance* inst = order_[i];
      if (inst->alive_ && inst->kind_->isA(*k)) f(*static_cast<T*>(inst));
    }
  }
  template <class T>
  std::vector<T*> every() {
    std::vector<T*> out;
    with<T>([&](T& t) { out.push_back(&t); });
    return out;
  }
  template <class T>
  int count() {
    int n = 0;
    with<T>([&](T&) { n++; });
    return n;
  }
  template <class T>
  T* first() {
    const KindInfo* k = kinds.find<T>();
    if (!k) return nullptr;
    for (Instance* inst : order_)
      if (inst->alive_ && inst->kind_->isA(*k)) return static_cast<T*>(inst);
    return nullptr;
  }
  // The creation serial of the newest instance made so far (0 before any).
  uint64_t lastSerial() const { return nextSerial_ - 1; }
  // Every live instance of T's family made after the one of creation serial `serial`, in creation order; like
  // with(), it does not visit instances created inside its own body.
  template <class T, class F>
  void withMadeAfter(uint64_t serial, F&& f) {
    const KindInfo* k = kinds.find<T>();
    if (!k) return;
    const size_t n = order_.size();
    size_t i = n;
    while (i > 0 && order_[i - 1]->serial_ > serial) i--;  // newcomers are few and at the end
    for (; i < n; i++) {
      Instance* inst = order_[i];
      if (inst->alive_ && inst->kind_->isA(*k)) f(*static_cast<T*>(inst));
    }
  }
  // Every live instance, in creation order.
  template <class F>
  void forEachLive(F&& f) const {
    for (const Instance* inst : order_)
      if (inst->alive_) f(*inst);
  }
  // The first live instance of a kind or its children, or nullptr.
  Instance* first(const KindInfo& kind) const {
    for (Instance* inst : order_)
      if (inst->alive_ && inst->kind_->isA(kind)) return inst;
    return nullptr;
  }
  // The one instance of a singleton kind (Config, Game, Camera ...), or nullptr; cached. Asked for millions
  // of times a run, so the cache is a pointer: it is dropped before its instance is freed, and a dead one
  // is looked for again.
  template <class T>
  T* single() {
    Instance* cached = singles_[size_t(detail::SingletonSlot<T>())];
    if (cached && cached->alive_) [[likely]] return static_cast<T*>(cached);
    return FindSingle<T>();
  }
  bool InstanceOf(const Instance* inst, const std::string& kindName) const;

  // The instance whose handler is running, or nullptr outside any.
  Instance* current() const { return current_; }
  // The running handler as "Kind.Event", or "frame" outside any.
  std::string currentRoutine() const;

  // Platform results, delivered to every instance's Async at the start of the next frame.
  void postAsync(nlohmann::json fields);

  // Room creation code, then every instance's RoomStart.
  void StartRoom();
  // One whole frame. Returns false when an exception escaped it (after the unhandledError hook ran).
  bool Frame();
  // The whole-program restart, applied after the frame that asks for it.
  void RequestRestart() { restartRequested_ = true; }
  bool restartRequested() const { return restartRequested_; }
  // The end of the program, asked during a frame; the program's loop stops after that frame.
  void RequestEnd() { endRequested_ = true; }
  bool endRequested() const { return endRequested_; }
  // Seeds the generator from --seed when given, else from the clock.
  void Randomize();

  void Log(const std::string& line);

 private:
  friend class Instance;
  // single()'s look-up when nothing live is cached, kept out of line so that its callers inline the rest.
  template <class T>
  [[gnu::noinline]] T* FindSingle() {
    T* f = first<T>();
    singles_[size_t(detail::SingletonSlot<T>())] = f;
    return f;
  }
  void RunFrame();
  void ApplyRestart();
  void FreeDead();
  void EndAll();  // every instance ends without its destroy handler
  // An event for each live instance of a list, in its order.
  template <class It, class F>
  void Each(It from, It to, const char* event, F&& f);
  // An event for the first n instances in creation order: with n the count as the event starts, those that
  // exist then. (The list only grows during a frame, so it needs no copy.)
  template <class F>
  void EachOfFirst(size_t n, const char* event, F&& f);
  const std::vector<Instance*>& SortedByDepth();
  struct DrawKey {
    Instance* inst;
    double depth;
    bool late;
    bool operator==(const DrawKey& o) const {
      // Depths compared as the sort compares them: NaN never equals, so a NaN depth always sorts again.
      return inst == o.inst && depth == o.depth && late == o.late;
    }
  };
  std::vector<DrawKey> drawFrom_, drawNow_;
  // Sorted from drawFrom_ alone, so it stands, from frame to frame, while drawFrom_ is the same.
  std::vector<Instance*> drawOrder_;
  bool drawSorted_ = false;
  std::vector<Instance*> beginApart_;  // scratch: the begin step's instances of a priority other than 0

  std::vector<std::unique_ptr<Instance>> slots_;
  std::vector<uint32_t> generations_;
  std::vector<uint32_t> freeSlots_;
  std::vector<Instance*> order_;  // creation order, dead ones until the end of the frame
  std::array<Instance*, detail::kMaxSingletons> singles_{};  // by detail::SingletonSlot<T>(); see single()
  std::deque<std::unique_ptr<AsyncEvent>> async_;  // held by pointer: the world's users need no JSON
  size_t liveCount_ = 0;
  uint64_t endedCount_ = 0;
  uint64_t nextSerial_ = 1;
  bool restartRequested_ = false;
  bool endRequested_ = false;
  bool anyDead_ = false;
  Instance* current_ = nullptr;
  const char* currentEvent_ = "";
  SilentAudio silent_;
  PlatformServices noServices_;
  Clipboard memoryClipboard_;
  RememberedTextMetrics metrics_;  // the backend's, when it installed them
  EstimatedTextMetrics estimate_;
};

namespace detail {
extern World* currentWorld;
[[noreturn]] void NoCurrentWorld();
}  // namespace detail

// The current world. Programs and tests make one and make it current; without one, a std::logic_error.
// Inline: the game asks for it millions of times a run.
inline World& world() {
  if (!detail::currentWorld) detail::NoCurrentWorld();
  return *detail::currentWorld;
}
void SetCurrentWorld(World* w);
// The current world, or nullptr while there is none (a last-resort error report asks).
World* CurrentWorld();

// The pointer (mouse or first touch) in world units through the view, and in GUI units.
double mouse_x();
double mouse_y();
double mouse_gui_x();
double mouse_gui_y();

// Shorthand for a singleton that must exist: the<Game>().spd. Without one, a std::logic_error naming the
// kind, which the frame reports as it reports every error.
template <class T>
T& the() {
  World& w = world();
  if (T* p = w.single<T>()) return *p;
  detail::MissingSingleton(w.kinds.find<T>(), typeid(T).name());
}
