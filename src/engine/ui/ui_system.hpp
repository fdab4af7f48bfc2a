#pragma once
// The retained-mode UI: canvases of elements (scene objects below a Canvas), laid out
// each frame, hit by pointers, driven by the keyboard and gamepad, and drawn by the
// window after the 3D scene and before the immediate-mode GUI.
//
// Each frame the engine calls
//   processInput  after the input is read: pointer notifications and clicks for the
//                 touches (the mouse is touch 0 in the window), the hovering mouse, the
//                 keys below and the sim's scripted presses;
//   endFrame      at the end of the frame: layout, button states, and (when drawing or
//                 tracing) the draw list and the trace.
//
// Pointers. The topmost element under a pointer whose graphic is a raycast target (or
// that is a button or slider) takes it, and passes it to the nearest element at or above
// it with a button, a slider or a PointerHandler component: that element is entered,
// pressed, released and clicked (see pointer_handler.hpp). A button that is not
// interactable takes the pointer and does nothing. Touches still reach Input: the UI
// reads them and takes nothing away.
//
// Cards just opened. A modal canvas that opens within 0.5 s of a screen (a Panel outside
// the modal canvases) appearing lets the touches that begin in its first 0.3 s of real
// time and its first two frames through to what is below it, and a press under way when
// it opens completes where it went down: the player's finger was on its way to what the
// last frame showed (an advertisement just after the failure screen must not take the
// tap meant for Restart). Other cards, the hovering mouse, keys and scripted presses
// meet the card at once.
//
// Keys (names on Input; the window maps them, docs/architecture.md "Controls"). In the
// front-most Panel shown: kUiUp/Down/Left/Right move the focus between its interactable selectables
// (repeating while held), kSubmit presses the focused one, kCancel presses the panel's
// cancelButton. A selectable with a hotkey is pressed by that key while it is shown. A
// ring is drawn round the focus once a key has been used, until the next touch.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/rect.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/scene/handle.hpp"
#include "engine/ui/pointer_handler.hpp"
#include "engine/ui/ui_batch.hpp"
#include "engine/ui/ui_draw.hpp"

namespace wf {

class Input;
class Log;
class Gui;
class World;
class Object;
class Canvas;
class RectTransform;
class Graphic;
class Selectable;
class Panel;
class Button;
class Font;
class AssetLibrary;

inline constexpr const char* kUiUpKey = "UiUp";
inline constexpr const char* kUiDownKey = "UiDown";
inline constexpr const char* kUiLeftKey = "UiLeft";
inline constexpr const char* kUiRightKey = "UiRight";
inline constexpr const char* kSubmitKey = "Submit";
inline constexpr const char* kCancelKey = "Cancel";

class UiSystem {
 public:
  /// `assets` provides the focus ring's texture (may be null: a square ring).
  UiSystem(Input& input, Log& log, Gui& gui, AssetLibrary* assets = nullptr);
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // ---- the frame (the engine calls these) ------------------------------------------------
  void processInput(World& world, float unscaledDeltaTime);
  void endFrame();

  // ---- the platform and the sim ------------------------------------------------------------
  /// The mouse over the window with no button down (GUI pixels), or none.
  void setHoverPointer(std::optional<Vec2> guiPoint) { hover_ = guiPoint; }
  /// Build the draw list each frame (the window does; the sim does not need it).
  void setDrawing(bool on) { drawing_ = on; }
  /// Build the trace each frame (the sim's --ui-trace, tests).
  void setTracing(bool on) { tracing_ = on; }
  /// What the menus sound like: the hook hears Move when the keys move the focus, Confirm
  /// when a button inside a panel is clicked and Back when it is its panel's cancel
  /// button. Buttons in no panel (the battle's HUD) make no sound.
  enum class Sound { Move, Confirm, Back };
  void setSoundHook(std::function<void(Sound)> hook) { soundHook_ = std::move(hook); }
  enum class PressKind { Click, Down, Up };
  /// A press of the button at `path` by the sim's input script, carried out in the next
  /// processInput: only when the button is shown and interactable, else the log says
  /// "button PATH not pressable (hidden)" or "(not interactable)".
  void queuePress(std::string path, PressKind kind);
  /// A click, in the next processInput, of the first button shown, pressable and not
  /// behind a modal screen whose click calls `operation` (Button::calls), as a player's
  /// press of it would be; nothing when no such button is up. The browser page presses
  /// "PauseGame" this way when it is hidden.
  void queuePressCalling(std::string operation) { pressesCalling_.push_back(std::move(operation)); }
  /// Scripted presses wait for the next processInput (they count as a person's press).
  bool pressesQueued() const { return !presses_.empty() || !pressesCalling_.empty(); }

  // ---- reading -------------------------------------------------------------------------------
  /// The quads of the last frame, batched: few texture changes, drawing order kept
  /// wherever elements overlap.
  const GuiDrawList& drawList() const { return underGui_.drawList(); }
  /// Texture changes in drawList(), one draw call each.
  int drawBatches() const { return underGui_.draws(); }
  /// The quads of the canvases drawn over the immediate-mode GUI (`overGui`), batched
  /// the same way.
  const GuiDrawList& overGuiDrawList() const { return overGui_.drawList(); }
  /// The visible elements of the last frame in drawing order (when tracing): path,
  /// screen rectangle, image, text, button or slider state, focus (docs/sim.md).
  const nlohmann::json& trace() const { return *trace_; }
  /// The same list built now for what is shown at this moment, as JSON text (the
  /// browser page's test measures every element a finger can press this way).
  std::string traceNow();
  /// The element with the keyboard's focus, and whether its ring shows.
  Selectable* focused() const;
  bool focusVisible() const { return focusVisible_ && focused(); }
  /// The screen rectangle of an element as the last layout left it (GUI pixels), or
  /// none when it is not on a canvas shown.
  std::optional<Rect> screenRectOf(const Object& element);
  /// True while the touch went down on an element that takes pointers and is held.
  bool touchOnUi(int fingerId) const;
  /// Moves the keyboard's focus to `s` at the next input if it is a choice of the
  /// front-most panel then (a screen coming back to the element a player was at).
  void requestFocus(Selectable* s);

  // ---- components ------------------------------------------------------------------------------
  void addCanvas(Canvas* canvas);
  void removeCanvas(Canvas* canvas);
  /// Elements came or went (UI components enabled or disabled): rebuild before use.
  void structureChanged() { dirty_ = true; }
  UiFonts& fonts();

 private:
  struct Node {
    Object* object = nullptr;
    int parent = -1;    // node index, -1 for a canvas's own object
    int canvas = 0;     // index into canvases in drawing order
    int end = 0;        // one past the last node of its subtree
    int receiver = -1;  // the node its pointers go to, -1 for none
    RectTransform* rect = nullptr;
    Graphic* graphic = nullptr;
    Selectable* selectable = nullptr;
    Button* button = nullptr;  // the selectable, when it is a button
    Panel* panel = nullptr;
    bool handler = false;  // carries PointerHandler components besides a selectable
    Rect units;            // canvas units
    Rect screen;           // GUI pixels, corners on whole pixels
  };
  struct CanvasEntry {
    Canvas* canvas;
    ObjectId id;
  };
  struct Drawn {
    Canvas* canvas;
    float scale;
    Rect units;
    int first, end;           // its nodes
    double shownSince = 0;    // real time it appeared (modal canvases)
    uint64_t shownFrame = 0;  // the UI frame it appeared in
    bool lenient = false;     // opened just after a screen appeared (above)
  };
  // A panel outside the modal canvases, or a modal canvas, and when it appeared.
  struct Appearance {
    Ref<Object> object;
    double since = 0;
    uint64_t frame = 0;
    bool modal = false, lenient = false;
  };
  struct Pointer {
    int id = 0;
    Vec2 pos;
    bool down = true, began = false, ended = false, cancelled = false, moved = false, seen = false;
    Ref<Object> press;       // the element it went down on
    Ref<Object> hit;         // the element under it this frame
    double downAt = -1;      // real time it went down (-1: first seen already down)
    uint64_t downFrame = 0;  // the UI frame it went down in
  };
  struct Press {
    std::string path;
    PressKind kind;
  };
  // structure and layout (ui_system.cpp)
  void refresh();
  void rebuild();
  void walk(Object& o, int parent, int canvas);
  void layout();
  int nodeOf(const Object& o) const;
  /// The receiver under `guiPoint`; `by` a touch, which passes cards just opened (above).
  int hitTest(Vec2 guiPoint, const Pointer* by = nullptr) const;
  bool passes(const Drawn& card, const Pointer& by) const;
  void noteAppearances();
  bool eligible(const Object& receiver) const;
  void updateStates();
  void buildDrawList();
  void buildTrace();

  // input (ui_input.cpp)
  void followPointers();
  void handleKeys(float dt);
  void handlePresses(World& world);
  int frontPanel() const;
  bool isCandidate(int panelNode, int node) const;
  int firstFocus(int panelNode) const;
  void moveFocus(int panelNode, Vec2 direction);
  bool shown(const Selectable& s) const;
  bool pressable(const Selectable& s) const { return shown(s) && interactableNow(s); }
  static bool interactableNow(const Selectable& s);
  void deliver(Object& receiver, void (PointerHandler::*hook)(const PointerEvent&), const PointerEvent& e);
  void click(Object& target, int pointerId, Vec2 position);
  bool isOver(const Object& o) const;

  void sound(Sound s) const {
    if (soundHook_) soundHook_(s);
  }
  std::function<void(Sound)> soundHook_;
  Input& input_;
  Log& log_;
  Gui& gui_;
  AssetLibrary* assets_;
  struct Fonts;
  std::unique_ptr<Fonts> fonts_;

  std::vector<CanvasEntry> canvases_;
  uint64_t canvasSerial_ = 0;
  bool dirty_ = true;
  std::vector<Node> nodes_;
  int modalFrom_ = -1;  // the first node of the first modal canvas shown; the rest is behind it
  bool behindModal(int node) const { return node < modalFrom_; }
  std::vector<Drawn> drawn_;
  std::vector<Appearance> appeared_;
  double clock_ = 0;      // real time, summed from the frames' unscaled times
  uint64_t uiFrame_ = 0;  // frames of input processed

  std::vector<Pointer> pointers_;
  std::optional<Vec2> hover_;
  std::vector<Ref<Object>> over_;                              // elements entered and not yet exited
  std::vector<std::pair<Ref<Object>, PointerEvent>> overNow_;  // scratch
  std::vector<Ref<Object>> overAfter_;                         // scratch
  Ref<Selectable> focus_, focusWanted_;
  Ref<Object> focusPanel_;
  bool focusVisible_ = false;
  const char* repeatKey_ = nullptr;
  float repeatTimer_ = 0;
  struct KeyAction {
    Ref<Object> target;
    PressKind kind;
  };
  std::vector<KeyAction> keyActions_;
  std::vector<Ref<Object>> hotkeyHeld_;
  std::vector<Press> presses_;
  std::vector<std::string> pressesCalling_;
  std::vector<Ref<Object>> scriptHeld_;

  bool drawing_ = false, tracing_ = false;
  UiBatcher underGui_, overGui_;      // the canvases below and over the immediate-mode GUI
  std::vector<Canvas*> canvasOrder_;  // scratch
  std::unique_ptr<nlohmann::json> trace_;
};

}  // namespace wf
