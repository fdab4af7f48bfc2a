#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>

#include "engine/prefs/pref_store.hpp"

namespace wf {
namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, int32_t>>;

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string garbage(size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(rng());
  return s;
}

// Runs SQL on a file directly, the way an outside tool would.
void rawSql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
  sqlite3_free(err);
  sqlite3_close(db);
}

std::string rawQueryText(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_stmt* stmt = nullptr;
  std::string out;
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
    out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return out;
}

// Writes entries through a store of its own, leaving the test's log untouched.
void seedStore(const fs::path& dir, const Entries& entries) {
  Log quiet;
  auto store = PrefStore::open(dir, quiet);
  for (const auto& [k, v] : entries) store->setInt(k, v);
  ASSERT_TRUE(quiet.lines().empty());
}

class PrefStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::path(testing::TempDir()) / "wf_prefs_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    root_ = tmpl;
    dir_ = root_ / "save";
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  std::unique_ptr<PrefStore> open() { return PrefStore::open(dir_, log_); }
  fs::path file() const { return dir_ / "prefs.sqlite3"; }
  void seed(const Entries& entries) { seedStore(dir_, entries); }

  fs::path root_;
  fs::path dir_;
  Log log_;
};

TEST_F(PrefStoreTest, ValuesSurviveReopenIncludingOverwritesAndInt32Extremes) {
  dir_ = root_ / "a" / "b" / "c";  // created with its parents
  const Entries expected = {{"cash", 0}, {"max", kMax}, {"min", kMin}, {"minus", -1}, {"score", 1234567}};
  {
    auto store = open();
    EXPECT_EQ(store->file(), file());
    EXPECT_EQ(store->getInt("cash", 42), 42);
    store->setInt("cash", 500);
    for (const auto& [k, v] : expected) store->setInt(k, v);  // cash overwritten with 0
    EXPECT_EQ(store->all(), expected);
  }
  auto store = open();
  EXPECT_EQ(store->all(), expected);
  EXPECT_EQ(store->getInt("min", 7), kMin);
  EXPECT_EQ(store->getInt("cash", 7), 0);
  EXPECT_EQ(store->getInt("absent", -9), -9);
  EXPECT_TRUE(log_.lines().empty());
  store.reset();
  EXPECT_EQ(rawQueryText(file(), "PRAGMA journal_mode"), "wal");
}

TEST_F(PrefStoreTest, KeysAreStoredVerbatimAndCaseSensitive) {
  // clang-format off
  const std::vector<std::string> keys = {
      "'; DROP TABLE prefs; --", "Robert\"); x", "a'b''c", "?1", "%_*", "",
      "Jet", "jet", "Überschall", std::string("nul\0inside", 10), "nul",
  };
  // clang-format on
  Entries expected;
  for (size_t i = 0; i < keys.size(); ++i) expected.emplace_back(keys[i], static_cast<int32_t>(i) * 11 - 3);
  std::sort(expected.begin(), expected.end());
  seed(expected);

  auto store = open();
  EXPECT_EQ(store->all(), expected);
  for (const auto& [k, v] : expected) EXPECT_EQ(store->getInt(k, kMin), v) << k;
  EXPECT_EQ(store->getInt("JET", 99), 99);
  store->setInt(std::string_view(), 77);  // null data(): still the empty key, not SQL NULL
  EXPECT_EQ(store->getInt("", 0), 77);
  EXPECT_TRUE(log_.lines().empty());
}

// The child writes continuously and acknowledges each returned setInt on a pipe; the parent
// kills it while later writes are in flight, after a different number of writes each trial.
// Every acknowledged write must be there, and the file must open cleanly. A short run by
// default; WINGFIRE_KILL_TRIALS=1000 (the `long` ctest label) for the long one.
TEST_F(PrefStoreTest, ProcessKilledRightAfterSetIntLosesNothing) {
  const char* env = std::getenv("WINGFIRE_KILL_TRIALS");
  const int trials = env ? std::max(1, std::atoi(env)) : 10;
  std::mt19937 rng(2024);
  for (int trial = 0; trial < trials; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    const int32_t before = [&] {
      Log quiet;
      return PrefStore::open(dir_, quiet)->getInt("last", 0);
    }();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      Log childLog;
      auto store = PrefStore::open(dir_, childLog);
      const int32_t base = store->getInt("last", 0);
      for (int32_t i = base + 1; i < base + 1000000; ++i) {
        store->setInt("k" + std::to_string(i), i);
        store->setInt("last", i);
        const int32_t ack = childLog.lines().empty() ? i : -1;
        if (write(fds[1], &ack, sizeof ack) != sizeof ack || ack < 0) _exit(1);
      }
      _exit(0);
    }
    close(fds[1]);
    // Killed after 1 to 60 acknowledged writes of this trial, at once or a moment later.
    const int32_t want = before + 1 + static_cast<int32_t>(rng() % 60);
    int32_t acked = before;
    while (acked >= 0 && acked < want) {
      if (read(fds[0], &acked, sizeof acked) != sizeof acked) break;
    }
    if (rng() % 2) usleep(rng() % 2000);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended on its own";
    ASSERT_GE(acked, want) << "child failed before writing";

    log_.clear();
    auto store = open();
    EXPECT_GE(store->getInt("last", 0), acked);
    for (int32_t i = before + 1; i <= acked; ++i) ASSERT_EQ(store->getInt("k" + std::to_string(i), 0), i);
    EXPECT_TRUE(log_.lines().empty()) << log_.lines().front();
    EXPECT_EQ(rawQueryText(file(), "PRAGMA integrity_check"), "ok");
  }
}

TEST_F(PrefStoreTest, OutsideValuesThatAreNotInt32AreTreatedAsAbsent) {
  seed({{"good", 7}});
  rawSql(file(),
         "INSERT INTO prefs VALUES ('big', 2147483648), ('small', -2147483649), ('real', 1.5), "
         "('text', 'lots'), ('blob', x'00ff');");
  {
    auto store = open();
    EXPECT_EQ(store->all(), (Entries{{"good", 7}}));
    for (const char* k : {"big", "small", "real", "text", "blob"}) EXPECT_EQ(store->getInt(k, -5), -5) << k;
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_NE(log_.lines()[0].find("ignored 5"), std::string::npos) << log_.lines()[0];
    store->setInt("big", 3);  // a fresh write replaces the bad row
  }
  log_.clear();
  EXPECT_EQ(open()->getInt("big", -5), 3);
  EXPECT_EQ(log_.lines().size(), 1u);  // the four others are still reported
}

struct Damage {
  const char* name;
  std::function<void(const fs::path&)> make;
};

class DamagedStoreTest : public PrefStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedStoreTest, IsMovedAsideWithSidecarsAndStoreStartsEmpty) {
  fs::create_directories(dir_);
  GetParam().make(file());
  const std::string wal = garbage(3000, 2);
  writeFile(fs::path(file()) += "-wal", wal);
  writeFile(fs::path(file()) += "-shm", garbage(100, 3));
  const std::string original = readFile(file());

  {
    auto store = open();
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_NE(log_.lines()[0].find("moved aside to " + file().string() + ".corrupt-1"), std::string::npos)
        << log_.lines()[0];
    EXPECT_EQ(store->file(), file());
    EXPECT_TRUE(store->all().empty());
    store->setInt("fresh", 11);
  }
  const fs::path aside = fs::path(file()) += ".corrupt-1";
  EXPECT_TRUE(readFile(aside) == original);
  EXPECT_TRUE(readFile(fs::path(aside) += "-wal") == wal);
  EXPECT_TRUE(fs::exists(fs::path(aside) += "-shm"));

  log_.clear();
  auto store = open();
  EXPECT_EQ(store->all(), (Entries{{"fresh", 11}}));
  EXPECT_TRUE(log_.lines().empty());
}

Entries manyEntries() {
  Entries e;
  for (int i = 0; i < 400; ++i) e.emplace_back("key" + std::to_string(1000 + i), i);
  return e;
}

INSTANTIATE_TEST_SUITE_P(
    Prefs, DamagedStoreTest,
    ::testing::Values(
        Damage{"Garbage", [](const fs::path& f) { writeFile(f, garbage(8192, 1)); }},
        Damage{"HeaderThenGarbage",
               [](const fs::path& f) { writeFile(f, std::string("SQLite format 3\0", 16) + garbage(8176, 4)); }},
        Damage{"OverwrittenPage",
               [](const fs::path& f) {
                 seedStore(f.parent_path(), manyEntries());
                 std::string bytes = readFile(f);
                 ASSERT_GT(bytes.size(), 3 * 4096u);
                 bytes.replace(4096, 4096, garbage(4096, 5));
                 writeFile(f, bytes);
               }},
        Damage{"Truncated",
               [](const fs::path& f) {
                 seedStore(f.parent_path(), manyEntries());
                 fs::resize_file(f, 4096 + 1000);
               }},
        Damage{"BrokenFreeList",  // every row still reads; only the integrity check sees it
               [](const fs::path& f) {
                 seedStore(f.parent_path(), manyEntries());
                 rawSql(f, "DELETE FROM prefs WHERE key > 'key1010';");
                 std::string bytes = readFile(f);
                 bytes.replace(32, 4, "\x00\x00\x7f\xff", 4);  // first free-list page: far past the end
                 writeFile(f, bytes);
               }},
        Damage{"ForeignTable", [](const fs::path& f) { rawSql(f, "CREATE TABLE prefs (name TEXT, score REAL);"); }}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(PrefStoreTest, SecondDamagedStoreDoesNotOverwriteTheFirstCopy) {
  fs::create_directories(dir_);
  writeFile(file(), garbage(5000, 6));
  open();
  writeFile(file(), garbage(5000, 7));
  auto store = open();
  EXPECT_TRUE(readFile(fs::path(file()) += ".corrupt-1") == garbage(5000, 6));
  EXPECT_TRUE(readFile(fs::path(file()) += ".corrupt-2") == garbage(5000, 7));
  ASSERT_EQ(log_.lines().size(), 2u);
  EXPECT_NE(log_.lines()[1].find(".corrupt-2"), std::string::npos) << log_.lines()[1];
}

// Where the location is the problem, nothing is moved or deleted: the game runs in memory.
TEST_F(PrefStoreTest, UnusableLocationFallsBackToMemoryAndTouchesNothing) {
  struct Case {
    const char* name;
    fs::path dir;
    fs::path blocker;  // a regular file, or a directory where the store file would be
  };
  const Case cases[] = {
      {"file instead of dir", root_ / "isfile", root_ / "isfile"},
      {"file instead of parent", root_ / "parentfile" / "save", root_ / "parentfile"},
      {"dir instead of store file", root_ / "okdir", root_ / "okdir" / "prefs.sqlite3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.blocker.filename() == "prefs.sqlite3") {
      fs::create_directories(c.blocker);
      writeFile(c.blocker / "inside", "x");
    } else {
      writeFile(c.blocker, "not a dir");
    }
    log_.clear();
    auto store = PrefStore::open(c.dir, log_);
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_NE(log_.lines()[0].find("in-memory"), std::string::npos) << log_.lines()[0];
    EXPECT_TRUE(store->file().empty());
    store->setInt("x", 5);
    EXPECT_EQ(store->getInt("x", 0), 5);
    EXPECT_EQ(log_.lines().size(), 1u);
    if (fs::is_directory(c.blocker)) {
      EXPECT_EQ(readFile(c.blocker / "inside"), "x");
    } else {
      EXPECT_EQ(readFile(c.blocker), "not a dir");
    }
    for (const auto& entry : fs::directory_iterator(c.blocker.parent_path())) {
      EXPECT_EQ(entry.path().string().find("corrupt"), std::string::npos) << entry.path();
    }
  }
}

// On a disk that takes no more writes (here: no file may grow) the saved progress is still
// read, so the player keeps it for the run; one line says new progress is not being saved,
// and the file is left as it was.
TEST_F(PrefStoreTest, AStoreThatCannotBeWrittenIsStillReadForTheRun) {
  seed({{"CurrentLevel", 4}, {"Coins", 1500}});
  const std::string before = readFile(file());
  std::unique_ptr<PrefStore> store;
  {
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit none = old;
    none.rlim_cur = 0;
    struct sigaction ignore {};
    struct sigaction oldAction {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &oldAction);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
    store = open();
    store->setInt("Coins", 3000);
    setrlimit(RLIMIT_FSIZE, &old);
    sigaction(SIGXFSZ, &oldAction, nullptr);
  }
  ASSERT_EQ(log_.lines().size(), 1u);
  EXPECT_NE(log_.lines()[0].find("saved progress is loaded, but new progress is not being saved"), std::string::npos)
      << log_.lines()[0];
  EXPECT_EQ(store->all(), (Entries{{"Coins", 3000}, {"CurrentLevel", 4}}));
  EXPECT_TRUE(store->file().empty());
  store.reset();
  EXPECT_TRUE(readFile(file()) == before);
  log_.clear();
  EXPECT_EQ(open()->all(), (Entries{{"Coins", 1500}, {"CurrentLevel", 4}}));
}

// Permissions hold only for an ordinary user (root writes anywhere): a read-only folder with
// a store is read as above; one without a store says it is the folder that refuses.
TEST_F(PrefStoreTest, AReadOnlyFolderIsReadOrNamedAsTheProblem) {
  if (geteuid() == 0) GTEST_SKIP() << "root ignores permissions";
  seed({{"CurrentLevel", 2}});
  fs::create_directories(root_ / "empty");
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  fs::permissions(root_ / "empty", fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(open()->getInt("CurrentLevel", 0), 2);
  PrefStore::open(root_ / "empty", log_);
  fs::permissions(dir_, fs::perms::owner_all);
  fs::permissions(root_ / "empty", fs::perms::owner_all);
  ASSERT_EQ(log_.lines().size(), 2u);
  EXPECT_NE(log_.lines()[0].find("new progress is not being saved"), std::string::npos) << log_.lines()[0];
  EXPECT_NE(log_.lines()[1].find("Permission denied"), std::string::npos) << log_.lines()[1];
}

// A trigger (or view) planted in the file by an outside edit never runs.
TEST_F(PrefStoreTest, TriggersPlantedInTheFileDoNotRun) {
  seed({{"a", 1}});
  rawSql(
      file(),
      "CREATE TABLE spy (k TEXT); CREATE TRIGGER t AFTER INSERT ON prefs BEGIN INSERT INTO spy VALUES (new.key); END;");
  {
    auto store = open();
    store->setInt("b", 2);
    EXPECT_EQ(store->getInt("b", 0), 2);
  }
  EXPECT_EQ(rawQueryText(file(), "SELECT count(*) FROM spy"), "0");
  EXPECT_EQ(open()->all(), (Entries{{"a", 1}, {"b", 2}}));
}

TEST_F(PrefStoreTest, InMemoryStoreKeepsValuesWithoutAFile) {
  auto store = PrefStore::inMemory(log_);
  EXPECT_TRUE(store->file().empty());
  store->setInt("b", 2);
  store->setInt("a", kMin);
  store->setInt("b", 3);
  EXPECT_EQ(store->all(), (Entries{{"a", kMin}, {"b", 3}}));
  EXPECT_EQ(store->getInt("c", 4), 4);
  EXPECT_TRUE(log_.lines().empty());
}

// A write that cannot reach the disk must say so in the log, stay visible for this run, and
// not harm the file: later writes succeed and earlier ones survive.
// Runs `write` while no file may grow past the WAL's current size, so no commit can land.
void withFullDisk(const fs::path& wal, const std::function<void()>& write) {
  struct rlimit old {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  struct rlimit low = old;
  low.rlim_cur = fs::file_size(wal);
  struct sigaction ignore {};
  struct sigaction oldAction {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &oldAction);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &low), 0);
  write();
  setrlimit(RLIMIT_FSIZE, &old);
  sigaction(SIGXFSZ, &oldAction, nullptr);
}

// A write the disk refuses is logged once, kept in memory and marked unsaved (the game
// shows a notice); it reaches the file with the next write that succeeds, or when retried.
TEST_F(PrefStoreTest, FailedWriteIsLoggedKeptAndSavedOnceTheDiskTakesWritesAgain) {
  auto store = open();
  store->setInt("before", 1);
  withFullDisk(fs::path(file()) += "-wal", [&] { store->setInt("unsaved", 2); });
  ASSERT_EQ(log_.lines().size(), 1u);
  EXPECT_NE(log_.lines()[0].find("\"unsaved\" = 2"), std::string::npos) << log_.lines()[0];
  EXPECT_EQ(store->getInt("unsaved", 0), 2);
  EXPECT_TRUE(store->saveFailing());
  withFullDisk(fs::path(file()) += "-wal", [&] { EXPECT_FALSE(store->retryUnsaved()); });
  EXPECT_EQ(log_.lines().size(), 1u);  // a retry that fails again says nothing more

  store->setInt("after", 3);
  EXPECT_EQ(log_.lines().size(), 1u);
  EXPECT_FALSE(store->saveFailing());
  store.reset();

  log_.clear();
  store = open();
  EXPECT_EQ(store->all(), (Entries{{"after", 3}, {"before", 1}, {"unsaved", 2}}));
  EXPECT_TRUE(log_.lines().empty());

  // With no other write to carry it, a retry alone saves what was refused.
  withFullDisk(fs::path(file()) += "-wal", [&] { store->setInt("late", 4); });
  EXPECT_TRUE(store->retryUnsaved());
  EXPECT_FALSE(store->saveFailing());
  store.reset();
  store = open();
  EXPECT_EQ(store->getInt("late", 0), 4);
}

// The writes of one player action made while a Batch lives are one transaction: kept (and
// read back) at once, on disk together when the batch ends, refused together.
TEST_F(PrefStoreTest, ABatchCommitsEveryWriteMadeWhileItLivesAsOne) {
  auto store = open();
  {
    PrefStore::Batch batch(*store);
    store->setInt("CurrentLevel", 4);
    {
      PrefStore::Batch inner(*store);
      store->setInts({{"LevelsUnlocked", 4}, {"CurrentLevel", 5}});
    }
    EXPECT_EQ(store->getInt("CurrentLevel", 0), 5);
    auto reader = open();  // another connection sees nothing until the batch ends
    EXPECT_TRUE(reader->all().empty());
  }
  EXPECT_EQ(open()->all(), (Entries{{"CurrentLevel", 5}, {"LevelsUnlocked", 4}}));

  withFullDisk(fs::path(file()) += "-wal", [&] {
    PrefStore::Batch batch(*store);
    store->setInt("a", 1);
    store->setInt("b", 2);
  });
  ASSERT_EQ(log_.lines().size(), 1u);
  EXPECT_NE(log_.lines()[0].find("\"a\" = 1, \"b\" = 2"), std::string::npos) << log_.lines()[0];
  EXPECT_EQ(open()->all(), (Entries{{"CurrentLevel", 5}, {"LevelsUnlocked", 4}}));
}

// Several values written as one land together, and a batch that cannot be committed
// leaves none of its values on disk (the earlier value stays), is logged once naming
// every key, and is kept in memory for the run (and written with the next write).
TEST_F(PrefStoreTest, BatchWritesLandTogetherOrNotAtAll) {
  auto store = open();
  store->setInts({{"coins", 900}, {"jet", 10}});
  store->setInts({});
  withFullDisk(fs::path(file()) += "-wal", [&] { store->setInts({{"coins", 400}, {"jet2", 10}}); });
  ASSERT_EQ(log_.lines().size(), 1u);
  EXPECT_NE(log_.lines()[0].find("\"coins\" = 400, \"jet2\" = 10"), std::string::npos) << log_.lines()[0];
  EXPECT_EQ(store->all(), (Entries{{"coins", 400}, {"jet", 10}, {"jet2", 10}}));

  // The next batch that goes through carries the refused one's values with it.
  store->setInts({{"after", 1}, {"coins", 300}});
  EXPECT_EQ(log_.lines().size(), 1u);
  store.reset();
  log_.clear();
  store = open();
  EXPECT_EQ(store->all(), (Entries{{"after", 1}, {"coins", 300}, {"jet", 10}, {"jet2", 10}}));
  EXPECT_TRUE(log_.lines().empty());

  auto memory = PrefStore::inMemory(log_);
  memory->setInts({{"a", 1}, {"a", 2}});
  EXPECT_EQ(memory->getInt("a", 0), 2);
}

}  // namespace
}  // namespace wf
