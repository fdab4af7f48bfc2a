// Scene files: what loads, and what is refused with one message naming the file, the
// object path, the component and the field. Broken files go through the sim as the game
// runs them (status 2, one line, no crash), and a fuzz run mutates a good scene.
#include <gtest/gtest.h>

#include "app/sim/sim.hpp"
#include "core/color.hpp"
#include "core/random.hpp"
#include "engine/data/loader.hpp"
#include "engine/data/registry.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "support/probes.hpp"

namespace wf {

// Loads JSON scenes and templates made for the purpose and compares the built objects, or the one
// error message, with what is expected. goodScene is the common starting point: one test loads it
// as it is, brokenFiles edits copies of it, and the fuzz test mutates it at random. The same
// broken rows go first straight to the loader and then through the sim and the game binary, so a
// message is checked both as thrown and as printed. registerProbes has to fill a registry before a
// scene that names the probe components is built. Mode sits outside the test namespace because its
// EnumNames specialization must be declared in wf.
enum class Mode { Patrol, Attack };
template <>
struct EnumNames<Mode> {
  // A name's position is its enumerator's value, so "Attack" at index 1 stands for Mode::Attack.
  // Reordering one list without the other would load the wrong mode.
  static constexpr const char* names[] = {"Patrol", "Attack"};
};

namespace test {
namespace {

using json = nlohmann::json;

// An interface a component implements, for references that name it.
class Weighed {
 public:
  virtual ~Weighed() = default;
  // DataProbe answers with its weight field. The loader tests only need the type, to see that a
  // reference can be resolved by interface rather than by component class.
  virtual float weighs() const = 0;
};

// One field of every kind the loader reads.
class DataProbe : public Component, public Weighed {
 public:
  // The defaults here differ from the values in goodScene, so a field the loader skipped would
  // show up in the comparison.
  int count = 0;
  bool flag = false;
  float weight = 0;
  Vec3 offset;
  Color tint;
  std::vector<float> steps;
  Mode mode = Mode::Patrol;
  std::string text;
  Ref<Object> other;
  Ref<DataProbe> peer;
  // Names an interface instead of a component class, so the loader has to look through the target
  // object's components for one that implements it.
  Ref<Weighed> scale;
  int hits = 0;
  template <class B>
  static void describe(B& t) {
    t.name("DataProbe");
    // The bounds themselves are allowed: the broken rows use 101 and -1, the first integers
    // outside on either side.
    t.field("count", &DataProbe::count).range(0, 100);
    t.field("flag", &DataProbe::flag);
    t.field("weight", &DataProbe::weight);
    // On a vector the range holds for each number by itself, so [1, 2000.5, 3] is refused for its
    // middle value alone.
    t.field("offset", &DataProbe::offset).range(-1000, 1000);
    t.field("tint", &DataProbe::tint);
    // Here the range limits the items, not the length of the list: [1, 11] is refused because of
    // the 11.
    t.field("steps", &DataProbe::steps).range(0, 10);
    t.field("mode", &DataProbe::mode);
    t.field("text", &DataProbe::text);
    t.field("other", &DataProbe::other);
    t.field("peer", &DataProbe::peer);
    t.field("scale", &DataProbe::scale);
    // Declared as state and not as a field, so a scene file that sets it is refused with a message
    // about run-time state.
    t.state("hits", &DataProbe::hits);
  }
  // Gives the component something to do per update, so scenes that load in the fuzz test also run
  // code that depends on a loaded value.
  void update() override { hits += count; }
  float weighs() const override { return weight; }
};

// An object holds one at most, as it holds one body.
class Solo : public Component {
 public:
  template <class B>
  static void describe(B& t) {
    t.name("Solo");
    // A second Solo on the same object is then refused, whether both stand in the scene file or
    // one comes from a placed template.
    t.onePerObject();
  }
};

// A range on a field without numbers is a mistake in the describe.
class RangeOnText : public Component {
 public:
  std::string text;
  template <class B>
  static void describe(B& t) {
    t.name("RangeOnText");
    // Asking for this type's info throws std::logic_error, which is why registerProbes leaves the
    // class out. Adding it there would break the tests that share that function.
    t.field("text", &RangeOnText::text).range(0, 1);
  }
};

// Also handed to the sim as its registerComponents hook, so its signature has to match what
// SimOptions expects.
void registerProbes(ComponentRegistry& r) {
  r.add<Probe>();
  r.add<DataProbe>();
  r.add<Solo>();
}

// A good scene: A with a child B carrying both probes, and Plain with nothing.
json goodScene() {
  // The layout matters to other code: brokenFiles reaches B's DataProbe by the fixed path
  // objects/0, children/0, components/0 and expects Plain at objects/1. "other" names Plain, which
  // comes later in the file, so references can only be resolved once the objects exist.
  return json::parse(R"({
    "scene": "Good", "fixedStep": 0.02,
    "objects": [
      {"name": "A", "tag": "Enemy", "position": [1, 2, 3], "rotation": [0, 90, 0],
       "children": [
         {"name": "B", "components": [
           {"type": "DataProbe", "count": 3, "flag": true, "weight": 2.5, "offset": [1, 2, 3],
            "tint": [1, 0, 0], "steps": [0.5, 1], "mode": "Attack", "text": "hi",
            "other": "Plain", "peer": "A/B", "scale": "A/B"},
           {"type": "Probe", "label": "b", "speed": 4, "target": "A", "buddy": "A/B"}]}]},
      {"name": "Plain", "active": false, "scale": [2, 2, 2]}
    ]})");
}

TEST(SceneFiles, GoodSceneLoadsEveryKindOfField) {
  ComponentRegistry registry;
  registerProbes(registry);
  TemplateLibrary templates;
  // Builds from a parsed document, with no file on disk; the file name is passed only as text.
  SceneData scene = buildScene("good.json", goodScene(), registry, templates, nullptr);
  ASSERT_EQ(scene.roots.size(), 2u);
  EXPECT_EQ(scene.fixedStep, 0.02f);
  Object* b = scene.roots[0]->find("B");
  ASSERT_NE(b, nullptr);
  auto* d = b->getComponent<DataProbe>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->count, 3);
  EXPECT_TRUE(d->flag);
  EXPECT_EQ(d->weight, 2.5f);
  EXPECT_EQ(d->offset, Vec3(1, 2, 3));
  // The file gives three numbers for the tint, and the missing alpha comes out as 1.
  EXPECT_EQ(d->tint, Color(1, 0, 0, 1));
  EXPECT_EQ(d->steps, (std::vector<float>{0.5f, 1.0f}));
  EXPECT_EQ(d->mode, Mode::Attack);
  EXPECT_EQ(d->text, "hi");
  EXPECT_EQ(d->other.get(), scene.roots[1].get());
  // The path A/B leads back to the object that holds the reference, so the component ends up
  // pointing at itself.
  EXPECT_EQ(d->peer.get(), d);
  // Weighed is the second base class, so its part of a DataProbe lies at another address than the
  // component. The reference has to hold the converted pointer, not the raw component address.
  EXPECT_EQ(d->scale.get(), static_cast<Weighed*>(d));
  EXPECT_EQ(b->getComponent<Probe>()->target.get(), scene.roots[0].get());
  EXPECT_EQ(scene.roots[0]->tagName(), "Enemy");
  EXPECT_FALSE(scene.roots[1]->activeSelf());
}

// One row of the table of refusals. The contents are kept as text and not as a JSON value, because
// some rows are not valid JSON at all.
struct Broken {
  const char* what;
  std::string text;   // the file's contents
  std::string where;  // the object path and field the message names ("" when none)
  std::string why;    // and what it says is wrong
};

// Every row is a good scene with one thing wrong.
std::vector<Broken> brokenFiles() {
  // Each call edits a fresh copy of the good scene, so rows cannot influence each other and the
  // edit is the only thing wrong.
  auto with = [](const std::function<void(json&)>& edit) {
    json doc = goodScene();
    edit(doc);
    return doc.dump(2);
  };
  // The edits below also use its parent pointer, which is the components list of B.
  const json::json_pointer B("/objects/0/children/0/components/0");  // B's DataProbe
  // Sets one key of B's DataProbe. The inner lambda copies key and value, while the JSON path
  // picks the component.
  auto field = [&](const std::string& key, json value) { return with([=](json& d) { d[B][key] = value; }); };
  // The start of the place named in a message about one of that component's fields; rows append
  // the quoted field name.
  const std::string inB = "object 'A/B', component 'DataProbe', field ";
  return {
      {"not JSON", "{\"objects\": [\n  {\"name\": \"A\",, }\n]}", "line 2, column 16", "not valid JSON"},
      {"cut short", "{\"objects\": [\n  {\"name\": \"A\"}\n", "line 3", "not valid JSON"},
      {"empty file", "", "line 1, column 1", "not valid JSON"},
      {"not an object", "[1, 2]", "", "a scene file holds a JSON object"},
      {"unknown scene key", with([](json& d) { d["objectz"] = 1; }), "", "unknown key 'objectz'"},
      {"no objects list", R"({"scene": "x"})", "", "needs an \"objects\" list"},
      {"a step too small", with([](json& d) { d["fixedStep"] = 1e-9; }), "key 'fixedStep'", "0.001 to 1"},
      {"object without a name", with([](json& d) { d["objects"][1].erase("name"); }), "", "needs a \"name\""},
      {"unknown object key", with([](json& d) { d["objects"][1]["colour"] = 1; }), "object 'Plain'",
       "unknown key 'colour'"},
      {"position of the wrong type", with([](json& d) { d["objects"][0]["position"] = "up"; }),
       "object 'A', key 'position'", "expected [x, y, z]"},
      {"scale with too few numbers", with([](json& d) {
         // Becomes the JSON list [1, 2], one number short of the three a scale needs.
         d["objects"][1]["scale"] = {1, 2};
       }),
       "object 'Plain', key 'scale'", "expected [x, y, z]"},
      {"children not a list", with([](json& d) { d["objects"][1]["children"] = 3; }), "object 'Plain'",
       "\"children\" must be a list"},
      {"unknown component", with([&](json& d) { d[B]["type"] = "Nope"; }), "object 'A/B'", "unknown component 'Nope'"},
      {"component without a type", with([&](json& d) { d[B].erase("type"); }), "object 'A/B'", "needs a \"type\""},
      {"enabled not a bool", field("enabled", "yes"), "object 'A/B', component 'DataProbe', key 'enabled'",
       "expected bool"},
      {"unknown field", field("cuont", 3), "object 'A/B', component 'DataProbe'", "unknown field 'cuont'"},
      {"string for a float", field("weight", "heavy"), inB + "'weight'", "expected float, got string \"heavy\""},
      {"fraction for an int", field("count", 2.5), inB + "'count'", "expected int"},
      {"int out of range", field("count", 1e12), inB + "'count'", "expected int"},
      {"big int out of range", field("count", 9999999999), inB + "'count'", "int in range"},
      {"float out of range", field("weight", 1e300), inB + "'weight'", "float in range"},
      {"number for a bool", field("flag", 1), inB + "'flag'", "expected bool"},
      {"bad list item", field("steps", {1, "x"}), inB + "'steps'", "item 1"},
      {"unknown enum member", field("mode", "Dance"), inB + "'mode'", "expected one of Patrol, Attack"},
      {"enum index out of range", field("mode", 7), inB + "'mode'", "expected one of"},
      {"dangling reference", field("other", "Nowhere/Else"), inB + "'other'", "no object 'Nowhere/Else'"},
      {"reference of the wrong kind", field("other", 3), inB + "'other'", "expected an object path"},
      {"component reference to an object without it", field("peer", "Plain"), inB + "'peer'", "has no DataProbe"},
      {"interface reference to an object without it", field("scale", "Plain"), inB + "'scale'",
       "has no Weighed component"},
      {"missing template", field("other", {{"template", "Ghost"}}), inB + "'other'", "no template named 'Ghost'"},
      {"state set in data", field("hits", 3), inB + "'hits'", "run-time state"},
      {"placing a missing template", with([](json& d) {
         // The list is an array, so the braces append one new object with two keys: its name and a
         // template that no library here holds.
         d["objects"].push_back({{"name", "X"}, {"template", "Ghost"}});
       }),
       "object 'X', key 'template'", "no template named 'Ghost'"},
      {"an int past its range", field("count", 101), inB + "'count'", "expected 0 to 100, got 101"},
      {"an int below its range", field("count", -1), inB + "'count'", "expected 0 to 100, got -1"},
      {"a vector past its range", field("offset", {1, 2000.5, 3}), inB + "'offset'",
       "expected -1000 to 1000, got 2000.5"},
      {"a list item past its range", field("steps", {1, 11}), inB + "'steps'", "expected 0 to 10, got 11"},
      {"two of a kind an object holds once", with([&](json& d) {
         // The good scene has no Solo, so it takes two additions to break the rule; the first
         // alone would be accepted.
         d[B.parent_pointer()].push_back({{"type", "Solo"}});
         d[B.parent_pointer()].push_back({{"type", "Solo"}});
       }),
       "object 'A/B'", "a second Solo component (an object holds one at most)"},
      {"a newline in a name", with([](json& d) {
         // The real line break in the name must appear in the message as a backslash and an n, or
         // the message would take two lines. The unknown key on the next line is the fault that
         // makes the loader name this object.
         d["objects"][1]["name"] = "Pl\nain";
         d["objects"][1]["colour"] = 1;
       }),
       "object 'Pl\\nain'", "unknown key 'colour'"},
  };
}

// The message must name the file, then the place, then the fault, all on one line.
void expectOneMessage(const std::string& message, const std::string& file, const Broken& row) {
  // Callers strip the line end that the sim prints after the message, so a line break found here
  // lies inside the message itself.
  EXPECT_EQ(message.find('\n'), std::string::npos) << message;
  // The file name must be followed directly by a colon and a space. The sim test passes it with
  // the program's prefix in front, which checks that prefix as well.
  EXPECT_NE(message.find(file + ": "), std::string::npos) << message;
  EXPECT_NE(message.find(row.where), std::string::npos) << message;
  EXPECT_NE(message.find(row.why), std::string::npos) << message;
}

// A template may place another, in any file order: the placed copy is complete (its
// fields read), the placing template's overrides and paths count from its own root, and
// copies of the placing template carry it all.
TEST(TemplateFiles, ATemplatePlacesAnotherWithOverrides) {
  Engine engine;
  registerProbes(engine.registry());
  // Variant stands in the first document but places Base and Part from the second, so a loader
  // that handled files strictly in order would not find them. The path "Wing" counts from
  // Variant's root, and so does the "." given to Wing's override, which therefore means Variant
  // and not Wing.
  const json variant = json::parse(R"({"templates": [
    {"name": "Variant", "template": "Base", "overrides": {"DataProbe": {"count": 7, "peer": "Wing"}},
     "children": [{"name": "Wing", "template": "Part", "overrides": {"DataProbe": {"other": "."}}}]}]})");
  const json base = json::parse(R"({"templates": [
    {"name": "Base", "components": [{"type": "DataProbe", "count": 2, "weight": 1.5, "other": "."}]},
    {"name": "Part", "components": [{"type": "DataProbe", "text": "part"}]}]})");
  // Both documents go in with one call, as one batch, which lets a template refer to another
  // further on.
  engine.templates().loadDocuments({{"a.json", variant}, {"b.json", base}}, engine.registry(), nullptr);
  Object* v = engine.templates().find("Variant");
  ASSERT_NE(v, nullptr);
  auto* root = v->getComponent<DataProbe>();
  EXPECT_EQ(root->count, 7);
  // The override sets only count and peer, so weight must still be the 1.5 read for Base.
  EXPECT_EQ(root->weight, 1.5f) << "the base's own fields come along";
  EXPECT_EQ(root->other.get(), v) << "the base's reference to its root now names the variant's root";
  Object* wing = v->find("Wing");
  ASSERT_NE(wing, nullptr);
  EXPECT_EQ(root->peer.get(), wing->getComponent<DataProbe>());
  EXPECT_EQ(wing->getComponent<DataProbe>()->text, "part");
  EXPECT_EQ(wing->getComponent<DataProbe>()->other.get(), v);
  // Overrides must change the placed copy only. If they were written into Base, its count would
  // read 7 here instead of 2.
  EXPECT_EQ(engine.templates().find("Base")->getComponent<DataProbe>()->count, 2) << "the base is left as it was";

  Object* copy = engine.world().instantiate(*v, {}, Quat());
  // References inside a template must follow the copy: the new object's peer is its own Wing, not
  // the Wing of the template it was made from.
  EXPECT_EQ(copy->getComponent<DataProbe>()->peer.get(), copy->find("Wing")->getComponent<DataProbe>());

  // Templates placing each other in a circle are refused, and nothing of the batch stays.
  const json circle = json::parse(R"({"templates": [
    {"name": "Egg", "children": [{"name": "In", "template": "Hen"}]},
    {"name": "Hen", "children": [{"name": "In", "template": "Egg"}]}]})");
  try {
    engine.templates().loadDocuments({{"c.json", circle}}, engine.registry(), nullptr);
    ADD_FAILURE() << "a circle was accepted";
  } catch (const DataError& e) {
    EXPECT_NE(e.message.find("circle"), std::string::npos) << e.message;
  }
  // Egg was read before the circle came to light, so this shows that the failed batch was taken
  // back.
  EXPECT_EQ(engine.templates().find("Egg"), nullptr);
}

// Ranges and the one-per-object rule hold wherever a field or component comes from:
// a template's overrides, components added to a placed template.
TEST(TemplateFiles, RangesAndOnePerObjectHoldForPlacedTemplates) {
  Engine engine;
  registerProbes(engine.registry());
  // Base is sound by itself, with count 2 inside its range and a single Solo. Each row below goes
  // wrong only through what it adds when placing Base.
  engine.templates().loadDocuments({{"t.json", json::parse(R"({"templates": [
      {"name": "Base", "components": [{"type": "DataProbe", "count": 2}, {"type": "Solo"}]}]})")}},
                                   engine.registry(), nullptr);
  const json rows[] = {
      json::parse(R"({"name": "X", "template": "Base", "overrides": {"DataProbe": {"count": 500}}})"),
      json::parse(R"({"name": "X", "template": "Base", "components": [{"type": "Solo"}]})"),
  };
  // Matched to the rows by index, so both lists must keep the same order and length.
  const char* says[] = {"object 'X', component 'DataProbe', field 'count': expected 0 to 100, got 500",
                        "object 'X': a second Solo component"};
  for (size_t i = 0; i < std::size(rows); ++i) {
    try {
      // Wraps the row as the only object of a scene. json::array makes sure that a single element
      // still becomes a list.
      buildScene("s.json", {{"objects", json::array({rows[i]})}}, engine.registry(), engine.templates(), nullptr);
      ADD_FAILURE() << "accepted " << rows[i].dump();
    } catch (const DataError& e) {
      EXPECT_NE(e.message.find(says[i]), std::string::npos) << e.message;
    }
  }
  // A mistake in a describe is a programming error, so it has its own exception type and not the
  // DataError that a bad file gives.
  EXPECT_THROW(typeInfo<RangeOnText>(), std::logic_error);
}

TEST(SceneFiles, BrokenFilesAreRefusedWithOneMessage) {
  TempDir dir;
  ComponentRegistry registry;
  registerProbes(registry);
  // Stays empty, which is what makes the template Ghost a missing one in the rows that refer to
  // it.
  TemplateLibrary templates;
  auto rows = brokenFiles();
  for (size_t i = 0; i < rows.size(); ++i) {
    const Broken& row = rows[i];
    SCOPED_TRACE(row.what);
    // The index gives each row its own file name, and that name must turn up in the message.
    fs::path file = writeFile(dir / ("broken" + std::to_string(i) + ".json"), row.text);
    try {
      loadSceneFile(file, registry, templates, nullptr);
      ADD_FAILURE() << "loaded";
    } catch (const DataError& e) {
      // The message has to carry the same spelling of the path that was given to the loader.
      expectOneMessage(e.message, file.string(), row);
    }
  }
}

TEST(SceneFiles, TheSimStopsOnABrokenFileWithStatusTwo) {
  TempDir dir;
  fs::path data = fs::path(WINGFIRE_TEST_DATA_DIR) / "sim";
  auto rows = brokenFiles();
  for (size_t i = 0; i < rows.size(); ++i) {
    const Broken& row = rows[i];
    SCOPED_TRACE(row.what);
    fs::path file = writeFile(dir / ("broken" + std::to_string(i) + ".json"), row.text);
    // In-process, with the probes known: the exact message.
    SimOptions o;
    o.dataDir = data;
    o.sceneFile = file;
    o.report = (dir / "report.json").string();
    // Without the probes the sim would stop at an unknown component, and the rows about fields
    // would never reach their own fault.
    o.registerComponents = registerProbes;
    // Captures only what runSim writes, and has to be ended by GetCapturedStderr before the next
    // row starts a new capture.
    testing::internal::CaptureStderr();
    int status = runSim(o);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 2);
    // Ends the test at once when nothing was printed, because back() on an empty string is
    // undefined.
    ASSERT_FALSE(err.empty());
    EXPECT_EQ(err.back(), '\n');
    // The closing line end is cut off so that the check for line breaks sees the message alone.
    expectOneMessage(err.substr(0, err.size() - 1), "wingfire: " + file.string(), row);
    EXPECT_FALSE(fs::exists(dir / "report.json")) << "no report from a run that never started";
    // The game binary itself, which knows no probes: still status 2 and one line.
    RunResult r =
        runWingfire({"--data", data.string(), "sim", "--scene-file", file.string(), "--frames", "3"}, dir.path());
    // The binary may stop at the unknown DataProbe before it gets to the row's own fault, so the
    // wording is not compared here, only the status, the single line and the file name.
    EXPECT_EQ(r.status, 2) << r.err;
    ASSERT_EQ(r.errLines().size(), 1u) << r.err;
    EXPECT_NE(r.err.find(file.string() + ": "), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
}

// ---- fuzzing -------------------------------------------------------------------------------

// Random values of every JSON kind, with names that mean something to the loader.
json randomValue(Random& rng, int depth = 0) {
  // Paths that resolve in goodScene stand beside ones that do not, along with component and enum
  // names, so that some random values are accepted. The draws below use 11 as the upper bound,
  // which is excluded; it has to follow the length of this list.
  static const char* strings[] = {"A",     "A/B",       "Plain",  "",      ".",   "Nope",
                                  "Probe", "DataProbe", "Attack", "x/y/z", "A//B"};
  // The upper bound is excluded. Below depth 2 only cases 0 to 7 remain, which are plain values,
  // so the recursion ends; higher up, 8 to 10 add vectors, lists and objects.
  switch (rng.range(0, depth > 2 ? 8 : 11)) {
    case 0:
      return nullptr;
    case 1:
      return rng.range(0, 2) == 1;
    case 2:
      return rng.range(-5, 5);
    case 3:
      return rng.range(-1e6f, 1e6f);
    case 4:
      // A valid double that is far too large for a float field.
      return 1e300;
    case 5:
      // The largest unsigned 64-bit integer, which fits neither an int nor a signed 64-bit value.
      return 18446744073709551615ull;
    case 6:
      return -9223372036854775807ll - 1;
    // The smallest signed 64-bit integer. It is written as a subtraction because its digits
    // without the sign do not fit the type.
    case 7:
      return strings[rng.range(0, 11)];
    case 8:
      return json::array({rng.range(-3.0f, 3.0f), rng.range(-3.0f, 3.0f), rng.range(-3.0f, 3.0f)});
    case 9: {
      json a = json::array();
      // The length, 0 to 3, is drawn once at the start; the items go one level deeper, which is
      // what bounds the nesting.
      for (int i = rng.range(0, 4); i > 0; --i) a.push_back(randomValue(rng, depth + 1));
      return a;
    }
    default: {
      // Builds something close to a scene object. Template, name and components are each present
      // about half the time, so it can be valid or lack what the loader needs.
      json o = rng.range(0, 2) ? json{{"template", strings[rng.range(0, 11)]}} : json::object();
      if (rng.range(0, 2)) o["name"] = strings[rng.range(0, 11)];
      if (rng.range(0, 2)) o["components"] = json::array({{{"type", rng.range(0, 2) ? "Probe" : "DataProbe"}}});
      return o;
    }
  }
}

// Every value in the document, for picking one to change.
void collect(json& j, std::vector<json*>& out) {
  // The node itself goes in before its children, so the list holds at least the document. The
  // pointers last only until the document changes shape.
  out.push_back(&j);
  if (j.is_structured())
    for (auto& child : j) collect(child, out);
}

// Makes one random change. The nodes are collected again on each call, since an earlier change may
// have moved or removed them. The draws from keys use its length, 25, as their excluded upper
// bound.
void mutate(json& doc, Random& rng) {
  static const char* keys[] = {"name",     "tag",      "active",    "position", "rotation", "scale",  "components",
                               "children", "type",     "enabled",   "count",    "weight",   "steps",  "mode",
                               "other",    "peer",     "hits",      "label",    "speed",    "target", "buddy",
                               "counter",  "template", "overrides", "junk"};
  std::vector<json*> nodes;
  collect(doc, nodes);
  // The document itself is among the choices, so a replacement can turn the whole scene into a
  // single number or string.
  json& n = *nodes[static_cast<size_t>(rng.range(0, static_cast<int>(nodes.size())))];
  switch (rng.range(0, 4)) {
    case 0:  // replace
      n = randomValue(rng);
      break;
    case 1:  // add or overwrite a key, or add an item
      if (n.is_object())
        n[keys[rng.range(0, 25)]] = randomValue(rng);
      else if (n.is_array()) {
        // An empty list has no first item to copy, so the test for empty must come first. Copying
        // the first item gives duplicates, such as two objects with one name.
        json item = n.empty() || rng.range(0, 2) ? randomValue(rng) : n[0];
        // The item is a separate value by now, so growing the list cannot disturb what is being
        // added.
        n.push_back(std::move(item));
      }
      break;
    case 2:  // remove a key or an item
      if (n.is_object() && !n.empty())
        n.erase(std::next(n.begin(), rng.range(0, static_cast<int>(n.size()))));
      else if (n.is_array() && !n.empty())
        n.erase(static_cast<size_t>(rng.range(0, static_cast<int>(n.size()))));
      break;
    default:  // rename a key
      if (n.is_object() && !n.empty()) {
        auto it = std::next(n.begin(), rng.range(0, static_cast<int>(n.size())));
        // The value is copied out before the erase, which would destroy it. If the new key already
        // exists, its old value is overwritten.
        json v = *it;
        n.erase(it);
        n[keys[rng.range(0, 25)]] = v;
      }
  }
}

TEST(SceneFiles, MutatedScenesLoadOrFailCleanly) {
  TempDir dir;
  // A fixed seed gives the same sequence of scenes on each run, so a failure can be repeated by
  // its index.
  Random rng(20261230);
  // One engine serves all the rounds, so a refused scene must also leave it able to open the next
  // one.
  Engine engine;
  registerProbes(engine.registry());
  engine.templates().loadDocuments({{"t.json", {{"templates", json::array({{{"name", "Ghost"}}})}}}}, engine.registry(),
                                   nullptr);
  fs::path file = dir / "fuzz.json";
  int loaded = 0, refused = 0;
  for (int i = 0; i < 400; ++i) {
    SCOPED_TRACE(i);
    json doc = goodScene();
    // Applies one to three changes, each to the result of the one before.
    for (int m = rng.range(1, 4); m > 0; --m) mutate(doc, rng);
    std::string text = doc.dump();
    // One in four also gets its bytes damaged.
    if (rng.range(0, 4) == 0 && !text.empty()) {
      size_t at = static_cast<size_t>(rng.range(0, static_cast<int>(text.size())));
      const char bytes[] = "{}[]\",:0-e\\\x01\xff";
      // The 14 choices are the 13 characters written above and the zero byte that ends the
      // literal. Among them are JSON punctuation, a control character and a byte that is not valid
      // in UTF-8.
      text[at] = bytes[rng.range(0, 14)];
    }
    writeFile(file, text);
    try {
      // Counted as loaded only if openScene returns; a refusal goes on to the handler below.
      engine.openScene(file);
      ++loaded;
      // Whatever loads must also run.
      for (int f = 0; f < 2; ++f) engine.runFrame(0.02);
    } catch (const DataError& e) {
      ++refused;
      EXPECT_EQ(e.message.find('\n'), std::string::npos) << e.message;
      // rfind with position 0 matches only at the start, so the message must begin with the file's
      // path.
      EXPECT_EQ(e.message.rfind(file.string(), 0), 0u) << e.message;
    } catch (const std::exception& e) {
      // An exception other than the loader's own means that bad data got past its checks, so the
      // text is printed to reproduce it.
      ADD_FAILURE() << "threw " << e.what() << " for " << text;
    }
  }
  // The mutations must exercise both outcomes to mean anything.
  EXPECT_GT(loaded, 40);
  // If the loader refused nearly everything, or the mutations hardly mattered, the loop would
  // still pass; these two bounds catch that.
  EXPECT_GT(refused, 100);
}

}  // namespace
}  // namespace test
}  // namespace wf
