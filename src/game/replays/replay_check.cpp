/*
 * Hashes the running battle's state into values a playback can compare with the recording. addCore
 * feeds the part both results share; replayCheck folds that hash to one byte, while replayDigest
 * adds the frame count, the scene, the time scale and, if asked, the analytics and saved values.
 * The order of feeding is part of the result, so moving an add changes it.
 */
#include "replays/replay_check.hpp"

#include <cstdio>
#include <cstring>

#include "engine/engine.hpp"
#include "engine/platform/analytics.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/tag.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"

namespace wf {

namespace {

const TagId kPlayerTag = internTag("Player");
const TagId kEnemyTag = internTag("Enemy");

struct Fnv {
  uint64_t h = 1469598103934665603ull;
  void bytes(const void* p, size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  template <class T>
  void add(const T& v) {
    bytes(&v, sizeof v);
  }
  // The length goes in first, so that "ab" then "c" hashes differently from "a" then "bc".
  void text(const std::string& s) {
    add(s.size());
    bytes(s.data(), s.size());
  }
};

void addCore(Fnv& f, Engine& e, const ReplayBase& base) {
  Random::State r = e.random().state();
  f.add(r);
  f.add(e.time().gameMicros());
  f.add(e.time().realMicros());
  // Signed, since the world may hold fewer objects than at the base: 40 now against 42 adds -2.
  f.add(static_cast<int64_t>(e.world().objectCount()) - static_cast<int64_t>(base.objects));
  for (TagId tag : {kPlayerTag, kEnemyTag})
    e.world().forEachWithTag(tag, [&](Object& o) {
      Vec3 p = o.position();
      f.add(p.x);
      f.add(p.y);
      f.add(p.z);
    });
}

}  // namespace

ReplayBase ReplayBase::of(Engine& engine) { return {engine.world().objectCount(), engine.analytics().events().size()}; }

uint8_t replayCheck(Engine& engine, const ReplayBase& base) {
  Fnv f;
  addCore(f, engine, base);
  uint64_t h = f.h;
  // Folds all eight bytes into the lowest by XOR: 0x0102030405060708 gives 0x08.
  h ^= h >> 32;
  h ^= h >> 16;
  h ^= h >> 8;
  return static_cast<uint8_t>(h);
}

std::string replayDigest(Engine& engine, const ReplayBase& base, uint64_t frames, bool withBooks) {
  Fnv f;
  f.add(frames);
  addCore(f, engine, base);
  f.add(engine.currentScene());
  f.add(engine.time().timeScale());
  const auto& events = engine.analytics().events();
  // Without books the index starts at the end, so no event is read.
  for (size_t i = withBooks ? base.analytics : events.size(); i < events.size(); ++i) {
    f.text(events[i].name);
    f.text(events[i].parameter);
    f.text(events[i].value);
  }
  for (auto& [k, v] : withBooks ? engine.prefs().all() : std::vector<std::pair<std::string, int32_t>>{}) {
    f.text(k);
    f.add(v);
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(f.h));
  return text;
}

}  // namespace wf
