/*
 * Exercises the preference store against real files: values go to memory by the setters, reach
 * prefs.txt by save(), tick() or close(), and come back through open(). The store is one static
 * object shared by the process, so tests close it before swapping files under it and reopen it to
 * prove that a value came from disk. Damage is covered at two levels, single lines that are
 * skipped and whole files that are moved aside. The rest covers folders that cannot be written,
 * flush timing, saves killed midway and the default folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::Prefs;

namespace {

// A byte string from a literal that may hold NULs.
template <size_t N>
std::string bytes(const char (&literal)[N]) {
    // N counts the literal's closing NUL, which is dropped here. Passing the length keeps inner
    // NULs, where a plain const char* conversion would stop at the first one.
    return std::string(literal, N - 1);
}

// A fresh temporary folder per test; the store is closed and the folder removed afterwards.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp() replaces the six X's in place, so the pattern must be a writable string, and
        // it holds the real folder name afterwards.
        std::string pattern = (fs::temp_directory_path() / "kitecity-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        dir = root / "data"; // open() must create it
    }
    void TearDown() override {
        // Closing flushes unsaved values, so it comes before the removal; the next test then
        // starts with an empty store. The error_code overload keeps a failed cleanup from throwing
        // out of TearDown().
        Prefs::close();
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    void writeFile(const std::string& bytes) {
        fs::create_directories(dir);
        // The stream is a temporary that closes at the end of the statement, so the bytes are in
        // the file before the caller opens the store.
        std::ofstream(dir / "prefs.txt", std::ios::binary) << bytes;
    }
    std::string readFile(const fs::path& p) {
        // A file that cannot be opened reads as an empty string, so compare with expected content
        // where absence matters.
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // close() writes what is dirty and forgets the values in memory, so whatever is read after
    // this call was loaded from the file.
    void reopen() {
        Prefs::close();
        Prefs::open(dir);
    }
    // The damaged files kept aside, oldest first.
    std::vector<fs::path> keptAside() {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind("prefs.bad.", 0) == 0) out.push_back(e.path());
        // Directory order is unspecified. The names carry the time, so sorting them puts the
        // oldest first. The folder must exist, or the iterator above throws.
        std::sort(out.begin(), out.end());
        return out;
    }

    fs::path root;
    fs::path dir;
};

TEST_F(PrefsTest, ValuesRoundTripThroughTheFileExactly) {
    Prefs::open(dir);
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_EQ(Prefs::file(), dir / "prefs.txt");

    // The edges of the float range: the largest value, the smallest normal one, the smallest
    // subnormal one and negative zero. 16777217 is 2^24 + 1, which a float cannot hold, so the
    // array already contains 16777216 and that is what must come back.
    const float floats[] = {0.1f, -1234.5678f, 3.4028235e38f, 1.17549435e-38f, 1e-45f, -0.0f, 16777217.0f};
    // The file holds one entry per line with fields split by spaces, so keys with a space, a line
    // break, a tab or a backslash come back only if they are escaped. The empty key is valid too.
    const std::string keys[] = {"din", "with space", "line\nbreak", "tab\tand\\slash", "", "ção"};
    Prefs::setInt("xp", 250);
    Prefs::setInt("neg", -7);
    Prefs::setInt("min", std::numeric_limits<int>::min());
    for (size_t i = 0; i < std::size(floats); ++i) Prefs::setFloat("f" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < std::size(keys); ++i) Prefs::setInt(keys[i], static_cast<int>(i) + 100);
    reopen();

    EXPECT_EQ(Prefs::getInt("xp"), 250);
    EXPECT_EQ(Prefs::getInt("neg"), -7);
    EXPECT_EQ(Prefs::getInt("min"), std::numeric_limits<int>::min());
    for (size_t i = 0; i < std::size(floats); ++i) {
        // Comparing bits tells -0.0 from 0.0, which == treats as equal.
        EXPECT_EQ(std::bit_cast<uint32_t>(Prefs::getFloat("f" + std::to_string(i))),
                  std::bit_cast<uint32_t>(floats[i]))
            << floats[i];
    }
    for (size_t i = 0; i < std::size(keys); ++i) {
        EXPECT_EQ(Prefs::getInt(keys[i]), static_cast<int>(i) + 100) << "key '" << keys[i] << "'";
    }
    // A key that only differs by an escape must not collide.
    EXPECT_FALSE(Prefs::hasKey("line\\x0abreak"));
    // "with space" must not have been cut at its space on loading.
    EXPECT_FALSE(Prefs::hasKey("with"));
}

TEST_F(PrefsTest, MissingKeysAndTheOtherTypeReadTheDefault) {
    Prefs::open(dir);
    EXPECT_EQ(Prefs::getInt("din"), 0);
    EXPECT_EQ(Prefs::getFloat("din"), 0.0f);
    EXPECT_EQ(Prefs::getInt("din", 9), 9);
    EXPECT_FALSE(Prefs::hasKey("din"));

    Prefs::setFloat("din", 15.5f);
    Prefs::setInt("level", 3);
    EXPECT_EQ(Prefs::getInt("din"), 0);       // a float is not read as an int
    EXPECT_EQ(Prefs::getInt("din", -1), -1);
    EXPECT_EQ(Prefs::getFloat("level"), 0.0f); // nor an int as a float
    EXPECT_TRUE(Prefs::hasKey("din"));

    // Writing the other type replaces the value and its type.
    Prefs::setInt("din", 4);
    EXPECT_EQ(Prefs::getInt("din"), 4);
    // The caller's default comes back, not the 15.5 stored earlier: a key holds one value of one
    // type.
    EXPECT_EQ(Prefs::getFloat("din", 2.0f), 2.0f);

    Prefs::deleteKey("din");
    EXPECT_FALSE(Prefs::hasKey("din"));
    Prefs::deleteAll();
    EXPECT_FALSE(Prefs::hasKey("level"));
    reopen();
    EXPECT_FALSE(Prefs::hasKey("level"));
}

TEST_F(PrefsTest, NonFiniteFloatsAreRefusedOnSetAndOnLoad) {
    Prefs::open(dir);
    Prefs::setFloat("din", 2.5f);
    // Saving first makes the store clean, so the dirty() check further down shows that the refused
    // writes changed nothing.
    Prefs::save();
    {
        LogCapture log;
        for (float bad : {std::nanf(""), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()}) {
            // "din" has a value that must survive the refusal, while "fresh" has none and must not
            // come into being.
            Prefs::setFloat("din", bad);
            Prefs::setFloat("fresh", bad);
        }
        EXPECT_TRUE(log.contains(LogLevel::Warning, "din"));
    }
    EXPECT_EQ(Prefs::getFloat("din"), 2.5f);
    EXPECT_FALSE(Prefs::hasKey("fresh"));
    EXPECT_FALSE(Prefs::dirty());

    Prefs::close();
    // 1e39 is a finite number but exceeds the float maximum of about 3.4e38, so d is refused with
    // a, b and c. That makes the four skipped lines expected in the log; only e loads.
    writeFile("kitecity-prefs 1\nf a nan\nf b inf\nf c -inf\nf d 1e39\nf e 1.5\n");
    LogCapture log;
    Prefs::open(dir);
    for (const char* key : {"a", "b", "c", "d"}) EXPECT_FALSE(Prefs::hasKey(key)) << key;
    EXPECT_EQ(Prefs::getFloat("e"), 1.5f);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "skipped 4"));
}

TEST_F(PrefsTest, DamagedLinesAreSkippedAndTheRestLoads) {
    // Seven lines count as skipped: the bare "i", level without a value, big beyond the int range,
    // frac and trail with characters left after the integer, the unknown type q and the unknown
    // escape \q. The blank line and the repeated xp are not counted, and CRLF line ends are
    // accepted, in the header too.
    writeFile("kitecity-prefs 1\r\n"
              "i xp 12\r\n"
              "i\n"
              "i level\n"
              "i big 99999999999\n"
              "i frac 1.5\n"
              "i trail 5x\n"
              "q other 1\n"
              "f din 7.25\n"
              "i bad\\q 1\n"
              "\n"
              "i xp 13\n"    // a later duplicate wins
              "i last 4");    // no final newline
    LogCapture log;
    Prefs::open(dir);
    EXPECT_EQ(Prefs::getInt("xp"), 13);
    EXPECT_EQ(Prefs::getFloat("din"), 7.25f);
    EXPECT_EQ(Prefs::getInt("last"), 4);
    // The last two names are the ways a bad escape might have been let through: kept as written,
    // or with its backslash dropped.
    for (const char* key : {"level", "big", "frac", "trail", "other", "bad\\q", "badq"}) {
        EXPECT_FALSE(Prefs::hasKey(key)) << key;
    }
    EXPECT_FALSE(fs::exists(dir / "prefs.bad"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "skipped 7"));
}

TEST_F(PrefsTest, AFileThatIsNotOursIsKeptAsideAndTheStoreStartsFresh) {
    struct Case {
        const char* what;
        // A std::string rather than a const char*, because two of the cases contain NUL bytes that
        // must reach the file.
        std::string bytes;
    };
    // The first literal is split after \x7f because a hex escape takes every hex digit that
    // follows, and the E of ELF is one.
    const Case cases[] = {
        {"binary garbage", bytes("\x7f" "ELF\0\x01\x02\xff\xfe i xp 5\n")},
        {"no header", "i xp 5\nf din 1.0\n"},
        {"other version", "kitecity-prefs 2\ni xp 5\n"},
        {"nul inside", bytes("kitecity-prefs 1\ni xp 5\0\n")},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The store is still open from the previous round. Closing it before the folder is wiped
        // keeps a late flush from landing in the new round's folder.
        Prefs::close();
        fs::remove_all(dir);
        writeFile(c.bytes);
        LogCapture log;
        Prefs::open(dir);
        EXPECT_FALSE(Prefs::hasKey("xp"));
        EXPECT_TRUE(Prefs::loadedDamaged());
        const auto kept = keptAside();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(readFile(kept[0]), c.bytes);
        // The damaged file was moved, not copied, so prefs.txt is absent until the next save
        // creates it.
        EXPECT_FALSE(fs::exists(dir / "prefs.txt"));
        EXPECT_TRUE(log.contains(LogLevel::Warning, kept[0].filename().string()));
        // The store works normally afterwards.
        Prefs::setInt("xp", 1);
        // This writes xp to a new prefs.txt and loads it again. The second load is a clean one, so
        // the damaged flag clears and the file kept aside stays the only one.
        reopen();
        EXPECT_EQ(Prefs::getInt("xp"), 1);
        EXPECT_FALSE(Prefs::loadedDamaged());
        EXPECT_EQ(keptAside(), kept);
    }
}

// Whatever sits at prefs.txt, the start neither aborts, nor hangs, nor reads without bound, nor
// follows a link out of the folder: it is moved aside (a link itself, never what it points to) and
// the store starts fresh and saves a regular file.
TEST_F(PrefsTest, WhatIsNotASmallRegularFileIsMovedAsideUnread) {
    // Both targets lie beside the data folder, not in it, so a link to either leads out of the
    // store's folder.
    const fs::path outside = root / "outside.txt";
    const fs::path outsideDir = root / "outsideDir";
    struct Case {
        const char* what;
        // Plants the entry at the path it is given; why is the text the warning must contain.
        std::function<void(const fs::path&)> make;
        const char* why;
    };
    // Opening a pipe for reading normally blocks until a writer appears, and /dev/zero never ends,
    // so the kind of entry has to be settled before its content is read.
    const Case cases[] = {
        {"a folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }, "a folder"},
        {"a link to a folder", [&](const fs::path& p) { fs::create_directory_symlink(outsideDir, p); },
         "a link out of the data folder"},
        {"a link to the zero device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         "a link out of the data folder"},
        {"a pipe", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "a pipe"},
        {"a link to a store elsewhere", [&](const fs::path& p) { fs::create_symlink(outside, p); },
         "a link out of the data folder"},
        {"a huge file", [](const fs::path& p) {
             { std::ofstream(p, std::ios::binary) << "kitecity-prefs 1\ni xp 5\n"; }
             // The inner braces above close the stream first, so the resize acts on the finished
             // file. It starts with a valid header and xp but is one byte over the limit, so a
             // missing xp shows that it was not loaded.
             fs::resize_file(p, Prefs::kMaxFileSize + 1);
         }, "larger than 4 MB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs::close();
        fs::remove_all(dir);
        fs::remove_all(outsideDir);
        fs::create_directories(dir);
        fs::create_directories(outsideDir);
        std::ofstream(outside, std::ios::binary) << "kitecity-prefs 1\ni xp 5\n";
        c.make(dir / "prefs.txt");
        LogCapture log;
        std::string error;
        EXPECT_TRUE(Prefs::open(dir, &error)) << error;
        EXPECT_FALSE(Prefs::hasKey("xp"));
        EXPECT_TRUE(Prefs::loadedDamaged());
        // The failure text shows the first captured entry, guarded because an empty log has no
        // element 0.
        EXPECT_TRUE(log.contains(LogLevel::Warning, c.why)) << (log.entries().empty() ? "" : log.entries()[0].text);
        EXPECT_EQ(keptAside().size(), 1u);
        // symlink_status() looks at the entry itself. Following the link instead would make a
        // dangling link look absent and a link to a regular file look like one.
        EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "prefs.txt")));
        Prefs::setInt("level", 2);
        Prefs::save();
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "prefs.txt")));
        // Saving after the move must create a new file in the folder, not write through the link
        // into its old target.
        EXPECT_EQ(readFile(outside), "kitecity-prefs 1\ni xp 5\n") << "what a link pointed to is untouched";
        EXPECT_TRUE(fs::is_directory(outsideDir));
        EXPECT_EQ(log.count(LogLevel::Error), 0);
    }
}

TEST_F(PrefsTest, ALinkToAStoreInsideTheFolderIsFollowed) {
    fs::create_directories(dir / "saves");
    std::ofstream(dir / "saves" / "mine.txt", std::ios::binary) << "kitecity-prefs 1\ni xp 5\n";
    // A relative target is resolved from the folder that holds the link, so this one stays inside
    // the data folder.
    fs::create_symlink("saves/mine.txt", dir / "prefs.txt");
    Prefs::open(dir);
    EXPECT_EQ(Prefs::getInt("xp"), 5);
    EXPECT_FALSE(Prefs::loadedDamaged());
    EXPECT_TRUE(keptAside().empty());
}

// Every damaged file is kept under its own time-stamped name; the oldest are dropped beyond a few.
TEST_F(PrefsTest, DamagedFilesAreKeptAsideByTimeAndOnlyTheNewestFew) {
    // Two more damaged files than the store keeps. Numbered from 0, files 0 and 1 are dropped, so
    // kept[0] must hold "damaged 2". The rounds follow each other without a pause, so the names
    // must be distinct and sort in order even when made moments apart.
    const int n = Prefs::kKeptAside + 2;
    for (int i = 0; i < n; ++i) {
        Prefs::close();
        writeFile("damaged " + std::to_string(i));
        Prefs::open(dir);
    }
    const auto kept = keptAside();
    ASSERT_EQ(kept.size(), static_cast<size_t>(Prefs::kKeptAside));
    for (size_t k = 0; k < kept.size(); ++k)
        EXPECT_EQ(readFile(kept[k]), "damaged " + std::to_string(k + 2)) << kept[k];
}

// Read only: a damaged file is reported but left where it is, nothing is created or saved.
TEST_F(PrefsTest, AReadOnlyStoreLoadsButNeverWrites) {
    writeFile("kitecity-prefs 1\ni xp 5\n");
    std::string error;
    EXPECT_TRUE(Prefs::open(dir, &error, Prefs::Mode::ReadOnly)) << error;
    EXPECT_EQ(Prefs::getInt("xp"), 5);
    Prefs::setInt("xp", 6);
    // Both save() and the flush in close() must leave the file alone, so the old value 5 is still
    // there afterwards.
    Prefs::save();
    Prefs::close();
    EXPECT_EQ(readFile(dir / "prefs.txt"), "kitecity-prefs 1\ni xp 5\n");

    writeFile("garbage");
    LogCapture log;
    EXPECT_TRUE(Prefs::open(dir, &error, Prefs::Mode::ReadOnly));
    EXPECT_TRUE(Prefs::loadedDamaged());
    EXPECT_TRUE(log.contains(LogLevel::Warning, "left as it is"));
    EXPECT_TRUE(keptAside().empty());
    EXPECT_EQ(readFile(dir / "prefs.txt"), "garbage");

    const fs::path none = root / "none";
    // A missing folder is no failure in this mode: the store opens empty and does not create the
    // folder.
    EXPECT_TRUE(Prefs::open(none, &error, Prefs::Mode::ReadOnly));
    EXPECT_FALSE(fs::exists(none));
}

// A folder the store cannot write in is reported by open, once, with the reason; faults root meets
// as well as any user.
TEST_F(PrefsTest, OpenReportsAFolderItCannotWriteIn) {
    const fs::path file = root / "file";
    std::ofstream(file) << "x";
    // Common Linux file systems limit one name to 255 bytes, so 300 fails for root as well.
    const std::string longName(300, 'n');
    struct Case {
        const char* what;
        fs::path dir;
        // Part of the system's own error text, which open() passes on in its error string.
        const char* why;
    };
    const Case cases[] = {
        {"a regular file", file, "Not a directory"},
        {"a path through a regular file", file / "sub", "Not a directory"},
        {"a name too long", root / longName, "too long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        std::string error;
        EXPECT_FALSE(Prefs::open(c.dir, &error));
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        EXPECT_EQ(log.count(LogLevel::Error), 0) << "the caller reports it";
        // The store still takes values after the failed open. They stay dirty because no save can
        // succeed, and the saves log nothing since open() has already given the reason.
        Prefs::setInt("xp", 1);
        Prefs::save();
        Prefs::save();
        EXPECT_TRUE(Prefs::dirty());
        EXPECT_EQ(log.count(LogLevel::Error), 0) << "already reported";
        Prefs::close();
        EXPECT_EQ(readFile(file), "x");
    }
    LogCapture log;
    // With no error string to fill, the same failure goes to the log instead, exactly once.
    EXPECT_FALSE(Prefs::open(file));
    EXPECT_EQ(log.count(LogLevel::Error), 1) << "without a caller to report it, the log does";
}

TEST_F(PrefsTest, TickFlushesAtMostEveryHalfSecondOfRealTime) {
    Prefs::open(dir);
    const fs::path file = dir / "prefs.txt";
    // A tick with nothing to write does not start the interval: the flush at 10.1 goes through
    // only 0.1 seconds later.
    Prefs::tick(10.0);
    EXPECT_FALSE(fs::exists(file)); // nothing to write

    Prefs::setInt("xp", 1);
    EXPECT_TRUE(Prefs::dirty());
    EXPECT_FALSE(fs::exists(file)); // writes go to memory
    Prefs::tick(10.1);              // first flush is not held back
    EXPECT_FALSE(Prefs::dirty());
    EXPECT_NE(readFile(file).find("i xp 1\n"), std::string::npos);

    Prefs::setInt("xp", 2);
    // The last flush was at 10.1, so the next is due at 10.6. The ticks at 10.3 and 10.59 come 0.2
    // and 0.49 seconds after it and must hold the value back.
    Prefs::tick(10.3);
    Prefs::tick(10.59);
    EXPECT_TRUE(Prefs::dirty());
    EXPECT_NE(readFile(file).find("i xp 1\n"), std::string::npos);
    Prefs::tick(10.6);
    EXPECT_FALSE(Prefs::dirty());
    EXPECT_NE(readFile(file).find("i xp 2\n"), std::string::npos);

    // save() flushes at once and restarts the interval; an unchanged value makes nothing dirty.
    Prefs::setInt("xp", 2);
    EXPECT_FALSE(Prefs::dirty());
    // save() takes no time, so it counts from the latest tick. This one sets that to 20.0, hence
    // nothing is written at 20.4 and the flush comes at 20.5.
    Prefs::tick(20.0);
    Prefs::setInt("xp", 3);
    Prefs::save();
    EXPECT_FALSE(Prefs::dirty());
    EXPECT_NE(readFile(file).find("i xp 3\n"), std::string::npos);
    Prefs::setInt("xp", 4);
    Prefs::tick(20.4);
    EXPECT_TRUE(Prefs::dirty());
    Prefs::tick(20.5);
    EXPECT_FALSE(Prefs::dirty());

    // close() flushes what is left.
    Prefs::setInt("xp", 5);
    Prefs::close();
    EXPECT_NE(readFile(file).find("i xp 5\n"), std::string::npos);
}

TEST_F(PrefsTest, TheWriteIsSortedAndLeavesNoTemporaryFile) {
    Prefs::open(dir);
    Prefs::setFloat("din", 1.0f);
    Prefs::save();
    EXPECT_FALSE(fs::exists(dir / "prefs.txt.tmp"));
    EXPECT_EQ(readFile(dir / "prefs.txt"), "kitecity-prefs 1\nf din 1\n");
    Prefs::setInt("b", -2);
    Prefs::setFloat("a", 0.1f);
    Prefs::save();
    // Entries are ordered by key, not by type, so the int b stands between two floats. 0.1f is
    // written with nine significant digits, enough to read any float back exactly.
    EXPECT_EQ(readFile(dir / "prefs.txt"), "kitecity-prefs 1\nf a 0.100000001\ni b -2\nf din 1\n");

    // A stale temporary from a crash mid-write is neither read nor left behind.
    std::ofstream(dir / "prefs.txt.tmp") << "i xp 99\n";
    reopen();
    EXPECT_FALSE(Prefs::hasKey("xp"));
    Prefs::setInt("xp", 1);
    Prefs::save();
    EXPECT_FALSE(fs::exists(dir / "prefs.txt.tmp"));
}

// A temporary planted as a link must not make the save write through it.
TEST_F(PrefsTest, ATemporaryThatIsALinkIsReplacedNotWrittenThrough) {
    const fs::path victim = root / "victim.txt";
    std::ofstream(victim) << "precious";
    Prefs::open(dir);
    // Planted after open(), so it is the save that meets the link.
    fs::create_symlink(victim, dir / "prefs.txt.tmp");
    Prefs::setInt("xp", 3);
    Prefs::save();
    EXPECT_FALSE(Prefs::dirty());
    EXPECT_EQ(readFile(victim), "precious");
    // Were the link itself renamed into place, prefs.txt would be a link here and this check would
    // fail.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "prefs.txt")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "prefs.txt.tmp")));
    reopen();
    EXPECT_EQ(Prefs::getInt("xp"), 3);
}

// A save killed at any step leaves the store reading back all the old values or all the new ones,
// never a mixture: a child process saves and is killed by a hook in the writer.
TEST_F(PrefsTest, ASaveKilledAtAnyStepLeavesTheOldOrTheNewStore) {
    constexpr int kKeys = 20000; // several write blocks
    auto setAll = [](int v) {
        for (int k = 0; k < kKeys; ++k) Prefs::setInt("key" + std::to_string(k), v);
    };
    struct Case {
        const char* step;
        int hits; // the kill comes at this hit of the step
        // The value every key must hold afterwards: 1 for the old store, 2 for the new.
        int expect;
    };
    // The rename decides the outcome. A kill at open, write or sync leaves prefs.txt with the old
    // values, while the rename step is expected to leave 2, so the hook has to report it once the
    // rename is done.
    const Case cases[] = {{"open", 1, 1}, {"write", 1, 1}, {"write", 2, 1}, {"sync", 1, 1}, {"rename", 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.step) + " #" + std::to_string(c.hits));
        Prefs::close();
        fs::remove_all(dir);
        Prefs::open(dir);
        setAll(1);
        Prefs::save();
        // The second write hit exists only if the data spans several blocks. 20000 lines such as
        // "i key12345 1" come to roughly 249 KB.
        ASSERT_GT(fs::file_size(dir / "prefs.txt"), 2 * Prefs::kWriteBlock);
        // The child gets its own copy of the open store, so the hook and the new values set there
        // do not touch the parent's.
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int seen = 0;
            Prefs::setSaveHook([&](std::string_view step) {
                // The && counts only hits of the chosen step: for write #2 the first block raises
                // seen to 1 and passes, the second raises it to 2 and kills. SIGKILL cannot be
                // caught, so no destructor or late flush tidies up.
                if (step == c.step && ++seen == c.hits) raise(SIGKILL);
            });
            setAll(2);
            Prefs::save();
            // _exit() also keeps the child from running the rest of the test program. The parent
            // sees a normal exit instead of a signal and fails the check below.
            _exit(3); // the hook never fired
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        // The parent's values were saved before the fork, so its close has nothing dirty to write
        // over what the child left behind.
        reopen();
        EXPECT_FALSE(Prefs::loadedDamaged());
        int same = 0;
        // Adds 1 for each key with the expected value. The default of -1 matches neither store, so
        // a lost key counts as wrong, and a total of kKeys rules out a mixture.
        for (int k = 0; k < kKeys; ++k) same += Prefs::getInt("key" + std::to_string(k), -1) == c.expect;
        EXPECT_EQ(same, kKeys);
    }
}

// The failure here is a fault root meets too: the folder is replaced by a regular file after the
// store opened, so the temporary cannot be created under it.
TEST_F(PrefsTest, ASaveThatFailsKeepsTheValuesDirtyAndSaysSoOnce) {
    Prefs::open(dir);
    Prefs::setInt("xp", 1);
    const fs::path moved = root / "moved";
    fs::rename(dir, moved);
    std::ofstream(dir) << "in the way";
    LogCapture log;
    Prefs::save();
    EXPECT_TRUE(Prefs::dirty());
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    Prefs::setInt("xp", 2);
    // Both the tick and the save fail here too, with a newer value waiting, and neither adds a
    // second error.
    Prefs::tick(50.0);
    Prefs::save();
    EXPECT_EQ(log.count(LogLevel::Error), 1) << "a failing save is reported once";
    fs::remove(dir);
    fs::rename(moved, dir);
    // With the folder back in place the same open store saves without being reopened, and it
    // writes the latest value, 2, not the 1 that failed first.
    Prefs::save();
    EXPECT_FALSE(Prefs::dirty());
    reopen();
    EXPECT_EQ(Prefs::getInt("xp"), 2);
}

TEST_F(PrefsTest, WithoutAnOpenStoreValuesLiveInMemory) {
    Prefs::close();
    EXPECT_EQ(Prefs::file(), fs::path{});
    EXPECT_EQ(Prefs::getInt("xp"), 0);
    Prefs::setInt("xp", 3);
    EXPECT_EQ(Prefs::getInt("xp"), 3);
    Prefs::save();
    Prefs::tick(100.0);
    Prefs::close();
    EXPECT_EQ(Prefs::getInt("xp"), 0); // close forgets
    // SetUp() only names this folder, so its absence shows that save() and tick() wrote nothing
    // without an open store.
    EXPECT_FALSE(fs::exists(dir));
}

TEST(PrefsDefaultDir, FollowsXdgDataHomeThenHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // The text is copied because setenv() may invalidate what getenv() returned. After that the
    // old pointers serve only to tell a variable that was set from one that was not.
    const std::string savedXdg = oldXdg ? oldXdg : "";
    const std::string savedHome = oldHome ? oldHome : "";

    setenv("XDG_DATA_HOME", "/data/x", 1);
    setenv("HOME", "/home/p", 1);
    EXPECT_EQ(Prefs::defaultDir(), fs::path("/data/x/kitecity"));
    // An empty value counts as unset, so the path falls back to HOME.
    setenv("XDG_DATA_HOME", "", 1);
    EXPECT_EQ(Prefs::defaultDir(), fs::path("/home/p/.local/share/kitecity"));
    setenv("XDG_DATA_HOME", "relative", 1); // not absolute: ignored
    EXPECT_EQ(Prefs::defaultDir(), fs::path("/home/p/.local/share/kitecity"));

    // A variable that was not set is removed again rather than left empty, so later tests see the
    // environment as it was.
    if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1); else unsetenv("XDG_DATA_HOME");
    if (oldHome) setenv("HOME", savedHome.c_str(), 1); else unsetenv("HOME");
}

} // namespace
