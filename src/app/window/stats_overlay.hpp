#pragma once
// The --stats read-out in the window's top-left corner: frames per second and frame
// time, drawn by the immediate-mode GUI on a dark plate so it stays readable over sky
// and snow alike. The window app keeps it on an object that survives scene loads and
// hands it the figures twice a second.
#include <string>

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

namespace wf {

class StatsOverlay : public Component {
 public:
  std::string text = "-- fps";

  static void describe(TypeBuilder& t);
  void onGui() override;

  /// "59.8 fps  16.72 ms" for a window of frames.
  static std::string format(double framesPerSecond, double msPerFrame);
};

}  // namespace wf
