// The player's controls, from the store to the engine's keys: the window's mapping of
// physical controls onto actions (taps, remapped keys, triggers, a pad going away) and
// the settings the store holds (defaults, ranges, odd values).
#include <gtest/gtest.h>

#include "engine/input/input.hpp"
#include "engine/input/window_input.hpp"
#include "engine/platform/log.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/settings/bindings.hpp"
#include "engine/settings/settings.hpp"

namespace wf {
namespace {

// Bindings flow from the store through currentBindings into the mapper, and the mapper turns raw
// presses into named actions on the input. Tests feed the mapper first, call beginFrame, and only
// then read the input, since each beginFrame moves the view on by one frame. Every test gets its
// own store, so a remapped key never leaks into the next test.
class Controls : public ::testing::Test {
 protected:
  Controls() { mapper.setBindings(currentBindings(*prefs), in); }
  // Writing to the store does not tell the mapper anything, so a test that changes a binding calls
  // this before it expects the new control to work.
  void rebind() { mapper.setBindings(currentBindings(*prefs), in); }

  // The log is declared before the store because the store's initializer uses it; members are
  // built in this order and destroyed in reverse.
  Log log;
  std::unique_ptr<PrefStore> prefs = PrefStore::inMemory(log);
  Input in;
  WindowInput mapper;
};

// Press and release both arrive before the first beginFrame, yet neither is lost: frame 1 shows
// the press, frame 2 the release, and frame 3 nothing.
TEST_F(Controls, ATapShorterThanAFrameFiresOnce) {
  mapper.press(key::kSpace, true, in);
  mapper.press(key::kSpace, false, in);
  in.beginFrame();
  EXPECT_TRUE(in.keyDown("Fire"));
  EXPECT_TRUE(in.keyDown("Submit")) << "Space also presses the focused button";
  in.beginFrame();
  EXPECT_TRUE(in.keyUp("Fire"));
  EXPECT_FALSE(in.key("Fire"));
  in.beginFrame();
  EXPECT_FALSE(in.keyDown("Fire"));
  EXPECT_EQ(in.codesPressed().size(), 0u);
}

TEST_F(Controls, AnActionIsHeldWhileAnyOfItsControlsIs) {
  mapper.press(key::kSpace, true, in);
  mapper.press(padCode(PadButton::A), true, in);
  // Space goes up while the pad button is still down, so Fire must not see a release until the
  // last of its controls lets go.
  mapper.press(key::kSpace, false, in);
  in.beginFrame();
  EXPECT_TRUE(in.key("Fire"));
  mapper.press(padCode(PadButton::A), false, in);
  in.beginFrame();
  EXPECT_TRUE(in.keyUp("Fire"));
}

TEST_F(Controls, ARemappedKeyTakesEffectAndTheOldOneLetsGo) {
  const ActionInfo& fire = *findAction("Fire");
  mapper.press(key::kSpace, true, in);
  in.beginFrame();
  ASSERT_TRUE(in.key("Fire"));

  // Fire moves from Space to F while Space is held: Fire lets go at once.
  setBinding(*prefs, fire, 0, key::letter('F'));
  // Space is still physically down here. Only Fire loses it, since Submit keeps its own hold on
  // the same key.
  rebind();
  in.beginFrame();
  EXPECT_TRUE(in.keyUp("Fire"));
  EXPECT_TRUE(in.key("Submit")) << "the menu keys stay where they are";
  mapper.press(key::kSpace, false, in);
  mapper.press(key::letter('F'), true, in);
  in.beginFrame();
  EXPECT_TRUE(in.keyDown("Fire"));
  EXPECT_EQ(in.codesPressed(), std::vector<InputCode>{key::letter('F')});

  // An emptied slot binds nothing (F lets go); the second slot still fires, a frame
  // later, so the release is seen.
  setBinding(*prefs, fire, 0, kNoInput);
  // F is still held from the step before, so taking its binding away has to release Fire without
  // any key event.
  rebind();
  // The text skips the emptied first slot and leaves no stray comma.
  EXPECT_EQ(bindingText(*prefs, fire, false), "Mouse Right");
  mapper.press(mouseCode(MouseButton::Right), true, in);
  in.beginFrame();
  EXPECT_TRUE(in.keyUp("Fire"));
  in.beginFrame();
  EXPECT_TRUE(in.keyDown("Fire"));
}

TEST_F(Controls, TriggersPressPastHalfWayAndLetGoBelowAThird) {
  struct Step {
    float travel;
    bool held;
  };
  // The order matters, because the same mapper carries the held state from row to row: 0.4 stays
  // held only because 0.6 came before it, while 0.49 on the way up does not press.
  const Step steps[] = {{0.2f, false}, {0.49f, false}, {0.6f, true}, {0.4f, true}, {0.29f, false}, {0.9f, true}};
  for (const Step& s : steps) {
    mapper.trigger(PadButton::RightTrigger, s.travel, in);
    in.beginFrame();
    EXPECT_EQ(in.key("Fire"), s.held) << "at " << s.travel;
  }
}

TEST_F(Controls, KeysAndTheStickMakeTheAxesAndAPadGoingAwayLetsGo) {
  mapper.press(key::letter('D'), true, in);
  mapper.stick(-0.5f, 1.0f);
  mapper.apply(in, 0.02f);
  in.beginFrame();
  // The stick's dead zone is 0.15 and the rest is stretched back to the full range: 0.5 gives 0.35
  // / 0.85, about 0.41, to the left. Added to the key's 1.0 that leaves about 0.59.
  EXPECT_NEAR(in.axis("Horizontal"), 1.0f - (0.5f - 0.15f) / 0.85f, 1e-5f) << "the key right, the stick a little left";
  EXPECT_EQ(in.axis("Vertical"), 1.0f);

  mapper.press(padCode(PadButton::LeftShoulder), true, in);
  in.beginFrame();
  ASSERT_TRUE(in.key("Boost"));
  // Losing the pad releases its held buttons and centres its stick, but D belongs to the keyboard
  // and must survive. The axes are read only after another apply.
  mapper.noController(in);
  mapper.apply(in, 0.02f);
  in.beginFrame();
  EXPECT_FALSE(in.key("Boost"));
  EXPECT_EQ(in.axis("Horizontal"), 1.0f) << "the key still holds";
  EXPECT_EQ(in.axis("Vertical"), 0.0f);
}

TEST_F(Controls, SlotsReadTheirDefaultsUntilSetAndRefuseTheOtherKind) {
  const ActionInfo& boost = *findAction("Boost");
  EXPECT_EQ(bindingText(*prefs, boost, false), "Left Shift, Right Shift");
  EXPECT_EQ(bindingText(*prefs, boost, true), "Left Trigger, Left Shoulder");
  struct Row {
    const char* what;
    int slot;
    int32_t stored;
    InputCode reads;
  };
  // Slots 0 and 1 take keys and mouse buttons, 2 and 3 take pad buttons. A stored value of the
  // wrong kind reads as no input rather than falling back to the default.
  const Row rows[] = {
      {"a key in a keyboard slot", 0, key::letter('B'), key::letter('B')},
      {"a mouse button in a keyboard slot", 1, mouseCode(MouseButton::Middle), mouseCode(MouseButton::Middle)},
      {"a pad button in a keyboard slot", 0, padCode(PadButton::A), kNoInput},
      {"a key in a pad slot", 2, key::kSpace, kNoInput},
      {"a number that is no control", 3, 999, kNoInput},
      {"emptied", 3, 0, kNoInput},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Writes the raw number straight into the store, as an edited file could, instead of going
    // through setBinding.
    prefs->setInt(bindingKey("Boost", r.slot), r.stored);
    EXPECT_EQ(binding(*prefs, boost, r.slot), r.reads);
  }
  // Stored names count from 1 within each kind, so slot 3 is the pad's second.
  EXPECT_EQ(bindingKey("Boost", 0), "Keys.Boost.1");
  EXPECT_EQ(bindingKey("Boost", 3), "Pad.Boost.2");
  resetBindings(*prefs);
  // The last row left slot 3 emptied, so reading the default again shows that the reset removed
  // the stored value.
  EXPECT_EQ(binding(*prefs, boost, 3), padCode(PadButton::LeftShoulder));
}

TEST_F(Controls, AControlBoundTwiceIsReportedAsAConflict) {
  const ActionInfo& camera = *findAction("Camera");
  setBinding(*prefs, camera, 1, key::kSpace);
  // Passing the camera action leaves it out of its own conflicts. Submit also answers to Space but
  // is not reported, so exactly one action remains.
  auto others = actionsBoundTo(*prefs, key::kSpace, &camera);
  ASSERT_EQ(others.size(), 1u);
  EXPECT_STREQ(others[0]->action, "Fire");
  EXPECT_TRUE(actionsBoundTo(*prefs, key::letter('Z')).empty());
}

TEST(Settings, DefaultsRangesAndOutsideEdits) {
  Log log;
  auto prefs = PrefStore::inMemory(log);
  EXPECT_EQ(readSetting(*prefs, Setting::MasterVolume), 100);
  EXPECT_EQ(readSetting(*prefs, Setting::Vsync), 1);
  EXPECT_EQ(readSetting(*prefs, Setting::Radar), static_cast<int32_t>(RadarPlace::AsDesigned));
  prefs->setInt("Settings.HudScale", 4000);  // only an outside edit stores this
  // The stored 4000 is brought into range on reading, so a bad value in the store never reaches
  // the caller.
  EXPECT_EQ(readSetting(*prefs, Setting::HudScale), 150);
  writeSetting(*prefs, Setting::EngineVolume, -3);
  // Writing clamps too: -3 is stored as 0. The fallback of 99 would show if nothing had been
  // stored.
  EXPECT_EQ(prefs->getInt("Settings.EngineVolume", 99), 0);
  EXPECT_FLOAT_EQ(settingFactor(*prefs, Setting::SteeringSensitivity), 1.0f);
  EXPECT_EQ(settingText(Setting::Radar, 4), "Bottom right");
  EXPECT_EQ(settingText(Setting::MasterVolume, 35), "35%");
}

}  // namespace
}  // namespace wf
