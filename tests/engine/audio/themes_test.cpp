// The music themes: note names to frequencies, and each theme rendered to exactly its
// loop's length, not silent, never clipping, its end joining its start.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/synth.hpp"
#include "engine/audio/themes.hpp"

namespace wf::test {
namespace {

TEST(Themes, NoteNamesGiveEqualTemperedFrequencies) {
  struct Case {
    const char* name;
    double hz;
  } cases[] = {{"A4", 440},     {"A3", 220}, {"C4", 261.626}, {"C#4", 277.183},
               {"Bb1", 58.270}, {"r", 0},    {"H4", 0},       {"C", 0}};
  for (const Case& c : cases) EXPECT_NEAR(noteFrequency(c.name), c.hz, 0.01) << c.name;
}

TEST(Themes, EachLoopsForItsBeatsAudiblyAndSeamlessly) {
  for (const Theme& t : themes()) {
    SCOPED_TRACE(t.name);
    const std::vector<float> s = renderTheme(t, kSynthRate);
    EXPECT_EQ(s.size(), static_cast<size_t>(std::lround(t.beats * 60.0 / t.tempo * kSynthRate)));
    double peak = 0, energy = 0;
    for (float v : s) peak = std::max(peak, static_cast<double>(std::fabs(v))), energy += v * v;
    EXPECT_LE(peak, 0.81);
    EXPECT_GT(std::sqrt(energy / static_cast<double>(s.size())), 0.02) << "audible throughout on average";
    // The loop's seam: the last sample runs on into the first without a jump.
    EXPECT_LT(std::fabs(s.back() - s.front()), 0.2);
  }
}

}  // namespace
}  // namespace wf::test
