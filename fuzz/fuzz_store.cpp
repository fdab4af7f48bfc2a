// Fuzz target: the preference store's file. An input is the whole content of
// prefs.sqlite3; the store opens it the way the game does at start (a damaged file is set
// aside, one that cannot be written is read), every value is read, one is written, and it
// is opened again. Whatever the bytes, the store opens, never crashes or hangs.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/log.hpp"
#include "engine/prefs/pref_store.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  // In memory where the machine has a tmpfs: the store syncs every write, which on a disk
  // would make this the slowest target by far.
  static const fs::path dir = [] {
    std::string name =
        fs::is_directory("/dev/shm") ? "/dev/shm/wingfire-fuzz-store-XXXXXX" : "/tmp/wingfire-fuzz-store-XXXXXX";
    const char* made = mkdtemp(name.data());
    return fs::path(made ? made : "/tmp/wingfire-fuzz-store");
  }();
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    std::ofstream out(dir / wf::PrefStore::kFileName, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  wf::Log log;
  {
    auto store = wf::PrefStore::open(dir, log);
    int64_t sum = 0;
    for (const auto& [key, value] : store->all()) sum += value + static_cast<int64_t>(key.size());
    store->setInt("Fuzzed", static_cast<int32_t>(sum));
    if (store->getInt("Fuzzed", 0) != static_cast<int32_t>(sum)) std::abort();
  }
  auto again = wf::PrefStore::open(dir, log);
  (void)again->all();
  return 0;
}
