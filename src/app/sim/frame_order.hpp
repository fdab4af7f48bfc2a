#pragma once
// `wingfire sim --frame-order`: the order of one frame as a table, read from the
// registered types' stages (engine/scene/stage.hpp): stage, type, callbacks.
#include <string>

namespace wf {

class ComponentRegistry;
class World;

/// Every registered type with a per-frame hook, stage by stage (within a stage by name).
std::string frameOrderTable(const ComponentRegistry& registry);
/// The types in `world` with a per-frame hook, stage by stage (within a stage in the
/// order the scene first made one: the order they run in).
std::string frameOrderTable(const World& world);

}  // namespace wf
