#include "frame/globals.h"

#include "platform/core/convert.h"

#include <stdexcept>
#include <string>

TKantorex* MainWindow = nullptr;
QString ProgramFolder;
QString DataFolder;

TSettingsRecord SettingsRecord;
TSettingsImage SettingsImage{};
QString& UserName = SettingsRecord.userName;
QString PictureFolder;
QString PictureFolderChoice;

std::int16_t AccessLevel = 0;
QString CurrentPassword;
bool DirChoiceCancelled = false;

bool PromptConfirmed = false;
QString ViewerFile;

bool PrintFromOrder = false;

namespace {

void CheckSlot(int slot) {
    if (slot < 1 || slot > TSettingsRecord::SlotCount)
        throw std::out_of_range("settings slot " + std::to_string(slot) + " does not exist");
}

// One switch for the const and the mutable record.
template <typename Record>
auto& TextSlotOf(Record& record, int slot) {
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
    if (IsNumberSlot(slot)) {
        // The value is used as a 16-bit number, as it always was.
        NumberSlot(slot) = static_cast<std::int16_t>(platform::StrToInt(text.isEmpty() ? QStringLiteral("0") : text));
        return;
    }
    TextSlot(slot) = text;
}

void ResetFrameGlobals() {
    MainWindow = nullptr;
    ProgramFolder.clear();
    DataFolder.clear();
    SettingsRecord = TSettingsRecord{};
    SettingsImage.fill(0);
    PictureFolder.clear();
    PictureFolderChoice.clear();
    AccessLevel = 0;
    CurrentPassword.clear();
    DirChoiceCancelled = false;
    PromptConfirmed = false;
    ViewerFile.clear();
    PrintFromOrder = false;
}
