/*
 * Warns its object of seeker locks and homing missiles by sound, text and screen markers. Each
 * lateUpdate rebuilds the shared state: whether an enemy launcher has locked on, where the
 * incoming missiles are and how near the closest is. Sound uses that state in the same pass, and
 * onGui draws from it later without searching again. The distance of the nearest missile sets one
 * interval, which paces both the beep and the blinking label.
 */
#include "threats/threat_warning.hpp"

#include <algorithm>
#include <cmath>

#include "combat/weapon_launcher.hpp"
#include "core/mathf.hpp"
#include "engine/audio/audio_components.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/gui/gui.hpp"
#include "engine/gui/skin.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/world.hpp"
#include "engine/settings/settings.hpp"
#include "engine/time/time.hpp"
#include "hud/hud_draw.hpp"
#include "threats/missile_threat.hpp"
#include "threats/threat_tones.hpp"

namespace wf {

void ThreatWarning::describe(TypeBuilder& t) {
  t.name("ThreatWarning");
  t.stage(Stage::Hud);
  t.field("enemyTags", &ThreatWarning::enemyTags);
  t.field("lockText", &ThreatWarning::lockText);
  t.field("missileText", &ThreatWarning::missileText);
  t.field("lockColor", &ThreatWarning::lockColor);
  t.field("missileColor", &ThreatWarning::missileColor);
  t.field("fontSize", &ThreatWarning::fontSize).range(1, 400);
  t.field("arrow", &ThreatWarning::arrow);
  t.field("mark", &ThreatWarning::mark);
  t.field("edgeMargin", &ThreatWarning::edgeMargin);
  t.field("farDistance", &ThreatWarning::farDistance);
  t.field("nearDistance", &ThreatWarning::nearDistance);
  t.field("farInterval", &ThreatWarning::farInterval).range(0.02, 60);
  t.field("nearInterval", &ThreatWarning::nearInterval).range(0.02, 60);
  t.field("lockVolume", &ThreatWarning::lockVolume);
  t.field("beepVolume", &ThreatWarning::beepVolume);
  t.field("viewCamera", &ThreatWarning::viewCamera);
  t.state("locked", &ThreatWarning::locked);
  t.state("incoming", &ThreatWarning::incoming);
  t.state("nearest", &ThreatWarning::nearest);
  t.state("beepInterval", &ThreatWarning::beepInterval);
}

float ThreatWarning::BeepInterval(float d) const {
  // Without a span between the two distances the blend below could divide by zero, so the interval
  // becomes a plain step.
  if (farDistance <= nearDistance) return d <= nearDistance ? nearInterval : farInterval;
  // With near 200, far 1000 and intervals 0.1 and 0.9, a missile at 600 gives t = 0.5 and an
  // interval of 0.5. The clamp holds the end values outside that span.
  const float t = clamp01((d - nearDistance) / (farDistance - nearDistance));
  return nearInterval + (farInterval - nearInterval) * t;
}

void ThreatWarning::lateUpdate() {
  Object& self = object();
  locked = false;
  for (TagId tag : enemyTagIds_.of(enemyTags)) {
    world().forEachWithTag(tag, [&](Object& enemy) {
      // One lock is enough, so the remaining enemies are skipped.
      if (locked) return;
      launchers_.clear();
      enemy.getComponentsInChildren(launchers_);
      for (const WeaponLauncher* l : launchers_)
        if (l->seeker && l->lockedTargetRef().get() == &self) locked = true;
    });
  }
  missiles_.clear();
  nearest = 0;
  const Vec3 at = self.position();
  RenderList<MissileThreat>::of(world()).forEach([&](MissileThreat& m) {
    // The target is read anew each frame, so a missile that turns to something else stops counting
    // at once.
    if (m.target() != &self || m.object().destroyPending()) return;
    const Vec3 p = m.object().position();
    const float d = distance(p, at);
    // The first missile must set the value, since no distance is less than the starting 0.
    if (missiles_.empty() || d < nearest) nearest = d;
    missiles_.push_back(p);
  });
  incoming = static_cast<int>(missiles_.size());
  beepInterval = incoming ? BeepInterval(nearest) : 0;
  // Must come last: it reads locked, incoming and beepInterval as set above.
  Sound(engine().time().now());
}

AudioSource* ThreatWarning::Source(Ref<AudioSource>& held) {
  if (AudioSource* s = held.get()) return s;
  // Made on first need, so a battle without threats carries nothing more.
  AudioSource* s = object().addComponent<AudioSource>();
  if (!s) return nullptr;
  s->playOnAwake = false;
  s->channel = AudioChannel::Effects;
  held = Ref<AudioSource>(s);
  return s;
}

// The lock tone is a loop that follows the locked flag, while the missile beep is a one-shot timed
// by nextBeep.
void ThreatWarning::Sound(float now) {
  if (locked) {
    if (AudioSource* s = Source(lockSource_)) {
      s->volume = lockVolume * settingFactor(engine().prefs(), Setting::LockWarningVolume);
      // Calling play only when silent keeps the loop from restarting every frame; the volume above
      // still follows the setting.
      if (!s->isPlaying()) {
        s->clip = threatTones(engine().assets()).lock;
        s->loop = true;
        s->play();
      }
    }
  } else if (AudioSource* s = lockSource_.get()) {
    if (s->isPlaying()) s->stop();
  }
  if (incoming == 0) {
    // Back to zero, so the next missile beeps at once instead of waiting out an old interval.
    nextBeep = 0;
    return;
  }
  if (now < nextBeep) return;
  if (AudioSource* s = Source(beepSource_)) {
    s->volume = beepVolume * settingFactor(engine().prefs(), Setting::MissileWarningVolume);
    s->playOneShot(threatTones(engine().assets()).beep);
  }
  // The gap is fixed when the beep sounds: at 10 with an interval of 0.5, the next comes at 10.5
  // even if the missile closes in meanwhile.
  nextBeep = now + beepInterval;
}

void ThreatWarning::onGui() {
  if (!locked && incoming == 0) return;
  Gui& gui = engine().gui();
  const float w = static_cast<float>(gui.screenWidth()), h = static_cast<float>(gui.screenHeight());
  const float k = hudScale(engine());
  GuiStyle style = gui.skin().label;
  style.fontSize = static_cast<int>(std::lround(static_cast<float>(fontSize) * k));
  style.alignment = TextAnchor::MiddleCenter;
  style.wordWrap = false;
  style.normal.textColor = Color::white();
  style.normal.background = {0, 0, 0, 0.45f};
  const float bw = 170 * k, bh = 44 * k, y = h * 0.78f - bh / 2;
  // Side by side low in the middle, clear of the sight, its attitude cues and the radar.
  if (locked) {
    gui.setColor(lockColor);
    // Alone, the box is centred. With both shown on a 1920 wide screen at scale 1, this one spans
    // 782 to 952 and the missile box 968 to 1138.
    gui.label({w / 2 - (incoming ? bw + 8 : bw / 2), y, bw, bh}, lockText, style);
  }
  if (incoming) {
    // Blinks at the beep's pace, so the cue and the tone agree.
    const bool lit = std::fmod(engine().time().now(), std::max(beepInterval, 0.05f)) < beepInterval * 0.7f;
    // Full strength for the first 70% of each interval, then dimmed rather than hidden, so the
    // text stays readable.
    gui.setColor({missileColor.r, missileColor.g, missileColor.b, lit ? 1.0f : 0.55f});
    gui.label({w / 2 + (locked ? 8 : -bw / 2), y, bw, bh},
              missileText + (incoming > 1 ? " x" + std::to_string(incoming) : ""), style);
    Camera::follow(viewCamera, world());
    if (const Camera* cam = viewCamera.get())
      for (Vec3 p : missiles_) DrawMissile(p, *cam);
  }
}

void ThreatWarning::DrawMissile(Vec3 position, const Camera& cam) {
  Gui& gui = engine().gui();
  const float w = static_cast<float>(gui.screenWidth()), h = static_cast<float>(gui.screenHeight());
  const Vec3 s = cam.worldToScreenPoint(position);
  Vec2 g{s.x, h - s.y};  // a GUI point
  const bool ahead = s.z > 0;
  const float k = hudScale(engine());
  if (ahead && g.x > edgeMargin && g.x < w - edgeMargin && g.y > edgeMargin && g.y < h - edgeMargin) {
    if (mark) gui.drawTexture(textureAround(g, *mark, k), mark);
    return;
  }
  // Off screen (or behind): the arrow on the edge, on the line from the centre toward it.
  const Vec2 c{w / 2, h / 2};
  Vec2 way = g - c;
  // Projection mirrors a point behind the camera through the centre, so the direction is turned
  // round.
  if (!ahead) way = Vec2{-way.x, -way.y};
  // Too close to the centre to give a direction; straight down is used, which also avoids
  // normalizing a zero vector.
  if (way.length() < 1e-3f) way = {0, 1};
  way = way.normalized();
  // The distances along the direction to the side and to the top or bottom margins; the smaller is
  // reached first. At 1920 by 1080 with margin 60 and direction (0.8, 0.6) they are 1125 and 800,
  // so the tip is at (1600, 1020). The huge value stands for a margin that is never reached.
  const float sx = way.x != 0 ? (w / 2 - edgeMargin) / std::fabs(way.x) : 1e9f;
  const float sy = way.y != 0 ? (h / 2 - edgeMargin) / std::fabs(way.y) : 1e9f;
  const Vec2 tip = c + way * std::min(sx, sy);
  if (!arrow) return;
  const GuiMatrix before = gui.matrix();
  // A direction to the right gives angle 0, so the texture is drawn unturned in that case.
  gui.rotateAroundPivot(std::atan2(way.y, way.x) * kRadToDeg, tip);
  gui.drawTexture(textureAround(tip, *arrow, k), arrow);
  // Restored so that the rotation does not carry over to later drawing.
  gui.setMatrix(before);
}

}  // namespace wf
