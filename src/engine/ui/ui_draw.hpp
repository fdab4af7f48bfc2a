#pragma once
// What a UI graphic draws with: its element's rectangle on screen, the canvas scale,
// the fonts, and the quads it appends to (GUI pixels, the immediate-mode GUI's quad
// type, so one GL path draws both).
#include "core/color.hpp"
#include "core/rect.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/ui/ui_types.hpp"

namespace wf {

class Font;

/// The UI's fonts: DejaVu Sans (shared with the immediate-mode GUI) and its bold face,
/// each loaded on first use; nullptr when the font file cannot be read.
class UiFonts {
 public:
  virtual ~UiFonts() = default;
  virtual Font* font(bool bold) = 0;
};

struct UiDrawContext {
  GuiDrawList& out;
  Rect rect;    // the element on screen, GUI pixels, corners on whole pixels
  float scale;  // canvas units to pixels
  UiFonts& fonts;
};

/// A quad over `r` showing the part `uv` of a texture (x, y, width, height, v from the
/// texture's bottom, as the GUI's texture coordinates); a null texture is plain colour.
void addRectQuad(GuiDrawList& out, const Texture* texture, Rect r, Rect uv, Color color);
/// A texture 9-sliced over `r`: the strips of `border` (texture pixels, drawn `scale`
/// pixels each) keep their size, the middle stretches; all strips shrink alike when `r`
/// is too small for them, so rounded corners stay round.
void addSlicedQuads(GuiDrawList& out, const Texture& texture, Rect r, const Insets& border, float scale, Color color);
/// A triangle, drawn as a quad whose last corner repeats the third; uv as above.
void addTriangle(GuiDrawList& out, const Texture* texture, const Vec2 (&points)[3], const Vec2 (&uv)[3], Color color);

}  // namespace wf
