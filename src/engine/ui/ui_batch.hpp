#pragma once
// Batches the UI's quads into few draw calls without changing what the screen shows.
// Each graphic appends its quads, all on one texture, as one run. A run must come after
// every earlier run it overlaps that uses another texture, so it lies one layer above
// the highest of them (and on the same layer as an overlapped run of its own texture);
// drawing layer by layer, texture by texture, keeps every overlap in order with few
// texture changes. The order is worked out again only when a run's box or texture
// changed; the quads are copied afresh every frame.
#include <cstdint>
#include <vector>

#include "core/rect.hpp"
#include "engine/render/draw_list.hpp"

namespace wf {

class UiBatcher {
 public:
  /// Starts a frame.
  void clear();
  /// Where graphics append their quads.
  GuiDrawList& quads() { return scratch_; }
  /// Makes the quads appended since `first` one run; its box is `element` and the quads'
  /// (the element counts too, so a bar filling up or a counter ticking keeps its box).
  void endRun(size_t first, Rect element);
  /// Orders the runs into drawList().
  void finish();

  const GuiDrawList& drawList() const { return drawList_; }
  /// Texture changes in drawList(), one draw call each.
  int draws() const { return draws_; }

 private:
  struct Run {
    uint32_t first, count;
    const Texture* texture;
    Rect box;
    int textureKey = 0, layer = 0;
  };
  struct RunKey {  // what the drawing order depends on
    Rect box;
    const Texture* texture;
    bool operator==(const RunKey&) const = default;
  };
  void orderRuns();

  GuiDrawList scratch_, drawList_;
  std::vector<Run> runs_;
  std::vector<RunKey> orderedFor_;  // the runs order_ was worked out for
  std::vector<uint32_t> order_;
  std::vector<int> prefixLayer_;
  std::vector<const Texture*> textures_;
  int draws_ = 0;
};

}  // namespace wf
