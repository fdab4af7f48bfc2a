#pragma once
// The services a run of the window or the sim is given from its command line: the house
// advertising network's fill (--ads) and the analytics file (--analytics).
#include <string>

namespace wf {

class Engine;

/// Puts the house advertising network in the run, filling as `fill` says: "none",
/// "fill", "fail" or "flaky" (the command line has checked it), with its manners when
/// `paced` (interstitials paced, the game held under its cards). Before the first scene.
void installAdNetwork(Engine& engine, const std::string& fill, bool paced = false);
/// Appends the analytics events to `file` as well; "none" or empty keeps them in memory.
void setAnalyticsFile(Engine& engine, const std::string& file);

}  // namespace wf
