#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// The settings of INIT.IND, one field per slot. Slots 1 to 4 are numbers; the reserved slots are
// kept only to be written back as they were read.
struct TSettingsRecord {
    std::int16_t printStyle = 0;         // slot 1: 0 with letterhead, 1 without
    std::int16_t vatMode = 0;            // slot 2: 0 exclusive, 1 inclusive
    std::int16_t bookingType = 0;        // slot 3: 0 delivery note, 1 invoice, 2 order confirmation
    std::int16_t multiUser = 0;          // slot 4: 0 yes, 1 no
    QString articleNumberLength;         // slot 5, decimal text
    QString userName;                    // slot 6
    QString reserved7;                   // slot 7
    QString reserved8;                   // slot 8
    QString statusText;                  // slot 9
    QString reserved10;                  // slot 10
    QString version;                     // slot 11
    QString programName;                 // slot 12
    QString descriptionLength;           // slot 13, decimal text
    QString dataPath;                    // slot 14
    QString password1;                   // slot 15
    QString password2;                   // slot 16
    QString password3;                   // slot 17
    QString pictureFolder;               // slot 18
    QString reserved19;                  // slot 19
    QString reserved20;                  // slot 20

    static constexpr int SlotCount = 20;
    static bool IsNumberSlot(int slot) { return slot >= 1 && slot <= 4; }

    // Slot k (1 to 20) as the text stored for it; slots 1 to 4 as decimal text.
    QString SlotText(int slot) const;
    // Slots 1 to 4: an empty text is 0, any other text must be a whole number (ConvertError).
    void SetSlotText(int slot, const QString& text);
    // The text field of slot k; slots 1 to 4 have none (std::out_of_range).
    QString& TextSlot(int slot);
    const QString& TextSlot(int slot) const;
    std::int16_t& NumberSlot(int slot);
    std::int16_t NumberSlot(int slot) const;
};

inline constexpr int SettingsImageSize = 2048;
using TSettingsImage = std::array<std::uint8_t, SettingsImageSize>;

// INIT.IND: an image of 2048 bytes; its first 1000 bytes are 20 slots of 50 bytes. A slot holds a
// length byte n and n stored bytes (the scrambled text, a scrambled pad byte, a check byte); the
// bytes behind them and bytes 1000 to 2047 are kept as they were read.
inline constexpr int SettingsSlotSize = 50;
inline constexpr int SettingsSlotCount = 20;
// 1 length byte + 47 text bytes + pad + check fill a slot.
inline constexpr int SlotTextMax = SettingsSlotSize - 3;
inline constexpr const char* SettingsFileName = "INIT.IND";

// Whether a text can be stored in a slot: at most SlotTextMax characters. Callers refuse a longer
// text with a message of their own; a write never cuts one.
bool SlotTextFits(const QString& text);
// Whether every character of the text exists in the Windows character set of the file.
bool SlotTextEncodable(const QString& text);

// The stored slot: the length byte followed by the stored bytes. Raises InOutError for a text that
// does not fit a slot or holds characters outside the Windows character set.
QByteArray ScrambleSlot(const QString& text);
// The text of a stored slot; intact is false when its check fails. A length of 1, or one that would
// reach beyond the slot, counts as corrupt and gives the empty text.
QString UnscrambleSlot(const QByteArray& stored, bool& intact);

// Slot k (1 to 20) of an image: its length byte and the n bytes after it.
QByteArray GetSlot(const TSettingsImage& image, int slot);
// Copies the length byte and the stored bytes to the start of slot k; the rest of the slot stays.
void PutSlot(TSettingsImage& image, int slot, const QByteArray& stored);

// Reads programFolder's INIT.IND into image and record. corruptSlots (when given) receives the slots
// whose check failed, in slot order, also when an error ends the reading; a corrupt slot reads as empty and
// reading goes on. A missing or unreadable file raises InOutError; a slot 1 to 4 that is no whole
// number raises ConvertError (the later slots stay empty).
void ReadSettings(const QString& programFolder, TSettingsRecord& record, TSettingsImage& image,
                  std::vector<int>* corruptSlots = nullptr);
// Stores every slot of the record with a fresh pad byte each and writes the whole image to
// programFolder's INIT.IND through a temporary file, so that a failed write leaves the old file
// whole. Raises InOutError, also for a text that does not fit its slot; then neither the file nor
// image has changed.
void WriteSettings(const QString& programFolder, const TSettingsRecord& record, TSettingsImage& image);

// The pad byte: a draw from 0 to 254 (10, 13, 26 and 27 are drawn again). Tests fix the draws;
// an empty function restores the built-in generator.
using PadByteDraw = std::function<int()>;
void SetPadByteDraw(PadByteDraw draw);
void SeedPadByteGenerator(std::uint32_t seed);
