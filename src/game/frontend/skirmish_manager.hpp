#pragma once
// The skirmish (scene 3): endless waves of enemy jets round the battle centre, each a
// little larger than the last, and a score for every enemy brought down while the
// player flies. It has the battle's pause screen (resume, restart, menu) and, when the
// player's jet is lost, a failure screen with the score reached (restart, menu), so a
// player is never stuck after a death. Nothing of it is saved or reported.
#include <vector>

#include "combat/battle_bookkeeping.hpp"
#include "engine/scene/object.hpp"

namespace wf {

class Image;
class Text;

class SkirmishManager : public Component, public BattleBookkeeping {
 public:
  // ---- screens --------------------------------------------------------------------------
  Ref<Object> hudPanel;
  Ref<Object> pausePanel;
  Ref<Object> failedPanel;
  Ref<Text> scoreText;
  Ref<Text> waveText;
  /// Shown for a moment when a wave comes in ("WAVE 3").
  Ref<Object> waveBanner;
  Ref<Text> waveBannerText;
  /// The failure screen's line with the score and the wave reached.
  Ref<Text> resultText;
  Ref<Image> healthBar;

  // ---- waves ----------------------------------------------------------------------------
  /// The player's jet, placed by the scene.
  Ref<Object> player;
  /// Jets the scene places itself: the first wave, when there are any.
  std::vector<Ref<Object>> openingWave;
  /// One is picked at random for each jet of a wave.
  std::vector<Ref<Object>> enemyTemplates;
  /// Waves come in round this object, `spawnDistance` away on a random bearing.
  Ref<Object> spawnCentre;
  float spawnDistance = 650;
  /// Jets in the first wave, more in each next one, never more than maxWaveSize.
  int firstWaveSize = 2;
  int waveGrowth = 1;
  int maxWaveSize = 8;
  /// Seconds of game time between a wave's last jet going down and the next wave.
  float waveDelay = 4;
  /// Points for an enemy brought down, times the wave's number.
  int pointsPerKill = 100;
  /// Seconds of game time after the player's jet is lost before the failure screen.
  float failureDelay = 2;

  static void describe(TypeBuilder& t);
  void start() override;
  void update() override;

  // ---- buttons --------------------------------------------------------------------------
  void PauseGame();
  void ResumeGame();
  void Restart();
  void Menu();

  int lowerEnemiesLeft() override;

  int currentScore() const { return score; }
  int currentWave() const { return wave; }

 private:
  Sequence NextWave();
  /// "WAVE n" for a moment.
  Sequence Banner();
  Sequence FailedSequence();
  void RefreshTexts();

  int score = 0;
  int wave = 0;
  bool waveComing = false;
  bool failed = false;
  std::vector<Ref<Object>> waveJets;
};

}  // namespace wf
