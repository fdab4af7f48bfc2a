/*
 * Places a square map on the screen and paints it. The update turns the designed alignment, or the
 * player's setting in its place, into radarPosition and scaleAnchor_, and the GUI pass works from
 * those two, so it depends on an update having run. Painting builds up the GUI matrix in steps,
 * first the HUD scale and then the heading turns, and puts back the matrix it found.
 */
#include "hud/radar_system.hpp"

#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/gui/gui.hpp"
#include "engine/input/input.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/world.hpp"
#include "engine/settings/settings.hpp"
#include "hud/hud_draw.hpp"

namespace wf {

void RadarSystem::describe(TypeBuilder& t) {
  t.name("RadarSystem");
  t.stage(Stage::Hud);
  t.state("radarPosition", &RadarSystem::radarPosition);
  t.field("radarSize", &RadarSystem::radarSize);
  t.field("radarRange", &RadarSystem::radarRange);
  t.field("hudAlpha", &RadarSystem::hudAlpha);
  t.field("blipTextures", &RadarSystem::blipTextures);
  t.field("radarTags", &RadarSystem::radarTags);
  t.field("playerIcon", &RadarSystem::playerIcon);
  t.field("radarBackground", &RadarSystem::radarBackground);
  t.field("radarOffset", &RadarSystem::radarOffset);
  t.field("radarScale", &RadarSystem::radarScale);
  t.field("alignment", &RadarSystem::alignment);
  t.field("headingUp", &RadarSystem::headingUp);
  t.field("player", &RadarSystem::player);
  t.field("showHud", &RadarSystem::showHud);
  t.field("radarColor", &RadarSystem::radarColor);
}

void RadarSystem::update() {
  if (!player.live()) player = Ref<Object>(&object());
  // WorldToRadar divides by this value, so zero must not reach it.
  if (radarScale <= 0) radarScale = 1;
  const Input& in = engine().input();
  const float w = static_cast<float>(in.screenWidth()), h = static_cast<float>(in.screenHeight());
  // On a 1280 pixel wide screen a 400 pixel radar starts at 640 - 200 = 440.
  const float s = radarSize, middle = static_cast<float>(half(in.screenWidth())) - s / 2;
  // The player's radar setting may move it to a corner or put it away.
  RadarAlignment place = alignment;
  // Cleared on every update, so the radar comes back as soon as the setting is no longer Off.
  hiddenByPlayer_ = false;
  switch (static_cast<RadarPlace>(readSetting(engine().prefs(), Setting::Radar))) {
    case RadarPlace::TopLeft:
      place = RadarAlignment::LeftTop;
      break;
    case RadarPlace::TopRight:
      place = RadarAlignment::RightTop;
      break;
    case RadarPlace::BottomLeft:
      place = RadarAlignment::LeftBot;
      break;
    case RadarPlace::BottomRight:
      place = RadarAlignment::RightBot;
      break;
    case RadarPlace::Off:
      hiddenByPlayer_ = true;
      break;
    case RadarPlace::AsDesigned:
      break;
  }
  Vec2 corner;
  switch (place) {
    case RadarAlignment::None:
    case RadarAlignment::LeftTop:
      corner = {0, 0};
      break;
    case RadarAlignment::RightTop:
      corner = {w - s, 0};
      break;
    case RadarAlignment::LeftBot:
      corner = {0, h - s};
      break;
    case RadarAlignment::RightBot:
      corner = {w - s, h - s};
      break;
    case RadarAlignment::MiddleTop:
      corner = {middle, s};
      break;  // one radar height down, as laid out
    case RadarAlignment::MiddleBot:
      corner = {middle, h - s};
      break;
    default:
      return;  // an unknown placement keeps the last one
  }
  // The offset is added to a corner worked out afresh, so it does not pile up from frame to frame.
  radarPosition = corner + radarOffset;
  // The HUD scale grows the radar from the screen edge or corner it keeps to.
  const bool right = place == RadarAlignment::RightTop || place == RadarAlignment::RightBot;
  const bool bottom =
      place == RadarAlignment::LeftBot || place == RadarAlignment::RightBot || place == RadarAlignment::MiddleBot;
  const bool middle2 = place == RadarAlignment::MiddleTop || place == RadarAlignment::MiddleBot;
  // The anchor is the point that stays put under scaling. With RightBot on a 1280 x 720 screen, no
  // offset and a scale of 1.5, a 400 pixel radar keeps its corner at (1280, 720) while its top
  // left moves from (880, 320) to (680, 120).
  scaleAnchor_ = {middle2 ? w / 2 : right ? w : 0.0f, bottom ? h : 0.0f};
}

// Maps world x to the right and world z up the radar, and ignores height. With a size of 400 and a
// scale of 2, an object 100 units along x and 50 along z from the player lands at (250, 175)
// inside the square, which is 50 pixels right of and 25 above its centre.
Vec2 RadarSystem::WorldToRadar(Vec3 q) const {
  const Object* p = player.get();
  if (!p) return {};
  const Vec3 at = p->position();
  const float k = radarScale, sk2 = radarSize * k / 2;
  return radarPosition + Vec2{(q.x - at.x + sk2) / k, (sk2 - (q.z - at.z)) / k};
}

void RadarSystem::DrawBlips(TagId tag, const Texture* blip) {
  const Object* p = player.get();
  if (!p) return;
  Gui& gui = engine().gui();
  const Vec3 at = p->position();
  // Blips shrink when the map covers more ground but do not grow when it covers less: a 32 pixel
  // blip is drawn 16 wide at scale 2 and stays 32 at scale 0.5.
  const float range = radarRange * radarScale, m = std::max(radarScale, 1.0f), s2 = radarSize / 2;
  const Vec2 c = centre();
  world().forEachWithTag(tag, [&](Object& o) {
    const Vec3 q = o.position();
    // This distance includes height, so an object far above the player can drop out although its
    // point on the map is near the centre.
    if (distance(q, at) > range) return;
    const Vec2 b = WorldToRadar(q);
    // Wholly inside the circle inscribed in the square, or not at all.
    if (!blip || !(distance(b, c) + static_cast<float>(half(blip->width)) < s2)) return;
    // The circle test above uses the unshrunk width: on a 400 pixel radar a 32 pixel blip must lie
    // less than 184 pixels from the centre, whatever the scale.
    const float bw = static_cast<float>(blip->width) / m, bh = static_cast<float>(blip->height) / m;
    gui.drawTexture({b.x - bw / 2, b.y - bh / 2, bw, bh}, blip);
  });
}

void RadarSystem::onGui() {
  if (!showHud || hiddenByPlayer_) return;
  Gui& gui = engine().gui();
  const GuiMatrix before = gui.matrix();
  if (const float k = hudScale(engine()); k != 1.0f) gui.setMatrix(GuiMatrix::scale({k, k}, scaleAnchor_) * before);
  // The pivot is taken after the HUD scale is in the matrix, because scaling moves the centre on
  // the screen. Using c itself would swing the map about the wrong point.
  const Vec2 c = centre(), pivot = gui.matrix().apply(c);  // the turns' pivot on the screen
  const float heading = object().eulerAngles().y;
  gui.setColor({radarColor.r, radarColor.g, radarColor.b, hudAlpha});
  if (headingUp) gui.rotateAroundPivot(-heading, pivot);
  const auto& ids = tagIds_.of(radarTags);
  // A tag without a texture of its own passes nullptr, and DrawBlips then draws nothing for it.
  for (size_t i = 0; i < ids.size(); ++i) DrawBlips(ids[i], i < blipTextures.size() ? blipTextures[i] : nullptr);
  if (radarBackground) gui.drawTexture({radarPosition.x, radarPosition.y, radarSize, radarSize}, radarBackground);
  // With heading-up this cancels the turn above; without, the icon turns with the heading.
  gui.rotateAroundPivot(heading, pivot);
  if (playerIcon) gui.drawTexture(textureAround(c, *playerIcon), playerIcon);
  // The turns belong to the radar's drawing only.
  gui.setMatrix(before);
}

}  // namespace wf
