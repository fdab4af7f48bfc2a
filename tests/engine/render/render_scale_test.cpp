// The render scale: the player's fixed choices, and auto stepping down after 2 s of slow
// frames and back up after 5 s of fast ones, never past its ends.
#include <gtest/gtest.h>

#include "engine/render/render_scale.hpp"

namespace wf {
namespace {

TEST(RenderScale, FixedChoicesAndAuto) {
  EXPECT_EQ(fixedRenderScale(0), 0.0f) << "auto";
  EXPECT_EQ(fixedRenderScale(1), 1.0f);
  EXPECT_EQ(fixedRenderScale(2), 0.75f);
  EXPECT_EQ(fixedRenderScale(3), 0.5f);
  AutoRenderScale automatic;
  EXPECT_EQ(chosenRenderScale(2, automatic, 50), 0.75f) << "a fixed choice is kept however slow the frames";
}

TEST(RenderScale, AutoStepsDownAfterSlowFramesAndUpAfterFastOnes) {
  AutoRenderScale a;
  auto run = [&](double frameMs, double seconds) {
    for (double t = 0; t < seconds; t += frameMs / 1000.0) a.update(frameMs);
    return a.scale();
  };
  struct Step {
    const char* what;
    double frameMs, seconds;
    float scale;
  };
  const Step steps[] = {
      {"frames within 20 ms stay at full size", 16.7, 10, 1.0f},
      {"slow, but not for 2 s yet", 25, 1.8, 1.0f},
      {"a fast frame breaks the slow spell", 10, 0.01, 1.0f},
      {"slow again for 2 s: a step down", 25, 2.05, 0.75f},
      {"2 s more: the next", 25, 2.05, 0.5f},
      {"never below the last step", 40, 10, 0.5f},
      {"frames between 12 and 20 ms move nothing", 16, 20, 0.5f},
      {"fast for 5 s: a step back up", 8, 5.05, 0.75f},
      {"and up to full size", 8, 5.05, 1.0f},
      {"never above it", 8, 20, 1.0f},
  };
  for (const Step& s : steps) EXPECT_EQ(run(s.frameMs, s.seconds), s.scale) << s.what;
}

}  // namespace
}  // namespace wf
