/*
 * Converts the settings record to and from a fixed byte image of twenty scrambled slots. Reading
 * passes each slot through GetSlot, UnscrambleSlot and SetSlotText; writing takes the way back
 * through SlotText, ScrambleSlot and PutSlot. The image must travel with the record from
 * ReadSettings to WriteSettings, because it carries the bytes that no setting covers. The pad-byte
 * draw and its generator are shared by all calls in the process.
 */
#include "formats/settingsfile.h"

#include "platform/core/convert.h"

#include "platform/core/errors.h"
#include "platform/core/files.h"
#include "platform/core/text.h"

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>

namespace {

// While a draw is installed it takes precedence, and padEngine is not consulted.
PadByteDraw padDraw;
std::mt19937 padEngine{std::random_device{}()};

int DrawPad() {
    if (padDraw) return padDraw();
    return std::uniform_int_distribution<int>(0, 254)(padEngine);
}

// Bytes that readers of the file take for line ends and control codes.
bool PadAllowed(int pad) { return pad != 10 && pad != 13 && pad != 26 && pad != 27; }

int SlotOffset(int slot) {
    if (slot < 1 || slot > SettingsSlotCount)
        throw platform::InOutError("INIT.IND hat keinen Eintrag " + std::to_string(slot));
    // Slots count from 1, so slot 1 starts at byte 0 and slot 20 at 950.
    return (slot - 1) * SettingsSlotSize;
}

QString SettingsPath(const QString& programFolder) {
    return platform::ResolveFile(programFolder, QString::fromLatin1(SettingsFileName));
}

void CheckSlot(int slot) {
    if (slot < 1 || slot > TSettingsRecord::SlotCount)
        throw std::out_of_range("settings slot " + std::to_string(slot) + " does not exist");
}

// One switch for the const and the mutable record.
template <typename Record>
auto& TextSlotOf(Record& record, int slot) {
    // With the range checked first, the default branch below is reached only by slots 1 to 4,
    // which hold numbers.
    CheckSlot(slot);
    switch (slot) {
    case 5: return record.articleNumberLength;
    case 6: return record.userName;
    case 7: return record.reserved7;
    case 8: return record.reserved8;
    case 9: return record.statusText;
    case 10: return record.reserved10;
    case 11: return record.version;
    case 12: return record.programName;
    case 13: return record.descriptionLength;
    case 14: return record.dataPath;
    case 15: return record.password1;
    case 16: return record.password2;
    case 17: return record.password3;
    case 18: return record.pictureFolder;
    case 19: return record.reserved19;
    case 20: return record.reserved20;
    default: throw std::out_of_range("settings slot " + std::to_string(slot) + " holds a number");
    }
}

template <typename Record>
auto& NumberSlotOf(Record& record, int slot) {
    // Here the default branch is left for slots 5 to 20, the texts.
    CheckSlot(slot);
    switch (slot) {
    case 1: return record.printStyle;
    case 2: return record.vatMode;
    case 3: return record.bookingType;
    case 4: return record.multiUser;
    default: throw std::out_of_range("settings slot " + std::to_string(slot) + " holds a text");
    }
}

} // namespace

QString& TSettingsRecord::TextSlot(int slot) { return TextSlotOf(*this, slot); }
const QString& TSettingsRecord::TextSlot(int slot) const { return TextSlotOf(*this, slot); }
std::int16_t& TSettingsRecord::NumberSlot(int slot) { return NumberSlotOf(*this, slot); }
std::int16_t TSettingsRecord::NumberSlot(int slot) const { return NumberSlotOf(*this, slot); }

QString TSettingsRecord::SlotText(int slot) const {
    if (IsNumberSlot(slot)) return QString::number(NumberSlot(slot));
    return TextSlot(slot);
}

void TSettingsRecord::SetSlotText(int slot, const QString& text) {
    // A slot with length byte 0 yields an empty text, so an unused number slot becomes 0 here
    // instead of failing in StrToInt.
    if (IsNumberSlot(slot)) {
        // The setting is a 16-bit number; a larger value wraps.
        NumberSlot(slot) = static_cast<std::int16_t>(platform::StrToInt(text.isEmpty() ? QStringLiteral("0") : text));
        return;
    }
    TextSlot(slot) = text;
}

// Counting characters is enough, since Windows-1252 stores each one in a single byte.
bool SlotTextFits(const QString& text) { return text.size() <= SlotTextMax; }

bool SlotTextEncodable(const QString& text) {
    // Decided by a round trip: a text that does not come back unchanged cannot be stored.
    return platform::FromCp1252(platform::ToCp1252(text)) == text;
}

QByteArray ScrambleSlot(const QString& text) {
    if (!SlotTextFits(text))
        throw platform::InOutError("INIT.IND: der Text \"" + text.toStdString() + "\" hat mehr als "
                                   + std::to_string(SlotTextMax) + " Zeichen");
    if (!SlotTextEncodable(text))
        throw platform::InOutError("INIT.IND: der Text \"" + text.toStdString()
                                   + "\" enthält Zeichen, die die Datei nicht speichern kann");
    // The empty text gets neither pad nor check byte; a lone length byte of 0 stands for it.
    if (text.isEmpty()) return QByteArray(1, '\0');

    QByteArray plain = platform::ToCp1252(text);
    // Refused values are drawn again without a limit, so an installed draw must sooner or later
    // return an allowed one.
    int pad = DrawPad();
    while (!PadAllowed(pad)) pad = DrawPad();
    plain.append(static_cast<char>(pad));

    // Each byte is XORed with all bytes after it, so the last one, the pad, stays as it is.
    const int m = static_cast<int>(plain.size());
    // m counts the text bytes and the pad; the length byte and the check byte make it m + 2. A
    // text of 47 bytes gives m = 48 and fills all 50 bytes of the slot.
    QByteArray stored(m + 2, '\0');
    stored[0] = static_cast<char>(m + 1);
    std::uint8_t suffix = 0;
    // Runs backwards so that suffix holds the XOR of everything from i to the end. "AB" with pad
    // 05 is 41 42 05 in hex and becomes 06 47 05; the check is 06 ^ 47 ^ 05 = 44 and the stored
    // slot 04 06 47 05 44.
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
    // Read as unsigned, because char may be signed and a length above 127 would turn negative.
    const int n = static_cast<std::uint8_t>(stored[0]);
    if (n == 0) return {};
    // A pad and a check byte need at least n = 2, and the size test keeps s(n) inside the array.
    if (n == 1 || n > SettingsSlotSize - 1 || stored.size() < n + 1) {
        intact = false;
        return {};
    }
    const auto s = [&](int i) { return static_cast<std::uint8_t>(stored[i]); }; // s(1) .. s(n)
    std::uint8_t check = 0;
    for (int i = 1; i <= n - 1; ++i) check ^= s(i);
    if (check != s(n)) intact = false;

    QByteArray plain(n - 2, '\0');
    // Neighbouring stored bytes differ by exactly one plain byte, so XORing them restores it: 06 ^
    // 47 = 41, 47 ^ 05 = 42. The pad serves only as the last partner and is not returned.
    for (int i = 1; i <= n - 2; ++i) plain[i - 1] = static_cast<char>(s(i) ^ s(i + 1));
    return platform::FromCp1252(plain);
}

QByteArray GetSlot(const TSettingsImage& image, int slot) {
    const int offset = SlotOffset(slot);
    // The length is not judged here, so a value above 49 copies bytes of the following slots too;
    // UnscrambleSlot rejects such an entry.
    const int n = image[offset];
    // Always inside the image: the last slot starts at 950, and 950 + 1 + 255 < 2048.
    return QByteArray(reinterpret_cast<const char*>(image.data()) + offset, n + 1);
}

void PutSlot(TSettingsImage& image, int slot, const QByteArray& stored) {
    const int offset = SlotOffset(slot);
    // The length byte must agree with the array size, since readers rely on it alone to find the
    // end. The empty entry, a single 0, passes as 0 + 1 = 1.
    if (stored.isEmpty() || static_cast<std::uint8_t>(stored[0]) + 1 != stored.size()
        || stored.size() > SettingsSlotSize)
        throw platform::InOutError("INIT.IND: der Eintrag " + std::to_string(slot) + " passt nicht in seinen Platz");
    std::copy(stored.begin(), stored.end(), image.begin() + offset);
}

void ReadSettings(const QString& programFolder, TSettingsRecord& record, TSettingsImage& image,
                  std::vector<int>* corruptSlots) {
    if (corruptSlots) corruptSlots->clear();
    image.fill(0);
    // If this throws, the record still has its old values, while image is already zeroed and
    // corruptSlots cleared.
    const QByteArray bytes = platform::ReadFileBytes(SettingsPath(programFolder));
    // A short file leaves zeros behind it, which read as empty slots: with 600 bytes, slots 13 to
    // 20 are empty. Bytes beyond the image size are dropped.
    std::copy_n(bytes.begin(), std::min<qsizetype>(bytes.size(), SettingsImageSize), image.begin());

    record = TSettingsRecord{};
    for (int slot = 1; slot <= SettingsSlotCount; ++slot) {
        bool intact = true;
        const QString text = UnscrambleSlot(GetSlot(image, slot), intact);
        // Noted before SetSlotText, which can throw, so the list includes the slot that ends the
        // reading.
        if (!intact && corruptSlots) corruptSlots->push_back(slot);
        record.SetSlotText(slot, text);
    }
}

void WriteSettings(const QString& programFolder, const TSettingsRecord& record, TSettingsImage& image) {
    // All slots are checked before anything is built, and the error gives the slot number, where
    // ScrambleSlot could only quote the text.
    for (int slot = 1; slot <= SettingsSlotCount; ++slot) {
        const QString text = record.SlotText(slot);
        if (!SlotTextFits(text))
            throw platform::InOutError("INIT.IND kann nicht geschrieben werden: Eintrag " + std::to_string(slot)
                                       + " hat mehr als " + std::to_string(SlotTextMax) + " Zeichen");
        if (!SlotTextEncodable(text))
            throw platform::InOutError("INIT.IND kann nicht geschrieben werden: Eintrag " + std::to_string(slot)
                                       + " enthält Zeichen außerhalb des Windows-Zeichensatzes");
    }
    // Starting from the old image keeps the bytes behind each entry and those after the last slot.
    TSettingsImage next = image;
    // Filled slots get new pads, so saving an unchanged record usually still changes the bytes in
    // the file.
    for (int slot = 1; slot <= SettingsSlotCount; ++slot) PutSlot(next, slot, ScrambleSlot(record.SlotText(slot)));
    platform::WriteFileAtomically(SettingsPath(programFolder),
                                  QByteArray(reinterpret_cast<const char*>(next.data()), SettingsImageSize));
    // Reached only after the write succeeded, so image goes on matching the file when it throws.
    image = next;
}

void SetPadByteDraw(PadByteDraw draw) { padDraw = std::move(draw); }
// The same seed repeats the same pads within one standard library; an installed draw stays in
// force.
void SeedPadByteGenerator(std::uint32_t seed) { padEngine.seed(seed); }
