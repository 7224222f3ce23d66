#include "platform/core/profile.h"

#include "platform/core/files.h"

#include <QFile>
#include <cstdint>
#include <QHash>
#include <QStringView>
#include <map>
#include <mutex>
#include <ctime>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace platform {

namespace {

// A value read from a profile holds at most this many characters, the length of the system's texts.
constexpr qsizetype kMaxValueLength = 255;

QStringList ReadLines(const QString& path) {
    if (!FileExists(path)) return {};
    return ReadTextLines(path);
}

// "[name]" with blanks allowed around it; anything after "]" is ignored.
bool IsSectionLine(QStringView line, QStringView* name = nullptr) {
    const QStringView trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('['))) return false;
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    if (close < 0) return false;
    if (name) *name = trimmed.mid(1, close - 1).trimmed();
    return true;
}

bool IsComment(QStringView line) {
    return line.trimmed().startsWith(QLatin1Char(';'));
}

// The key of a "key=value" line, or an empty text for any other line.
QStringView KeyView(QStringView line) {
    if (IsComment(line) || IsSectionLine(line)) return {};
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0) return {};
    return line.left(equals).trimmed();
}

QString KeyOf(const QString& line) { return KeyView(line).toString(); }

QStringView ValueView(QStringView line) {
    QStringView value = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
    // A value in matching quotes is given without them.
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
        value.back() == value.front()) {
        value = value.mid(1, value.size() - 2);
    }
    return value.left(kMaxValueLength);
}

// The lines of the first section of that name: [first, end) after its header; first = -1 when absent.
void FindSection(const QStringList& lines, const QString& section, qsizetype& first, qsizetype& end) {
    first = -1;
    end = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QStringView name;
        if (!IsSectionLine(lines.at(i), &name)) continue;
        if (first >= 0) {
            end = i;
            return;
        }
        if (name.compare(section.trimmed(), Qt::CaseInsensitive) == 0) first = i + 1;
    }
    if (first >= 0) end = lines.size();
}

// What identifies one content of a file: a write (in place or by rename) changes one of these.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    static FileStamp Of(const QString& path) {
        FileStamp stamp;
        struct stat info {};
        if (::stat(QFile::encodeName(ResolvePath(path)).constData(), &info) != 0 || !S_ISREG(info.st_mode)) return stamp;
        stamp.exists = true;
        stamp.device = info.st_dev;
        stamp.inode = info.st_ino;
        stamp.size = info.st_size;
        stamp.modified = info.st_mtim;
        stamp.changed = info.st_ctim;
        return stamp;
    }
    bool operator==(const FileStamp& other) const {
        return exists == other.exists && device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
               changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
};

// The last profiles read, by path, reused while their file is unchanged: a window that fills
// several lists from one profile reads it once.
struct CachedProfile {
    FileStamp stamp;
    std::shared_ptr<const IniFile::Contents> contents;
};
std::mutex cacheMutex;
std::map<QString, CachedProfile>& Cache() {
    static std::map<QString, CachedProfile> cache;
    return cache;
}
constexpr std::size_t kCachedProfiles = 8;

void Forget(const QString& path) {
    const std::lock_guard<std::mutex> lock(cacheMutex);
    Cache().erase(path);
}

// A key's hash as the profile compares keys: without regard to letter case.
std::uint64_t FoldedHash(QStringView key) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const QChar c : key) {
        const char16_t u = c.unicode();
        hash ^= u < 0x80 ? (u >= 'A' && u <= 'Z' ? char16_t(u + 32) : u) : QChar::toCaseFolded(u);
        hash *= 1099511628211ull;
    }
    return hash ^ (hash >> 32);
}

bool SameKey(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

} // namespace

// Every section of the file, the first of each name, with its entries in file order. Keys and
// values are views into the lines read, so a long section costs no text of its own.
struct IniFile::Contents {
    struct Entry {
        QStringView key;
        QStringView value;
    };
    struct Section {
        std::vector<Entry> entries;

        // The first entry of each key: made when a key is first looked up by name, as an open
        // hash table of entry numbers (-1 free) and, per entry, the number of its key's first entry.
        const std::vector<int>& FirstOfKey() const {
            if (!buckets.empty() || entries.empty()) return first;
            std::size_t capacity = 16;
            while (capacity < 2 * entries.size()) capacity *= 2;
            buckets.assign(capacity, -1);
            hashes.resize(entries.size());
            first.resize(entries.size());
            for (std::size_t i = 0; i < entries.size(); ++i) {
                hashes[i] = FoldedHash(entries[i].key);
                std::size_t slot = hashes[i] & (capacity - 1);
                while (buckets[slot] >= 0 && !(hashes[buckets[slot]] == hashes[i] && SameKey(entries[buckets[slot]].key, entries[i].key)))
                    slot = (slot + 1) & (capacity - 1);
                if (buckets[slot] < 0) buckets[slot] = static_cast<int>(i);
                first[i] = buckets[slot];
            }
            return first;
        }

        int FindKey(QStringView key) const {
            if (entries.empty()) return -1;
            FirstOfKey();
            const std::uint64_t hash = FoldedHash(key);
            for (std::size_t slot = hash & (buckets.size() - 1); buckets[slot] >= 0; slot = (slot + 1) & (buckets.size() - 1)) {
                const int entry = buckets[slot];
                if (hashes[entry] == hash && SameKey(entries[entry].key, key)) return entry;
            }
            return -1;
        }

    private:
        mutable std::vector<int> buckets;
        mutable std::vector<std::uint64_t> hashes;
        mutable std::vector<int> first;
    };
    QStringList lines;
    QHash<QString, Section> sections; // by folded name

    static std::shared_ptr<const Contents> Parse(QStringList lines) {
        auto contents = std::make_shared<Contents>();
        contents->lines = std::move(lines);
        Section* current = nullptr;
        for (const QString& line : std::as_const(contents->lines)) {
            QStringView name;
            if (IsSectionLine(line, &name)) {
                const QString folded = name.toString().toCaseFolded();
                // A later section of the same name is not read.
                current = contents->sections.contains(folded) ? nullptr : &contents->sections[folded];
                continue;
            }
            if (!current) continue;
            const QStringView key = KeyView(line);
            if (!key.isEmpty()) current->entries.push_back({key, ValueView(line)});
        }
        return contents;
    }

    const Section* Find(const QString& section) const {
        const auto it = sections.constFind(section.trimmed().toCaseFolded());
        return it == sections.cend() ? nullptr : &it.value();
    }
};

IniFile::IniFile(const QString& path) : path_(path) {}
IniFile::~IniFile() = default;

const IniFile::Contents& IniFile::Read() const {
    if (contents_) return *contents_;
    const FileStamp stamp = FileStamp::Of(path_);
    {
        const std::lock_guard<std::mutex> lock(cacheMutex);
        const auto it = Cache().find(path_);
        if (it != Cache().end() && it->second.stamp == stamp) contents_ = it->second.contents;
    }
    if (contents_) return *contents_;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    contents_ = Contents::Parse(ReadLines(path_));
    // Stamped as before the read, so a change during the read is seen by the next use. A file
    // changed in the last seconds is not kept: file times are coarse, and a second change within
    // the same tick would leave the stamp as it was.
    if (stamp.exists && stamp.modified.tv_sec + 2 < now.tv_sec) {
        const std::lock_guard<std::mutex> lock(cacheMutex);
        auto& cache = Cache();
        if (cache.size() >= kCachedProfiles && !cache.count(path_)) cache.erase(cache.begin());
        cache[path_] = {stamp, contents_};
    }
    return *contents_;
}

QStringList IniFile::ReadSection(const QString& section) const {
    QStringList keys;
    if (const Contents::Section* found = Read().Find(section)) {
        keys.reserve(static_cast<qsizetype>(found->entries.size()));
        for (const auto& entry : found->entries) keys.append(entry.key.toString());
    }
    return keys;
}

QStringList IniFile::ReadSectionValues(const QString& section) const {
    QStringList values;
    const Contents::Section* found = Read().Find(section);
    if (!found) return values;
    values.reserve(static_cast<qsizetype>(found->entries.size()));
    const std::vector<int>& first = found->FirstOfKey();
    // By key name, as reading each key would: a repeated key gives its first value again.
    for (const int entry : first) values.append(found->entries[static_cast<std::size_t>(entry)].value.toString());
    return values;
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const {
    const Contents::Section* found = Read().Find(section);
    if (!found) return defaultValue;
    const int entry = found->FindKey(QStringView(key).trimmed());
    return entry < 0 ? defaultValue : found->entries[static_cast<std::size_t>(entry)].value.toString();
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    contents_.reset();
    Forget(path_);
    QStringList lines = ReadLines(path_);
    const QString entry = key.trimmed() + QLatin1Char('=') + value;
    qsizetype first = 0, end = 0;
    FindSection(lines, section, first, end);
    if (first < 0) {
        if (!lines.isEmpty() && !lines.back().trimmed().isEmpty()) lines.append(QString());
        lines.append(QLatin1Char('[') + section.trimmed() + QLatin1Char(']'));
        lines.append(entry);
        WriteTextFile(path_, lines);
        return;
    }
    qsizetype insertAt = first; // after the section's last entry, or right after its header
    for (qsizetype i = first; i < end; ++i) {
        const QString name = KeyOf(lines.at(i));
        if (name.isEmpty()) continue;
        if (name.compare(key.trimmed(), Qt::CaseInsensitive) == 0) {
            lines[i] = name + QLatin1Char('=') + value;
            WriteTextFile(path_, lines);
            return;
        }
        insertAt = i + 1;
    }
    lines.insert(insertAt, entry);
    WriteTextFile(path_, lines);
}

} // namespace platform
