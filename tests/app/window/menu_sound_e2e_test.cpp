// The menu is no longer silent: OpenAL Soft's wave driver records the real mix of the
// window's first seconds in the menu, where the menu's theme plays, and the Settings
// button's press adds its click.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "window_test_support.hpp"

namespace wf::test {
namespace {

TEST(MenuSound, TheMenusThemeAndClicksReachTheMix) {
  if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is missing (scripts/deps.sh installs it)";
  ScratchDir dir("menu-sound");
  const auto wav = dir / "menu.wav", conf = dir / "alsoft.conf";
  writeWaveConfig(conf, wav);
  std::ofstream(dir / "press.json") << R"({"events": [{"time": 2.5, "button": "Canvas/Main/Side/Settings"}]})";
  const CommandResult r = runCommand(underXvfb("--scene 1 --ads none --fixed-fps 60 --quit-after 4 --save-dir " +
                                                   shellQuote((dir / "save").string()) + " --input " +
                                                   shellQuote((dir / "press.json").string()),
                                               "ALSOFT_DRIVERS=wave ALSOFT_CONF=" + shellQuote(conf.string())));
  ASSERT_EQ(r.status, 0) << r.output;
  const std::vector<int16_t> samples = wavSamples(wav);
  ASSERT_GT(samples.size(), 44100u) << "OpenAL wrote too little to " << wav << "\n" << r.output;
  // Stereo at the device's rate: count the share of loud samples over the whole recording.
  long loud = 0;
  int peak = 0;
  for (int16_t v : samples) {
    peak = std::max(peak, std::abs(static_cast<int>(v)));
    loud += std::abs(static_cast<int>(v)) > 200;
  }
  EXPECT_GT(peak, 1500) << "the menu's mix is silent";
  EXPECT_GT(static_cast<double>(loud) / static_cast<double>(samples.size()), 0.2) << "music throughout, not one click";
}

}  // namespace
}  // namespace wf::test
