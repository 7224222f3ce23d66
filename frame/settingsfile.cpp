/*
 * Turns the program's 20 settings into the 2048-byte image of INIT.IND and back. Reading copies
 * the file into the image, unscrambles slot after slot and hands each text to the record; writing
 * checks all texts, scrambles them into a copy of the image and takes that copy over once the file
 * is written. The image is kept between the two because a write replaces only the used bytes of
 * the slots and carries the others along. ReadSettingsFile and WriteSettingsFile do this on the
 * frame's globals and need ProgramFolder set first.
 */
#include "frame/settingsfile.h"

#include "platform/core/errors.h"
#include "platform/core/files.h"
#include "platform/core/text.h"

#include <QtGlobal>
#include <algorithm>
#include <random>

namespace {

CorruptSettingsHandler corruptHandler;
PadByteDraw padDraw;
std::mt19937 padEngine{std::random_device{}()};

int DrawPad() {
    if (padDraw) return padDraw();
    return std::uniform_int_distribution<int>(0, 254)(padEngine);
}

// Bytes the file format cannot tell from line ends and control codes of the old platform.
bool PadAllowed(int pad) { return pad != 10 && pad != 13 && pad != 26 && pad != 27; }

// Slots count from 1: slot 1 starts at byte 0, slot 18 at 17 * 50 = 850.
int SlotOffset(int slot) {
    if (slot < 1 || slot > SettingsSlotCount)
        throw platform::InOutError("INIT.IND hat keinen Eintrag " + std::to_string(slot));
    return (slot - 1) * SettingsSlotSize;
}

void ReportCorrupt(int slot) {
    if (corruptHandler)
        corruptHandler(slot);
    else
        qWarning("INIT.IND, entry %d:%s", slot, qUtf8Printable(SettingsCorruptMessage));
}

QString SettingsPath(const QString& programFolder) {
    return platform::ResolveFile(programFolder, QString::fromLatin1(SettingsFileName));
}

} // namespace

bool SlotTextFits(const QString& text) { return text.size() <= SlotTextMax; }

bool SlotTextEncodable(const QString& text) {
    // A character outside the set comes back changed from the round trip, so the comparison finds
    // it.
    return platform::FromCp1252(platform::ToCp1252(text)) == text;
}

QByteArray ScrambleSlot(const QString& text) {
    if (!SlotTextFits(text))
        throw platform::InOutError("INIT.IND: der Text \"" + text.toStdString() + "\" hat mehr als "
                                   + std::to_string(SlotTextMax) + " Zeichen");
    if (!SlotTextEncodable(text))
        throw platform::InOutError("INIT.IND: der Text \"" + text.toStdString()
                                   + "\" enthält Zeichen, die die Datei nicht speichern kann");
    if (text.isEmpty()) return QByteArray(1, '\0');

    QByteArray plain = platform::ToCp1252(text);
    int pad = DrawPad();
    while (!PadAllowed(pad)) pad = DrawPad();
    plain.append(static_cast<char>(pad));

    // Each byte is XORed with all bytes after it, so the last one, the pad, stays as it is.
    const int m = static_cast<int>(plain.size());
    QByteArray stored(m + 2, '\0');
    stored[0] = static_cast<char>(m + 1);
    // With "AB" and pad 1 the plain bytes are 41 42 01 (hex); from the back the suffixes are 01,
    // 43 and 02, the check is 02 ^ 43 ^ 01 = 40, and the slot holds 04 02 43 01 40.
    std::uint8_t suffix = 0;
    for (int i = m - 1; i >= 0; --i) {
        suffix ^= static_cast<std::uint8_t>(plain[i]);
        stored[i + 1] = static_cast<char>(suffix);
    }
    std::uint8_t check = 0;
    for (int i = 1; i <= m; ++i) check ^= static_cast<std::uint8_t>(stored[i]);
    stored[m + 1] = static_cast<char>(check);
    return stored;
}

QString UnscrambleSlot(const QByteArray& stored, bool& intact) {
    intact = true;
    if (stored.isEmpty()) return {};
    const int n = static_cast<std::uint8_t>(stored[0]);
    if (n == 0) return {};
    // Pad and check alone make n = 2, so 1 is no length ScrambleSlot can produce; 49 is the
    // longest, and a larger n is refused because GetSlot may hand over up to 255 stored bytes that
    // reach into the slots behind.
    if (n == 1 || n > SettingsSlotSize - 1 || stored.size() < n + 1) {
        intact = false;
        return {};
    }
    const auto s = [&](int i) { return static_cast<std::uint8_t>(stored[i]); }; // s(1) .. s(n)
    std::uint8_t check = 0;
    for (int i = 1; i <= n - 1; ++i) check ^= s(i);
    // A failed check only clears intact; the text is decoded and returned all the same.
    if (check != s(n)) intact = false;

    QByteArray plain(n - 2, '\0');
    // Neighbouring suffixes differ by just one plain byte, so their XOR gives it back: 02 ^ 43 =
    // 41, the "A". The pad at n - 1 serves to decode the last character and is dropped.
    for (int i = 1; i <= n - 2; ++i) plain[i - 1] = static_cast<char>(s(i) ^ s(i + 1));
    return platform::FromCp1252(plain);
}

QByteArray GetSlot(const TSettingsImage& image, int slot) {
    const int offset = SlotOffset(slot);
    const int n = image[offset];
    // Always inside the image: the last slot starts at 950, and 950 + 1 + 255 < 2048.
    return QByteArray(reinterpret_cast<const char*>(image.data()) + offset, n + 1);
}

void PutSlot(TSettingsImage& image, int slot, const QByteArray& stored) {
    const int offset = SlotOffset(slot);
    // The length byte must agree with the array, or a later GetSlot would read a different number
    // of bytes than was put.
    if (stored.isEmpty() || static_cast<std::uint8_t>(stored[0]) + 1 != stored.size()
        || stored.size() > SettingsSlotSize)
        throw platform::InOutError("INIT.IND: der Eintrag " + std::to_string(slot) + " passt nicht in seinen Platz");
    std::copy(stored.begin(), stored.end(), image.begin() + offset);
}

QByteArray GetSlot(int slot) { return GetSlot(SettingsImage, slot); }
void PutSlot(int slot, const QByteArray& stored) { PutSlot(SettingsImage, slot, stored); }

void ReadSettings(const QString& programFolder, TSettingsRecord& record, TSettingsImage& image) {
    // Zeros first, so slots beyond the end of a short file read as empty, not as the image's
    // earlier content.
    image.fill(0);
    // Only the image's bytes: whatever lies behind them is never read.
    const QByteArray bytes = platform::ReadFileStart(SettingsPath(programFolder), SettingsImageSize);
    std::copy_n(bytes.begin(), std::min<qsizetype>(bytes.size(), SettingsImageSize), image.begin());

    record = TSettingsRecord{};
    for (int slot = 1; slot <= SettingsSlotCount; ++slot) {
        bool intact = true;
        const QString text = UnscrambleSlot(GetSlot(image, slot), intact);
        try {
            record.SetSlotText(slot, text);
        } catch (const platform::ConvertError&) {
            // A number slot that holds no whole number is damage like a failed check: reported,
            // so the program ends and writes nothing back over the slots it could not read.
            intact = false;
            record.SetSlotText(slot, QString());
        }
        if (!intact) ReportCorrupt(slot);
    }
}

void WriteSettings(const QString& programFolder, const TSettingsRecord& record, TSettingsImage& image) {
    // All slots are checked before the first is scrambled, and the message can name the slot,
    // which ScrambleSlot does not know.
    for (int slot = 1; slot <= SettingsSlotCount; ++slot) {
        const QString text = record.SlotText(slot);
        if (!SlotTextFits(text))
            throw platform::InOutError("INIT.IND kann nicht geschrieben werden: Eintrag " + std::to_string(slot)
                                       + " hat mehr als " + std::to_string(SlotTextMax) + " Zeichen");
        if (!SlotTextEncodable(text))
            throw platform::InOutError("INIT.IND kann nicht geschrieben werden: Eintrag " + std::to_string(slot)
                                       + " enthält Zeichen außerhalb des Windows-Zeichensatzes");
    }
    TSettingsImage next = image;
    for (int slot = 1; slot <= SettingsSlotCount; ++slot) PutSlot(next, slot, ScrambleSlot(record.SlotText(slot)));
    platform::WriteFileAtomically(SettingsPath(programFolder),
                                  QByteArray(reinterpret_cast<const char*>(next.data()), SettingsImageSize));
    // Only reached when the file is written; an exception above leaves image as it was.
    image = next;
}

QString ReadSettingsFile() {
    ReadSettings(ProgramFolder, SettingsRecord, SettingsImage);
    PictureFolder = SettingsRecord.pictureFolder;
    PictureFolderChoice = SettingsRecord.pictureFolder;
    return SettingsRecord.programName;
}

void WriteSettingsFile() {
    // The choice goes into a copy, and SettingsRecord takes it over after the write has succeeded.
    // PictureFolder is not changed here.
    TSettingsRecord stored = SettingsRecord;
    stored.pictureFolder = PictureFolderChoice;
    WriteSettings(ProgramFolder, stored, SettingsImage);
    SettingsRecord.pictureFolder = PictureFolderChoice;
}

void SetCorruptSettingsHandler(CorruptSettingsHandler handler) { corruptHandler = std::move(handler); }
void SetPadByteDraw(PadByteDraw draw) { padDraw = std::move(draw); }
void SeedPadByteGenerator(std::uint32_t seed) { padEngine.seed(seed); }
