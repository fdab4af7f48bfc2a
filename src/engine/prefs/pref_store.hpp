#pragma once
// The preference store: persistent 32-bit integers by key (progress, money, bought jets,
// settings). Backed by one SQLite file; every write is durable when setInt returns.
//
// All values are loaded into memory at open, so reads never touch the disk and never fail;
// a write goes to the file at once and into memory either way. Not thread-safe: one owner.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/log.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace wf {

class PrefStore {
 public:
  static constexpr const char* kFileName = "prefs.sqlite3";

  /// Opens (creating if needed) the store in directory `dir` (created with parents), file
  /// kFileName. A damaged file (not a database, failing its integrity check, or holding a
  /// table that is not ours) is renamed aside to `prefs.sqlite3.corrupt-<n>` together with its
  /// -wal/-shm/-journal sidecars, one line goes to the log, and the store starts empty.
  /// A location that cannot be used (the directory cannot be created, the file cannot be
  /// opened, is read-only, locked, the disk is full, ...) is left untouched: one line goes
  /// to the log and an in-memory store is returned, so a good file is never set aside
  /// because of a passing problem. If the file there can still be read, the in-memory
  /// store starts with its values (the player keeps their progress for the run) and the
  /// line says that new progress is not being saved. Triggers and views an outside edit
  /// put into the file never run. A row whose value is not a 32-bit integer (only an outside edit makes one) is
  /// treated as absent, not clamped, and reported in one log line. Never throws, never null.
  static std::unique_ptr<PrefStore> open(const std::filesystem::path& dir, Log& log);
  /// A store that lives only in memory (tests, and the sim when no save dir is wanted).
  static std::unique_ptr<PrefStore> inMemory(Log& log);

  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  /// Keys are compared byte for byte (case-sensitive) and stored verbatim.
  int32_t getInt(std::string_view key, int32_t defaultValue) const;
  /// Committed durably (WAL, synchronous=FULL) before it returns. If the write fails (disk
  /// full, I/O error, locked by another process), one line goes to the log and the value is
  /// still kept in memory, so reads in this run see it.
  void setInt(std::string_view key, int32_t value);
  /// Writes several values as one change: committed in one transaction, so after a crash
  /// or a kill either every one of them is stored or none is (a purchase never takes the
  /// coins without the jet). A failed write is logged once and every value is still kept
  /// in memory, as with setInt.
  void setInts(std::initializer_list<std::pair<std::string_view, int32_t>> values);

  /// One player action's writes as one change: while a Batch lives, setInt and setInts
  /// only keep their values (reads see them at once); when the outermost Batch ends they
  /// are committed in one transaction, so a kill leaves all of them or none (the level
  /// advance never stores the next level without its unlock). Batches nest.
  class Batch {
   public:
    explicit Batch(PrefStore& store) : store_(store) { ++store_.batchDepth_; }
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    PrefStore& store_;
  };

  /// True while a write made after the start has not reached the file (disk full, a size
  /// limit, an I/O error): the values are kept for the run and written with the next
  /// write, or by retryUnsaved, once the file takes them again. The game shows a notice.
  /// A store that open() could not use (an in-memory store in its place) is failing for the
  /// whole run.
  bool saveFailing() const { return notSaving_ || !unsaved_.empty(); }
  /// Tries again to write what did not reach the file; true when nothing is left unsaved.
  bool retryUnsaved();
  /// Where a damaged store was moved aside at open, if it was (the game says so once).
  const std::filesystem::path& movedAside() const { return movedAside_; }
  /// Goes up with every value written (setInt, setInts): readers that keep something made from the store (the
  /// window's key bindings) know when to read it again.
  uint64_t revision() const { return revision_; }
  /// Every key and value, sorted by key (byte order).
  std::vector<std::pair<std::string, int32_t>> all() const;
  /// The file in use; empty for an in-memory store, including the fallback of open().
  const std::filesystem::path& file() const { return file_; }

 private:
  explicit PrefStore(Log& log) : log_(log) {}
  void keep(std::string_view key, int32_t value);
  /// Writes one row through the prepared statement; the SQLite code.
  int writeRow(std::string_view key, int32_t value);
  /// Writes `values` (already kept) and whatever is still unsaved, in one transaction when
  /// there is more than one row; the SQLite code of the failure, or SQLITE_OK.
  int commit(const std::vector<std::pair<std::string, int32_t>>& values);
  /// commit, and on failure one log line naming the values (as setInt and setInts say it).
  void commitOrReport(const std::vector<std::pair<std::string, int32_t>>& values);

  Log& log_;
  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  std::map<std::string, int32_t, std::less<>> values_;
  uint64_t revision_ = 0;
  int batchDepth_ = 0;
  std::vector<std::pair<std::string, int32_t>> batched_;
  std::map<std::string, int32_t, std::less<>> unsaved_;
  std::filesystem::path movedAside_;
  bool notSaving_ = false;
};

}  // namespace wf
