#pragma once
// A square radar: a top-down map centred on the player showing a blip for every object
// of its tags in range, a background picture drawn over the blips and the player's icon
// in the middle. North up (the icon turns with the heading) or heading up (the map turns
// under a fixed icon). Placed in one of six screen positions, plus a free offset.
#include <string>
#include <vector>

#include "core/color.hpp"
#include "core/vec2.hpp"
#include "engine/data/enum_names.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/tag_list.hpp"

namespace wf {

struct Texture;

enum class RadarAlignment : int32_t {
  None = 0,
  LeftTop = 1,
  RightTop = 2,
  LeftBot = 3,
  RightBot = 4,
  MiddleTop = 5,
  MiddleBot = 6
};
template <>
struct EnumNames<RadarAlignment> {
  static constexpr const char* names[] = {"None",     "LeftTop",   "RightTop", "LeftBot",
                                          "RightBot", "MiddleTop", "MiddleBot"};
};

class RadarSystem : public Component {
 public:
  /// Side of the radar square, pixels.
  float radarSize = 400;
  /// Objects farther than radarRange x radarScale world units are not shown.
  float radarRange = 100;
  float hudAlpha = 0.5f;
  /// One blip texture per entry of radarTags, same order.
  std::vector<Texture*> blipTextures;
  std::vector<std::string> radarTags;
  Texture* playerIcon = nullptr;
  Texture* radarBackground = nullptr;
  Vec2 radarOffset;
  /// World units per radar pixel; 0 or less becomes 1.
  float radarScale = 1;
  RadarAlignment alignment = RadarAlignment::None;
  bool headingUp = false;
  /// The object at the centre of the map; this component's own object when empty.
  Ref<Object> player;
  bool showHud = true;
  /// Tint of the drawing; its alpha is replaced by hudAlpha.
  Color radarColor = Color::white();

  static void describe(TypeBuilder& t);

  void update() override;
  void onGui() override;

  /// A world position as a point on the radar (GUI pixels); (0, 0) while there is no player.
  Vec2 WorldToRadar(Vec3 world) const;
  /// Top-left corner of the radar square, as placed this frame.
  Vec2 position() const { return radarPosition; }

 private:
  void DrawBlips(TagId tag, const Texture* blip);
  Vec2 centre() const { return radarPosition + Vec2{radarSize / 2, radarSize / 2}; }

  Vec2 radarPosition;
  TagIdList tagIds_;
  bool hiddenByPlayer_ = false;  // the player's radar setting is off
  Vec2 scaleAnchor_;             // the screen point the HUD scale grows the radar from
};

}  // namespace wf
