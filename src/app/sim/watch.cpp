/*
 * Turns a watch path into a checked description once, then reads that value from the running
 * engine on request. parse() settles the kind of watch (a clock, a transform value or a
 * component's field), and sample() relies on that choice without checking names again. Objects are
 * looked up anew at each sample, so a watch can be parsed before its object exists and can outlive
 * it.
 */
#include "app/sim/watch.hpp"

#include <algorithm>

#include "engine/data/field_codec.hpp"
#include "engine/data/loader.hpp"
#include "engine/engine.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"

namespace wf {

using json = nlohmann::json;

namespace {
// sample() tests these names one by one and takes the last, active, as what remains; a name added
// here alone would be sampled as active. The clock names below end the same way, with frame.
const char* kTransformFields[] = {"position", "rotation", "localPosition", "scale", "forward", "active"};
const char* kTimeFields[] = {"gameTime", "realTime", "timeScale", "deltaTime", "frame"};
}  // namespace

Watch Watch::parse(const std::string& path, const ComponentRegistry& registry) {
  Watch w;
  w.text_ = path;
  // Throws, so the code after each call can rely on its check having held.
  auto fail = [&](const std::string& what) -> void { throw DataError{"--watch " + path + ": " + what}; };
  // Only a path with a single dot is a clock: time.transform.position has a second one and watches
  // an object named time.
  if (path.rfind("time.", 0) == 0 && path.find('.', 5) == std::string::npos) {
    w.clock = true;
    w.field = path.substr(5);
    if (std::find(std::begin(kTimeFields), std::end(kTimeFields), w.field) == std::end(kTimeFields))
      fail("time has gameTime, realTime, timeScale, deltaTime, frame");
    return w;
  }
  size_t lastDot = path.rfind('.');
  // Splitting from the right leaves earlier dots to the object: A.B.transform.position gives A.B,
  // transform and position.
  size_t midDot = lastDot == std::string::npos || lastDot == 0 ? std::string::npos : path.rfind('.', lastDot - 1);
  if (midDot == std::string::npos) fail("expected OBJECT.Component.field");
  std::string object = path.substr(0, midDot);
  w.component = path.substr(midDot + 1, lastDot - midDot - 1);
  w.field = path.substr(lastDot + 1);
  if (object.empty() || w.component.empty() || w.field.empty()) fail("expected OBJECT.Component.field");
  if (object.rfind("tag:", 0) == 0) {
    size_t open = object.find('['), close = object.find(']');
    if (open == std::string::npos || close != object.size() - 1) fail("a tag is written tag:Name[index]");
    w.tag = object.substr(4, open - 4);
    std::string index = object.substr(open + 1, close - open - 1);
    // At most nine digits, so std::stoi stays within a 32-bit int.
    if (index.empty() || index.size() > 9 ||
        !std::all_of(index.begin(), index.end(), [](char c) { return c >= '0' && c <= '9'; }))
      fail("the index of tag:Name[index] must be a whole number, 0 or more");
    w.tagIndex = std::stoi(index);
    if (w.tag.empty()) fail("a tag is written tag:Name[index]");
  } else {
    w.objectPath = object;
  }
  if (w.component == "transform") {
    if (std::find(std::begin(kTransformFields), std::end(kTransformFields), w.field) == std::end(kTransformFields))
      fail("transform has position, rotation, localPosition, scale, forward, active");
    return w;
  }
  w.type = registry.find(w.component);
  if (!w.type) fail("unknown component '" + w.component + "'");
  w.fieldInfo = w.type->field(w.field);
  // A registered field called enabled wins over the component's own flag.
  w.enabled = !w.fieldInfo && w.field == "enabled";
  if (!w.fieldInfo && !w.enabled) fail("component '" + w.component + "' has no field '" + w.field + "'");
  return w;
}

json Watch::sample(Engine& engine) const {
  if (clock) {
    const Time& t = engine.time();
    if (field == "gameTime") return t.now();
    if (field == "realTime") return t.realTime();
    if (field == "timeScale") return t.timeScale();
    if (field == "deltaTime") return t.deltaTime();
    return t.frameCount();
  }
  World& world = engine.world();
  Object* o = nullptr;
  if (!tag.empty()) {
    int i = 0;
    int64_t id = findTag(tag);
    if (id >= 0)
      world.forEachWithTag(static_cast<TagId>(id), [&](Object& candidate) {
        // The count goes on after the match, so just one object can equal the index; with too few
        // objects o stays null.
        if (i++ == tagIndex) o = &candidate;
      });
  } else {
    o = world.find(objectPath);
  }
  if (!o) return nullptr;
  // parse() leaves type null only for the clock, handled above, and for transform.
  if (!type) {
    if (field == "position") return FieldCodec<Vec3>::write(o->position());
    if (field == "rotation") return FieldCodec<Quat>::write(o->rotation());
    if (field == "localPosition") return FieldCodec<Vec3>::write(o->localPosition());
    if (field == "scale") return FieldCodec<Vec3>::write(o->localScale());
    if (field == "forward") return FieldCodec<Vec3>::write(o->forward());
    return o->activeInHierarchy();
  }
  for (auto& c : o->components())
    if (&c->type() == type) {
      if (enabled) return c->enabled();
      json value;
      fieldInfo->write(*c, value);
      return value;
    }
  return nullptr;
}

}  // namespace wf
