#pragma once

#include <QString>

// AUFTRG.IDX in the data folder: one line, the number of the last confirmed new order ("yymmdd"
// and the counter of that day), ended by CR LF. An empty file stands for no order yet.
inline const QString OrderNumberFileName = QStringLiteral("AUFTRG.IDX");

// The first line (at most 255 characters); empty for an empty file. Raises InOutError when the
// file is missing or unreadable.
QString ReadLastOrderNumber(const QString& dataFolder);
// Rewrites the file with the one line; a failed write leaves the old file whole (InOutError).
void WriteLastOrderNumber(const QString& dataFolder, const QString& number);
// The empty file of a new data folder.
void WriteEmptyOrderNumberFile(const QString& dataFolder);
