#include "engine/platform/Prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <unordered_map>
#include <vector>

#include <fmt/core.h>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kHeader = "kitecity-prefs 1";
constexpr std::string_view kBadPrefix = "prefs.bad.";

// Lets the map be searched with a string_view, so reading a key builds no temporary string.
struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

struct Value {
    enum class Type : unsigned char { Int, Float } type = Type::Int;
    int i = 0;
    float f = 0;

    bool operator==(const Value& o) const {
        return type == o.type &&
               (type == Type::Int ? i == o.i : std::bit_cast<uint32_t>(f) == std::bit_cast<uint32_t>(o.f));
    }
};

using Map = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

struct Store {
    Map values;
    fs::path dir;     // empty: nothing open, values live in memory only
    Prefs::Mode mode = Prefs::Mode::ReadWrite;
    bool dirty = false;
    bool failing = false; // the last save failed (and said so)
    bool damaged = false; // the last load found a damaged file
    std::optional<double> lastFlush; // real time of the last flush (or failed attempt)
    std::optional<double> lastTick;  // the latest real time tick() saw
};

Store& store() {
    static Store s;
    return s;
}

std::function<void(std::string_view)>& saveHook() {
    static std::function<void(std::string_view)> h;
    return h;
}

void hook(std::string_view step) {
    if (auto& h = saveHook()) h(step);
}

// Keys are written as one token: backslash, space, control and DEL bytes become \xHH escapes
// (and "\\" for the backslash itself); everything else, UTF-8 included, is written as it is.
void escapeKey(std::string_view key, std::string& out) {
    static constexpr char kHex[] = "0123456789abcdef";
    for (char c : key) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (u <= 0x20 || u == 0x7f) {
            out += "\\x";
            out.push_back(kHex[u >> 4]);
            out.push_back(kHex[u & 15]);
        } else {
            out.push_back(c);
        }
    }
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> unescapeKey(std::string_view token) {
    std::string key;
    key.reserve(token.size());
    for (size_t i = 0; i < token.size(); ++i) {
        const char c = token[i];
        if (c != '\\') {
            key.push_back(c);
            continue;
        }
        if (i + 1 < token.size() && token[i + 1] == '\\') {
            key.push_back('\\');
            i += 1;
        } else if (i + 3 < token.size() && token[i + 1] == 'x' && hexDigit(token[i + 2]) >= 0 &&
                   hexDigit(token[i + 3]) >= 0) {
            key.push_back(static_cast<char>(hexDigit(token[i + 2]) * 16 + hexDigit(token[i + 3])));
            i += 3;
        } else {
            return std::nullopt;
        }
    }
    return key;
}

// One "t key value" line; nullopt for anything malformed.
std::optional<std::pair<std::string, Value>> parseLine(std::string_view line) {
    if (line.size() < 5 || line[1] != ' ') return std::nullopt;
    const size_t keyEnd = line.find(' ', 2);
    if (keyEnd == std::string_view::npos) return std::nullopt;
    auto key = unescapeKey(line.substr(2, keyEnd - 2));
    if (!key) return std::nullopt;
    const std::string_view text = line.substr(keyEnd + 1);
    const char* first = text.data();
    const char* last = text.data() + text.size();
    Value v;
    if (line[0] == 'i') {
        v.type = Value::Type::Int;
        auto [p, ec] = std::from_chars(first, last, v.i);
        if (ec != std::errc{} || p != last) return std::nullopt;
    } else if (line[0] == 'f') {
        v.type = Value::Type::Float;
        auto [p, ec] = std::from_chars(first, last, v.f);
        if (ec != std::errc{} || p != last || !std::isfinite(v.f)) return std::nullopt;
    } else {
        return std::nullopt;
    }
    return std::pair{std::move(*key), v};
}

// Moves a damaged prefs.txt out of the way under a name of its own (prefs.bad.<UTC time>), so the
// store can start fresh and the damaged file is still there to look at. Only the newest few are kept.
void keepAside(const Store& s, const fs::path& file, std::string_view why) {
    if (s.mode == Prefs::Mode::ReadOnly) {
        Log::warning(fmt::format("prefs: {} is {}; left as it is and starting fresh", file.string(), why));
        return;
    }
    const auto now = std::chrono::system_clock::now();
    const std::time_t secs = std::chrono::system_clock::to_time_t(now);
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000;
    std::tm utc{};
    gmtime_r(&secs, &utc);
    char stamp[40];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    std::string name = fmt::format("{}{}.{:06d}", kBadPrefix, stamp, static_cast<int>(micros));
    std::error_code ec;
    for (int n = 1; fs::exists(s.dir / name, ec) || fs::is_symlink(s.dir / name, ec); ++n)
        name = fmt::format("{}{}.{:06d}-{}", kBadPrefix, stamp, static_cast<int>(micros), n);
    const fs::path bad = s.dir / name;
    // rename moves a link itself, never what it points to.
    fs::rename(file, bad, ec);
    if (ec) {
        Log::error(fmt::format("prefs: {} is {}, and could not be moved aside: {}", file.string(), why,
                               ec.message()));
        return;
    }
    Log::warning(fmt::format("prefs: {} is {}; kept as {} and starting fresh", file.string(), why,
                             bad.string()));
    // The names sort by time: drop the oldest beyond the few kept. A folder that was kept aside is
    // removed only when empty.
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(s.dir, ec))
        if (entry.path().filename().string().rfind(kBadPrefix, 0) == 0) kept.push_back(entry.path());
    std::sort(kept.begin(), kept.end());
    for (std::size_t i = 0; i + Prefs::kKeptAside < kept.size(); ++i) fs::remove(kept[i], ec);
}

// A link is followed only to a file inside the data folder; anything else is refused before it
// is opened.
std::optional<std::string> linkOutside(const fs::path& dir, const fs::path& file) {
    std::error_code ec;
    if (!fs::is_symlink(file, ec)) return std::nullopt;
    const fs::path target = fs::weakly_canonical(file, ec);
    const fs::path home = fs::weakly_canonical(dir, ec);
    if (ec) return std::string("a link that cannot be followed");
    const fs::path rel = target.lexically_relative(home);
    if (rel.empty() || *rel.begin() == "..") return std::string("a link out of the data folder");
    return std::nullopt;
}

void load(Store& s) {
    const fs::path file = s.dir / "prefs.txt";
    std::error_code ec;
    if (!fs::is_directory(s.dir, ec)) return; // nothing to load; open() reports the folder
    std::string text;
    std::string why;
    if (auto outside = linkOutside(s.dir, file)) {
        s.damaged = true;
        keepAside(s, file, *outside);
        return;
    }
    switch (readRegularFile(file, Prefs::kMaxFileSize, text, why)) {
        case FileRead::Missing: return;
        case FileRead::Ok: break;
        default:
            s.damaged = true;
            keepAside(s, file, why);
            return;
    }
    std::string_view rest = text;
    auto nextLine = [&rest]() {
        const size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        return line;
    };
    if (text.find('\0') != std::string::npos || nextLine() != kHeader) {
        s.damaged = true;
        keepAside(s, file, "not a prefs file");
        return;
    }
    int skipped = 0;
    while (!rest.empty()) {
        const std::string_view line = nextLine();
        if (line.empty()) continue;
        if (auto entry = parseLine(line)) {
            s.values.insert_or_assign(std::move(entry->first), entry->second);
        } else {
            ++skipped;
        }
    }
    if (skipped > 0) {
        s.damaged = true;
        Log::warning(fmt::format("prefs: skipped {} damaged line(s) in {}", skipped, file.string()));
    }
}

std::string serialize(const Map& values) {
    std::string out(kHeader);
    out.push_back('\n');
    // Sorted, so the same values always give the same bytes.
    std::vector<const Map::value_type*> sorted;
    sorted.reserve(values.size());
    for (const auto& entry : values) sorted.push_back(&entry);
    std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->first < b->first; });
    char buf[32];
    for (const auto* entry : sorted) {
        const std::string& key = entry->first;
        const Value& v = entry->second;
        out.push_back(v.type == Value::Type::Int ? 'i' : 'f');
        out.push_back(' ');
        escapeKey(key, out);
        out.push_back(' ');
        // to_chars is locale independent; 9 significant digits read back to the same float.
        auto [end, ec] = v.type == Value::Type::Int
                             ? std::to_chars(buf, buf + sizeof buf, v.i)
                             : std::to_chars(buf, buf + sizeof buf, v.f, std::chars_format::general, 9);
        out.append(buf, ec == std::errc{} ? end : buf);
        out.push_back('\n');
    }
    return out;
}

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const size_t block = std::min(data.size(), Prefs::kWriteBlock);
        const ssize_t n = ::write(fd, data.data(), block);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
        hook("write");
    }
    return true;
}

// The temporary is always a new file of ours: O_EXCL refuses whatever is already there and
// O_NOFOLLOW a link, so a planted link can never make the save write over a file elsewhere. A
// stale one (a crash mid-save, or a link) is removed first; unlink removes a link, not its target.
int createTemporary(const fs::path& tmp) {
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(tmp.c_str(), kFlags, 0644);
    if (fd < 0 && errno == EEXIST && ::unlink(tmp.c_str()) == 0) fd = ::open(tmp.c_str(), kFlags, 0644);
    return fd;
}

// Writes the file so that a crash at any point leaves either the old or the new contents.
// Returns the reason when it fails.
std::optional<std::string> writeAtomically(const fs::path& dir, const std::string& data) {
    const fs::path file = dir / "prefs.txt";
    const fs::path tmp = dir / "prefs.txt.tmp";
    const int fd = createTemporary(tmp);
    if (fd < 0) return fmt::format("cannot write {}: {}", tmp.string(), std::strerror(errno));
    hook("open");
    bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
    int err = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok) hook("sync");
    if (ok && ::rename(tmp.c_str(), file.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return fmt::format("cannot save {}: {}", file.string(), std::strerror(err));
    }
    hook("rename");
    // Make the rename itself durable.
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return std::nullopt;
}

// Whether a save can be written in the folder: the temporary is created and removed again.
std::optional<std::string> probeWritable(const fs::path& dir) {
    const fs::path tmp = dir / "prefs.txt.tmp";
    const int fd = createTemporary(tmp);
    if (fd < 0) return fmt::format("cannot write in {}: {}", dir.string(), std::strerror(errno));
    ::close(fd);
    ::unlink(tmp.c_str());
    return std::nullopt;
}

void flush(Store& s) {
    s.lastFlush = s.lastTick;
    if (!s.dirty) return;
    if (s.dir.empty() || s.mode == Prefs::Mode::ReadOnly) return; // the values live in memory only
    if (auto failed = writeAtomically(s.dir, serialize(s.values))) {
        // Once per run of failures: a full disk must not fill the log twice a second.
        if (!s.failing) Log::error("prefs: " + *failed);
        s.failing = true;
        return;
    }
    s.dirty = false;
    s.failing = false;
}

const Value* find(std::string_view key) {
    const Map& m = store().values;
    auto it = m.find(key);
    return it == m.end() ? nullptr : &it->second;
}

void set(std::string_view key, Value v) {
    Store& s = store();
    auto it = s.values.find(key);
    if (it == s.values.end()) {
        s.values.emplace(std::string(key), v);
        s.dirty = true;
    } else if (!(it->second == v)) {
        it->second = v;
        s.dirty = true;
    }
}

} // namespace

bool Prefs::open(const fs::path& dir, std::string* error, Mode mode) {
    close();
    Store& s = store();
    s.dir = dir;
    s.mode = mode;
    std::optional<std::string> failed;
    if (mode == Mode::ReadWrite) {
        std::error_code ec;
        fs::create_directories(dir, ec);
        if (ec) failed = fmt::format("cannot create {}: {}", dir.string(), ec.message());
    }
    load(s);
    if (!failed && mode == Mode::ReadWrite) failed = probeWritable(dir);
    if (!failed) return true;
    s.failing = true; // already reported: the saves that fail after this stay quiet
    if (error)
        *error = *failed;
    else
        Log::error("prefs: " + *failed);
    return false;
}

void Prefs::close() {
    Store& s = store();
    flush(s);
    s = Store{};
}

int Prefs::getInt(std::string_view key, int def) {
    const Value* v = find(key);
    return v && v->type == Value::Type::Int ? v->i : def;
}

float Prefs::getFloat(std::string_view key, float def) {
    const Value* v = find(key);
    return v && v->type == Value::Type::Float ? v->f : def;
}

void Prefs::setInt(std::string_view key, int v) {
    Value value;
    value.type = Value::Type::Int;
    value.i = v;
    set(key, value);
}

void Prefs::setFloat(std::string_view key, float v) {
    if (!std::isfinite(v)) {
        Log::warning(fmt::format("prefs: refused a non-finite value for '{}'", key));
        return;
    }
    Value value;
    value.type = Value::Type::Float;
    value.f = v;
    set(key, value);
}

bool Prefs::hasKey(std::string_view key) { return find(key) != nullptr; }

void Prefs::deleteKey(std::string_view key) {
    Store& s = store();
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    s.values.erase(it);
    s.dirty = true;
}

void Prefs::deleteAll() {
    Store& s = store();
    if (s.values.empty()) return;
    s.values.clear();
    s.dirty = true;
}

void Prefs::save() { flush(store()); }

void Prefs::tick(double realTime) {
    Store& s = store();
    s.lastTick = realTime;
    if (!s.dirty || s.dir.empty()) return;
    // The first flush after opening is not held back; afterwards at most one every 0.5 s, which
    // bounds both the disk traffic and what a crash can lose.
    if (s.lastFlush && realTime - *s.lastFlush < kFlushInterval) return;
    flush(s);
}

bool Prefs::dirty() { return store().dirty; }

bool Prefs::loadedDamaged() { return store().damaged; }

void Prefs::setSaveHook(std::function<void(std::string_view)> h) { saveHook() = std::move(h); }

fs::path Prefs::file() {
    const Store& s = store();
    return s.dir.empty() ? fs::path{} : s.dir / "prefs.txt";
}

fs::path Prefs::defaultDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG rules say a relative value is invalid and must be ignored.
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "kitecity";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / "kitecity";
    return fs::path(".local") / "share" / "kitecity";
}

} // namespace engine
