/*
 * Checks how texts are scrambled into the fixed slots of INIT.IND and how the settings file is
 * read into and written from the frame globals. ScrambleSlot and UnscrambleSlot are tested alone
 * first, with FixedPads replacing the random pad byte where exact bytes matter. The
 * SettingsFileTest cases then build whole images, read them into SettingsRecord, UserName and the
 * picture folder globals, change those and write them back. ProgramFolder tells the reader and the
 * writer where the file is, so it must be set before either is called.
 */
#include "formats/settingsfile.h"
#include "frame/globals.h"
#include "platform/core/errors.h"
#include "platform/core/text.h"
#include "tests/support/tempfolders.h"

#include <gtest/gtest.h>
#include <csignal>
#include <deque>
#include <sys/resource.h>

namespace {

using testsupport::ReadFileBytes;
using testsupport::TempFolder;
using testsupport::WriteFileBytes;

std::string Hex(const QByteArray& bytes) { return bytes.toHex(' ').toStdString(); }

// Pad bytes drawn from a fixed list, so stored bytes are known in advance.
class FixedPads {
public:
    // The installed function keeps the address of this object, so the object must live as long as
    // pads are drawn from it. Once the list is used up, each further draw gives 32.
    explicit FixedPads(std::initializer_list<int> draws) : draws_(draws) {
        SetPadByteDraw([this] {
            const int pad = draws_.empty() ? 32 : draws_.front();
            if (!draws_.empty()) draws_.pop_front();
            return pad;
        });
    }
    // Takes the function out again before draws_ is gone.
    ~FixedPads() { SetPadByteDraw({}); }

private:
    std::deque<int> draws_;
};

// A fresh program folder with the frame globals pointing at it.
class SettingsFileTest : public ::testing::Test {
protected:
    // The reset comes first and the folder is set after it, so the folder belongs to this test.
    void SetUp() override {
        ResetFrameGlobals();
        ProgramFolder = QString::fromStdString(folder.slashed());
    }
    void TearDown() override {
        // The globals outlive the test, so they are cleared lest they point into a deleted folder.
        ResetFrameGlobals();
    }
    std::filesystem::path InitFile() const { return folder / "INIT.IND"; }

    // An image whose slots hold the given texts (slot number → text), other bytes zero.
    static std::string ImageWith(const std::map<int, QString>& texts) {
        // A slot that is not in the map keeps length 0 and so reads as an empty text.
        std::string image(SettingsImageSize, '\0');
        for (const auto& [slot, text] : texts) {
            const QByteArray stored = ScrambleSlot(text);
            // Slots count from 1, so slot 6 starts at 5 * SettingsSlotSize. As many bytes are
            // replaced as are put in, which keeps the image at its size.
            image.replace((slot - 1) * SettingsSlotSize, stored.size(), stored.toStdString());
        }
        return image;
    }

    TempFolder folder;
    std::vector<int> corruptSlots;
};

TEST(ScrambleSlot, StoresAbcWithPad32AsTheKnownBytes) {
    FixedPads pads{32};
    const QByteArray stored = ScrambleSlot(QStringLiteral("abc"));
    // Length 5 is three text bytes, pad and check byte. From the back, each text byte is combined
    // by exclusive or with the stored byte after it: 63 with 20 gives 43, 62 with 43 gives 21, 61
    // with 21 gives 40. The check byte is the exclusive or of these four: 40, 21, 43 and 20 give
    // 02.
    EXPECT_EQ(Hex(stored), "05 40 21 43 20 02");
    // Starts with the opposite value, so the check below shows that the call has set it.
    bool intact = false;
    EXPECT_EQ(UnscrambleSlot(stored, intact), QStringLiteral("abc"));
    EXPECT_TRUE(intact);
}

// A text of n characters is stored with length n + 2, for pad and check byte, and the length byte
// comes in front. The empty text is the exception: length 0 and nothing after it. With 47
// characters that makes 1 + 47 + 2 = 50 bytes.
TEST(ScrambleSlot, RoundTripsTextsOfEveryKind) {
    const struct {
        const char* name;
        QString text;
        int storedLength;
    } cases[] = {
        {"empty text has length 0", QString(), 0},
        {"one character", QStringLiteral("7"), 3},
        {"umlauts and sharp s", QStringLiteral("Jürgen Weiß"), 13},
        {"euro sign and control bytes", QStringLiteral("€\n\r\x1a\x1b"), 7},
        {"47 characters fill the slot", QString(47, u'x'), 49},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray stored = ScrambleSlot(c.text);
        ASSERT_EQ(stored.size(), c.storedLength + 1);
        EXPECT_EQ(static_cast<std::uint8_t>(stored[0]), c.storedLength);
        bool intact = false;
        EXPECT_EQ(UnscrambleSlot(stored, intact), c.text);
        EXPECT_TRUE(intact);
    }

    // Text bytes may take every value of the character set.
    QString everyCharacter;
    for (int byte = 0; byte < 256; ++byte) {
        const QString c = platform::FromCp1252(QByteArray(1, static_cast<char>(byte)));
        // Leaves out bytes that have no character in Windows-1252; the check after the loop allows
        // for five of them.
        if (SlotTextEncodable(c)) everyCharacter += c;
    }
    ASSERT_GE(everyCharacter.size(), 251);
    // Goes through the characters in pieces that each fill a slot; the last piece is shorter.
    for (qsizetype start = 0; start < everyCharacter.size(); start += SlotTextMax) {
        const QString text = everyCharacter.mid(start, SlotTextMax);
        bool intact = false;
        EXPECT_EQ(UnscrambleSlot(ScrambleSlot(text), intact), text) << "characters from " << start;
        EXPECT_TRUE(intact);
    }
}

TEST(ScrambleSlot, RefusesTextsThatDoNotFitASlot) {
    EXPECT_TRUE(SlotTextFits(QString(SlotTextMax, u'a')));
    EXPECT_FALSE(SlotTextFits(QString(SlotTextMax + 1, u'a')));
    EXPECT_THROW(ScrambleSlot(QString(48, u'a')), platform::InOutError);
    // Ł and ź have no byte in Windows-1252, though ó has one. Such a text is refused however short
    // it is.
    EXPECT_FALSE(SlotTextEncodable(QStringLiteral("Łódź")));
    EXPECT_THROW(ScrambleSlot(QStringLiteral("Łódź")), platform::InOutError);
}

TEST(ScrambleSlot, NeverUsesAForbiddenPadByte) {
    {
        // The first four draws are refused one after the other, and the fifth, 0, is taken.
        FixedPads pads{10, 13, 26, 27, 0};
        const QByteArray stored = ScrambleSlot(QStringLiteral("a"));
        EXPECT_EQ(static_cast<std::uint8_t>(stored[2]), 0) << "the pad is stored unchanged as the last text byte";
    }
    // FixedPads has been destroyed with its block, so the built-in generator draws here, from a
    // fixed seed that makes the run repeatable.
    SeedPadByteGenerator(12345);
    for (int i = 0; i < 5000; ++i) {
        const QByteArray stored = ScrambleSlot(QStringLiteral("x"));
        const int pad = static_cast<std::uint8_t>(stored[2]);
        ASSERT_TRUE(pad != 10 && pad != 13 && pad != 26 && pad != 27 && pad != 255) << pad;
    }
}

TEST(UnscrambleSlot, DetectsEveryChangeOfOneStoredByte) {
    FixedPads pads{77};
    const QByteArray stored = ScrambleSlot(QStringLiteral("Mustermann"));
    // Starts behind the length byte, because a change there alters how many bytes are read. The
    // other 12 bytes are each changed in 255 ways. The check byte is an exclusive or over the
    // stored bytes, so one changed byte always shows.
    for (int position = 1; position < stored.size(); ++position) {
        for (int flip = 1; flip < 256; ++flip) {
            // Each change starts from the intact bytes, so there is never more than one.
            QByteArray changed = stored;
            changed[position] = static_cast<char>(changed[position] ^ flip);
            bool intact = true;
            UnscrambleSlot(changed, intact);
            ASSERT_FALSE(intact) << "byte " << position << " changed by " << flip;
        }
    }
}

// A length is 0 or at least 2, for pad and check byte, and at most 49, which fills the slot.
// Anything else gives an empty text and intact false.
TEST(UnscrambleSlot, TreatsImpossibleLengthsAsCorrupt) {
    const struct {
        const char* name;
        QByteArray stored;
    } cases[] = {
        {"length 1", QByteArray::fromHex("0100")},
        {"length reaching into the next slot", QByteArray(1, char(50)) + QByteArray(50, '\0')},
        {"length 255", QByteArray(1, char(255)) + QByteArray(255, '\0')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool intact = true;
        EXPECT_EQ(UnscrambleSlot(c.stored, intact), QString());
        EXPECT_FALSE(intact);
    }
    bool intact = false;
    EXPECT_EQ(UnscrambleSlot(QByteArray::fromHex("022a2a"), intact), QString()) << "length 2, pad only";
    EXPECT_TRUE(intact);
}

TEST_F(SettingsFileTest, ReadsEverySlotIntoItsField) {
    std::map<int, QString> texts;
    // Gives each slot a text of its own, so a value that lands in the wrong field is noticed.
    // Slots 1 to 4 are replaced below, because they are read as numbers.
    for (int slot = 1; slot <= 20; ++slot) texts[slot] = QStringLiteral("Wert %1").arg(slot);
    texts[1] = "1";
    texts[2] = "";
    texts[3] = "-2";
    texts[4] = "$10";
    texts[12] = "Tradomo";
    texts[18] = "/home/anna/Bilder";
    WriteFileBytes(InitFile(), ImageWith(texts));

    EXPECT_EQ(ReadSettingsFile(&corruptSlots), QStringLiteral("Tradomo"));
    EXPECT_EQ(SettingsRecord.printStyle, 1);
    EXPECT_EQ(SettingsRecord.vatMode, 0) << "an empty number slot reads as 0";
    EXPECT_EQ(SettingsRecord.bookingType, -2);
    // The $ marks a hexadecimal number, so $10 is 16.
    EXPECT_EQ(SettingsRecord.multiUser, 16);
    EXPECT_EQ(SettingsRecord.articleNumberLength, QStringLiteral("Wert 5"));
    EXPECT_EQ(UserName, QStringLiteral("Wert 6"));
    EXPECT_EQ(SettingsRecord.statusText, QStringLiteral("Wert 9"));
    EXPECT_EQ(SettingsRecord.dataPath, QStringLiteral("Wert 14"));
    EXPECT_EQ(SettingsRecord.password3, QStringLiteral("Wert 17"));
    EXPECT_EQ(SettingsRecord.reserved20, QStringLiteral("Wert 20"));
    EXPECT_EQ(PictureFolder, QStringLiteral("/home/anna/Bilder"));
    // Slot 18 goes to two globals: the folder in use and the one the next write stores.
    EXPECT_EQ(PictureFolderChoice, QStringLiteral("/home/anna/Bilder"));
    EXPECT_TRUE(corruptSlots.empty());
}

TEST_F(SettingsFileTest, FindsTheFileWhateverTheCaseOfItsName) {
    WriteFileBytes(folder / "init.ind", ImageWith({{12, "Tradomo"}}));
    EXPECT_EQ(ReadSettingsFile(&corruptSlots), QStringLiteral("Tradomo"));
    SettingsRecord.version = "2.0";
    WriteSettingsFile();
    EXPECT_FALSE(std::filesystem::exists(InitFile())) << "the existing file is written, not a second one";
}

TEST_F(SettingsFileTest, ReadsAShortFileWithTheMissingSlotsEmpty) {
    // 320 bytes hold slots 1 to 6 whole, since slot 6 ends at byte 300. Slot 14 would start at
    // 650, and its absence is not reported as corrupt.
    WriteFileBytes(InitFile(), ImageWith({{1, "1"}, {2, "1"}, {6, "Anna"}, {14, "/daten/"}}).substr(0, 320));
    ReadSettingsFile(&corruptSlots);
    EXPECT_EQ(SettingsRecord.printStyle, 1);
    EXPECT_EQ(UserName, QStringLiteral("Anna"));
    EXPECT_EQ(SettingsRecord.dataPath, QString()) << "slot 14 lies beyond the end of the file";
    EXPECT_TRUE(corruptSlots.empty());
}

TEST_F(SettingsFileTest, MissingFileRaisesInOutError) {
    EXPECT_THROW(ReadSettingsFile(&corruptSlots), platform::InOutError);
}

TEST_F(SettingsFileTest, ACorruptSlotIsReportedAndTheOtherSlotsAreStillRead) {
    // Slots 6 and 9 are damaged in different ways, and slot 12 lies behind both, so its text shows
    // that reading went on.
    std::string image = ImageWith({{6, "Anna"}, {9, "Bereit"}, {12, "Tradomo"}});
    image[5 * SettingsSlotSize + 2] ^= 0x01;    // a text byte of slot 6
    image[8 * SettingsSlotSize] = '\x01';       // slot 9: length 1
    WriteFileBytes(InitFile(), image);
    EXPECT_EQ(ReadSettingsFile(&corruptSlots), QStringLiteral("Tradomo"));
    EXPECT_EQ(corruptSlots, (std::vector<int>{6, 9}));
    EXPECT_EQ(SettingsRecord.statusText, QString());
}

TEST_F(SettingsFileTest, ANumberSlotThatIsNoNumberEndsTheReading) {
    WriteFileBytes(InitFile(), ImageWith({{1, "1"}, {3, "zwei"}, {6, "Anna"}, {18, "/bilder"}}));
    PictureFolder = "/vorher";
    // Slots are read in order and the bad number in slot 3 stops the reading. Slot 1 has been
    // taken over by then, slots 6 and 18 have not.
    EXPECT_THROW(ReadSettingsFile(&corruptSlots), platform::ConvertError);
    EXPECT_EQ(SettingsRecord.printStyle, 1);
    EXPECT_EQ(UserName, QString()) << "later slots stay empty";
    EXPECT_EQ(PictureFolder, QStringLiteral("/vorher"));
}

TEST_F(SettingsFileTest, AWriteKeepsEveryByteOutsideTheStoredTexts) {
    std::string image(SettingsImageSize, '\0');
    // Fills the image with a pattern of changing values, so a byte that gets cleared or moved
    // shows up.
    for (int i = 0; i < SettingsImageSize; ++i) image[i] = static_cast<char>((i * 37 + 11) % 256);
    const std::string texts = ImageWith({{5, "5"}, {6, "Anna"}, {12, "Tradomo"}, {18, "/bilder"}});
    for (int slot = 1; slot <= 20; ++slot) {
        const int offset = (slot - 1) * SettingsSlotSize;
        const int n = static_cast<std::uint8_t>(texts[offset]);
        // Lays only length and stored text over the pattern, n + 1 bytes, and leaves the rest of
        // the slot as it is.
        image.replace(offset, n + 1, texts.substr(offset, n + 1));
    }
    WriteFileBytes(InitFile(), image);
    ReadSettingsFile(&corruptSlots);
    ASSERT_TRUE(corruptSlots.empty());

    UserName = "Bernd";
    SettingsRecord.statusText = "Kasse 2";
    WriteSettingsFile();

    const std::string written = ReadFileBytes(InitFile());
    ASSERT_EQ(written.size(), std::size_t(SettingsImageSize));
    // The twenty slots take up 1000 bytes; whatever follows them must come through a write
    // unchanged.
    EXPECT_EQ(written.substr(1000), image.substr(1000));
    for (int slot = 1; slot <= 20; ++slot) {
        const int offset = (slot - 1) * SettingsSlotSize;
        // The new length counts, because the new text may be longer. Slot 6 goes from Anna with
        // length 6 to Bernd with length 7, so its tail starts one byte later.
        const int n = static_cast<std::uint8_t>(written[offset]);
        EXPECT_EQ(written.substr(offset + 1 + n, SettingsSlotSize - 1 - n),
                  image.substr(offset + 1 + n, SettingsSlotSize - 1 - n))
            << "tail of slot " << slot;
    }
    ReadSettingsFile(&corruptSlots);
    EXPECT_EQ(UserName, QStringLiteral("Bernd"));
    EXPECT_EQ(SettingsRecord.statusText, QStringLiteral("Kasse 2"));
    EXPECT_EQ(SettingsRecord.articleNumberLength, QStringLiteral("5"));
    EXPECT_TRUE(corruptSlots.empty());
}

TEST_F(SettingsFileTest, TheWriteAfterTheFirstUserNameKeepsThePictureFolder) {
    WriteFileBytes(InitFile(), ImageWith({{12, "Tradomo"}, {18, "/home/anna/Bilder"}}));
    ReadSettingsFile(&corruptSlots);
    UserName = "Anna";
    WriteSettingsFile();
    // Clears the globals like a fresh start of the program, so the values checked below can come
    // only from the file.
    ResetFrameGlobals();
    ProgramFolder = QString::fromStdString(folder.slashed());
    ReadSettingsFile(&corruptSlots);
    EXPECT_EQ(UserName, QStringLiteral("Anna"));
    EXPECT_EQ(PictureFolder, QStringLiteral("/home/anna/Bilder"));
}

TEST_F(SettingsFileTest, AWriteStoresTheChosenPictureFolderAndFreshPadBytes) {
    WriteFileBytes(InitFile(), ImageWith({{6, "Anna"}, {18, "/alt"}}));
    ReadSettingsFile(&corruptSlots);
    // Only the choice is changed. PictureFolder follows at the next read.
    PictureFolderChoice = "/neu";
    {
        // Each block supplies a different first pad and 32 after that, so the two files differ
        // although the texts are the same.
        FixedPads pads{1};
        WriteSettingsFile();
    }
    const std::string first = ReadFileBytes(InitFile());
    {
        FixedPads pads{2};
        WriteSettingsFile();
    }
    EXPECT_NE(ReadFileBytes(InitFile()), first) << "same texts, other pad bytes";
    ReadSettingsFile(&corruptSlots);
    EXPECT_EQ(UserName, QStringLiteral("Anna"));
    EXPECT_EQ(PictureFolder, QStringLiteral("/neu"));
}

TEST_F(SettingsFileTest, ATextTooLongForItsSlotChangesNothing) {
    WriteFileBytes(InitFile(), ImageWith({{6, "Anna"}}));
    ReadSettingsFile(&corruptSlots);
    const std::string before = ReadFileBytes(InitFile());
    const TSettingsImage imageBefore = SettingsImage;
    // A valid change in slot 6, ahead of the bad text in slot 14. It must not reach the file or
    // SettingsImage either, so all texts are checked before anything is changed.
    UserName = "Bernd";
    SettingsRecord.dataPath = QString(48, u'd');
    EXPECT_THROW(WriteSettingsFile(), platform::InOutError);
    SettingsRecord.dataPath = QStringLiteral("/daten/Ł");
    EXPECT_THROW(WriteSettingsFile(), platform::InOutError);
    EXPECT_EQ(ReadFileBytes(InitFile()), before);
    EXPECT_EQ(SettingsImage, imageBefore);
}

TEST_F(SettingsFileTest, AShortWriteLeavesTheOldFileWhole) {
    WriteFileBytes(InitFile(), ImageWith({{6, "Anna"}}));
    ReadSettingsFile(&corruptSlots);
    const std::string before = ReadFileBytes(InitFile());
    UserName = "Bernd";

    // Files may grow to 1000 bytes only, as on a nearly full disk; root is bound by it too.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Enough for the twenty slots but not for the whole image, so the write breaks off near its
    // end.
    small.rlim_cur = 1000;
    setrlimit(RLIMIT_FSIZE, &small);
    bool raised = false;
    try {
        WriteSettingsFile();
    } catch (const platform::InOutError&) {
        // Only noted here and checked after the limit is lifted, because the limit applies to
        // every file the process writes, a test report included.
        raised = true;
    }
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_TRUE(raised);
    EXPECT_EQ(ReadFileBytes(InitFile()), before);
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename(), "INIT.IND") << "no temporary file is left behind";
}

TEST_F(SettingsFileTest, AProgramFolderThatCannotBeWrittenRaisesInOutError) {
    // A plain file stands where the folder should be, so no path through it can be opened,
    // whatever rights the user has.
    WriteFileBytes(folder / "kein-ordner", "x");
    ProgramFolder = QString::fromStdString((folder / "kein-ordner").string() + "/");
    EXPECT_THROW(WriteSettingsFile(), platform::InOutError);
}

} // namespace
