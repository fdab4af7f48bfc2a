// The attitude cues round the sight: the horizon turns against the bank and slides with
// the pitch, turns amber with a word when upside down, grows with the HUD scale, and
// the readouts say the speed and the altitude; and the chase camera that rolls with the
// jet when the player asks for it.
#include <gtest/gtest.h>

#include "app/boot/boot.hpp"
#include "engine/engine.hpp"
#include "engine/gui/gui.hpp"
#include "engine/gui/gui_trace.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/world.hpp"
#include "engine/settings/settings.hpp"
#include "flight/flight_view.hpp"
#include "hud/attitude_cues.hpp"

namespace wf::test {
namespace {

class Cues : public ::testing::Test {
 protected:
  Cues() {
    registerEveryComponent(engine);
    jet = engine.world().createObject("Jet");
    jet->setPosition({0, 140, 0});
    jet->addComponent<Rigidbody>()->setUseGravity(false);
    cues = jet->addComponent<AttitudeCues>();
    cues->lineTexture = engine.assets().find<Texture>("white");
  }
  /// The horizon's two bars (the first two lines drawn), and every label's text.
  std::vector<GuiTraceItem> bars() {
    std::vector<GuiTraceItem> out;
    for (const GuiTraceItem& i : engine.gui().trace().items)
      if (i.texture == "white" && out.size() < 2) out.push_back(i);
    return out;
  }
  std::string labels() {
    std::string out;
    for (const GuiTraceItem& i : engine.gui().trace().items)
      if (i.kind == GuiItemKind::Label) out += i.text + "|";
    return out;
  }

  Engine engine;
  Object* jet = nullptr;
  AttitudeCues* cues = nullptr;
};

// No camera: the cues sit round the middle of the 1280×720 screen, 12 pixels a degree.
TEST_F(Cues, TheHorizonTurnsAgainstTheBankAndSlidesDownAsTheNoseComesUp) {
  struct Case {
    const char* what;
    Vec3 euler;
    float rotation, horizonY;
    bool upsideDown;
  };
  const Case cases[] = {{"level", {0, 0, 0}, 0, 360, false},
                        {"banked 30 right", {0, 0, -30}, 330, 360, false},
                        {"nose up 10", {-10, 0, 0}, 0, 480, false},
                        {"upside down", {0, 0, 180}, 180, 360, true}};
  for (const Case& c : cases) {
    jet->setRotation(Quat::euler(c.euler));
    engine.runFrame(0.02);
    const auto b = bars();
    ASSERT_EQ(b.size(), 2u) << c.what;
    EXPECT_NEAR(b[0].rotation(), c.rotation, 0.05f) << c.what;
    EXPECT_NEAR(b[0].rect.y + b[0].rect.height / 2, c.horizonY, 0.5f) << c.what;
    EXPECT_FLOAT_EQ(b[0].rect.x, 640 - cues->horizonHalfWidth) << c.what;
    EXPECT_EQ(labels().find("UPSIDE DOWN") != std::string::npos, c.upsideDown) << c.what;
    EXPECT_EQ(b[0].color == cues->invertedColor, c.upsideDown) << c.what;
    EXPECT_NE(labels().find("ALT 140"), std::string::npos) << c.what;
  }
}

TEST_F(Cues, TheHudScaleGrowsThem) {
  writeSetting(engine.prefs(), Setting::HudScale, 150);
  engine.runFrame(0.02);
  const auto b = bars();
  ASSERT_EQ(b.size(), 2u);
  EXPECT_FLOAT_EQ(b[0].rect.x, 640 - 1.5f * cues->horizonHalfWidth);
  EXPECT_FLOAT_EQ(b[0].rect.width, 1.5f * (cues->horizonHalfWidth - cues->horizonGap));
}

// Off (the default) the chase camera keeps the world's up; on, it banks with the jet.
TEST_F(Cues, TheChaseCameraRollsWithTheJetOnlyWhenAsked) {
  jet->setRotation(Quat::euler(0, 0, -40));
  auto* rig = engine.world().createObject("Rig")->addComponent<FlightView>();
  rig->target = jet->ref();
  for (int on : {0, 1}) {
    writeSetting(engine.prefs(), Setting::CameraRoll, on);
    for (int i = 0; i < 100; ++i) engine.runFrame(0.02);
    const float tilt = angleBetween(rig->object().up(), Vec3::up());
    if (on) {
      EXPECT_NEAR(tilt, 40, 3.0f);
    } else {
      EXPECT_LT(tilt, 20.0f) << "only the look down at the jet";
    }
  }
}

}  // namespace
}  // namespace wf::test
