#pragma once
// Named assets of every kind (meshes, textures, materials, sound clips), owned by the
// engine and looked up by the names data files use. An asset type only needs a name:
//
//   struct Texture { static constexpr const char* kAssetKind = "texture"; ... };
//   assets.add<Texture>("crosshair", std::make_unique<Texture>(...));
//   Texture* t = assets.find<Texture>("crosshair");
//
// A component field of type T* for such a type is read from a name (or null).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/data/field_codec.hpp"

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
  std::string nameOf(const T* asset) const {
    auto b = buckets_.find(std::type_index(typeid(T)));
    if (b == buckets_.end() || !asset) return {};
    for (auto& [n, p] : b->second.names)
      if (p == asset) return n;
    return {};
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

/// Current library for writing asset names back out (reports, --watch); set by the engine.
AssetLibrary*& currentAssetLibrary();

/// Asset pointers as fields: written as the asset's name, or null for none.
template <class T>
  requires requires { T::kAssetKind; }
struct FieldCodec<T*> {
  static constexpr const char* name = T::kAssetKind;
  static std::string read(T*& v, const json& j, LoadContext& ctx) {
    if (j.is_null()) {
      v = nullptr;
      return {};
    }
    if (!j.is_string()) return std::string("expected the name of a ") + T::kAssetKind + ", got " + j.dump();
    if (!ctx.assets) return std::string("no ") + T::kAssetKind + " assets are loaded here";
    v = ctx.assets->find<T>(j.get<std::string>());
    if (!v) return std::string("no ") + T::kAssetKind + " named '" + j.get<std::string>() + "'";
    return {};
  }
  static json write(T* const& v) {
    if (!v) return nullptr;
    AssetLibrary* lib = currentAssetLibrary();
    std::string n = lib ? lib->nameOf<T>(v) : std::string();
    return n.empty() ? json(T::kAssetKind) : json(n);
  }
  static void copy(T* const& s, T*& d, const CopyContext&) { d = s; }
};

}  // namespace wf
