#pragma once
// What the immediate-mode GUI drew in one frame, at the level components think in:
// textures with their rectangles and texture coordinates, labels with their text,
// buttons. The sim's --gui-trace reports it; HUD tests read it from engine.gui().trace().
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/color.hpp"
#include "core/rect.hpp"
#include "engine/gui/gui_matrix.hpp"
#include "engine/gui/skin.hpp"

namespace wf {

enum class GuiItemKind { Texture, Label, Button };
enum class GuiControlState { Normal, Hover, Active };

const char* guiItemKindName(GuiItemKind k);          // "texture", "label", "button"
const char* guiControlStateName(GuiControlState s);  // "normal", "hover", "active"

struct GuiTraceItem {
  GuiItemKind kind = GuiItemKind::Texture;
  Rect rect;            // as passed, GUI pixels before the GUI matrix
  Rect uv{0, 0, 1, 1};  // textures: x, y, w, h with v from the texture's bottom
  std::string texture;  // textures: the asset name ("" when unnamed)
  std::string text;     // labels and buttons
  Color color;          // the GUI colour (global tint) at the call
  GuiMatrix matrix;     // the GUI matrix at the call
  int fontSize = 0;     // labels and buttons
  TextAnchor alignment = TextAnchor::UpperLeft;
  GuiControlState state = GuiControlState::Normal;  // buttons
  bool fired = false;                               // buttons: returned true this frame

  /// The turn of the GUI matrix, degrees clockwise on screen in [0, 360).
  float rotation() const { return matrix.rotationDegrees(); }
  /// The point the turn is about (valid when rotation() is not 0).
  Vec2 pivot() const { return matrix.fixedPoint(); }
};

struct GuiTrace {
  std::vector<GuiTraceItem> items;

  void clear() { items.clear(); }
  size_t size() const { return items.size(); }
  bool empty() const { return items.empty(); }
  /// Items of one kind, in drawing order.
  std::vector<const GuiTraceItem*> ofKind(GuiItemKind k) const;
  /// Textures drawn with the named texture asset.
  std::vector<const GuiTraceItem*> textures(std::string_view name) const;
  /// The first label or button whose text equals `text`, or nullptr.
  const GuiTraceItem* findText(std::string_view text) const;
  /// The first label or button whose text contains `part`, or nullptr.
  const GuiTraceItem* findTextContaining(std::string_view part) const;
};

/// The JSON of one item (see docs/sim.md): kind, rect, then per kind uv/texture or
/// text/fontSize/alignment or state/fired, the colour, and rotation with pivot (or a
/// general matrix) when the GUI matrix is not the identity.
nlohmann::json toJson(const GuiTraceItem& item);
/// Trace numbers: the shortest decimal that reads back as the same float; rectangles as
/// [x, y, width, height], colours as [r, g, b, a]. The UI trace writes the same way.
nlohmann::json traceNumber(float v);
nlohmann::json traceRect(const Rect& r);
nlohmann::json traceColor(const Color& c);
nlohmann::json toJson(const GuiTrace& trace);

}  // namespace wf
