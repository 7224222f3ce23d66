/*
 * Turns one field's values into the bytes of a complete index file, held in memory.
 * BuildProductionIndex makes one key per record, sorts the record numbers by key and hands both to
 * TreeBuilder, which packs the leaves first and then the levels above them until a single root is
 * left. The headers are filled in after that, because they need the root page, the leaf range and
 * the page count from the finished tree. Nothing here touches the disk or keeps state between
 * calls; writing the returned bytes is left to the caller.
 */
#include "platform/db/dbaseindex.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <vector>

namespace platform::dbase {

namespace {

constexpr int PageSize = 512;
constexpr int PagesPerBlock = 2;
constexpr int BlockSize = PageSize * PagesPerBlock;
constexpr int HeaderPages = 4;
constexpr int TagHeaderPage = HeaderPages;
// The tag's header takes one block, so the nodes start at page 4 + 2 = 6.
constexpr int FirstNodePage = TagHeaderPage + PagesPerBlock;
constexpr int TagSlots = 48;
constexpr int TagSlotSize = 32;
constexpr int TagTableOffset = 544;
constexpr int NodeItemsOffset = 8;
constexpr char KeyFormatField = 0x10;   // the key is a field, not a computed expression
constexpr int NumericKeyLength = 12;
constexpr int DateKeyLength = 8;
constexpr int NumericExponentBias = 52;

void PutU16(QByteArray& bytes, int offset, int value) {
    qToLittleEndian<quint16>(static_cast<quint16>(value), bytes.data() + offset);
}
void PutU32(QByteArray& bytes, int offset, quint32 value) { qToLittleEndian<quint32>(value, bytes.data() + offset); }
// The year is one byte counted from 1900: 2024 is stored as 124.
void PutDate(QByteArray& bytes, int offset, const QDate& date) {
    bytes[offset] = static_cast<char>(date.year() - 1900);
    bytes[offset + 1] = static_cast<char>(date.month());
    bytes[offset + 2] = static_cast<char>(date.day());
}
// Cuts the text at room and writes no terminator; after a shorter text the zeros of the fresh
// buffer remain.
void PutText(QByteArray& bytes, int offset, const QByteArray& text, int room) {
    std::memcpy(bytes.data() + offset, text.constData(), static_cast<size_t>(std::min<qsizetype>(text.size(), room)));
}

// A C key is exactly as long as its field, which lets the table's value bytes serve as keys
// unchanged.
int KeyLength(const IndexField& field) {
    switch (field.type) {
    case DBaseType::Numeric: return NumericKeyLength;
    case DBaseType::Date: return DateKeyLength;
    default: return field.width;
    }
}

// A blank or impossible date gets day 0 and so sorts before the real dates. "20000101" becomes
// 2451545.0.
QByteArray DateKey(const QByteArray& text) {
    const QDate date = QDate::fromString(QString::fromLatin1(text.trimmed()), QStringLiteral("yyyyMMdd"));
    const double day = date.isValid() ? static_cast<double>(date.toJulianDay()) : 0.0;
    QByteArray key(DateKeyLength, '\0');
    qToLittleEndian<double>(day, key.data());
    return key;
}

// The keys of all records, one after the other, with what they sort by: the bytes for C, the
// number for N and D.
struct Keys {
    QByteArray bytes;
    // Stays empty for C, which is compared by bytes alone.
    std::vector<double> values;
    int length = 0;
    const char* At(int record) const { return bytes.constData() + static_cast<qsizetype>(record) * length; }
};

// What a parent needs of a finished node: the page to point at and the key that bounds it from
// above.
struct Child {
    int page;
    QByteArray greatestKey;
};

// Splits count items into the fewest groups of at most capacity, their sizes differing by one
// at most, so that no node is left nearly empty.
std::vector<int> GroupSizes(int count, int capacity) {
    // The lower bound of 1 gives an empty table one group of size 0, and so still a leaf as root.
    // With 130 items and a capacity of 63 there are 3 groups: 44, 43 and 43.
    const int groups = std::max(1, (count + capacity - 1) / capacity);
    std::vector<int> sizes(static_cast<size_t>(groups), count / groups);
    for (int i = 0; i < count % groups; ++i) ++sizes[static_cast<size_t>(i)];
    return sizes;
}

// Meant for one Build per object: pages are numbered by what nodes_ already holds, so nodes of an
// earlier run would stay in front. For 130 N records the leaves land on pages 6, 8 and 10, and the
// root on page 12 with two keys and three pointers.
class TreeBuilder {
public:
    TreeBuilder(int keyLength, int itemLength) : keyLength_(keyLength), itemLength_(itemLength) {}

    // Writes the nodes after the headers; returns the root page.
    // order: the records (from 0) in key order.
    int Build(const Keys& keys, const std::vector<int>& order, int keysPerBlock) {
        std::vector<Child> level;
        size_t next = 0;
        for (const int size : GroupSizes(static_cast<int>(order.size()), keysPerBlock)) {
            QByteArray node = NewNode(size);
            for (int i = 0; i < size; ++i) {
                const int record = order[next + static_cast<size_t>(i)];
                PutItem(node, i, static_cast<quint32>(record + 1), keys.At(record));
            }
            next += static_cast<size_t>(size);
            // next has already moved on, so order[next - 1] is this leaf's last record. The blank
            // key of an empty leaf is not written anywhere, as such a leaf is itself the root.
            const QByteArray greatest = size > 0 ? QByteArray(keys.At(order[next - 1]), keyLength_) : QByteArray(keyLength_, ' ');
            level.push_back({Add(node), greatest});
        }
        // Leaves are stored before any inner node, so they form one unbroken run of blocks in key
        // order.
        firstLeaf_ = level.front().page;
        lastLeaf_ = level.back().page;
        while (level.size() > 1) {
            std::vector<Child> upper;
            size_t child = 0;
            // An inner node has one pointer more than it has keys, so it can take keysPerBlock + 1
            // children.
            for (const int size : GroupSizes(static_cast<int>(level.size()), keysPerBlock + 1)) {
                QByteArray node = NewNode(size - 1);
                for (int i = 0; i < size - 1; ++i) {
                    const Child& c = level[child + static_cast<size_t>(i)];
                    PutItem(node, i, static_cast<quint32>(c.page), c.greatestKey.constData());
                }
                const Child& last = level[child + static_cast<size_t>(size) - 1];
                // The last child's pointer stands where the next item would begin, without a key
                // after it.
                PutU32(node, NodeItemsOffset + (size - 1) * itemLength_, static_cast<quint32>(last.page));
                child += static_cast<size_t>(size);
                // No item of this node holds the last child's greatest key; it is passed up so
                // that the parent can bound the whole node with it.
                upper.push_back({Add(node), last.greatestKey});
            }
            level = std::move(upper);
        }
        return level.front().page;
    }

    const QByteArray& Nodes() const { return nodes_; }
    int NodeCount() const { return static_cast<int>(nodes_.size() / BlockSize); }
    int FirstLeaf() const { return firstLeaf_; }
    int LastLeaf() const { return lastLeaf_; }

private:
    static QByteArray NewNode(int keys) {
        QByteArray node(BlockSize, '\0');
        PutU32(node, 0, static_cast<quint32>(keys));
        return node;
    }
    void PutItem(QByteArray& node, int index, quint32 pointer, const char* key) const {
        const int offset = NodeItemsOffset + index * itemLength_;
        PutU32(node, offset, pointer);
        std::memcpy(node.data() + offset + 4, key, static_cast<size_t>(keyLength_));
    }
    // The page must be taken before the node is appended, since NodeCount follows from the bytes
    // stored: the first node gets page 6, the second page 8.
    int Add(const QByteArray& node) {
        const int page = FirstNodePage + NodeCount() * PagesPerBlock;
        nodes_ += node;
        return page;
    }

    int keyLength_;
    int itemLength_;
    QByteArray nodes_;
    int firstLeaf_ = FirstNodePage;
    int lastLeaf_ = FirstNodePage;
};

} // namespace

// Packs the decimal digits as they are written, without passing through a double, so no digit is
// changed by rounding. " -12.50" gives the digits 125 and exponent 2, and the key begins 0x36 0x8D
// 0x12 0x50.
QByteArray NumericKey(const QByteArray& text) {
    QByteArray number = text.trimmed();
    const bool negative = number.startsWith('-');
    if (negative || number.startsWith('+')) number.remove(0, 1);
    const qsizetype point = number.indexOf('.');
    QByteArray whole = point < 0 ? number : number.left(point);
    QByteArray fraction = point < 0 ? QByteArray() : number.mid(point + 1);
    while (whole.startsWith('0')) whole.remove(0, 1);
    while (fraction.endsWith('0')) fraction.chop(1);

    // The digits from the first that is not zero; the exponent says where the point stands.
    QByteArray digits = whole + fraction;
    int exponent = static_cast<int>(whole.size());
    if (whole.isEmpty()) {
        qsizetype zeros = 0;
        while (zeros < fraction.size() && fraction[zeros] == '0') ++zeros;
        // Zeros right after the point make the exponent negative: 0.005 has the digit 5 and
        // exponent -2.
        exponent = -static_cast<int>(zeros);
        digits = fraction.mid(zeros);
    }
    // Zero gets one form however it was written, "0", "-0.00" or blank: exponent 0, no digits, no
    // sign.
    if (digits.isEmpty()) exponent = 0;
    // Twenty digits fill bytes 2 to 11; more would be written past the end of the key.
    digits.truncate(20);

    QByteArray key(NumericKeyLength, '\0');
    key[0] = static_cast<char>(NumericExponentBias + exponent);
    // The digit count sits above the two lowest bits. Its greatest value, 20 << 2 = 80, stays
    // below the sign bit 0x80.
    key[1] = static_cast<char>((digits.size() << 2) | 0x01 | (negative && !digits.isEmpty() ? 0x80 : 0));
    for (qsizetype i = 0; i < digits.size(); ++i) {
        const int digit = digits[i] - '0';
        // Two digits share a byte, the earlier one in the upper half.
        char& byte = key[2 + i / 2];
        byte = static_cast<char>(byte | (i % 2 == 0 ? digit << 4 : digit));
    }
    return key;
}

QByteArray BuildProductionIndex(const QString& tableName, const QString& tag, const IndexField& field,
                                const QByteArray& values, const QDate& today) {
    const int keyLength = KeyLength(field);
    // Pointer and key rounded up to a multiple of 4: 4 + 12 = 16 for N, 4 + 8 = 12 for D, and 4 +
    // 5 = 9 becomes 12 for a C field of width 5.
    const int itemLength = (keyLength + 4 + 3) / 4 * 4;
    // The 12 bytes kept back are the 8 before the first item and the 4 of an inner node's last
    // pointer. N fits 1012 / 16 = 63 keys.
    const int keysPerBlock = (BlockSize - 12) / itemLength;

    // A width of 0 counts as no records instead of dividing by zero.
    const int count = field.width > 0 ? static_cast<int>(values.size() / field.width) : 0;
    Keys keys;
    keys.length = keyLength;
    if (field.type == DBaseType::Character) {
        keys.bytes = values;
    } else {
        keys.values.resize(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            const QByteArray text = values.mid(static_cast<qsizetype>(i) * field.width, field.width);
            const QByteArray key = field.type == DBaseType::Numeric ? NumericKey(text) : DateKey(text);
            keys.bytes += key;
            keys.values[static_cast<size_t>(i)] = field.type == DBaseType::Numeric
                                                      ? text.trimmed().toDouble()
                                                      : qFromLittleEndian<double>(key.constData());
        }
    }
    std::vector<int> order(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) order[static_cast<size_t>(i)] = i;
    if (field.type == DBaseType::Character) {
        // memcmp compares unsigned bytes, so characters from 0x80 up come after the ASCII letters.
        // The stable sort keeps equal keys in record order.
        std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) {
            return std::memcmp(keys.At(a), keys.At(b), static_cast<size_t>(keys.length)) < 0;
        });
    } else {
        // Compared by value, because the bytes of a packed decimal or a little-endian double do
        // not sort in numeric order.
        std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) {
            return keys.values[static_cast<size_t>(a)] < keys.values[static_cast<size_t>(b)];
        });
    }

    TreeBuilder tree(keyLength, itemLength);
    const int root = tree.Build(keys, order, keysPerBlock);
    // Counts the headers too: a tree of one leaf makes 6 + 2 = 8 pages.
    const int pageCount = FirstNodePage + tree.NodeCount() * PagesPerBlock;

    QByteArray file(HeaderPages * PageSize, '\0');
    file[0] = 2;
    PutDate(file, 1, today);
    PutText(file, 4, tableName.toUpper().toLatin1(), 16);
    PutU16(file, 20, PagesPerBlock);
    PutU16(file, 22, BlockSize);
    file[24] = 1;   // production index: opened with its table
    file[25] = static_cast<char>(TagSlots);
    PutU16(file, 26, TagSlotSize);
    PutU16(file, 28, 1);
    file[30] = 2;   // the number the next tag would get
    file[31] = 0x1B;
    PutU32(file, 32, static_cast<quint32>(pageCount));
    PutDate(file, 44, today);
    file[529] = 1;
    const int slot = TagTableOffset;
    PutU32(file, slot, TagHeaderPage);
    PutText(file, slot + 4, tag.toLatin1(), 10);
    file[slot + 15] = KeyFormatField;
    file[slot + 19] = 2;
    file[slot + 20] = static_cast<char>(field.type);

    QByteArray header(BlockSize, '\0');
    PutU32(header, 0, static_cast<quint32>(root));
    // Pages of the nodes alone, unlike the page count in the file header.
    PutU32(header, 4, static_cast<quint32>(tree.NodeCount() * PagesPerBlock));
    header[8] = KeyFormatField;
    header[9] = static_cast<char>(field.type);
    header[11] = 0x1B;
    PutU16(header, 12, keyLength);
    PutU16(header, 14, keysPerBlock);
    PutU16(header, 16, field.type == DBaseType::Date ? 1 : 0);
    PutU16(header, 18, itemLength);
    header[20] = 1;   // serial number of the tag's version
    PutText(header, 24, field.name.toLatin1(), 220);
    header[246] = count > 0 ? 1 : 0;
    PutU32(header, 248, static_cast<quint32>(tree.FirstLeaf()));
    PutU32(header, 252, static_cast<quint32>(tree.LastLeaf()));
    PutDate(header, 257, today);
    header[480] = 1;   // one field, no expression

    // The order must match the page numbers already written: pages 0-3, then 4-5, then the nodes
    // from 6.
    return file + header + tree.Nodes();
}

} // namespace platform::dbase
