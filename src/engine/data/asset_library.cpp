/*
 * Keeps one process-wide asset library pointer, null until assigned through the returned
 * reference.
 */
#include "engine/data/asset_library.hpp"

namespace wf {

AssetLibrary*& currentAssetLibrary() {
  static AssetLibrary* lib = nullptr;
  return lib;
}

}  // namespace wf
