/*
 * Keeps the listener lists behind SDK events; an owner is only a key, compared by address and
 * never dereferenced.
 */
#include "services/ads_sdk.hpp"

#include <algorithm>

namespace wf {

void AdUnit::listen(const void* owner, AdEvents events) {
  for (auto& [o, e] : listeners_)
    if (o == owner) {
      e = std::move(events);
      return;
    }
  listeners_.emplace_back(owner, std::move(events));
}

void AdUnit::stopListening(const void* owner) {
  std::erase_if(listeners_, [&](const auto& l) { return l.first == owner; });
}

void AdUnit::notify(const std::function<void(const AdEvents&)>& pick) const {
  const auto listeners = listeners_;
  for (const auto& [owner, events] : listeners) pick(events);
}

void AdsSdk::notifyInitialized(bool success, const std::string& error) const {
  // Copied so a handler may add another during the loop; the new one first hears the next answer.
  const auto handlers = initialized_;
  for (const auto& h : handlers)
    if (h) h(success, error);
}

}  // namespace wf
