/*
 * Hands the engine its house ad network and its analytics file from plain option strings.
 */
#include "app/sim/run_services.hpp"

#include "engine/engine.hpp"
#include "engine/platform/analytics.hpp"
#include "services/house_ad_network.hpp"

namespace wf {

void installAdNetwork(Engine& engine, const std::string& fill, bool paced) {
  // Names other than none, fail and flaky all mean Fill.
  AdFill f = fill == "none"    ? AdFill::None
             : fill == "fail"  ? AdFill::Fail
             : fill == "flaky" ? AdFill::Flaky
                               : AdFill::Fill;
  HouseAdNetwork::install(engine, f, paced);
}

void setAnalyticsFile(Engine& engine, const std::string& file) {
  // Both empty and "none" become an empty path.
  engine.analytics().setFile(file.empty() || file == "none" ? std::filesystem::path() : std::filesystem::path(file));
}

}  // namespace wf
