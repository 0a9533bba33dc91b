/*
 * Drives a World by hand, a StepFrame at a time, and checks what its components, routines,
 * references, events, scenes and object tree did by then. Game time moves by the seconds passed
 * in, so frame numbers and step counts can be written out exactly. Components report through
 * journals, counters and flags that belong to the test; the journals are declared before the
 * world, since its end may still write to them. Destroy and LoadScene are requests that the next
 * StepFrame carries out, so several tests look at the state on both sides of that call.
 */
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace plat;

namespace {

constexpr float kFrame = 0.1f;

// Records its life-cycle calls into a shared journal.
class Probe : public Component {
 public:
  // Null keeps the probe silent. It is set in AddComponent's callback, which runs before Awake;
  // set after AddComponent returned, it would miss the first entries.
  std::vector<std::string>* journal = nullptr;
  std::string label = "probe";

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* what) {
    if (journal) journal->push_back(label + "." + what);
  }
};

// Sets the flag when it goes out of scope.
struct Finally {
  bool* flag;
  ~Finally() { *flag = true; }
};

class Timeline : public Component {
 public:
  std::vector<std::string> events;

  // Goes through each kind of wait in turn and stamps every event with the frame in which the
  // routine was resumed.
  Routine Kiln() {
    events.push_back("fire@" + std::to_string(Time::frameCount()));
    co_await Seconds{0.7f};
    events.push_back("fired@" + std::to_string(Time::frameCount()));
    co_await NextFrame{};
    events.push_back("next@" + std::to_string(Time::frameCount()));
    co_await EndOfFrame{};
    events.push_back("eof@" + std::to_string(Time::frameCount()));
    // The result is dereferenced to reach the last value the child yielded, here 2 and not 1.
    const int n = *co_await Count();
    events.push_back("counted " + std::to_string(n) + "@" + std::to_string(Time::frameCount()));
  }

  // Started at the end of frame 9 it yields 1, in frame 10 it yields 2, and in frame 11 it ends,
  // which is when the parent logs its count.
  ValueRoutine<int> Count() {
    co_yield 1;
    co_yield 2;
  }
};

}  // namespace

TEST(Routines, WaitsFollowGameTimeFramesAndStages) {
  World world;
  GameObject& o = world.CreateGameObject("kiln");
  Timeline& t = o.AddComponent<Timeline>();
  world.StepFrame(kFrame);  // frame 1 at 0.1 s
  t.StartCoroutine(t.Kiln());
  // Runs frames 2 to 13, two more than the last expected event needs, so an extra event would show
  // up too.
  for (int i = 0; i < 12; ++i) world.StepFrame(kFrame);

  // Started after frame 1 (0.1 s); 0.7 s later is frame 8. Each yield of the child waits a
  // frame, and the parent goes on in the frame its child ends.
  const std::vector<std::string> expected = {"fire@1", "fired@8", "next@9", "eof@9", "counted 2@11"};
  EXPECT_EQ(t.events, expected);
}

TEST(Routines, EndWithTheirObject) {
  struct Ticker : Component {
    int* ticks = nullptr;
    bool* frameFreed = nullptr;
    Routine Tick() {
      // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): kept for its destructor
      const Finally freed{frameFreed};  // the routine's locals go when its frame is freed
      // The loop has no way out, so the local above can be destroyed only when the suspended
      // routine itself is thrown away.
      for (;;) {
        ++*ticks;
        co_await NextFrame{};
      }
    }
  };
  int ticks = 0;
  bool frameFreed = false;
  World world;
  GameObject& o = world.CreateGameObject("kiln");
  Ticker& t = o.AddComponent<Ticker>([&](Ticker& k) { k.ticks = &ticks, k.frameFreed = &frameFreed; });
  t.StartCoroutine(t.Tick());
  ASSERT_EQ(ticks, 1);  // the first step runs at once
  world.Destroy(o);
  world.StepFrame(kFrame);  // still resumed in this frame's Update stage…
  // Read after the destroying frame, because that frame may still add a tick; from here on the
  // number must not grow.
  const int atDestruction = ticks;
  EXPECT_TRUE(frameFreed) << "the routine outlived its object";
  for (int i = 0; i < 10; ++i) world.StepFrame(kFrame);
  EXPECT_EQ(ticks, atDestruction) << "…and never again";
}

TEST(Routines, StopWhenTheObjectIsHidden) {
  World world;
  GameObject& o = world.CreateGameObject("kiln");
  Timeline& t = o.AddComponent<Timeline>();
  t.StartCoroutine(t.Kiln());
  // Hidden and shown again with no frame between: hiding alone ends the routine, and showing the
  // object does not bring it back.
  o.SetActive(false);
  o.SetActive(true);
  for (int i = 0; i < 10; ++i) world.StepFrame(kFrame);
  // Only the "fire" event, logged before the first wait. The ten frames make 1 s, well past the
  // 0.7 s after which "fired" would have come.
  EXPECT_EQ(t.events.size(), 1u);
}

TEST(Refs, ReadNullOnceTheTargetIsDestroyedAtTheEndOfTheFrame) {
  World world;
  GameObject& o = world.CreateGameObject("pot");
  Probe& p = o.AddComponent<Probe>();
  const Ref<GameObject> object(o);
  // A component goes with its object, so this reference must turn null although only the object is
  // passed to Destroy.
  const Ref<Probe> component(p);
  world.Destroy(o);
  EXPECT_TRUE(object) << "Destroy takes effect at the end of the frame";
  world.StepFrame(kFrame);
  EXPECT_FALSE(object);
  EXPECT_FALSE(component);
  EXPECT_EQ(world.Find("pot"), nullptr);
}

// The handle knows its target is gone: get() reads null in every build, and reaching through
// it stops a debug build instead of reading freed memory.
TEST(Refs, AStaleRefReadsNullAndReachingThroughItStopsADebugBuild) {
  World world;
  GameObject& o = world.CreateGameObject("pot");
  const Ref<Probe> component(o.AddComponent<Probe>());
  world.Destroy(o);
  world.StepFrame(kFrame);
  EXPECT_EQ(component.get(), nullptr);
#ifndef NDEBUG
  // In this style the child process starts the test binary anew and runs just this test up to the
  // death statement, instead of carrying on from a bare fork, which is unreliable once other
  // threads exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH((void)component->label, "");  // the assert (its text is not always captured from the child)
  EXPECT_DEATH((void)(*component).label, "");
#endif
}

TEST(LifeCycle, RunsInOrderAndFollowsActivity) {
  std::vector<std::string> journal;  // outlives the world, whose end still calls the probes
  World world;
  GameObject& o = world.CreateGameObject("o");
  o.AddComponent<Probe>([&](Probe& p) { p.journal = &journal; });
  world.StepFrame(kFrame);
  o.SetActive(false);
  world.StepFrame(kFrame);  // no Update while hidden
  o.SetActive(true);
  world.Destroy(o);
  world.StepFrame(kFrame);
  // The second OnEnable comes from SetActive(true). No second Start follows it, as Start runs once
  // in a component's life, and no Update, as the object is already marked for destruction when the
  // frame begins.
  const std::vector<std::string> expected = {"probe.Awake",     "probe.OnEnable", "probe.Start",     "probe.Update",
                                             "probe.OnDisable", "probe.OnEnable", "probe.OnDisable", "probe.OnDestroy"};
  EXPECT_EQ(journal, expected);
}

TEST(LifeCycle, AnEscapingExceptionIsLoggedAndTheFrameGoesOn) {
  struct Thrower : Component {
    void Update() override { throw std::runtime_error("cracked"); }
  };
  std::vector<std::string> journal;  // outlives the world, whose end still calls the probes
  World world;
  std::string logged;
  const int listener = Debug::AddLogListener([&](LogType, std::string_view m) { logged += m; });
  Debug::SetEcho(false);
  world.CreateGameObject("a").AddComponent<Thrower>();
  world.CreateGameObject("b").AddComponent<Probe>([&](Probe& p) { p.journal = &journal; });
  world.StepFrame(kFrame);
  Debug::SetEcho(true);
  Debug::RemoveLogListener(listener);
  EXPECT_NE(logged.find("cracked"), std::string::npos);
  EXPECT_NE(std::find(journal.begin(), journal.end(), "probe.Update"), journal.end());
}

TEST(Messages, RunOnEveryComponentThatDeclaresThem) {
  struct Listener : Component {
    int calls = 0;
    Listener() {
      // The handler captures this, so each Listener counts its own calls, and two of them on one
      // object end at 1 each and not at 2.
      DeclareMessage("VideoWatches", [this] { ++calls; });
    }
  };
  World world;
  GameObject& o = world.CreateGameObject("ad");
  Listener& a = o.AddComponent<Listener>();
  Listener& b = o.AddComponent<Listener>();
  o.AddComponent<Probe>();
  // True means that some component took the message; the probe, which declares none, does not make
  // the send fail.
  EXPECT_TRUE(SendMessage(o, "VideoWatches"));
  EXPECT_FALSE(SendMessage(o, "Unknown"));
  EXPECT_EQ(a.calls, 1);
  EXPECT_EQ(b.calls, 1);
}

TEST(Events, CallInOrderAndRemoveTheMostRecentMatch) {
  struct Counter {
    std::vector<std::string>* log;
    void Hit() { log->push_back("member"); }
  };
  std::vector<std::string> log;
  Counter counter{&log};
  Event<> event;
  event.Add(&counter, &Counter::Hit);
  // A lambda cannot be compared with another, so the id that Add returns is what removes it later;
  // a member subscription is found by its object and method instead.
  const auto first = event.Add([&] { log.push_back("first"); });
  event.Add(&counter, &Counter::Hit);
  event.Add([&] { log.push_back("last"); });
  // One call takes off one of the two equal subscriptions and not both, so a "member" entry is
  // still logged.
  event.Remove(&counter, &Counter::Hit);  // the second member subscription goes
  event.Remove(first);
  event.Invoke();
  EXPECT_EQ(log, (std::vector<std::string>{"member", "last"}));
}

TEST(Events, ASubscriberMayRemoveItselfWhileCalled) {
  Event<int> event;
  int total = 0;
  // Declared ahead of Add and captured by reference, because the id is known only once Add has
  // returned, after the lambda was made.
  Event<int>::Id self = 0;
  self = event.Add([&](int v) {
    total += v;
    event.Remove(self);
  });
  event.Add([&](int v) { total += 10 * v; });
  event.Invoke(1);
  event.Invoke(1);
  // The first call adds 1 and 10: the handler after the removed one is not skipped. The second
  // call adds only 10, which makes 21.
  EXPECT_EQ(total, 21);
}

TEST(Events, AThrowingHandlerLeavesTheEventWhole) {
  Event<> event;
  auto alive = std::make_shared<int>(0);
  const std::weak_ptr<int> watched = alive;
  int calls = 0;
  // The handler holds its own share of the pointer, so the weak pointer tells whether the event
  // still keeps the handler.
  const auto removed = event.Add([keep = alive] {});
  event.Add([&] {
    ++calls;
    throw std::runtime_error("onClick failed");
  });
  EXPECT_THROW(event.Invoke(), std::runtime_error);
  event.Remove(removed);
  // Drops the test's share, so that from here only a handler still held by the event could keep
  // the value alive.
  alive.reset();
  EXPECT_TRUE(watched.expired()) << "a subscription removed after the throw is never freed";
  // The throwing handler stays subscribed: a throw is not a removal, and the second Invoke reaches
  // it again.
  EXPECT_EQ(event.Count(), 1u);
  EXPECT_THROW(event.Invoke(), std::runtime_error);
  EXPECT_EQ(calls, 2);
}

TEST(Scenes, LoadReplacesObjectsButKeepsSurvivors) {
  World world;
  world.RegisterScene("A", [](World& w) { w.CreateGameObject("fromA"); });
  world.RegisterScene("B", [](World& w) { w.CreateGameObject("fromB"); });
  // The scene is built by the time this returns, so fromA can be found at once; LoadScene further
  // down only asks for the change.
  ASSERT_TRUE(world.LoadSceneNow("A"));
  GameObject& keeper = world.CreateGameObject("keeper");
  world.DontDestroyOnLoad(keeper);
  const Ref<GameObject> fromA(world.Find("fromA"));

  world.LoadScene("B");
  EXPECT_TRUE(fromA) << "a load happens at the end of the frame";
  world.StepFrame(kFrame);
  EXPECT_FALSE(fromA);
  EXPECT_NE(world.Find("fromB"), nullptr);
  EXPECT_NE(world.Find("keeper"), nullptr);
  EXPECT_EQ(world.activeScene(), "B");
  EXPECT_FALSE(world.LoadSceneNow("nowhere"));
}

TEST(Scenes, ComponentsOfALoadedSceneWakeAfterTheWholeSceneIsBuilt) {
  std::vector<std::string> journal;  // outlives the world, whose end still calls the probes
  World world;
  world.RegisterScene("S", [&](World& w) {
    w.CreateGameObject("1").AddComponent<Probe>([&](Probe& p) {
      p.journal = &journal;
      p.label = "one";
    });
    // Written between the two AddComponent calls: if Awake ran inside AddComponent, one.Awake
    // would stand before this entry.
    journal.push_back("built one");
    w.CreateGameObject("2").AddComponent<Probe>([&](Probe& p) {
      p.journal = &journal;
      p.label = "two";
    });
  });
  world.LoadSceneNow("S");
  // Each component gets its Awake and OnEnable as a pair, in the order of creation; the second
  // one's Awake does not come before the first one's OnEnable.
  const std::vector<std::string> expected = {"built one", "one.Awake", "one.OnEnable", "two.Awake", "two.OnEnable"};
  EXPECT_EQ(journal, expected);
}

TEST(Physics, FixedStepsAccumulateFromFrameTime) {
  struct Stepper : Component {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
  };
  World world;
  Stepper& s = world.CreateGameObject("s").AddComponent<Stepper>();
  world.StepFrame(0.001f);  // starts it
  s.steps = 0;
  for (int i = 0; i < 10; ++i) world.StepFrame(0.005f);  // 0.05 s: two 0.02 s steps
  EXPECT_EQ(s.steps, 2);
  // The remainder is carried over: 0.001 + 0.05 s gave two steps and left 0.011 s, and with this
  // frame 0.061 s gives three more, five in all.
  world.StepFrame(0.05f);
  EXPECT_EQ(s.steps, 5);
}

// ---- destruction and the hierarchy ----------------------------------------------------------

// Makes objects while it is destroyed (a dying pot leaves shards behind).
class Spawner : public Component {
 public:
  int count = 0;
  // Parent of the shards; null puts them at the top level.
  Transform* under = nullptr;
  std::vector<std::string>* journal = nullptr;

 protected:
  void OnDestroy() override {
    for (int i = 0; i < count; ++i) {
      // Grows the world's object list while the world is in the middle of destroying this object,
      // so the world must not rely on positions or references into that list across an OnDestroy
      // call.
      gameObject().world().CreateGameObject("shard", under).AddComponent<Probe>([this](Probe& p) {
        p.journal = journal;
        p.label = "shard";
      });
    }
    if (journal) journal->push_back(gameObject().name() + ".OnDestroy");
  }
};

TEST(Destruction, OnDestroyMayCreateObjectsAnywhere) {
  std::vector<std::string> journal;  // outlives the world, whose end still calls the probes
  World world;
  const auto spawner = [&](const char* name, Transform* parent, int count, Transform* under) -> Spawner& {
    return world.CreateGameObject(name, parent).AddComponent<Spawner>([&](Spawner& s) {
      s.count = count, s.under = under, s.journal = &journal;
    });
  };
  GameObject& keeper = world.CreateGameObject("keeper");
  // Enough new objects to move the object list many times over.
  Spawner& lone = spawner("lone", nullptr, 64, nullptr);
  Spawner& inKeeper = spawner("component", &keeper.transform(), 64, nullptr);
  // Shards under the dying parent, made by the parent itself and by its child.
  GameObject& parent = spawner("parent", nullptr, 32, nullptr).gameObject();
  // Set after creation, as the parent's own transform does not exist yet when its spawner is
  // called with the arguments.
  parent.GetComponent<Spawner>()->under = &parent.transform();
  spawner("child", &parent.transform(), 32, &parent.transform());
  world.StepFrame(kFrame);

  world.Destroy(lone.gameObject());
  // The object that held this component stays alive under the keeper, and the component still gets
  // its OnDestroy.
  world.Destroy(inKeeper);  // only the component
  world.Destroy(parent);
  world.StepFrame(kFrame);

  for (const char* gone : {"lone.OnDestroy", "component.OnDestroy", "parent.OnDestroy", "child.OnDestroy"}) {
    EXPECT_EQ(std::count(journal.begin(), journal.end(), gone), 1) << gone;
  }
  EXPECT_EQ(world.Find("parent"), nullptr);
  EXPECT_NE(world.Find("keeper"), nullptr);
  size_t shards = 0;
  for (const auto& o : world.objects()) {
    if (o->name() != "shard") continue;
    ++shards;
    EXPECT_EQ(o->transform().parent(), nullptr) << "a shard made under its dying parent outlived it";
  }
  // 64 from the lone object and 64 from the removed component make 128. The 32 made by the parent
  // and the 32 made by its child hang under the dying parent and go with it.
  EXPECT_EQ(shards, 128u) << "the shards of the parent go with it, the others stay";
  world.StepFrame(kFrame);
  // The surviving shards start in the frame after their creation; the 64 that went with the parent
  // never got as far as Start.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "shard.Start"), 128);
}

TEST(Hierarchy, AParentUnderItsOwnChildIsRefusedWithALogLine) {
  World world;
  GameObject& root = world.CreateGameObject("root");
  GameObject& middle = world.CreateGameObject("middle", &root.transform());
  GameObject& leaf = world.CreateGameObject("leaf", &middle.transform());
  std::string logged;
  const int listener = Debug::AddLogListener([&](LogType, std::string_view m) { logged += std::string(m) + "\n"; });
  Debug::SetEcho(false);
  // The leaf hangs under middle and middle under root, so this would close the ring root, leaf,
  // middle, root. The next call tries the shortest ring, an object under itself.
  root.transform().SetParent(&leaf.transform());
  middle.transform().SetParent(&middle.transform());
  Debug::SetEcho(true);
  Debug::RemoveLogListener(listener);

  // These two stop the test on failure, since with a ring in place the activity check below would
  // walk up without end.
  ASSERT_EQ(root.transform().parent(), nullptr) << "a loop, which no walk up would leave";
  ASSERT_EQ(middle.transform().parent(), &root.transform());
  EXPECT_EQ(leaf.transform().parent(), &middle.transform());
  EXPECT_NE(logged.find("'root' cannot be put under 'leaf'"), std::string::npos) << logged;
  EXPECT_NE(logged.find("'middle' cannot be put under 'middle'"), std::string::npos) << logged;
  // Only the root's own flag changes; the leaf counts as inactive because an ancestor two levels
  // up is.
  root.SetActive(false);
  EXPECT_FALSE(leaf.activeInHierarchy());  // the walk up ends

  leaf.transform().SetParent(&root.transform());  // moving within the tree, not under itself, is fine
  EXPECT_EQ(leaf.transform().parent(), &root.transform());
  // The move also took the leaf off its old parent's list, so it is not a child in two places.
  EXPECT_EQ(middle.transform().children().size(), 0u);
}
