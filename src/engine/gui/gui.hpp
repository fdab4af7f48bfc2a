#pragma once
// The immediate-mode GUI that components use from onGui().
//
//   void Hud::onGui() {
//     Gui& gui = engine().gui();
//     gui.setColor({1, 1, 1, 0.7f});
//     gui.drawTexture({10, 10, 64, 64}, icon);
//     gui.label({80, 10, 200, 30}, "Ready");
//     if (gui.button({20, 150, 200, 40}, "Change View")) SwitchCameras();
//   }
//
// Coordinates are pixels with the origin at the top left, y down; the screen size is
// Input's. Each GUI call is drawn through the GUI matrix (rotateAroundPivot turns it
// about a pivot, clockwise on screen for positive angles) and tinted by the GUI colour.
//
// Passes. The engine runs one or more GUI passes a frame (the sim runs one). All passes
// run every component's onGui, but:
//   * the FIRST pass of a frame is the input pass: buttons fire only there, so a press
//     fires once however many passes run;
//   * the LAST pass of a frame is the drawing pass: only it fills the draw list (what
//     the window renders) and the trace (what the sim reports and tests read).
// With one pass both coincide. Every component's onGui starts with colour white, the
// identity matrix and the default skin (the engine calls resetState() before each), so
// what one component sets never tints or turns the next. Changes made to a skin's
// fields stay in that skin: they are the skin's, not the pass's.
//
// Buttons. A press is a touch (touch 0 is the mouse in window mode; every finger works)
// that went down inside the button. The button returns true in the input pass of the
// frame where that touch is released while still inside the rectangle; released
// outside, nothing fires. One release fires at most one button (the first one asked).
// A held press inside draws the "active" state, any touch or the mouse pointer over it
// "hover".
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/color.hpp"
#include "core/rect.hpp"
#include "core/vec2.hpp"
#include "engine/gui/font.hpp"
#include "engine/gui/gui_matrix.hpp"
#include "engine/gui/gui_trace.hpp"
#include "engine/gui/skin.hpp"
#include "engine/render/draw_list.hpp"

namespace wf {

class Input;
class Log;
class AssetLibrary;
struct Texture;

class Gui {
 public:
  /// `assets` names textures in the trace and receives the built-in skins and textures
  /// (may be null).
  Gui(Input& input, Log& log, AssetLibrary* assets = nullptr);
  ~Gui();
  Gui(const Gui&) = delete;
  Gui& operator=(const Gui&) = delete;

  // ---- drawing (from onGui) -----------------------------------------------------------
  /// Stretches the whole texture over the rectangle. A null texture draws nothing.
  void drawTexture(Rect rect, const Texture* texture);
  /// Draws the part `uv` (x, y, width, height in texture units, v measured from the
  /// texture's bottom) into the rectangle: the rectangle's bottom edge shows v = uv.y and
  /// its top edge v = uv.y + uv.height. Coordinates beyond 0..1 repeat or clamp as the
  /// texture's wrap setting says.
  void drawTextureWithTexCoords(Rect rect, const Texture* texture, Rect uv);
  /// Text in a rectangle in the skin's label style (or the one given).
  void label(Rect rect, std::string_view text);
  void label(Rect rect, std::string_view text, const GuiStyle& style);
  /// A push button; true once, in the input pass of the frame the press is released
  /// inside (see above).
  bool button(Rect rect, std::string_view text);
  bool button(Rect rect, std::string_view text, const GuiStyle& style);
  /// True in the input pass of every frame while a press that began inside is held inside.
  bool repeatButton(Rect rect, std::string_view text);
  bool repeatButton(Rect rect, std::string_view text, const GuiStyle& style);
  /// The size text needs in a style (one line per '\n', no wrapping), padding included.
  Vec2 calcSize(std::string_view text, const GuiStyle& style);

  // ---- state --------------------------------------------------------------------------
  /// The global tint, multiplied into everything drawn after it is set.
  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  /// The skin in use; setSkin(nullptr) goes back to the default skin.
  GuiSkin& skin() const { return *skin_; }
  void setSkin(GuiSkin* skin) { skin_ = skin ? skin : defaultSkin_; }
  GuiSkin& defaultSkin() const { return *defaultSkin_; }
  /// The GUI matrix: save it with matrix(), put it back with setMatrix().
  const GuiMatrix& matrix() const { return matrix_; }
  void setMatrix(const GuiMatrix& m) { matrix_ = m; }
  /// Turns what is drawn after by `degrees` (clockwise on screen) about a pivot in
  /// screen pixels, on top of the current matrix.
  void rotateAroundPivot(float degrees, Vec2 pivot) { matrix_ = GuiMatrix::rotation(degrees, pivot) * matrix_; }
  void scaleAroundPivot(Vec2 scale, Vec2 pivot) { matrix_ = GuiMatrix::scale(scale, pivot) * matrix_; }
  int screenWidth() const;
  int screenHeight() const;

  // ---- passes -------------------------------------------------------------------------
  int passIndex() const { return pass_; }
  int passCount() const { return passes_; }
  bool inPass() const { return inPass_; }
  bool isInputPass() const { return inPass_ && pass_ == 0; }
  bool isDrawingPass() const { return inPass_ && pass_ == passes_ - 1; }

  // ---- the engine and the platform ------------------------------------------------------
  /// Starts a frame of `passes` passes: reads this frame's touches, clears the draw
  /// list and the trace.
  void beginFrame(int passes);
  void beginPass(int index);
  void endPass() { inPass_ = false; }
  /// Colour white, identity matrix, default skin.
  void resetState();
  /// The mouse pointer for hover (GUI pixels), or none; the window platform sets it.
  void setPointer(std::optional<Vec2> guiPoint) { hoverPoint_ = guiPoint; }

  /// What the drawing pass of the last frame drew, for the renderer.
  const GuiDrawList& drawList() const { return drawList_; }
  /// What the drawing pass of the last frame drew, for reports and tests.
  const GuiTrace& trace() const { return trace_; }
  /// The trace is on by default; the window build may switch it off.
  void setTracing(bool on) { tracing_ = on; }
  bool tracing() const { return tracing_; }
  /// No text is drawn smaller than this many pixels per em (0: as styled). A phone sets
  /// its twelve CSS pixels, so a label stays readable on a dense screen.
  void setMinimumTextPixels(int px) { minTextPixels_ = px > 0 ? px : 0; }

  /// The font labels use (DejaVu Sans, loaded on first use). nullptr when unavailable.
  Font* font();
  void setFont(std::unique_ptr<Font> font);

 private:
  struct Pointer {
    int fingerId = 0;
    Vec2 start, pos;         // GUI pixels
    bool startKnown = true;  // false: it went down before the GUI saw it
    bool down = true;
    bool released = false;  // released this frame
    bool consumed = false;  // its release already fired a button
  };

  bool doButton(Rect rect, std::string_view text, const GuiStyle& style, bool repeat);
  GuiControlState stateOf(Rect rect) const;
  void drawBackground(Rect rect, const GuiStyleState& s);
  void drawText(Rect rect, std::string_view text, const GuiStyle& style, Color c);
  void addQuad(const Texture* t, Rect r, Rect uv, Color c);
  void addGlyph(const Texture& atlas, const PlacedGlyph& g, Color c);
  GuiTraceItem& traceItem(GuiItemKind kind, Rect rect);
  Vec2 toLocal(Vec2 screenPoint) const { return matrix_.inverse().apply(screenPoint); }

  Input& input_;
  Log& log_;
  AssetLibrary* assets_;
  std::unique_ptr<GuiSkin> ownSkin_;
  GuiSkin* defaultSkin_ = nullptr;
  GuiSkin* skin_ = nullptr;
  Color color_ = Color::white();
  GuiMatrix matrix_;

  int pass_ = 0, passes_ = 1;
  bool inPass_ = false;
  std::vector<Pointer> pointers_;
  std::vector<Rect> fired_;              // buttons that fired in this frame's input pass
  std::vector<std::string_view> lines_;  // a label's lines, reused from label to label
  std::optional<Vec2> hoverPoint_;

  GuiDrawList drawList_;
  GuiTrace trace_;
  bool tracing_ = true;
  int minTextPixels_ = 0;

  std::unique_ptr<Font> font_;
  bool fontTried_ = false;
};

}  // namespace wf
