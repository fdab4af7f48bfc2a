/*
 * Searches recorded GUI items and turns them into JSON for reports. The searches walk the items in
 * stored order and return pointers into that vector, so a result is good only until the vector is
 * cleared or grows. A trace becomes an array with one object per item; names come from the two
 * switch functions, and coordinates and colours go through traceNumber.
 */
#include "engine/gui/gui_trace.hpp"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "core/shortest_decimal.hpp"

namespace wf {

using json = nlohmann::json;

const char* guiItemKindName(GuiItemKind k) {
  switch (k) {
    case GuiItemKind::Texture:
      return "texture";
    case GuiItemKind::Label:
      return "label";
    case GuiItemKind::Button:
      return "button";
  }
  // Reached only by a value outside the enum; with no default case, compilers can warn when a new
  // kind is not handled above.
  return "texture";
}

const char* guiControlStateName(GuiControlState s) {
  switch (s) {
    case GuiControlState::Normal:
      return "normal";
    case GuiControlState::Hover:
      return "hover";
    case GuiControlState::Active:
      return "active";
  }
  return "normal";
}

std::vector<const GuiTraceItem*> GuiTrace::ofKind(GuiItemKind k) const {
  std::vector<const GuiTraceItem*> out;
  for (auto& i : items)
    if (i.kind == k) out.push_back(&i);
  return out;
}

std::vector<const GuiTraceItem*> GuiTrace::textures(std::string_view name) const {
  std::vector<const GuiTraceItem*> out;
  for (auto& i : items)
    if (i.kind == GuiItemKind::Texture && i.texture == name) out.push_back(&i);
  return out;
}

// Textures are passed over even if their text matches; the comparison is exact and case-sensitive.
const GuiTraceItem* GuiTrace::findText(std::string_view text) const {
  for (auto& i : items)
    if (i.kind != GuiItemKind::Texture && i.text == text) return &i;
  return nullptr;
}

const GuiTraceItem* GuiTrace::findTextContaining(std::string_view part) const {
  for (auto& i : items)
    if (i.kind != GuiItemKind::Texture && i.text.find(part) != std::string::npos) return &i;
  return nullptr;
}

// A float as the shortest decimal that reads back as the same float (0.7, not
// 0.699999988079071), so reports stay readable and identical across runs.
json traceNumber(float v) {
  if (v == 0.0f) return 0;  // also folds -0
  double d = std::strtod(shortestDecimal(v).c_str(), nullptr);
  // Whole values become JSON integers: 64.0f is written as 64, not 64.0, while 0.7f stays the
  // double 0.7.
  if (d == static_cast<double>(static_cast<long long>(d)) && std::abs(d) < 1e15) return static_cast<long long>(d);
  return d;
}

json traceRect(const Rect& r) {
  return json::array({traceNumber(r.x), traceNumber(r.y), traceNumber(r.width), traceNumber(r.height)});
}

json traceColor(const Color& c) {
  return json::array({traceNumber(c.r), traceNumber(c.g), traceNumber(c.b), traceNumber(c.a)});
}

json toJson(const GuiTraceItem& i) {
  json j;
  j["kind"] = guiItemKindName(i.kind);
  j["rect"] = traceRect(i.rect);
  switch (i.kind) {
    case GuiItemKind::Texture:
      j["texture"] = i.texture;
      j["uv"] = traceRect(i.uv);
      break;
    case GuiItemKind::Label:
      j["text"] = i.text;
      j["fontSize"] = i.fontSize;
      j["alignment"] = textAnchorName(i.alignment);
      break;
    case GuiItemKind::Button:
      j["text"] = i.text;
      j["fontSize"] = i.fontSize;
      j["state"] = guiControlStateName(i.state);
      j["fired"] = i.fired;
      break;
  }
  j["color"] = traceColor(i.color);
  if (!i.matrix.nearlyIdentity()) {
    float rot = i.rotation();
    // A turn of 90 about (100, 50) has tx = 150 and ty = -50; fixedPoint() solves that back to
    // (100, 50), so the item gets rotation 90 and pivot [100, 50]. A pure shift is rigid too but
    // has no pivot, so the rot test sends it to the six-number form, which keeps the shift.
    if (i.matrix.rigid() && rot != 0.0f) {
      Vec2 p = i.pivot();
      j["rotation"] = traceNumber(rot);
      j["pivot"] = json::array({traceNumber(p.x), traceNumber(p.y)});
    } else {
      const GuiMatrix& m = i.matrix;
      j["matrix"] = json::array({traceNumber(m.a), traceNumber(m.b), traceNumber(m.c), traceNumber(m.d),
                                 traceNumber(m.tx), traceNumber(m.ty)});
    }
  }
  return j;
}

json toJson(const GuiTrace& t) {
  json a = json::array();
  for (auto& i : t.items) a.push_back(toJson(i));
  return a;
}

}  // namespace wf
