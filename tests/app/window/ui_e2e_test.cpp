// The sample canvas in the window: screenshots at two window sizes (the panel whole and
// centred, its title and labels drawn), and a real mouse click through xdotool that
// presses a button.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>

#include "window_test_support.hpp"

namespace wf::test {
namespace {

const std::string kSample = std::string(WINGFIRE_TEST_DATA_DIR) + "/ui/sample_canvas.json";

// The panels' colour over the canvas's background, give or take.
bool panelColour(Rgb c) { return std::abs(c.r - 25) < 10 && std::abs(c.g - 32) < 10 && std::abs(c.b - 50) < 12; }
bool titleColour(Rgb c) { return c.r > 200 && c.g > 160 && c.b < 140; }

struct Box {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  int count = 0;
  void add(int x, int y) {
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    ++count;
  }
};

// The extent of a large area of one colour: the columns and rows where at least a
// fifth of the pixels have it (specks of the colour elsewhere do not count).
template <class Pred>
Box area(const Image& img, Pred pred) {
  std::vector<int> cols(static_cast<size_t>(img.width)), rows(static_cast<size_t>(img.height));
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (pred(img.at(x, y))) ++cols[static_cast<size_t>(x)], ++rows[static_cast<size_t>(y)];
  Box b;
  for (int x = 0; x < img.width; ++x)
    if (int n = cols[static_cast<size_t>(x)]; n > img.height / 5)
      b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x), b.count += n;
  for (int y = 0; y < img.height; ++y)
    if (rows[static_cast<size_t>(y)] > img.width / 5) b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
  return b;
}

class UiWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/deps.sh installs it)";
  }
  ScratchDir dir{"ui-e2e"};
};

TEST_F(UiWindow, TheSampleCanvasFitsWholeAndReadableAtTwoWindowSizes) {
  struct Size {
    int w, h;
  };
  for (Size s : {Size{1280, 720}, Size{800, 600}}) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    const auto shot = dir / ("sample_" + std::to_string(s.w) + ".png");
    CommandResult r = runCommand(underXvfb("--scene-file " + shellQuote(kSample) + " --size " + std::to_string(s.w) +
                                           "x" + std::to_string(s.h) + " --save-dir " + shellQuote(dir.path.string()) +
                                           " --fixed-fps 60 --after 1 --screenshot " + shellQuote(shot.string())));
    ASSERT_EQ(r.status, 0) << r.output;
    Image img = Image::load(shot);
    ASSERT_EQ(img.width, s.w);
    ASSERT_EQ(img.height, s.h);
    // The main panel: whole, centred, clear of the window's edges.
    Box panel = area(img, panelColour);
    ASSERT_GT(panel.count, s.w * s.h / 10) << "no panel";
    EXPECT_GT(panel.x0, 0);
    EXPECT_GT(panel.y0, 0);
    EXPECT_LT(panel.x1, s.w - 1);
    EXPECT_LT(panel.y1, s.h - 1);
    EXPECT_NEAR((panel.x0 + panel.x1) / 2, s.w / 2, 4);
    EXPECT_NEAR((panel.y0 + panel.y1) / 2, s.h / 2, 4);
    // The yellow title in its top part, wide enough to be the word and not a speck.
    Box title;
    for (int y = panel.y0; y <= panel.y1; ++y)
      for (int x = panel.x0; x <= panel.x1; ++x)
        if (titleColour(img.at(x, y))) title.add(x, y);
    ASSERT_GT(title.count, 300) << "no title";
    EXPECT_GT(title.y0, panel.y0);
    EXPECT_LT(title.y1, panel.y0 + (panel.y1 - panel.y0) / 4);
    EXPECT_GT(title.x1 - title.x0, (panel.x1 - panel.x0) / 2);
    // White label glyphs on the blue buttons.
    int white = 0;
    for (int y = panel.y0; y < panel.y1; ++y)
      for (int x = panel.x0; x < panel.x1; ++x) white += img.at(x, y).luminance() > 235;
    EXPECT_GT(white, 400) << "button and label texts";
  }
}

TEST_F(UiWindow, AMouseClickOnPlayOpensTheLevelList) {
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "xdotool is not installed (scripts/deps.sh installs it)";
  const auto shot = dir / "after_click.png";
  // The window fills the display at (0, 0); Play is at 480..800 x 290..354.
  const std::string game = wingfire() + " --scene-file " + shellQuote(kSample) + " --save-dir " +
                           shellQuote(dir.path.string()) + " --after 4 --screenshot " + shellQuote(shot.string());
  const std::string script =
      game +
      " & xdotool search --sync --name Wingfire >/dev/null && sleep 1 && xdotool mousemove 640 322 click 1; wait $!";
  CommandResult r = runCommand(
      "env LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_DRIVERS=null ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 timeout 120 xvfb-run -a -n " +
      std::to_string(100 + getpid() % 500) + " -s '-screen 0 1280x720x24' sh -c " + shellQuote(script));
  ASSERT_EQ(r.status, 0) << r.output;
  Image img = Image::load(shot);
  ASSERT_FALSE(img.empty());
  // The level list's wider panel covers (340, 130), left of where the main panel ends;
  // its first level button (365..535 x 270..346) is blue left of its label.
  EXPECT_TRUE(panelColour(img.at(340, 130))) << "the level list is not shown";
  Rgb level = img.mean(370, 290, 12, 40);
  EXPECT_GT(level.b, 150);
  EXPECT_LT(level.r, 90);
}

}  // namespace
}  // namespace wf::test
