#pragma once
// What a replay compares: a one-byte check of the state after every frame (so playback
// names the first frame that went another way) and a digest of the battle at its end
// (the hash `wingfire sim --replay` must match). Both read state only: they draw no
// random numbers and change nothing.
#include <cstddef>
#include <cstdint>
#include <string>

namespace wf {

class Engine;

/// Where a recording or a playback began, so both count from the same place: objects
/// kept across loads differ between the window and the sim.
struct ReplayBase {
  size_t objects = 0;
  size_t analytics = 0;
  static ReplayBase of(Engine& engine);
};

uint8_t replayCheck(Engine& engine, const ReplayBase& base);
/// 16 hex digits over the clocks, the random source, the objects made since the start,
/// the analytics events since then, the saved values and where the player's and the
/// enemies' jets are.
/// `withBooks` false leaves out the saved values and the analytics (a battle retried from
/// a checkpoint keeps what its failed attempt wrote first).
std::string replayDigest(Engine& engine, const ReplayBase& base, uint64_t frames, bool withBooks = true);

}  // namespace wf
