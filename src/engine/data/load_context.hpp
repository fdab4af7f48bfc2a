#pragma once
// What a field reader may look up while a file is loaded.
#include <functional>
#include <string>
#include <string_view>

namespace wf {

class Object;
class AssetLibrary;

struct LoadContext {
  /// An object by path: from the scene's roots in a scene file, from the template's
  /// root in a template ("" is the root itself). Sets error when absent.
  std::function<Object*(std::string_view path, std::string& error)> findObject;
  /// A template's root by name. Sets error when absent.
  std::function<Object*(std::string_view name, std::string& error)> findTemplate;
  /// Meshes, textures, sounds and materials by name; may be null in tools and tests.
  AssetLibrary* assets = nullptr;
  /// The object whose component is being read, when there is one.
  Object* owner = nullptr;
};

}  // namespace wf
