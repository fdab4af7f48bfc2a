#pragma once
// Named assets of every kind (meshes, textures, materials, sound clips), owned by the
// engine and looked up by the names data files use. An asset type only needs a name:
//
//   struct Texture { static constexpr const char* kAssetKind = "texture"; ... };
//   assets.add<Texture>("crosshair", std::make_unique<Texture>(...));
//   Texture* t = assets.find<Texture>("crosshair");
//
// A component field of type T* for such a type is read from a name (or null); see
// AssetFinder in field_type.hpp for assets made on first use.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace wf {

class AssetLibrary {
 public:
  template <class T>
  T* add(std::string name, std::unique_ptr<T> asset) {
    T* raw = asset.get();
    auto& bucket = buckets_[std::type_index(typeid(T))];
    bucket.names[name] = raw;
    bucket.owned.push_back(std::shared_ptr<void>(asset.release(), [](void* p) { delete static_cast<T*>(p); }));
    return raw;
  }
  template <class T>
  T* find(std::string_view name) const {
    auto b = buckets_.find(std::type_index(typeid(T)));
    if (b == buckets_.end()) return nullptr;
    auto it = b->second.names.find(name);
    return it == b->second.names.end() ? nullptr : static_cast<T*>(it->second);
  }
  /// The name an asset was added under ("" when unknown), for reports.
  template <class T>
  const std::string& nameOf(const T* asset) const {
    return nameOf(std::type_index(typeid(T)), asset);
  }
  const std::string& nameOf(std::type_index type, const void* asset) const {
    static const std::string none;
    auto b = buckets_.find(type);
    if (b == buckets_.end() || !asset) return none;
    for (auto& [n, p] : b->second.names)
      if (p == asset) return n;
    return none;
  }
  template <class T>
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    auto b = buckets_.find(std::type_index(typeid(T)));
    if (b != buckets_.end())
      for (auto& [n, p] : b->second.names) out.push_back(n);
    return out;
  }

 private:
  struct Bucket {
    std::map<std::string, void*, std::less<>> names;
    std::vector<std::shared_ptr<void>> owned;
  };
  std::map<std::type_index, Bucket> buckets_;
};

/// How an asset field finds its asset by name; specialise for assets made on first use
/// (built-in meshes, "#rrggbb" materials). hint is added to the "no ... named" message.
template <class T>
struct AssetFinder {
  static constexpr const char* hint = "";
  static T* find(AssetLibrary& assets, std::string_view name) { return assets.find<T>(name); }
};

}  // namespace wf
