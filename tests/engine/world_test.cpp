/*
 * Drives a world frame by frame with probe kinds whose handlers write a line for each event they
 * get, then compares those lines with the expected order. The EngineTest constructor points the
 * global g_events at its own list and registers the kinds, so a handler reaches that list through
 * Note without knowing the test. Tests usually clear the list after setting up, run a frame, and
 * pick out one event with EventsNamed. The registry test at the end of the kind tests builds a
 * registry of its own and needs no world.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async_event.h"
#include "engine/world.h"
#include "support/world_fixture.h"

namespace {

// Null except while an EngineTest exists. Note checks it, so a handler that runs outside that time
// writes nothing.
std::vector<std::string>* g_events = nullptr;

// Gives lines such as "Probe#1 Step". EventsNamed cuts at the first space, so a kind name must not
// contain one, while the event part may.
void Note(const Instance& i, const std::string& what) {
  if (g_events) g_events->push_back(i.object_name() + "#" + std::to_string(i.serial()) + " " + what);
}

class Probe : public Instance {
 public:
  void Create() override { Note(*this, "Create"); }
  void BeginStep() override { Note(*this, "BeginStep"); }
  void Step() override {
    // Logged before the callback runs, so the Step line comes ahead of anything the callback
    // causes, such as another instance's Destroy.
    Note(*this, "Step");
    if (onStep) onStep(*this);
  }
  void EndStep() override { Note(*this, "EndStep"); }
  void Draw() override { Note(*this, "Draw"); }
  void DrawGui() override { Note(*this, "DrawGui"); }
  void Destroy() override { Note(*this, "Destroy"); }
  void Alarm(int n) override { Note(*this, "Alarm" + std::to_string(n)); }
  // An event without a "type" is still logged, as "Async " with nothing after it.
  void Async(const AsyncEvent& e) override { Note(*this, "Async " + e.fields.value("type", std::string())); }
  std::function<void(Probe&)> onStep;
};
class Enemy : public Probe {};
class Mine : public Enemy {};
class Early : public Probe {};
// Inherits Probe's logging handlers in C++ but is registered with addRoot, which lets the kind
// tests tell the registry's families from the C++ ones.
class Thrower : public Probe {
 public:
  void Step() override { throw std::runtime_error("bad step"); }
};

class EngineTest : public WorldTest {
 protected:
  // Parents go in before their children, because add refuses a parent class that is not yet a
  // kind. Early's priority of -1 puts it ahead of the default in BeginStep, and Mine alone is
  // marked placeable.
  EngineTest() {
    g_events = &events;
    w.kinds.add<Probe>("Probe");
    w.kinds.add<Enemy, Probe>("Enemy");
    w.kinds.add<Mine, Enemy>("Mine", {.placeable = true});
    w.kinds.add<Early, Probe>("Early", {.priority = -1});
    w.kinds.addRoot<Thrower, Probe>("Thrower");
  }
  // The list dies with this class, before the base class that holds the world. Without the reset,
  // a handler run while the world is torn down would write to a dead list.
  ~EngineTest() override { g_events = nullptr; }

  // Whether inst is in T's family, after checking that Is<T>, get<T> and with<T> all say the same.
  template <class T>
  bool InFamily(Instance& inst) {
    bool visited = false;
    // Both sides are compared as Instance pointers. The flag is only ever raised, so visiting
    // other members after inst does not lose the match.
    w.with<T>([&](T& t) { visited = visited || static_cast<Instance*>(&t) == &inst; });
    const bool is = inst.Is<T>();
    // EXPECT and not ASSERT, since a fatal assertion returns without a value and this function
    // returns a bool.
    EXPECT_EQ(w.get<T>(inst.handle()) != nullptr, is);
    EXPECT_EQ(visited, is);
    return is;
  }

  // The instances (as "Kind#serial") that ran `event`, in order.
  std::vector<std::string> EventsNamed(const std::string& event) const {
    std::vector<std::string> out;
    for (const auto& e : events) {
      const auto space = e.find(' ');
      // The whole remainder must match: "Step" does not pick up "BeginStep" or "EndStep", and
      // "Async AdMob_OnInitialized" works although it has a space of its own.
      if (e.substr(space + 1) == event) out.push_back(e.substr(0, space));
    }
    return out;
  }
  std::vector<std::string> events;
};

TEST_F(EngineTest, CreateRunsAtOnceWithEngineFieldsSet) {
  auto* p = w.create<Probe>(10, 20);
  // Stops here if Create did not run inside create, so that events[0] is not read from an empty
  // list.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], "Probe#1 Create");
  EXPECT_EQ(p->xstart, 10);
  EXPECT_EQ(p->ystart, 20);
  EXPECT_EQ(p->xprevious, 10);
  EXPECT_EQ(p->yprevious, 20);
  EXPECT_EQ(p->depth, 0);
}

TEST_F(EngineTest, DestroyedInstanceIsSkippedInTheSameLoopAndItsHandleIsGone) {
  auto* a = w.create<Probe>(0, 0);
  // Made second, so the Step pass comes to a first and b is already destroyed when its turn would
  // come.
  auto* b = w.create<Probe>(0, 0);
  // Copied now, because the frame may free b and the pointer could then no longer be asked for its
  // handle.
  const Handle hb = b->handle();
  a->onStep = [&](Probe&) { w.destroy(hb); };
  events.clear();
  ASSERT_TRUE(w.Frame());
  EXPECT_EQ(EventsNamed("Step"), (std::vector<std::string>{"Probe#1"}));
  EXPECT_EQ(EventsNamed("Destroy"), (std::vector<std::string>{"Probe#2"}));
  EXPECT_EQ(EventsNamed("EndStep"), (std::vector<std::string>{"Probe#1"}));
  EXPECT_FALSE(w.exists(hb));
  EXPECT_EQ(w.count<Probe>(), 1);

  // A new instance may take the freed slot; the old handle still does not resolve.
  auto* c = w.create<Probe>(0, 0);
  // The index is the same for both instances, so a handle must carry something beyond it for
  // exists to reject the old one.
  EXPECT_EQ(c->handle().index, hb.index);
  EXPECT_FALSE(w.exists(hb));
  EXPECT_TRUE(w.exists(c->handle()));
}

TEST_F(EngineTest, DestroyTwiceRunsTheHandlerOnce) {
  auto* a = w.create<Probe>(0, 0);
  w.destroy(a);
  // No frame has run since the first call, so a can still be read to get its handle.
  w.destroy(a->handle());
  EXPECT_EQ(EventsNamed("Destroy").size(), 1u);
}

TEST_F(EngineTest, InstanceMadeDuringAnEventFirstRunsInTheNextPass) {
  auto* a = w.create<Probe>(0, 0);
  bool made = false;
  a->onStep = [&](Probe&) {
    // The flag limits this to one creation; without it the second frame would make a third Probe.
    // The new one misses the Step pass under way but joins EndStep in the same frame.
    if (!made) w.create<Probe>(0, 0), made = true;
  };
  events.clear();
  ASSERT_TRUE(w.Frame());
  EXPECT_EQ(EventsNamed("Step"), (std::vector<std::string>{"Probe#1"}));
  EXPECT_EQ(EventsNamed("EndStep"), (std::vector<std::string>{"Probe#1", "Probe#2"}));
  events.clear();
  ASSERT_TRUE(w.Frame());
  EXPECT_EQ(EventsNamed("Step"), (std::vector<std::string>{"Probe#1", "Probe#2"}));
}

TEST_F(EngineTest, LoopSeesEarlierCreationsButNotItsOwn) {
  w.create<Probe>(0, 0);
  int visited = 0;
  // The loop covers what existed when it began. If it also took in its own creations it would
  // never end, as each visit makes another instance.
  w.with<Probe>([&](Probe&) {
    visited++;
    w.create<Probe>(0, 0);
  });
  EXPECT_EQ(visited, 1);
  EXPECT_EQ(w.count<Probe>(), 2);
}

TEST_F(EngineTest, DrawOrderIsDepthThenCreationAndSkipsInvisible) {
  struct Case {
    double depth;
    bool visible;
  };
  // Larger depths are drawn first and ties go by creation: the two at 5 (#2, #4), then 0 (#1),
  // then -20 (#3). Number 5, at depth 7, would lead if it were visible.
  const std::vector<Case> cases = {{0, true}, {5, true}, {-20, true}, {5, true}, {7, false}};
  for (const auto& c : cases) {
    auto* p = w.create<Probe>(0, 0);
    p->depth = c.depth;
    p->visible = c.visible;
  }
  events.clear();
  ASSERT_TRUE(w.Frame());
  EXPECT_EQ(EventsNamed("Draw"), (std::vector<std::string>{"Probe#2", "Probe#4", "Probe#1", "Probe#3"}));
  EXPECT_EQ(EventsNamed("DrawGui"), (std::vector<std::string>{"Probe#2", "Probe#4", "Probe#1", "Probe#3"}));
}

TEST_F(EngineTest, BeginStepRunsByPriorityThenCreation) {
  w.create<Probe>(0, 0);
  w.create<Early>(0, 0);
  w.create<Probe>(0, 0);
  events.clear();
  ASSERT_TRUE(w.Frame());
  EXPECT_EQ(EventsNamed("BeginStep"), (std::vector<std::string>{"Early#2", "Probe#1", "Probe#3"}));
  // Priority does not touch Step, which keeps creation order, so Early#2 falls back between the
  // two Probes.
  EXPECT_EQ(EventsNamed("Step"), (std::vector<std::string>{"Probe#1", "Early#2", "Probe#3"}));
}

TEST_F(EngineTest, AlarmFiresAfterItsFramesAndOnce) {
  auto* p = w.create<Probe>(0, 0);
  p->alarm[1] = 3;
  // Set to 3, the alarm goes off in frame 3. Frames 4 and 5 show that it does not repeat, and its
  // value then rests at -1.
  for (int f = 1; f <= 5; f++) {
    events.clear();
    ASSERT_TRUE(w.Frame());
    EXPECT_EQ(EventsNamed("Alarm1").size(), f == 3 ? 1u : 0u) << "frame " << f;
  }
  EXPECT_EQ(p->alarm[1], -1);
}

TEST_F(EngineTest, AsyncEventsArriveAtTheStartOfTheNextFrame) {
  w.create<Probe>(0, 0);
  w.postAsync({{"type", "AdMob_OnInitialized"}});
  // Cleared after posting: an event delivered on the spot would be lost here and fail the check
  // below. As the first line of the frame, it also precedes BeginStep.
  events.clear();
  ASSERT_TRUE(w.Frame());
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events[0], "Probe#1 Async AdMob_OnInitialized");
  events.clear();
  ASSERT_TRUE(w.Frame());
  EXPECT_TRUE(EventsNamed("Async AdMob_OnInitialized").empty());
}

TEST_F(EngineTest, FamilyQueriesFollowParents) {
  auto* m = w.create<Mine>(0, 0);
  w.create<Probe>(0, 0);
  EXPECT_TRUE(w.InstanceOf(m, "Enemy"));
  EXPECT_TRUE(m->InstanceOf("Probe"));
  EXPECT_FALSE(w.InstanceOf(m, "Early"));
  EXPECT_FALSE(w.InstanceOf(m, "NoSuchKind"));
  // The one Mine counts as an Enemy and as a Probe, so the Probe count of 2 includes it.
  EXPECT_EQ(w.count<Enemy>(), 1);
  EXPECT_EQ(w.count<Probe>(), 2);
  EXPECT_EQ(w.first<Enemy>(), m);
  // An unknown name gives null here and false in InstanceOf; neither throws.
  EXPECT_EQ(w.create(0, 0, "NoSuchKind"), nullptr);
  // placeable belongs to the kind itself: Mine has it, its parent Enemy does not.
  EXPECT_TRUE(w.kinds.find("Mine")->placeable);
  EXPECT_FALSE(w.kinds.find("Enemy")->placeable);
}

// Is, get and with give one answer for every kind and family. Thrower derives from Probe in C++ but is a
// root kind of the registry: outside Probe's family everywhere.
TEST_F(EngineTest, KindTestsAgreeOnEveryFamily) {
  struct Case {
    const char* kind;
    bool probe, enemy, mine;
  };
  const Case cases[] = {
      {"Probe", true, false, false},
      {"Enemy", true, true, false},
      {"Mine", true, true, true},
      {"Thrower", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Instance* inst = w.create(0, 0, c.kind);
    ASSERT_NE(inst, nullptr);
    EXPECT_EQ(InFamily<Probe>(*inst), c.probe);
    EXPECT_EQ(InFamily<Enemy>(*inst), c.enemy);
    EXPECT_EQ(InFamily<Mine>(*inst), c.mine);
    EXPECT_TRUE(inst->Is<Instance>());
    w.destroy(inst);
  }
}

TEST(KindRegistryTest, RefusesARegistrationItCannotPlace) {
  class Unlisted : public Probe {};
  class Child : public Unlisted {};
  // Starts empty and holds one kind after the first add. The three refused calls must leave
  // nothing behind, which the final size of 1 confirms.
  KindRegistry k;
  k.add<Probe>("Probe");
  EXPECT_THROW((k.add<Child, Unlisted>("Child")), std::logic_error);  // the parent class is not a kind
  EXPECT_THROW(k.add<Probe>("Probe2"), std::logic_error);           // one class, one kind
  EXPECT_THROW((k.add<Enemy, Probe>("Probe")), std::logic_error);   // one name, one kind
  EXPECT_EQ(k.find<Child>(), nullptr);
  EXPECT_EQ(k.find<Enemy>(), nullptr);
  EXPECT_EQ(k.all().size(), 1u);
}

TEST_F(EngineTest, SingletonLookupFollowsTheLiveInstance) {
  auto* a = w.create<Early>(0, 0);
  EXPECT_EQ(w.single<Early>(), a);
  w.destroy(a);
  EXPECT_EQ(w.single<Early>(), nullptr);
  auto* b = w.create<Early>(0, 0);
  EXPECT_EQ(w.single<Early>(), b);
  // Freed after the frame while it was the one looked up last: the look-up never reaches freed memory.
  w.destroy(b);
  // Three situations are covered in turn: the instance found last is destroyed but not yet freed,
  // freed by a frame, and replaced before any frame has run.
  ASSERT_TRUE(w.Frame());
  EXPECT_EQ(w.single<Early>(), nullptr);
  auto* c = w.create<Early>(0, 0);
  EXPECT_EQ(w.single<Early>(), c);
  w.destroy(c);
  auto* d = w.create<Early>(0, 0);  // made in the frame the cached one died in
  EXPECT_EQ(w.single<Early>(), d);
}

TEST_F(EngineTest, RestartEndsEveryInstanceWithoutDestroyAndRerunsCreation) {
  int rooms = 0;
  w.roomCreation = [&] {
    rooms++;
    w.create<Probe>(0, 0);
  };
  w.StartRoom();
  auto* first = w.first<Probe>();
  // A handle is kept because the restart ends this instance, after which the pointer may not be
  // used.
  const Handle old = first->handle();
  w.RequestRestart();
  events.clear();
  ASSERT_TRUE(w.Frame());
  // One run from StartRoom and one from the restart, which the frame carries out. The old Probe
  // goes without a Destroy event, and the request no longer stands afterwards.
  EXPECT_EQ(rooms, 2);
  EXPECT_FALSE(w.exists(old));
  EXPECT_TRUE(EventsNamed("Destroy").empty());
  EXPECT_EQ(w.count<Probe>(), 1);
  EXPECT_FALSE(w.restartRequested());
}

TEST_F(EngineTest, ExceptionEscapingAFrameReachesTheHandlerWithItsRoutine) {
  std::string script, message;
  w.unhandledError = [&](const std::string& s, const std::string& m) { script = s, message = m; };
  w.create<Thrower>(0, 0);
  // Frame catches the exception, passes on "Kind.Event" and the exception's text, and returns
  // false.
  EXPECT_FALSE(w.Frame());
  EXPECT_EQ(script, "Thrower.Step");
  EXPECT_EQ(message, "bad step");
}

// A singleton that is not there is an error naming its kind, reported by the frame like any other; with
// no current world, world() is an error too.
TEST_F(EngineTest, AMissingSingletonOrWorldIsAnErrorThatNamesIt) {
  std::string script, message;
  w.unhandledError = [&](const std::string& s, const std::string& m) { script = s, message = m; };
  auto* p = w.create<Probe>(0, 0);
  p->onStep = [](Probe&) { the<Early>().x = 1; };
  EXPECT_FALSE(w.Frame());
  // The routine named is the one that was running, Probe's Step; the missing kind appears in the
  // message.
  EXPECT_EQ(script, "Probe.Step");
  EXPECT_EQ(message, "no instance of Early");

  SetCurrentWorld(nullptr);
  EXPECT_THROW(world(), std::logic_error);
  // Puts the fixture's world back, so that whatever runs after this body finds a current world
  // again.
  SetCurrentWorld(&w);
}

TEST_F(EngineTest, SeededGeneratorRepeats) {
  w.random.seed(42);
  std::vector<int> a, b;
  for (int i = 0; i < 20; i++) a.push_back(w.random.irandom(100));
  w.random.seed(42);
  for (int i = 0; i < 20; i++) b.push_back(w.random.irandom(100));
  EXPECT_EQ(a, b);
  for (int i = 0; i < 200; i++) {
    // The bounds come high first and are still taken as 3 to 5, both ends included. random_range
    // below leaves out its upper end.
    const int r = w.random.irandom_range(5, 3);
    EXPECT_GE(r, 3);
    EXPECT_LE(r, 5);
    const double d = w.random.random_range(2, 4);
    EXPECT_GE(d, 2);
    EXPECT_LT(d, 4);
  }
}

TEST_F(EngineTest, KeyEdgesLastOneFrame) {
  w.input.SetKey("Left", true);
  EXPECT_TRUE(w.input.KeyPressed("left"));
  EXPECT_TRUE(w.input.KeyDown("Left"));
  ASSERT_TRUE(w.Frame());
  // The press is an edge that one frame uses up, while KeyDown holds until the key is set to
  // false.
  EXPECT_FALSE(w.input.KeyPressed("Left"));
  EXPECT_TRUE(w.input.KeyDown("Left"));
  w.input.SetKey("Left", false);
  EXPECT_TRUE(w.input.KeyReleased("Left"));
}

TEST_F(EngineTest, KeyNamesFindTheirKeyInAnyCaseAndWhereverTheirTextLies) {
  const int left = w.input.KeyCode("Left");
  EXPECT_EQ(w.input.KeyCode("left"), left);
  EXPECT_EQ(w.input.KeyCode("LEFT"), left);
  // One buffer asked with one name and then another: the code follows the text, not where it lies.
  std::string name = "Left";
  EXPECT_EQ(w.input.KeyCode(name), left);
  // Same length, so the text changes in place at the same address. A look-up remembered by address
  // would still answer with the code of "Left".
  name.replace(0, 4, "Down");
  const int down = w.input.KeyCode(name);
  EXPECT_NE(down, left);
  EXPECT_EQ(w.input.KeyCode("down"), down);
  name.replace(0, 4, "Left");
  EXPECT_EQ(w.input.KeyCode(name), left);
  const std::string longName = "A Key Name Longer Than Most Others";
  // Even a name that is no usual key gets a code, and the same one in any case.
  EXPECT_EQ(w.input.KeyCode(longName), w.input.KeyCode("a key name longer than most others"));
  EXPECT_NE(w.input.KeyCode(longName), left);
}

}  // namespace
