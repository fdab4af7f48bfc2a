#pragma once
// The game's two music themes, composed as data for a small synthesiser: each theme is a
// tempo, a length in bars and a few voices, each voice an instrument and a line of notes
// ("C4:2" is C in octave 4 for two beats, "r:1" a beat of rest, "C4+E4+G4:4" a chord).
// The rendering loops seamlessly: notes still sounding at the end ring on into the start.
//   music_menu    calm: a pad, a plucked arpeggio and a soft bass, 72 beats a minute
//   music_battle  driving: bass pulse, kick and hat, a minor lead, 132 beats a minute
#include <string>
#include <vector>

namespace wf {

enum class Instrument { Pad, Pluck, Bass, Lead, Kick, Hat };

struct ThemeVoice {
  Instrument instrument;
  float volume;
  std::string notes;  // one bar after another, space-separated
};

struct Theme {
  std::string name;
  float tempo;  // beats a minute
  int beats;    // the loop's length
  std::vector<ThemeVoice> voices;
};

const std::vector<Theme>& themes();
/// The theme rendered at `rate` as samples in -1..1, exactly beats × 60 / tempo seconds.
std::vector<float> renderTheme(const Theme& theme, int rate);
/// The frequency of a note name ("A4" is 440 Hz, "C#3", "Bb2"); 0 for a rest or nonsense.
double noteFrequency(const std::string& name);

}  // namespace wf
