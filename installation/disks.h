#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace installation {

// A set of installation disks for ladewerk, one folder a disk: folder/DISK1, folder/DISK2, ...
// Disk n carries its marker "DISK.n"; disk 1 also the installer, DISK.INI and the splash pictures
// ZOLM.BMP and FIRMA.BMP. DISK.INI proposes "~/tradomo" and lists every file of a program folder:
// the program, INIT.IND (data folder "Daten/" and picture folder "Bilder", both inside the program
// folder, which is the current folder the program runs in), MENUE.IND, the slot lists, every file
// of Daten/ and the company picture in Bilder/ (so that the picture folder exists).
struct DiskSetOptions {
    QString folder;
    QString programFile;            // tradomo, installed as "tradomo"
    QString installerFile;          // ladewerk, run from disk 1
    bool packProgram = false;       // packing a large program takes mscompress a long time
    qint64 capacity = 1457664;      // bytes of listed files a disk holds; a larger file gets a disk of its own
};

// Lays the set out afresh (earlier DISKn folders are replaced). Files of 16 bytes and more are
// packed by Debian's mscompress under their packed name and checked by expanding them again.
// Returns a line per disk file laid out. Raises platform::InOutError or platform::DatabaseError.
QStringList LayOutDisks(const DiskSetOptions& options);

// The name of a packed file on a disk: the last letter of the extension becomes "_"
// ("MENUE.IND" → "MENUE.IN_"); a name without extension gets "._".
QString PackedName(const QString& name);

// The disk folder of disk n.
QString DiskFolder(const QString& folder, int n);

} // namespace installation
