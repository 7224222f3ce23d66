/*
 * Tests LzCopy, which copies a plain file unchanged and expands a packed one. Packed input comes
 * from the external program mscompress or is written by hand, and some files then get another
 * length in their header. LzCopy reports failure by returning false, so the failing cases look at
 * the disk as well: no new target may appear, and an existing one must keep its content.
 */
#include "platform/core/lzcopy.h"

#include "tests/support/tempfolders.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFileBytes;
using testsupport::TempFolder;
using testsupport::WriteFileBytes;

QString Q(const fs::path& path) {
    return QString::fromStdString(path.string());
}

// A text with repeats, so that the packed form holds back references, and with bytes above 0x7F.
std::string SampleText() {
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "Kabel NYM-J 3x1,5 St\xFC"
                "ck " +
                std::to_string(i) + "\r\n";
    return text;
}

// Packs bytes as COMPRESS.EXE does, with Debian's mscompress, which writes name + "_".
fs::path Pack(const TempFolder& dir, const std::string& name, const std::string& bytes) {
    WriteFileBytes(dir / name, bytes);
    fs::remove(dir / (name + "_")); // mscompress overwrites nothing
    const int rc = QProcess::execute("mscompress", {Q(dir / name)});
    // An ASSERT macro returns without a value and so cannot be used in a function that returns a
    // path.
    EXPECT_EQ(rc, 0) << "mscompress (Debian package mscompress) must be installed";
    // With the original gone, a file of that name seen later can only be the one LzCopy wrote.
    fs::remove(dir / name);
    return dir / (name + "_");
}

// Bytes 10 to 13 hold the unpacked length, lowest byte first: 4096, or 0x1000, is stored as 00 10
// 00 00. The packed data stays untouched, so header and data disagree afterwards. The file must
// have at least 14 bytes.
void SetStoredLength(const fs::path& packed, std::uint32_t length) {
    std::string bytes = ReadFileBytes(packed);
    for (int i = 0; i < 4; ++i)
        bytes[10 + i] = static_cast<char>((length >> (8 * i)) & 0xFF);
    WriteFileBytes(packed, bytes);
}

TEST(LzCopy, CopiesAPlainFileByteForByte) {
    TempFolder dir;
    std::string all;
    // 300 rounds of 256 values make 76800 bytes, more than one 64 KB block, with zero bytes and
    // line ends among them.
    for (int round = 0; round < 300; ++round) {
        for (int b = 0; b < 256; ++b)
            all.push_back(static_cast<char>(b));
    }
    WriteFileBytes(dir / "BILD.BMP", all);
    WriteFileBytes(dir / "ziel.bmp", "alt");
    ASSERT_TRUE(platform::LzCopy(Q(dir / "bild.bmp"), Q(dir / "ZIEL.BMP"))); // both found whatever their case
    EXPECT_EQ(ReadFileBytes(dir / "ziel.bmp"), all);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, std::vector<std::string>({"BILD.BMP", "ziel.bmp"})); // replaced, not joined by a twin
}

TEST(LzCopy, ExpandsAPackedFileToItsOriginalBytes) {
    TempFolder dir;
    const std::string rows[] = {SampleText(), std::string("sechzehn Zeichen"), std::string(5000, '\xE4')};
    for (const auto& original : rows) {
        SCOPED_TRACE(original.size());
        // One name can serve all rows because Pack removes the packed file and the expanded one of
        // the row before.
        const fs::path packed = Pack(dir, "TRADOMO.TXT", original);
        // Makes sure the source really is packed; otherwise a plain copy would pass the test.
        ASSERT_NE(ReadFileBytes(packed), original);
        ASSERT_TRUE(platform::LzCopy(Q(packed), Q(dir / "TRADOMO.TXT")));
        EXPECT_EQ(ReadFileBytes(dir / "TRADOMO.TXT"), original);
    }
}

TEST(LzCopy, HonoursTheLengthInThePackedHeader) {
    TempFolder dir;
    const std::string original = SampleText();
    const fs::path packed = Pack(dir, "A.TXT", original);
    // The data still yields the full text, so expanding has to stop at the stated length and not
    // at the end of the data.
    SetStoredLength(packed, static_cast<std::uint32_t>(original.size() - 7));
    ASSERT_TRUE(platform::LzCopy(Q(packed), Q(dir / "A.TXT")));
    EXPECT_EQ(ReadFileBytes(dir / "A.TXT"), original.substr(0, original.size() - 7));
}

TEST(LzCopy, APackedFileShorterThanItsHeaderSaysGivesFalseAndNoTarget) {
    TempFolder dir;
    const std::string original = SampleText();
    const fs::path packed = Pack(dir, "A.TXT", original);
    // The data runs out 100 bytes before the stated length. The part expanded by then must not
    // remain as a target.
    SetStoredLength(packed, static_cast<std::uint32_t>(original.size() + 100));
    EXPECT_FALSE(platform::LzCopy(Q(packed), Q(dir / "A.TXT")));
    EXPECT_FALSE(fs::exists(dir / "A.TXT"));
}

// ALT.TXT has two parts: the existing target of a failed copy and, in the last row, a readable
// source whose target folder is missing. The rows share one folder, so both files are checked
// after each.
TEST(LzCopy, AnUnreadableSourceGivesFalseAndLeavesTheTargetAlone) {
    TempFolder dir;
    WriteFileBytes(dir / "ALT.TXT", "alter Inhalt");
    const struct {
        const char* name;
        fs::path source;
        fs::path target;
    } rows[] = {
        {"missing source, new target", dir / "FEHLT.EX_", dir / "NEU.EXE"},
        {"missing source, existing target", dir / "FEHLT.EX_", dir / "ALT.TXT"},
        {"a folder as source", dir.path(), dir / "NEU.EXE"},
        {"target folder missing", dir / "ALT.TXT", dir / "fehlt" / "NEU.EXE"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(platform::LzCopy(Q(row.source), Q(row.target)));
        EXPECT_FALSE(fs::exists(dir / "NEU.EXE"));
        EXPECT_EQ(ReadFileBytes(dir / "ALT.TXT"), "alter Inhalt");
    }
}

// KAPUTT.EX_ claims 4096 bytes but has three bytes after its header, and KURZ.EX_ ends right after
// the signature, before any length. The explicit sizes 14 and 8 fix how many bytes are taken;
// without the 14 the string would end at the first zero byte.
TEST(LzCopy, ADamagedPackedFileGivesFalseAndNoTarget) {
    TempFolder dir;
    // The signature and a header, then too little data for the length it claims.
    WriteFileBytes(dir / "KAPUTT.EX_", std::string("SZDD\x88\xF0\x27\x33"
                                                   "A\0\x00\x10\x00\x00",
                                                   14) +
                                           "\xFF"
                                           "ab");
    WriteFileBytes(dir / "KURZ.EX_", std::string("SZDD\x88\xF0\x27\x33", 8));
    EXPECT_FALSE(platform::LzCopy(Q(dir / "KAPUTT.EX_"), Q(dir / "A.EXE")));
    EXPECT_FALSE(platform::LzCopy(Q(dir / "KURZ.EX_"), Q(dir / "B.EXE")));
    EXPECT_FALSE(fs::exists(dir / "A.EXE"));
    EXPECT_FALSE(fs::exists(dir / "B.EXE"));
}

} // namespace
