#pragma once
// --watch OBJECT.Component.field: one value sampled per frame. OBJECT is a path from the
// scene's roots ("Player/Cockpit") or a tag with an index among its live objects
// ("tag:Enemy[2]"); Component may be "transform" for position, rotation (Euler),
// localPosition, scale, forward and active. Any registered field can be watched,
// private state included, and every component's `enabled`. `time.FIELD` watches the
// clocks: gameTime, realTime, timeScale, deltaTime, frame.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace wf {

class Engine;
class ComponentRegistry;
struct TypeInfo;
struct FieldInfo;

class Watch {
 public:
  /// Checks the path against the registry; throws DataError when it cannot mean anything.
  static Watch parse(const std::string& path, const ComponentRegistry& registry);
  /// The value now, or null while the object or component is absent.
  nlohmann::json sample(Engine& engine) const;
  /// The watch as given on the command line (the report's key).
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  std::string objectPath;
  std::string tag;
  int tagIndex = -1;
  std::string component;
  std::string field;
  bool clock = false;    // time.FIELD
  bool enabled = false;  // the component's enabled flag
  const TypeInfo* type = nullptr;
  const FieldInfo* fieldInfo = nullptr;
};

}  // namespace wf
