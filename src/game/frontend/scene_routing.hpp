#pragma once
// The game's scenes by index: 0 the splash (the window opens there), 1 the main menu
// with the hangar, 2 the battle, 3 the skirmish. Every change of scene is a load by
// index; nothing is handed over, the next scene reads the saved progress.
//
// SplashController gives way to the menu 4 seconds of game time after its scene
// starts; MenuController's operations are buttons that load a scene and do nothing
// else. Mainmeu, ActiveCanvas and EmptyCanvas are markers scenes may carry: nothing
// reads them.
#include "engine/scene/object.hpp"

namespace wf {

struct GuiSkin;
struct Texture;

/// The scene indices.
namespace scenes {
inline constexpr int kSplash = 0;
inline constexpr int kMenu = 1;
inline constexpr int kBattle = 2;
inline constexpr int kSkirmish = 3;
}  // namespace scenes

class SplashController : public Component {
 public:
  /// Seconds of game time the splash stays.
  static constexpr float kDelay = 4.0f;

  static void describe(TypeBuilder& t);
  void start() override;
  void LoadMenuScene();
};

class MenuController : public Component {
 public:
  static void describe(TypeBuilder& t);
  void LoadCampaign();
  void LoadWar();
  void LoadAlienWar();
};

class Mainmeu : public Component {
 public:
  GuiSkin* skin = nullptr;
  Texture* texture = nullptr;
  static void describe(TypeBuilder& t);
};

class ActiveCanvas : public Component {
 public:
  static void describe(TypeBuilder& t);
};

class EmptyCanvas : public Component {
 public:
  static void describe(TypeBuilder& t);
};

}  // namespace wf
