#pragma once

#include "frame/globals.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

// INIT.IND: an image of 2048 bytes; its first 1000 bytes are 20 slots of 50 bytes. A slot holds a
// length byte n and n stored bytes (the scrambled text, a scrambled pad byte, a check byte); the
// bytes behind them and bytes 1000 to 2047 are kept as they were read.
inline constexpr int SettingsSlotSize = 50;
inline constexpr int SettingsSlotCount = 20;
// 1 length byte + 47 text bytes + pad + check fill a slot.
inline constexpr int SlotTextMax = SettingsSlotSize - 3;
inline constexpr const char* SettingsFileName = "INIT.IND";
inline const QString SettingsCorruptMessage = QStringLiteral(" Indexdatei zerstört !");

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
QByteArray GetSlot(int slot);                        // of SettingsImage
void PutSlot(int slot, const QByteArray& stored);    // into SettingsImage

// Reads ProgramFolder's INIT.IND into SettingsImage, SettingsRecord, PictureFolder and
// PictureFolderChoice, and returns the program name for the main window's caption. A missing or
// unreadable file raises InOutError. A corrupt slot, and a slot 1 to 4 that holds no whole number
// (read as 0), call the corrupt-settings handler, and reading goes on.
QString ReadSettingsFile();
// Stores every slot of SettingsRecord (slot 18: PictureFolderChoice) with a fresh pad byte each and
// writes the whole image to ProgramFolder's INIT.IND through a temporary file, so that a failed
// write leaves the old file whole. Raises InOutError, also for a text that does not fit its slot;
// then neither the file nor SettingsImage has changed.
void WriteSettingsFile();

// The same on explicit state, for the installation.
void ReadSettings(const QString& programFolder, TSettingsRecord& record, TSettingsImage& image);
void WriteSettings(const QString& programFolder, const TSettingsRecord& record, TSettingsImage& image);

// Runs for every slot whose check fails. The main window shows SettingsCorruptMessage and ends the
// program; without a handler the message goes to the log.
using CorruptSettingsHandler = std::function<void(int slot)>;
void SetCorruptSettingsHandler(CorruptSettingsHandler handler);

// The pad byte: a draw from 0 to 254 (10, 13, 26 and 27 are drawn again). Tests fix the draws;
// an empty function restores the built-in generator.
using PadByteDraw = std::function<int()>;
void SetPadByteDraw(PadByteDraw draw);
void SeedPadByteGenerator(std::uint32_t seed);
