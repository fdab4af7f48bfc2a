#pragma once
// Reads scene and template files. A file that does not parse, names an unknown
// component or field, gives a value of the wrong type or a reference to nothing is
// refused whole with one message naming the file, the object path, the component and
// the field; nothing half-built ever reaches a world.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/data/data_file.hpp"
#include "engine/data/registry.hpp"
#include "engine/scene/object.hpp"

namespace wf {

class AssetLibrary;

/// Templates by name: detached object trees that copies are made from.
class TemplateLibrary {
 public:
  /// Templates take their handles from `handles` (the engine's table).
  explicit TemplateLibrary(HandleTable& handles = HandleTable::unowned()) : handles_(&handles) {}
  HandleTable& handles() const { return *handles_; }
  Object* find(std::string_view name) const;
  const std::map<std::string, std::unique_ptr<Object>, std::less<>>& all() const { return templates_; }
  /// Loads every *.json file of a folder (sorted by name). Throws DataError.
  void loadFolder(const std::filesystem::path& dir, const ComponentRegistry& registry, AssetLibrary* assets);
  /// Loads templates from one document (several files' worth may be passed together).
  void loadDocuments(const std::vector<std::pair<std::string, nlohmann::json>>& docs, const ComponentRegistry& registry,
                     AssetLibrary* assets);

 private:
  HandleTable* handles_;
  std::map<std::string, std::unique_ptr<Object>, std::less<>> templates_;
};

/// A scene file, read and checked but not yet in any world.
struct SceneData {
  std::string name;
  std::optional<float> fixedStep;
  std::vector<std::unique_ptr<Object>> roots;
};

/// The *.json files of a data folder whose names start with `prefix`, sorted by name. An
/// entry that cannot be looked at (a link in a loop, a broken link, no permission) throws
/// DataError naming it, so a walk never stops half-way with a crash. An absent folder has
/// no files.
std::vector<std::filesystem::path> jsonFilesIn(const std::filesystem::path& dir, const std::string& prefix = "");

/// Refuses (DataError) a scene whose objects would pass a cost budget (engine/scene/cost.hpp),
/// naming the object that takes the total past it.
void checkCosts(const std::string& file, const std::vector<std::unique_ptr<Object>>& roots);

/// Builds a scene from its document. Throws DataError.
SceneData buildScene(const std::string& fileLabel, const nlohmann::json& doc, const ComponentRegistry& registry,
                     const TemplateLibrary& templates, AssetLibrary* assets);
SceneData loadSceneFile(const std::filesystem::path& file, const ComponentRegistry& registry,
                        const TemplateLibrary& templates, AssetLibrary* assets);

}  // namespace wf
