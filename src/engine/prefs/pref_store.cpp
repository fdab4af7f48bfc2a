#include "engine/prefs/pref_store.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <optional>
#include <system_error>

namespace wf {
namespace fs = std::filesystem;

namespace {

// Long enough to ride out another instance's commit, short enough not to hang the game.
constexpr int kBusyTimeoutMs = 2000;
constexpr int kMaxAsideCopies = 1000;
// Files SQLite keeps beside the main one. A stale -wal or -journal left next to a fresh file
// would be replayed into it, so they always move together with the main file.
constexpr const char* kSidecars[] = {"-wal", "-shm", "-journal"};

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) "
    "WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kSelectAll = "SELECT key, value FROM prefs";

using Values = std::map<std::string, int32_t, std::less<>>;

struct Failure {
  std::string what;
  bool damaged;  // the file's contents are the problem (set it aside), not its location
};

// Codes that blame the contents of the file. Everything else (cannot open, read-only, busy,
// I/O error, full) blames the location or the moment, and then the file is left alone.
bool isDamage(int rc) {
  switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
    case SQLITE_ERROR:  // e.g. a table named prefs with other columns
    case SQLITE_SCHEMA:
    case SQLITE_MISMATCH:
      return true;
    default:
      return rc == SQLITE_IOERR_SHORT_READ;
  }
}

std::string describe(sqlite3* db, int rc) {
  std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  const int primary = rc & 0xff;
  if (db && (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN || primary == SQLITE_FULL)) {
    if (int e = sqlite3_system_errno(db)) text += ": " + std::generic_category().message(e);
  }
  return text;
}

Failure failure(sqlite3* db, int rc) { return Failure{describe(db, rc), isDamage(rc)}; }

struct StmtDeleter {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

struct Connection {
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;

  Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { close(); }
  void close() {
    sqlite3_finalize(upsert);
    upsert = nullptr;
    sqlite3_close_v2(db);
    db = nullptr;
  }
};

struct Loaded {
  Connection conn;
  Values values;
  int ignored = 0;  // rows whose value is not a 32-bit integer
  bool wal = false;
};

std::optional<Failure> exec(sqlite3* db, const char* sql) {
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return failure(db, rc);
  return std::nullopt;
}

// Runs `sql` and puts the first column of its first row in `out` ("" when there is no row).
std::optional<Failure> queryText(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  Stmt stmt(raw);
  if (rc != SQLITE_OK) return failure(db, rc);
  rc = sqlite3_step(raw);
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(raw, 0);
    out = text ? reinterpret_cast<const char*>(text) : "";
    return std::nullopt;
  }
  if (rc == SQLITE_DONE) {
    out.clear();
    return std::nullopt;
  }
  return failure(db, rc);
}

std::optional<Failure> loadValues(sqlite3* db, Loaded& out) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, kSelectAll, -1, &raw, nullptr);
  Stmt stmt(raw);
  if (rc != SQLITE_OK) return failure(db, rc);
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
    std::string key(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(raw, 0)));
    // A value that is not an integer, or does not fit 32 bits, can only come from an edit
    // outside the game. It is treated as absent (the caller's default applies) rather than
    // clamped: clamping would turn a broken entry into a plausible but made-up number.
    const int64_t v = sqlite3_column_int64(raw, 1);
    if (sqlite3_column_type(raw, 1) != SQLITE_INTEGER || v < std::numeric_limits<int32_t>::min() ||
        v > std::numeric_limits<int32_t>::max()) {
      ++out.ignored;
      continue;
    }
    out.values.insert_or_assign(std::move(key), static_cast<int32_t>(v));
  }
  if (rc != SQLITE_DONE) return failure(db, rc);
  return std::nullopt;
}

// The file may have been edited outside the game: no writable schema tricks, and no
// trigger or view planted in it ever runs.
void distrust(sqlite3* db) {
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
}

// "file:" URI of a path, for opening with URI parameters.
std::string fileUri(const fs::path& file) {
  std::string uri = "file:";
  for (unsigned char c : fs::absolute(file).string()) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      uri += hex;
    }
  }
  return uri;
}

// Reads the values of a store that cannot be written (a read-only folder or a full disk),
// without writing anything: first as a reader that sees a pending journal, then, where
// even that would need a file made beside it, as an unchanging file.
std::optional<Failure> readOnly(const fs::path& file, Values& values) {
  std::optional<Failure> failed;
  for (const char* mode : {"?mode=ro", "?mode=ro&immutable=1"}) {
    Loaded attempt;
    sqlite3*& db = attempt.conn.db;
    const std::string uri = fileUri(file) + mode;
    const int rc =
        sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
      distrust(db);
      std::string text;
      failed = queryText(db, "PRAGMA quick_check", text);
      if (!failed && text != "ok") failed = Failure{"integrity check failed: " + text, true};
      if (!failed) failed = loadValues(db, attempt);
    } else {
      failed = failure(db, rc);
    }
    if (!failed) {
      values = std::move(attempt.values);
      return std::nullopt;
    }
  }
  return failed;
}

std::optional<Failure> connectTo(const fs::path& file, Loaded& out) {
  Connection& c = out.conn;
  int rc = sqlite3_open_v2(file.c_str(), &c.db,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE,
                           nullptr);
  if (rc != SQLITE_OK) return failure(c.db, rc);
  sqlite3_extended_result_codes(c.db, 1);
  sqlite3_busy_timeout(c.db, kBusyTimeoutMs);
  distrust(c.db);
  if (sqlite3_db_readonly(c.db, "main") == 1) return Failure{"the file is read-only", false};

  std::string text;
  if (auto f = queryText(c.db, "PRAGMA quick_check", text)) return f;
  if (text != "ok") return Failure{"integrity check failed: " + text, true};
  if (auto f = queryText(c.db, "PRAGMA journal_mode = WAL", text)) return f;
  out.wal = text == "wal";
  if (auto f = exec(c.db, "PRAGMA synchronous = FULL")) return f;
  if (auto f = exec(c.db, kCreateTable)) return f;
  rc = sqlite3_prepare_v3(c.db, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &c.upsert, nullptr);
  if (rc != SQLITE_OK) return failure(c.db, rc);
  return loadValues(c.db, out);
}

// Opens `file` into `out`; on failure the connection is closed again, so the file can move.
// That close must not checkpoint: it would write into a damaged file before it is set aside
// and delete its -wal, which may hold the only good copy of the latest writes.
std::optional<Failure> connect(const fs::path& file, Loaded& out) {
  auto f = connectTo(file, out);
  if (f) {
    if (out.conn.db) sqlite3_db_config(out.conn.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    out.conn.close();
  }
  return f;
}

fs::path withSuffix(const fs::path& p, const std::string& suffix) {
  fs::path r = p;
  r += suffix;
  return r;
}

bool present(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

// Renames `file` and its sidecars to the first free `<file>.corrupt-<n>`; returns that name.
std::optional<fs::path> moveAside(const fs::path& file, std::string& error) {
  for (int n = 1; n <= kMaxAsideCopies; ++n) {
    const fs::path aside = withSuffix(file, ".corrupt-" + std::to_string(n));
    bool taken = present(aside);
    for (const char* s : kSidecars) taken = taken || present(withSuffix(aside, s));
    if (taken) continue;

    std::error_code ec;
    if (present(file)) fs::rename(file, aside, ec);
    if (ec) {
      error = ec.message();
      return std::nullopt;
    }
    for (const char* s : kSidecars) {
      const fs::path from = withSuffix(file, s);
      if (!present(from)) continue;
      fs::rename(from, withSuffix(aside, s), ec);
      if (ec) fs::remove(from, ec);
      if (ec) {
        error = from.string() + ": " + ec.message();
        return std::nullopt;
      }
    }
    return aside;
  }
  error = "too many set-aside copies already";
  return std::nullopt;
}

void syncDirectory(const fs::path& dir) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// create_directories, plus an fsync of each new directory's parent, so that on a first run
// the directory itself survives a power cut along with the first write into it.
bool createDirectories(const fs::path& dir, std::string& error) {
  std::vector<fs::path> missing;
  for (fs::path p = dir; !p.empty() && !present(p); p = p.parent_path()) {
    missing.push_back(p);
    if (p == p.parent_path()) break;
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!ec && !fs::is_directory(dir, ec) && !ec) ec = std::make_error_code(std::errc::not_a_directory);
  if (ec) {
    error = ec.message();
    return false;
  }
  for (const fs::path& p : missing) syncDirectory(p.parent_path());
  return true;
}

// Log lines stay single lines: SQLite's integrity report spans several, and keys are free text.
std::string oneLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    if (ch == '\n') {
      out += "; ";
    } else if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) {
      out += '?';
    } else {
      out += ch;
    }
  }
  return out;
}

void report(Log& log, std::string_view text) { log.notice(oneLine(text)); }

// What stands at `file` when it is not a store SQLite could open without waiting: a pipe
// would block the open for ever, a device or a folder is never ours. Checked through a
// non-blocking open and fstat of what the path leads to (a link to a regular file is fine).
// Empty when it is absent or a regular file.
std::string notARegularFile(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return errno == ENOENT ? "" : std::generic_category().message(errno);
  struct stat st {};
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  ::close(fd);
  return regular ? "" : "not a regular file";
}

constexpr const char* kInMemory = "; using an in-memory store for this run";

}  // namespace

std::unique_ptr<PrefStore> PrefStore::open(const fs::path& dir, Log& log) {
  std::unique_ptr<PrefStore> store(new PrefStore(log));
  std::string error;
  if (!dir.empty() && !createDirectories(dir, error)) {
    report(log, "prefs: cannot create save directory " + dir.string() + " (" + error + ")" + kInMemory);
    store->notSaving_ = true;
    return store;
  }

  const fs::path file = dir / kFileName;
  // SQLite would name the file it tried last ("No such file or directory"), not the folder
  // that refused it.
  if (!present(file) && ::access(dir.empty() ? "." : dir.c_str(), W_OK | X_OK) != 0) {
    report(log, "prefs: cannot create store " + file.string() +
                    " (save folder: " + std::generic_category().message(errno) + ")" + kInMemory);
    store->notSaving_ = true;
    return store;
  }
  if (const std::string odd = notARegularFile(file); !odd.empty()) {
    report(log, "prefs: cannot open store " + file.string() + " (" + odd + "); it is left alone" + kInMemory);
    store->notSaving_ = true;
    return store;
  }
  auto loaded = std::make_unique<Loaded>();
  std::optional<Failure> failed = connect(file, *loaded);
  if (failed && !failed->damaged) {
    // The saved progress is still there to read: the player keeps it for this run.
    if (present(file) && !readOnly(file, store->values_)) {
      report(log, "prefs: cannot write to store " + file.string() + " (" + failed->what +
                      "); saved progress is loaded, but new progress is not being saved");
      store->notSaving_ = true;
      return store;
    }
    report(log, "prefs: cannot open store " + file.string() + " (" + failed->what + ")" + kInMemory);
    store->notSaving_ = true;
    return store;
  }
  if (failed) {
    const std::string unreadable = "prefs: store " + file.string() + " is unreadable (" + failed->what + ")";
    const std::optional<fs::path> aside = moveAside(file, error);
    if (!aside) {
      report(log, unreadable + " and cannot be moved aside (" + error + ")" + kInMemory);
      store->notSaving_ = true;
      return store;
    }
    loaded = std::make_unique<Loaded>();
    if (auto again = connect(file, *loaded)) {
      report(log, unreadable + "; moved aside to " + aside->string() + ", but a new store cannot be created (" +
                      again->what + ")" + kInMemory);
      store->notSaving_ = true;
      return store;
    }
    report(log, unreadable + "; moved aside to " + aside->string() + ", starting empty");
    store->movedAside_ = *aside;
  }

  if (!loaded->wal) report(log, "prefs: WAL journal unavailable for " + file.string() + "; using a rollback journal");
  if (loaded->ignored > 0) {
    report(log, "prefs: ignored " + std::to_string(loaded->ignored) + " value(s) in " + file.string() +
                    " that are not 32-bit integers");
  }
  store->file_ = file;
  store->db_ = std::exchange(loaded->conn.db, nullptr);
  store->upsert_ = std::exchange(loaded->conn.upsert, nullptr);
  store->values_ = std::move(loaded->values);
  return store;
}

std::unique_ptr<PrefStore> PrefStore::inMemory(Log& log) { return std::unique_ptr<PrefStore>(new PrefStore(log)); }

PrefStore::~PrefStore() {
  sqlite3_finalize(upsert_);
  sqlite3_close_v2(db_);
}

int32_t PrefStore::getInt(std::string_view key, int32_t defaultValue) const {
  const auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void PrefStore::keep(std::string_view key, int32_t value) {
  ++revision_;
  if (auto it = values_.find(key); it != values_.end()) {
    it->second = value;
  } else {
    values_.emplace(std::string(key), value);
  }
}

int PrefStore::writeRow(std::string_view key, int32_t value) {
  // An empty string_view may carry a null data(), which SQLite would bind as NULL.
  const char* text = key.data() ? key.data() : "";
  int rc = sqlite3_bind_text64(upsert_, 1, text, key.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert_, 2, value);
  if (rc == SQLITE_OK) rc = sqlite3_step(upsert_);
  sqlite3_reset(upsert_);
  sqlite3_clear_bindings(upsert_);
  return rc;
}

int PrefStore::commit(const std::vector<std::pair<std::string, int32_t>>& values) {
  std::vector<std::pair<std::string, int32_t>> rows;
  for (const auto& [key, value] : unsaved_)
    if (std::none_of(values.begin(), values.end(), [&k = key](const auto& v) { return v.first == k; }))
      rows.emplace_back(key, value);
  rows.insert(rows.end(), values.begin(), values.end());
  if (rows.empty()) return SQLITE_OK;

  int rc = SQLITE_OK;
  if (rows.size() == 1) {
    rc = writeRow(rows[0].first, rows[0].second);
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  } else {
    // BEGIN IMMEDIATE takes the write lock up front (waiting out another instance's
    // commit), so the rows cannot be refused half-way for a lock.
    rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (auto it = rows.begin(); rc == SQLITE_OK && it != rows.end(); ++it) {
      rc = writeRow(it->first, it->second);
      if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  }
  if (rc == SQLITE_OK) {
    unsaved_.clear();
    return rc;
  }
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  for (const auto& [key, value] : values) unsaved_.insert_or_assign(key, value);
  return rc;
}

void PrefStore::commitOrReport(const std::vector<std::pair<std::string, int32_t>>& values) {
  if (!db_ || values.empty()) return;
  const int rc = commit(values);
  if (rc == SQLITE_OK) return;
  const std::string what = describe(db_, rc);
  if (values.size() == 1) {
    report(log_, "prefs: could not save \"" + values[0].first + "\" = " + std::to_string(values[0].second) + " to " +
                     file_.string() + " (" + what + "); keeping it for this run only");
    return;
  }
  std::string list;
  for (const auto& [key, value] : values)
    list += (list.empty() ? "\"" : ", \"") + key + "\" = " + std::to_string(value);
  report(log_,
         "prefs: could not save " + list + " to " + file_.string() + " (" + what + "); keeping them for this run only");
}

void PrefStore::setInt(std::string_view key, int32_t value) {
  keep(key, value);
  if (batchDepth_ > 0) {
    batched_.emplace_back(std::string(key), value);
    return;
  }
  commitOrReport({{std::string(key), value}});
}

void PrefStore::setInts(std::initializer_list<std::pair<std::string_view, int32_t>> values) {
  std::vector<std::pair<std::string, int32_t>> rows;
  for (const auto& [key, value] : values) {
    keep(key, value);
    rows.emplace_back(std::string(key), value);
  }
  if (batchDepth_ > 0) {
    batched_.insert(batched_.end(), rows.begin(), rows.end());
    return;
  }
  commitOrReport(rows);
}

PrefStore::Batch::~Batch() {
  if (--store_.batchDepth_ > 0) return;
  // A key written twice in the batch is stored once, with its last value.
  std::vector<std::pair<std::string, int32_t>> rows;
  for (auto& [key, value] : store_.batched_) {
    auto same = std::find_if(rows.begin(), rows.end(), [&k = key](const auto& r) { return r.first == k; });
    if (same != rows.end()) {
      same->second = value;
    } else {
      rows.emplace_back(std::move(key), value);
    }
  }
  store_.batched_.clear();
  store_.commitOrReport(rows);
}

bool PrefStore::retryUnsaved() {
  if (unsaved_.empty()) return true;
  if (!db_) return false;
  return commit({}) == SQLITE_OK;
}

std::vector<std::pair<std::string, int32_t>> PrefStore::all() const { return {values_.begin(), values_.end()}; }

}  // namespace wf
