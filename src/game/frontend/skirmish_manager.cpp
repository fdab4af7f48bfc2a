/*
 * Runs an endless fight in waves. start adopts the scene's own jets as the first wave or asks
 * NextWave for one; update then watches the player's jet, whose loss starts FailedSequence, and
 * waveJets, whose last loss starts NextWave. The waits are sequences on game time, so a time scale
 * of 0 holds them, and the flags failed and waveComing keep update from starting one twice. Kills
 * come in through lowerEnemiesLeft, which scores them and counts the jets left.
 */
#include "frontend/skirmish_manager.hpp"

#include <algorithm>
#include <cmath>

#include "combat/damage_manager.hpp"
#include "core/mathf.hpp"
#include "core/quat.hpp"
#include "core/random.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/engine.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_refs.hpp"
#include "frontend/scene_routing.hpp"

namespace wf {

void SkirmishManager::describe(TypeBuilder& t) {
  t.name("SkirmishManager");
  t.stage(Stage::Battle);
  t.field("hudPanel", &SkirmishManager::hudPanel);
  t.field("pausePanel", &SkirmishManager::pausePanel);
  t.field("failedPanel", &SkirmishManager::failedPanel);
  t.field("scoreText", &SkirmishManager::scoreText);
  t.field("waveText", &SkirmishManager::waveText);
  t.field("waveBanner", &SkirmishManager::waveBanner);
  t.field("waveBannerText", &SkirmishManager::waveBannerText);
  t.field("resultText", &SkirmishManager::resultText);
  t.field("healthBar", &SkirmishManager::healthBar);
  t.field("player", &SkirmishManager::player);
  t.field("openingWave", &SkirmishManager::openingWave);
  t.field("enemyTemplates", &SkirmishManager::enemyTemplates);
  t.field("spawnCentre", &SkirmishManager::spawnCentre);
  t.field("spawnDistance", &SkirmishManager::spawnDistance);
  t.field("firstWaveSize", &SkirmishManager::firstWaveSize);
  t.field("waveGrowth", &SkirmishManager::waveGrowth);
  t.field("maxWaveSize", &SkirmishManager::maxWaveSize);
  t.field("waveDelay", &SkirmishManager::waveDelay);
  t.field("pointsPerKill", &SkirmishManager::pointsPerKill);
  t.field("failureDelay", &SkirmishManager::failureDelay);
  t.state("score", &SkirmishManager::score);
  t.state("wave", &SkirmishManager::wave);
  t.state("failed", &SkirmishManager::failed);
  t.operation("PauseGame", &SkirmishManager::PauseGame);
  t.operation("ResumeGame", &SkirmishManager::ResumeGame);
  t.operation("Restart", &SkirmishManager::Restart);
  t.operation("Menu", &SkirmishManager::Menu);
}

void SkirmishManager::start() {
  // A pause or a failure sets the time scale to 0, and at 0 the waits counted in game time would
  // not end.
  engine().time().setTimeScale(1);
  waveJets = openingWave;
  // With no jets placed, wave stays 0 and NextWave brings wave 1 without a delay. Otherwise the
  // placed jets are wave 1 already, and the next call waits waveDelay and makes wave 2.
  if (waveJets.empty()) {
    startSequence(NextWave());
    return;
  }
  wave = 1;
  RefreshTexts();
  startSequence(Banner());
}

void SkirmishManager::update() {
  const Object* jet = player.get();
  if (Image* bar = healthBar.get()) {
    const DamageManager* hp = jet ? jet->getComponent<DamageManager>() : nullptr;
    // The floor of 1 prevents a division by zero. 50 of 200 points fill a quarter of the bar; a
    // jet that is gone or has no DamageManager leaves it empty.
    const int full = hp ? std::max(1, hp->startingHitPoints()) : 1;
    bar->setFillAmount(hp ? static_cast<float>(hp->hitPoints) / static_cast<float>(full) : 0.0f);
  }
  // A destroyed jet and an inactive one both count as lost. Nothing here clears failed again, so
  // this branch runs once.
  if (!failed && (!jet || !jet->activeInHierarchy())) {
    failed = true;
    startSequence(FailedSequence());
    return;
  }
  if (failed || waveComing) return;
  // The wave is over once every jet of it is gone.
  for (const Ref<Object>& j : waveJets)
    if (j.live()) return;
  startSequence(NextWave());
}

Sequence SkirmishManager::NextWave() {
  // Held until the new jets are in waveJets. Without it update would find the old wave still gone
  // during the delay and start another sequence each time.
  waveComing = true;
  if (wave > 0) co_await seconds(waveDelay);
  // The player may have been lost during the wait. waveComing then stays true, which changes
  // nothing, as update already stops at failed.
  if (failed) co_return;
  wave += 1;
  RefreshTexts();
  // With the defaults wave 1 has 2 jets, wave 3 has 2 + 1 * 2 = 4, and from wave 7 on the cap of 8
  // holds.
  const int size = std::min(maxWaveSize, firstWaveSize + waveGrowth * (wave - 1));
  waveJets.clear();
  const Object* centre = spawnCentre.get();
  Random& random = engine().random();
  const float bearing = random.range(0.0f, 360.0f);
  for (int i = 0; i < size && !enemyTemplates.empty() && centre; ++i) {
    // The range must leave out its upper end, since the vector's size is not a valid index.
    const Object* source =
        enemyTemplates[static_cast<size_t>(random.range(0, static_cast<int>(enemyTemplates.size())))].get();
    if (!source) continue;
    // The wave comes in together from one side, its jets fanned out and facing the centre.
    const Quat facing = Quat::euler(0, bearing + 180 + 8.0f * static_cast<float>(i - size / 2), 0);
    // For 4 jets the places lie 0, 6, 12 and 18 degrees past the bearing, and the headings differ
    // by -16, -8, 0 and 8 degrees from its reverse. Heights repeat 0, 25 and 50 above the centre.
    const Vec3 at = centre->position() +
                    Quat::euler(0, bearing + 6.0f * static_cast<float>(i), 0) * Vec3{0, 0, spawnDistance} +
                    Vec3{0, 25.0f * static_cast<float>(i % 3), 0};
    if (Object* jet = world().instantiate(*source, at, facing)) waveJets.emplace_back(jet);
  }
  waveComing = false;
  startSequence(Banner());
}

Sequence SkirmishManager::Banner() {
  setText(waveBannerText, "WAVE " + std::to_string(wave));
  setShown(waveBanner, true);
  // waveDelay should stay above this time, or an earlier banner's end would hide the next one.
  co_await seconds(2.5f);
  setShown(waveBanner, false);
}

Sequence SkirmishManager::FailedSequence() {
  co_await seconds(failureDelay);
  setShown(hudPanel, false);
  setShown(pausePanel, false);
  setText(resultText, "SCORE " + std::to_string(score) + " - WAVE " + std::to_string(wave));
  setShown(failedPanel, true);
  // Comes last because failureDelay is counted in game time and would not run out at scale 0.
  // Restart and Menu set the scale back to 1.
  engine().time().setTimeScale(0);
}

int SkirmishManager::lowerEnemiesLeft() {
  if (!failed) {
    // A kill in wave 3 gives 100 * 3 = 300 points. Nothing is added after a loss, so the result
    // line keeps the score it shows.
    score += pointsPerKill * std::max(1, wave);
    RefreshTexts();
  }
  // The jets of this wave still up; the one going down now is on its way out.
  int left = 0;
  for (const Ref<Object>& j : waveJets)
    if (const Object* jet = j.get(); jet && !jet->destroyPending()) ++left;
  return left;
}

void SkirmishManager::RefreshTexts() {
  setText(scoreText, "SCORE " + std::to_string(score));
  setText(waveText, "WAVE " + std::to_string(wave));
}

void SkirmishManager::PauseGame() {
  // After a loss a pause would stop the wait in FailedSequence and hold back the failure screen.
  if (failed) return;
  setShown(hudPanel, false);
  setShown(pausePanel, true);
  engine().time().setTimeScale(0);
}

void SkirmishManager::ResumeGame() {
  setShown(pausePanel, false);
  setShown(hudPanel, true);
  engine().time().setTimeScale(1);
}

void SkirmishManager::Restart() {
  engine().time().setTimeScale(1);
  engine().loadScene(scenes::kSkirmish);
}

void SkirmishManager::Menu() {
  engine().time().setTimeScale(1);
  engine().loadScene(scenes::kMenu);
}

}  // namespace wf
