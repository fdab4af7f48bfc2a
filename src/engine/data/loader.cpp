/*
 * Builds object trees from parsed template and scene documents in two passes. Builder first
 * creates the objects and components and queues their field entries, then applyFields reads the
 * queue, when the objects that references may name exist. TemplateLibrary keeps finished
 * templates, and a placed template is a clone of one, so the library must be filled before the
 * scenes that use it are built. The queue points into both the JSON documents and the new trees,
 * so both must stay alive until applyFields returns. Bad data throws a DataError through fail, and
 * the partly built result is dropped.
 */
#include "engine/data/loader.hpp"

#include "engine/data/field_codec.hpp"
#include "engine/data/json_excerpt.hpp"
#include "engine/data/load_context.hpp"
#include "engine/scene/world.hpp"

#include <algorithm>
#include <map>
#include <set>

namespace wf {

using json = nlohmann::json;

namespace {

// Deeper trees than any screen or jet needs; copying and destroying walk them recursively.
constexpr size_t kMaxObjectDepth = 64;

// Gives "file: where: what", or "file: what" when where is empty, as for errors about the document
// as a whole.
[[noreturn]] void fail(const std::string& file, const std::string& where, const std::string& what) {
  throw DataError{file + ": " + (where.empty() ? "" : where + ": ") + what};
}

std::string objectWhere(const std::string& path) { return "object '" + path + "'"; }

// Types are compared by the address of their TypeInfo, not by name. With no match the result is
// the component count, which is no valid index.
size_t firstOfType(const Object& o, const TypeInfo& type) {
  for (size_t i = 0; i < o.components().size(); ++i)
    if (&o.components()[i]->type() == &type) return i;
  return o.components().size();
}

// One component's fields waiting to be read. component belongs to its object's tree and entry to
// the caller's document; neither is owned here. Moving the tree's root pointer elsewhere does not
// disturb them, since the objects stay where they are.
struct PendingFields {
  Component* component;
  const json* entry;
  std::string file;
  std::string objectPath;
  Object* scopeRoot;  // templates resolve paths from their root; scenes from the scene roots
};

// Call buildObject for every tree of a group first, then applyFields once: a field may name an
// object that comes later in the file, which would not be found if fields were read along the way.
class Builder {
 public:
  /// `made` counts the objects built so far by this load (templates placed count whole).
  Builder(const ComponentRegistry& registry, HandleTable& handles, size_t& made,
          const TemplateLibrary* templates = nullptr)
      : registry_(registry), handles_(handles), templates_(templates), made_(made) {}

  /// `depth` is the object's level in its tree (1: a root).
  std::unique_ptr<Object> buildObject(const std::string& file, const json& entry, const std::string& parentPath,
                                      Object* scopeRoot, size_t depth = 1) {
    if (!entry.is_object())
      fail(file, parentPath.empty() ? "" : objectWhere(parentPath),
           "an object must be a JSON object, got " + excerpt(entry));
    // A placed template needs a name as well, because the copy is renamed to it.
    if (!entry.contains("name") || !entry["name"].is_string())
      fail(file, parentPath.empty() ? "" : objectWhere(parentPath) + " child", "every object needs a \"name\" string");
    std::string name = entry["name"].get<std::string>();
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    std::string where = objectWhere(path);
    std::unique_ptr<Object> o;
    if (entry.contains("template")) {
      // A placed copy of a template: its tree, renamed, with the entry's keys on top.
      if (!templates_) fail(file, where, "templates are placed only in scenes and templates");
      if (!entry["template"].is_string())
        fail(file, where + ", key 'template'", "expected a template name, got " + excerpt(entry["template"]));
      const Object* t = templates_->find(entry["template"].get<std::string>());
      if (!t)
        fail(file, where + ", key 'template'", "no template named '" + entry["template"].get<std::string>() + "'");
      // Counted before cloning, so a copy over the limits is never made. A template 4 levels deep
      // placed at level 3 reaches level 3 - 1 + 4 = 6.
      count(t->treeSize(), depth - 1 + t->treeDepth(), file, where);
      o = World::cloneTree(*t);
      o->setName(name);
    } else {
      if (entry.contains("overrides")) fail(file, where, "\"overrides\" goes with \"template\"");
      count(1, depth, file, where);
      o = std::make_unique<Object>(name, handles_);
    }
    // The error text below repeats this list, so a new key has to be added in both places and
    // handled in the chain below or in a block of its own.
    static const char* kKeys[] = {"name",     "template", "overrides", "tag",        "layer",   "active",
                                  "position", "rotation", "scale",     "components", "children"};
    for (auto& [key, value] : entry.items()) {
      if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys))
        fail(
            file, where,
            "unknown key '" + key +
                "' (objects have name, template, overrides, tag, layer, active, position, rotation, scale, components, children)");
      // Only the keys present are applied, so a placed copy keeps the template's value for the
      // rest: an entry with just "position" moves the copy and leaves its scale. Keys without a
      // branch here leave err empty and are handled outside the loop.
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
    // A template's root becomes the scope of its whole tree, as the children are given selfScope
    // in turn. In a scene it stays null at every level, and paths start from the scene's roots.
    Object* selfScope = scopeRoot ? scopeRoot : (isTemplate_ ? o.get() : nullptr);
    // Overrides come before "components" so that they find only what the template brought, not a
    // component this same entry adds.
    if (entry.contains("overrides")) {
      // {"Component": {"field": value}}: fields of the copy's first component of that
      // type on its root; "Child/Path.Component" reaches an object inside the copy.
      const json& ov = entry["overrides"];
      if (!ov.is_object()) fail(file, where + ", key 'overrides'", "expected {\"Component\": {\"field\": value}}");
      for (auto& [key, fields] : ov.items()) {
        std::string type = key, holderPath = path;
        Object* holder = o.get();
        // The last dot splits the key, so object names may contain dots: "Turret/Gun.2.Weapon"
        // means component "Weapon" on "Turret/Gun.2".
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
               "the template has no " + type + " component on " +
                   (holder == o.get() ? "its root" : "'" + holderPath + "'"));
        // Queued like a component's own entry. The clone already carries the template's values, so
        // only the fields named here change.
        pending_.push_back({target, &fields, file, holderPath, selfScope});
      }
    }
    if (entry.contains("components")) {
      const json& comps = entry["components"];
      if (!comps.is_array()) fail(file, where, "\"components\" must be a list");
      for (const json& cs : comps) {
        if (!cs.is_object() || !cs.contains("type") || !cs["type"].is_string())
          fail(file, where, "every component needs a \"type\" string, got " + excerpt(cs));
        std::string type = cs["type"].get<std::string>();
        const TypeInfo* info = registry_.find(type);
        if (!info) fail(file, where, "unknown component '" + type + "'");
        // The component is created now and its fields are read later, so references to it from
        // other objects can be resolved by then.
        Component* c = o->addComponent(*info);
        if (cs.contains("enabled")) {
          if (!cs["enabled"].is_boolean())
            fail(file, where + ", component '" + type + "', key 'enabled'",
                 "expected bool, got " + excerpt(cs["enabled"]));
          c->setEnabled(cs["enabled"].get<bool>());
        }
        pending_.push_back({c, &cs, file, path, selfScope});
      }
    }
    // Runs after the additions so that it covers the template's components and the entry's
    // together. With one type at places 0 and 2, the component at 2 finds the first of its type at
    // 0 and is refused.
    for (auto& c : o->components())
      if (c->type().onePerObject && o->indexOf(c.get()) != firstOfType(*o, c->type()))
        fail(file, where, "a second " + c->type().name + " component (an object holds one at most)");
    if (entry.contains("children")) {
      const json& kids = entry["children"];
      if (!kids.is_array()) fail(file, where, "\"children\" must be a list");
      for (const json& ks : kids) {
        // Children of a placed template's entry are added to those the copy already has. count
        // runs in each call before it recurses, so the depth limit also bounds this recursion.
        o->addDetachedChild(buildObject(file, ks, path, selfScope, depth + 1));
      }
    }
    return o;
  }

  // Reads the queued fields in the order they were queued. An error leaves earlier fields already
  // set, so the caller has to discard the trees when this throws.
  void applyFields(const std::function<Object*(Object* scopeRoot, std::string_view, std::string&)>& findObject,
                   const TemplateLibrary* templates, AssetLibrary* assets) {
    for (auto& p : pending_) {
      const TypeInfo& info = p.component->type();
      std::string where = objectWhere(p.objectPath) + ", component '" + info.name + "'";
      LoadContext ctx;
      Object* scope = p.scopeRoot;
      ctx.findObject = [&, scope](std::string_view path, std::string& error) { return findObject(scope, path, error); };
      // With no library the callback stays empty, and readObjectRef then refuses template
      // references.
      if (templates)
        ctx.findTemplate = [templates](std::string_view name, std::string& error) -> Object* {
          Object* t = templates->find(name);
          if (!t) error = "no template named '" + std::string(name) + "'";
          return t;
        };
      ctx.assets = assets;
      ctx.owner = &p.component->object();
      for (auto& [key, value] : p.entry->items()) {
        // buildObject has already used these two keys of a component entry; they are not fields.
        if (key == "type" || key == "enabled") continue;
        const FieldInfo* f = info.field(key);
        if (!f) fail(p.file, where, "unknown field '" + key + "'");
        if (f->kind != FieldKind::Tuning)
          fail(p.file, where + ", field '" + key + "'", "is run-time state and cannot be set in data");
        std::string err = f->read(*p.component, value, ctx);
        if (!err.empty()) fail(p.file, where + ", field '" + key + "'", err);
      }
    }
    // The queued pointers are dropped so that a later call cannot apply the same entries again.
    pending_.clear();
  }

  // Must be set before the first buildObject of a template. Otherwise its fields get no scope and
  // each object path in them fails.
  bool isTemplate_ = false;

 private:
  // Bounds what one file can build: no tree deeper than the stack can walk, and no more
  // objects than a world holds (templates placing templates would otherwise multiply).
  void count(size_t objects, size_t depth, const std::string& file, const std::string& where) {
    if (depth > kMaxObjectDepth)
      fail(file, where, "objects nested more than " + std::to_string(kMaxObjectDepth) + " levels deep");
    // The total grows across the whole load: a template of 50 objects placed 10 times adds 500. A
    // load that fails here is abandoned, so the count is not taken back.
    made_ += objects;
    if (made_ > kObjectBudget)
      fail(file, where, "more than " + std::to_string(kObjectBudget) + " objects, the most a scene holds");
  }

  const ComponentRegistry& registry_;
  HandleTable& handles_;
  const TemplateLibrary* templates_;
  // The caller's counter, held by reference so that the builders of successive template layers add
  // to one total.
  size_t& made_;
  std::vector<PendingFields> pending_;
};

}  // namespace

// The library keeps ownership, and nullptr means that there is no such template; the callers turn
// that into their own error.
Object* TemplateLibrary::find(std::string_view name) const {
  auto it = templates_.find(name);
  return it == templates_.end() ? nullptr : it->second.get();
}

namespace {

/// The names of the templates an entry places, itself or anywhere below it.
void placedTemplates(const json& entry, std::set<std::string>& out) {
  // Entries of the wrong shape are passed over without an error, because buildObject reports them
  // later with their place in the file. The set keeps each name once, which the counting in
  // loadDocuments relies on.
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
  std::set<std::string, std::less<>> names;
  for (auto& [file, doc] : docs) {
    if (!doc.is_object() || !doc.contains("templates") || !doc["templates"].is_array())
      fail(file, "", "a template file holds {\"templates\": [ ... ]}");
    for (auto& [key, v] : doc.items())
      if (key != "templates") fail(file, "", "unknown key '" + key + "'");
    for (const json& entry : doc["templates"]) {
      // An entry without a usable name is kept with an empty one, so that buildObject can refuse
      // it with its usual message.
      Pending p{file, &entry, "", {}};
      if (entry.is_object() && entry.contains("name") && entry["name"].is_string())
        p.name = entry["name"].get<std::string>();
      // Covers both this batch and templates loaded before. It runs before anything is built, so a
      // duplicate name leaves the library untouched.
      if (!p.name.empty() && (names.count(p.name) || templates_.count(p.name)))
        fail(file, objectWhere(p.name), "a template of this name exists already");
      names.insert(p.name);
      placedTemplates(entry, p.places);
      pending.push_back(std::move(p));
    }
  }
  // Paths are relative to the template's own root, and "." names that root itself.
  auto findObject = [](Object* scope, std::string_view path, std::string& error) -> Object* {
    Object* hit = scope ? scope->find(path == "." ? std::string_view() : path) : nullptr;
    if (!hit) error = "no object '" + std::string(path) + "' inside template '" + (scope ? scope->name() : "?") + "'";
    return hit;
  };
  // A template placing another is copied from it, so it is built once the one it places
  // is complete: templates go in layers, those placing nothing of this batch first. Within
  // a layer templates may name each other, so fields are read once the layer exists. If
  // anything fails, every template of this batch is taken out again.
  std::vector<size_t> waitingFor(pending.size(), 0);  // templates of this batch not built yet
  std::map<std::string, std::vector<size_t>, std::less<>> placedBy;
  std::vector<size_t> layer;
  for (size_t i = 0; i < pending.size(); ++i) {
    // Only names of this batch are waited for. Templates from earlier batches are complete
    // already, and an unknown name is left for buildObject to report.
    for (const std::string& n : pending[i].places)
      if (names.count(n)) {
        ++waitingFor[i];
        placedBy[n].push_back(i);
      }
    if (waitingFor[i] == 0) layer.push_back(i);
  }
  std::vector<std::string> added;
  size_t made = 0;
  try {
    size_t built = 0;
    while (!layer.empty()) {
      // Each layer has its own builder and so its own queue, while made carries on across the
      // layers.
      Builder b(registry, *handles_, made, this);
      b.isTemplate_ = true;
      for (size_t i : layer) {
        auto root = b.buildObject(pending[i].file, *pending[i].entry, "", nullptr);
        std::string name = root->name();
        // Stored before the fields are read, because a {"template": name} reference is looked up
        // in this library and may name a template of the same layer.
        templates_.emplace(name, std::move(root));
        added.push_back(name);
      }
      b.applyFields(findObject, this, assets);
      built += layer.size();
      std::vector<size_t> next;
      // If A places nothing, B places A, and C places A and B, they start out waiting for 0, 1 and
      // 2. Building A brings B to 0 and C to 1, and building B brings C to 0, which gives three
      // layers.
      for (size_t i : layer)
        if (auto it = placedBy.find(pending[i].name); it != placedBy.end())
          for (size_t j : it->second)
            if (--waitingFor[j] == 0) next.push_back(j);
      std::sort(next.begin(), next.end());  // file order within a layer
      layer = std::move(next);
    }
    // Templates in a circle never reach 0: if A places B and B places A, both wait for 1 and no
    // layer holds them. A template that merely places one of the circle is stuck too, so the one
    // named, the first in file order, may be such a template.
    if (built < pending.size())
      for (size_t i = 0; i < pending.size(); ++i)
        if (waitingFor[i] > 0)
          fail(pending[i].file, objectWhere(pending[i].name), "templates that place each other in a circle");
  } catch (...) {
    for (auto& n : added) templates_.erase(n);
    throw;
  }
}

std::vector<std::filesystem::path> jsonFilesIn(const std::filesystem::path& dir, const std::string& prefix) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  std::error_code ec;
  // A missing folder gives an empty list, not an error. symlink_status looks at the link itself,
  // so a link to a missing folder counts as present and ends in the "cannot be listed" error
  // below.
  if (!fs::exists(fs::symlink_status(dir, ec))) return files;
  fs::directory_iterator it(dir, ec);
  // increment(ec) reports a failure in ec, where ++ would throw an exception that is not a
  // DataError. A failure ends the loop and is turned into one after it.
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const fs::path& p = it->path();
    // rfind with position 0 tests whether the name starts with prefix: "level_" accepts
    // "level_2.json" but not "my_level_2.json". An empty prefix accepts every name.
    if (p.extension() != ".json" || p.filename().string().rfind(prefix, 0) != 0) continue;
    std::error_code typeError;
    const bool regular = it->is_regular_file(typeError);
    if (typeError) throw DataError{p.string() + ": cannot be read (" + typeError.message() + ")"};
    if (regular) files.push_back(p);
  }
  if (ec) throw DataError{dir.string() + ": cannot be listed (" + ec.message() + ")"};
  // A folder is listed in no fixed order; sorting makes the load order, and which error comes
  // first, the same on every run.
  std::sort(files.begin(), files.end());
  return files;
}

void TemplateLibrary::loadFolder(const std::filesystem::path& dir, const ComponentRegistry& registry,
                                 AssetLibrary* assets) {
  const std::vector<std::filesystem::path> files = jsonFilesIn(dir);
  std::vector<std::pair<std::string, json>> docs;
  // All files are parsed before any is built and go in as one batch, so a template may place one
  // from another file whatever their order.
  for (auto& f : files) docs.emplace_back(f.string(), readJsonFile(f));
  loadDocuments(docs, registry, assets);
}

namespace {

// A scene is refused when what it holds would pass a cost budget (engine/scene/cost.hpp):
// the line names the object whose components took the total past it.
void addCosts(const std::string& file, const Object& o, const std::string& path, CostTotals& totals) {
  // Sums this object's costs first and tests them against the running totals before adding them,
  // so the error names the first object, parents before children, that goes over. Disabled
  // components and inactive objects are not skipped.
  CostTotals own{};
  for (const auto& c : o.components())
    for (const auto& [kind, of] : c->type().costs) own[static_cast<size_t>(kind)] += of(*c);
  const Cost passed = passedBudget(totals, own);
  if (passed != Cost::Count) {
    const CostBudget& b = costBudget(passed);
    fail(file, objectWhere(path),
         "the scene's " + std::string(b.name) + " would pass " + std::to_string(b.budget) + ", the most a world holds");
  }
  for (size_t k = 0; k < kCostKinds; ++k) totals[k] += own[k];
  for (const auto& child : o.children()) addCosts(file, *child, path + "/" + child->name(), totals);
}

}  // namespace

// The totals run on across the roots, as the budgets hold for the scene as a whole.
void checkCosts(const std::string& file, const std::vector<std::unique_ptr<Object>>& roots) {
  CostTotals totals{};
  for (const auto& r : roots) addCosts(file, *r, r->name(), totals);
}

SceneData buildScene(const std::string& file, const json& doc, const ComponentRegistry& registry,
                     const TemplateLibrary& templates, AssetLibrary* assets) {
  if (!doc.is_object()) fail(file, "", "a scene file holds a JSON object");
  SceneData scene;
  for (auto& [key, v] : doc.items()) {
    if (key == "scene") {
      if (!v.is_string()) fail(file, "key 'scene'", "expected string, got " + excerpt(v));
      scene.name = v.get<std::string>();
    } else if (key == "fixedStep") {
      // A step below a millisecond would mean thousands of physics steps a frame.
      if (!v.is_number() || !(v.get<double>() >= 0.001 && v.get<double>() <= 1.0))
        fail(file, "key 'fixedStep'", "expected a step of 0.001 to 1 seconds, got " + excerpt(v));
      scene.fixedStep = static_cast<float>(v.get<double>());
    } else if (key != "objects") {
      fail(file, "", "unknown key '" + key + "' (a scene has scene, fixedStep, objects)");
    }
  }
  // The list must be there but may be empty, which gives a scene without objects.
  if (!doc.contains("objects") || !doc["objects"].is_array()) fail(file, "", "a scene needs an \"objects\" list");
  size_t made = 0;
  Builder b(registry, templates.handles(), made, &templates);
  for (const json& entry : doc["objects"]) scene.roots.push_back(b.buildObject(file, entry, "", nullptr));
  // The first part of the path picks a root and the rest is searched below it: "Base/Turret/Gun"
  // looks for "Turret/Gun" under "Base". If several roots share the name, a longer path tries each
  // in turn, while a bare name gives the first.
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
  // Comes after applyFields because a component's cost is computed from the component itself,
  // whose fields hold the file's values only by now.
  checkCosts(file, scene.roots);
  return scene;
}

SceneData loadSceneFile(const std::filesystem::path& file, const ComponentRegistry& registry,
                        const TemplateLibrary& templates, AssetLibrary* assets) {
  // The parsed document is a temporary that lives until this statement ends, which is long enough
  // for the entries buildScene queues.
  return buildScene(file.string(), readJsonFile(file), registry, templates, assets);
}

}  // namespace wf
