#include "engine/data/loader.hpp"

#include "engine/scene/world.hpp"
#include "engine/data/field_codec.hpp"
#include "engine/data/load_context.hpp"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace wf {

using json = nlohmann::json;

namespace {

[[noreturn]] void fail(const std::string& file, const std::string& where, const std::string& what) {
  throw DataError{file + ": " + (where.empty() ? "" : where + ": ") + what};
}

std::string objectWhere(const std::string& path) { return "object '" + path + "'"; }

struct PendingFields {
  Component* component;
  const json* entry;
  std::string file;
  std::string objectPath;
  Object* scopeRoot;  // templates resolve paths from their root; scenes from the scene roots
};

class Builder {
 public:
  Builder(const ComponentRegistry& registry, HandleTable& handles, const TemplateLibrary* templates = nullptr)
      : registry_(registry), handles_(handles), templates_(templates) {}

  std::unique_ptr<Object> buildObject(const std::string& file, const json& entry, const std::string& parentPath,
                                      Object* scopeRoot) {
    if (!entry.is_object()) fail(file, parentPath.empty() ? "" : objectWhere(parentPath), "an object must be a JSON object, got " + entry.dump());
    if (!entry.contains("name") || !entry["name"].is_string())
      fail(file, parentPath.empty() ? "" : objectWhere(parentPath) + " child", "every object needs a \"name\" string");
    std::string name = entry["name"].get<std::string>();
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    std::string where = objectWhere(path);
    std::unique_ptr<Object> o;
    if (entry.contains("template")) {
      // A placed copy of a template: its tree, renamed, with the entry's keys on top.
      if (!templates_) fail(file, where, "templates are placed only in scenes and templates");
      if (!entry["template"].is_string()) fail(file, where + ", key 'template'", "expected a template name, got " + entry["template"].dump());
      const Object* t = templates_->find(entry["template"].get<std::string>());
      if (!t) fail(file, where + ", key 'template'", "no template named '" + entry["template"].get<std::string>() + "'");
      o = World::cloneTree(*t);
      o->setName(name);
    } else {
      if (entry.contains("overrides")) fail(file, where, "\"overrides\" goes with \"template\"");
      o = std::make_unique<Object>(name, handles_);
    }
    static const char* kKeys[] = {"name", "template", "overrides", "tag", "layer", "active", "position",
                                  "rotation", "scale", "components", "children"};
    for (auto& [key, value] : entry.items()) {
      if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys))
        fail(file, where, "unknown key '" + key + "' (objects have name, template, overrides, tag, layer, active, position, rotation, scale, components, children)");
      std::string err;
      if (key == "tag") {
        std::string tag;
        err = FieldCodec<std::string>::read(tag, value);
        if (err.empty()) o->setTag(tag);
      } else if (key == "layer") {
        int layer = 0;
        err = FieldCodec<int>::read(layer, value);
        if (err.empty()) o->setLayer(layer);
      } else if (key == "active") {
        bool active = true;
        err = FieldCodec<bool>::read(active, value);
        if (err.empty()) o->setActive(active);
      } else if (key == "position") {
        Vec3 v;
        err = FieldCodec<Vec3>::read(v, value);
        if (err.empty()) o->setLocalPosition(v);
      } else if (key == "rotation") {
        Quat q;
        err = FieldCodec<Quat>::read(q, value);
        if (err.empty()) o->setLocalRotation(q);
      } else if (key == "scale") {
        Vec3 v;
        err = FieldCodec<Vec3>::read(v, value);
        if (err.empty()) o->setLocalScale(v);
      }
      if (!err.empty()) fail(file, where + ", key '" + key + "'", err);
    }
    Object* selfScope = scopeRoot ? scopeRoot : (isTemplate_ ? o.get() : nullptr);
    if (entry.contains("overrides")) {
      // {"Component": {"field": value}}: fields of the copy's first component of that
      // type on its root; "Child/Path.Component" reaches an object inside the copy.
      const json& ov = entry["overrides"];
      if (!ov.is_object()) fail(file, where + ", key 'overrides'", "expected {\"Component\": {\"field\": value}}");
      for (auto& [key, fields] : ov.items()) {
        std::string type = key, holderPath = path;
        Object* holder = o.get();
        if (size_t dot = key.rfind('.'); dot != std::string::npos) {
          std::string inside = key.substr(0, dot);
          type = key.substr(dot + 1);
          holder = o->find(inside);
          if (!holder) fail(file, where + ", overrides", "the template has no object '" + inside + "'");
          holderPath = path + "/" + inside;
        }
        const TypeInfo* info = registry_.find(type);
        if (!info) fail(file, where + ", overrides", "unknown component '" + type + "'");
        if (!fields.is_object()) fail(file, where + ", overrides of '" + key + "'", "expected {\"field\": value}");
        Component* target = nullptr;
        for (auto& c : holder->components())
          if (&c->type() == info) {
            target = c.get();
            break;
          }
        if (!target)
          fail(file, where + ", overrides",
               "the template has no " + type + " component on " + (holder == o.get() ? "its root" : "'" + holderPath + "'"));
        pending_.push_back({target, &fields, file, holderPath, selfScope});
      }
    }
    if (entry.contains("components")) {
      const json& comps = entry["components"];
      if (!comps.is_array()) fail(file, where, "\"components\" must be a list");
      for (const json& cs : comps) {
        if (!cs.is_object() || !cs.contains("type") || !cs["type"].is_string())
          fail(file, where, "every component needs a \"type\" string, got " + cs.dump());
        std::string type = cs["type"].get<std::string>();
        const TypeInfo* info = registry_.find(type);
        if (!info) fail(file, where, "unknown component '" + type + "'");
        Component* c = o->addComponent(*info);
        if (cs.contains("enabled")) {
          if (!cs["enabled"].is_boolean()) fail(file, where + ", component '" + type + "', key 'enabled'", "expected bool, got " + cs["enabled"].dump());
          c->setEnabled(cs["enabled"].get<bool>());
        }
        pending_.push_back({c, &cs, file, path, selfScope});
      }
    }
    if (entry.contains("children")) {
      const json& kids = entry["children"];
      if (!kids.is_array()) fail(file, where, "\"children\" must be a list");
      for (const json& ks : kids) {
        o->addDetachedChild(buildObject(file, ks, path, selfScope));
      }
    }
    return o;
  }

  void applyFields(const std::function<Object*(Object* scopeRoot, std::string_view, std::string&)>& findObject,
                   const TemplateLibrary* templates, AssetLibrary* assets) {
    for (auto& p : pending_) {
      const TypeInfo& info = p.component->type();
      std::string where = objectWhere(p.objectPath) + ", component '" + info.name + "'";
      LoadContext ctx;
      Object* scope = p.scopeRoot;
      ctx.findObject = [&, scope](std::string_view path, std::string& error) { return findObject(scope, path, error); };
      if (templates)
        ctx.findTemplate = [templates](std::string_view name, std::string& error) -> Object* {
          Object* t = templates->find(name);
          if (!t) error = "no template named '" + std::string(name) + "'";
          return t;
        };
      ctx.assets = assets;
      ctx.owner = &p.component->object();
      for (auto& [key, value] : p.entry->items()) {
        if (key == "type" || key == "enabled") continue;
        const FieldInfo* f = info.field(key);
        if (!f) fail(p.file, where, "unknown field '" + key + "'");
        if (f->kind != FieldKind::Tuning) fail(p.file, where + ", field '" + key + "'", "is run-time state and cannot be set in data");
        std::string err = f->read(*p.component, value, ctx);
        if (!err.empty()) fail(p.file, where + ", field '" + key + "'", err);
      }
    }
    pending_.clear();
  }

  bool isTemplate_ = false;

 private:
  const ComponentRegistry& registry_;
  HandleTable& handles_;
  const TemplateLibrary* templates_;
  std::vector<PendingFields> pending_;
};

}  // namespace

json readJsonFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw DataError{file.string() + ": cannot be read"};
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  try {
    return json::parse(text, nullptr, true, /*ignore_comments=*/true);
  } catch (const json::parse_error& e) {
    // Turn the byte offset into a line and column for the message.
    size_t offset = std::min<size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
    size_t line = 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<long>(offset), '\n'));
    size_t lastNl = text.rfind('\n', offset == 0 ? 0 : offset - 1);
    size_t col = lastNl == std::string::npos ? offset + 1 : offset - lastNl;
    throw DataError{file.string() + ": line " + std::to_string(line) + ", column " + std::to_string(col) +
                    ": not valid JSON (" + std::string(e.what()).substr(std::string(e.what()).find(':') + 2) + ")"};
  }
}

Object* TemplateLibrary::find(std::string_view name) const {
  auto it = templates_.find(name);
  return it == templates_.end() ? nullptr : it->second.get();
}

namespace {

/// The names of the templates an entry places, itself or anywhere below it.
void placedTemplates(const json& entry, std::set<std::string>& out) {
  if (!entry.is_object()) return;
  if (auto t = entry.find("template"); t != entry.end() && t->is_string()) out.insert(t->get<std::string>());
  if (auto kids = entry.find("children"); kids != entry.end() && kids->is_array())
    for (const json& k : *kids) placedTemplates(k, out);
}

}  // namespace

void TemplateLibrary::loadDocuments(const std::vector<std::pair<std::string, json>>& docs,
                                    const ComponentRegistry& registry, AssetLibrary* assets) {
  struct Pending {
    std::string file;
    const json* entry;
    std::string name;
    std::set<std::string> places;
  };
  std::vector<Pending> pending;
  std::set<std::string> names;
  for (auto& [file, doc] : docs) {
    if (!doc.is_object() || !doc.contains("templates") || !doc["templates"].is_array())
      fail(file, "", "a template file holds {\"templates\": [ ... ]}");
    for (auto& [key, v] : doc.items())
      if (key != "templates") fail(file, "", "unknown key '" + key + "'");
    for (const json& entry : doc["templates"]) {
      Pending p{file, &entry, "", {}};
      if (entry.is_object() && entry.contains("name") && entry["name"].is_string()) p.name = entry["name"].get<std::string>();
      if (!p.name.empty() && (names.count(p.name) || templates_.count(p.name)))
        fail(file, objectWhere(p.name), "a template of this name exists already");
      names.insert(p.name);
      placedTemplates(entry, p.places);
      pending.push_back(std::move(p));
    }
  }
  auto findObject = [](Object* scope, std::string_view path, std::string& error) -> Object* {
    Object* hit = scope ? scope->find(path == "." ? std::string_view() : path) : nullptr;
    if (!hit) error = "no object '" + std::string(path) + "' inside template '" + (scope ? scope->name() : "?") + "'";
    return hit;
  };
  // A template placing another is copied from it, so it is built once the one it places
  // is complete: templates go in layers, those placing nothing of this batch first. Within
  // a layer templates may name each other, so fields are read once the layer exists. If
  // anything fails, every template of this batch is taken out again.
  std::vector<std::string> added;
  try {
    while (!pending.empty()) {
      std::set<std::string> waiting;
      for (const Pending& p : pending) waiting.insert(p.name);
      std::vector<Pending> layer, later;
      for (Pending& p : pending) {
        bool ready = true;
        for (const std::string& n : p.places) ready = ready && !waiting.count(n);
        (ready ? layer : later).push_back(std::move(p));
      }
      if (layer.empty())
        fail(later.front().file, objectWhere(later.front().name), "templates that place each other in a circle");
      Builder b(registry, *handles_, this);
      b.isTemplate_ = true;
      for (const Pending& p : layer) {
        auto root = b.buildObject(p.file, *p.entry, "", nullptr);
        std::string name = root->name();
        templates_.emplace(name, std::move(root));
        added.push_back(name);
      }
      b.applyFields(findObject, this, assets);
      pending = std::move(later);
    }
  } catch (...) {
    for (auto& n : added) templates_.erase(n);
    throw;
  }
}

void TemplateLibrary::loadFolder(const std::filesystem::path& dir, const ComponentRegistry& registry,
                                 AssetLibrary* assets) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (auto& e : std::filesystem::directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  if (ec) throw DataError{dir.string() + ": cannot be listed (" + ec.message() + ")"};
  std::sort(files.begin(), files.end());
  std::vector<std::pair<std::string, json>> docs;
  for (auto& f : files) docs.emplace_back(f.string(), readJsonFile(f));
  loadDocuments(docs, registry, assets);
}

SceneData buildScene(const std::string& file, const json& doc, const ComponentRegistry& registry,
                     const TemplateLibrary& templates, AssetLibrary* assets) {
  if (!doc.is_object()) fail(file, "", "a scene file holds a JSON object");
  SceneData scene;
  for (auto& [key, v] : doc.items()) {
    if (key == "scene") {
      if (!v.is_string()) fail(file, "key 'scene'", "expected string, got " + v.dump());
      scene.name = v.get<std::string>();
    } else if (key == "fixedStep") {
      // A step below a millisecond would mean thousands of physics steps a frame.
      if (!v.is_number() || !(v.get<double>() >= 0.001 && v.get<double>() <= 1.0))
        fail(file, "key 'fixedStep'", "expected a step of 0.001 to 1 seconds, got " + v.dump());
      scene.fixedStep = static_cast<float>(v.get<double>());
    } else if (key != "objects") {
      fail(file, "", "unknown key '" + key + "' (a scene has scene, fixedStep, objects)");
    }
  }
  if (!doc.contains("objects") || !doc["objects"].is_array()) fail(file, "", "a scene needs an \"objects\" list");
  Builder b(registry, templates.handles(), &templates);
  for (const json& entry : doc["objects"]) scene.roots.push_back(b.buildObject(file, entry, "", nullptr));
  auto findObject = [&scene](Object*, std::string_view path, std::string& error) -> Object* {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto& r : scene.roots)
      if (r->name() == head) {
        if (slash == std::string_view::npos) return r.get();
        if (Object* hit = r->find(path.substr(slash + 1))) return hit;
      }
    error = "no object '" + std::string(path) + "' in this scene";
    return nullptr;
  };
  b.applyFields(findObject, &templates, assets);
  return scene;
}

SceneData loadSceneFile(const std::filesystem::path& file, const ComponentRegistry& registry,
                        const TemplateLibrary& templates, AssetLibrary* assets) {
  return buildScene(file.string(), readJsonFile(file), registry, templates, assets);
}

}  // namespace wf
