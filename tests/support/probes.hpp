#pragma once
// Recording probe components for the engine tests. A Probe writes every hook it gets
// into a shared journal ("frame label.hook") and fails the test itself when the engine
// breaks a lifecycle rule: a hook before creation, an update before start, a second
// start, a hook while inactive, or anything at all after onDestroy.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_system.hpp"
#include "engine/data/loader.hpp"
#include "engine/data/registry.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/log.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "support/files.hpp"

namespace wf::test {

inline const MessageKey<int> kPing{"Ping"};
inline const MessageKey<void> kPoke{"Poke"};

/// Every probe in a test writes here (set by Recording, below).
struct Journal {
  std::vector<std::string> lines;
  /// Entries whose text contains `needle` (a label, a hook name, " a.start" ...).
  std::vector<std::string> with(const std::string& needle) const {
    std::vector<std::string> out;
    for (auto& l : lines)
      if (l.find(needle) != std::string::npos) out.push_back(l);
    return out;
  }
  size_t count(const std::string& needle) const { return with(needle).size(); }
  /// Position of the first entry containing `needle`, or -1.
  long indexOf(const std::string& needle) const {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find(needle) != std::string::npos) return static_cast<long>(i);
    return -1;
  }
};

class Probe : public Component {
 public:
  // Tuning: data files set these and copies inherit them.
  std::string label = "probe";
  float speed = 1;
  Ref<Object> target;
  Ref<Probe> buddy;
  // State: starts at its default in every copy.
  int counter = 0;

  /// What the current test wants a probe to do in a hook, after it is recorded.
  using Script = std::function<void(Probe&, const std::string& hook)>;
  static inline Journal* journal = nullptr;
  static inline Script script;
  static inline int live = 0;  // probes constructed and not yet deleted

  template <class B>
  static void describe(B& t) {
    t.name("Probe");
    t.field("label", &Probe::label);
    t.field("speed", &Probe::speed);
    t.field("target", &Probe::target);
    t.field("buddy", &Probe::buddy);
    t.state("counter", &Probe::counter);
    t.message(kPing, &Probe::Ping);
    t.message(kPoke, &Probe::Poke);
  }

  Probe() { ++live; }
  ~Probe() override { --live; }

  void onCreate() override {
    if (sawCreate_) ADD_FAILURE() << label << ": created twice";
    if (sawDestroy_) ADD_FAILURE() << label << ": created after onDestroy";
    sawCreate_ = true;
    record("create");
  }
  void onEnable() override {
    expectAlive("enable");
    if (sawEnable_) ADD_FAILURE() << label << ": enabled twice without a disable";
    sawEnable_ = true;
    record("enable");
  }
  void onDisable() override {
    expectAlive("disable");
    if (!sawEnable_) ADD_FAILURE() << label << ": disabled while not enabled";
    sawEnable_ = false;
    record("disable");
  }
  void start() override {
    expectAlive("start");
    if (sawStart_) ADD_FAILURE() << label << ": started twice";
    if (!isActiveAndEnabled()) ADD_FAILURE() << label << ": started while inactive or disabled";
    sawStart_ = true;
    record("start");
  }
  void fixedUpdate() override { frameHook("fixed"); }
  void update() override { frameHook("update"); }
  void lateUpdate() override { frameHook("late"); }
  void onGui() override { frameHook("gui"); }
  void onDestroy() override {
    expectAlive("destroy");
    sawDestroy_ = true;
    record("destroy");
  }

  void Ping(const int& n) {
    expectAlive("Ping");
    counter += n;
    record("Ping");
  }
  void Poke() {
    expectAlive("Poke");
    record("Poke");
  }

  bool wasCreated() const { return sawCreate_; }
  bool wasStarted() const { return sawStart_; }
  bool wasDestroyed() const { return sawDestroy_; }

  void record(const std::string& hook) {
    if (journal) {
      uint64_t frame = object().world() ? engine().time().frameCount() : 0;
      journal->lines.push_back(std::to_string(frame) + " " + label + "." + hook);
    }
    if (script) script(*this, hook);
  }

 private:
  void expectAlive(const char* hook) {
    if (!sawCreate_) ADD_FAILURE() << label << ": " << hook << " before onCreate";
    if (sawDestroy_) ADD_FAILURE() << label << ": " << hook << " after onDestroy";
  }
  void frameHook(const char* hook) {
    expectAlive(hook);
    if (!sawStart_) ADD_FAILURE() << label << ": " << hook << " before start";
    if (!isActiveAndEnabled()) ADD_FAILURE() << label << ": " << hook << " while inactive or disabled";
    record(hook);
  }

  bool sawCreate_ = false, sawEnable_ = false, sawStart_ = false, sawDestroy_ = false;
};

/// A component with only a frame update, to check that types without a hook are not
/// walked and that an update list of one type runs in creation order.
class Ticker : public Component {
 public:
  int ticks = 0;
  template <class B>
  static void describe(B& t) {
    t.name("Ticker");
    t.state("ticks", &Ticker::ticks);
  }
  void update() override { ++ticks; }
};

/// Sets up the journal for one test and clears the probes' script afterwards.
class Recording : public ::testing::Test {
 protected:
  void SetUp() override {
    Probe::journal = &journal;
    Probe::script = nullptr;
    engine.registry().add<Probe>();
    engine.registry().add<Ticker>();
  }
  void TearDown() override {
    Probe::journal = nullptr;
    Probe::script = nullptr;
  }

  /// A probe on a new object of the world.
  Probe* probe(const std::string& label, Object* parent = nullptr) {
    Object* o = engine.world().createObject(label, parent);
    auto* p = o->addComponent<Probe>();
    p->label = label;
    return p;
  }
  /// A detached template root with a labelled probe.
  static std::unique_ptr<Object> templ(const std::string& label) {
    auto o = std::make_unique<Object>(label);
    o->addComponent<Probe>()->label = label;
    return o;
  }
  /// Writes a scene document to a file and opens it, as the game does at startup.
  void openScene(const nlohmann::json& doc) { engine.openScene(writeJson(dir / "scene.json", doc)); }
  void frame(double seconds = 0.02) { engine.runFrame(seconds); }
  void frames(int n, double seconds = 0.02) {
    for (int i = 0; i < n; ++i) engine.runFrame(seconds);
  }

  TempDir dir;
  Journal journal;
  Engine engine;
};

}  // namespace wf::test
