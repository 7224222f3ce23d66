/*
 * Turns an errno value into a short German phrase, which callers such as RaiseOpenError and
 * AtomicFileWriter::Fail set in brackets behind their own message. The function keeps no state and
 * looks only at its argument, so a caller must take errno before another call can change it.
 */
#include "platform/core/errors.h"

#include <cerrno>

namespace platform {

QString SystemErrorText(int error) {
    switch (error) {
    case ENOSPC: return QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei");
    case EDQUOT: return QStringLiteral("Der zugeteilte Speicherplatz ist aufgebraucht");
    case EFBIG: return QStringLiteral("Die Datei wird zu groß");
    case EACCES: return QStringLiteral("Zugriff verweigert");
    case EPERM: return QStringLiteral("Die Aktion ist nicht erlaubt");
    case EROFS: return QStringLiteral("Der Datenträger ist schreibgeschützt");
    case ENOENT: return QStringLiteral("Datei oder Verzeichnis nicht gefunden");
    case EISDIR: return QStringLiteral("Das ist ein Verzeichnis");
    case ENOTDIR: return QStringLiteral("Ein Teil des Pfades ist kein Verzeichnis");
    case EIO: return QStringLiteral("Ein-/Ausgabefehler des Datenträgers");
    // The limit of the process and the limit of the whole system share one text.
    case EMFILE:
    case ENFILE: return QStringLiteral("Zu viele offene Dateien");
    case ENAMETOOLONG: return QStringLiteral("Der Dateiname ist zu lang");
    case EEXIST: return QStringLiteral("Die Datei gibt es schon");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("Die Datei oder das Gerät ist belegt");
    case ELOOP: return QStringLiteral("Zu viele symbolische Verknüpfungen im Pfad");
    case EXDEV: return QStringLiteral("Die Datei liegt auf einem anderen Datenträger");
    case ENOMEM: return QStringLiteral("Nicht genug Arbeitsspeicher");
    case ENXIO:
    case ENODEV: return QStringLiteral("Das Gerät gibt es nicht");
    case EINVAL: return QStringLiteral("Ungültiger Aufruf");
    case EAGAIN: return QStringLiteral("Vorübergehend nicht verfügbar");
    case ENOLCK: return QStringLiteral("Keine Dateisperre verfügbar");
    case ESTALE: return QStringLiteral("Die Netzwerkdatei ist nicht mehr gültig");
    case ETIMEDOUT: return QStringLiteral("Zeitüberschreitung");
    case ENOTEMPTY: return QStringLiteral("Das Verzeichnis ist nicht leer");
    // Zero is no error number, so a failure that left none gets a general text.
    case 0: return QStringLiteral("Unbekannter Fehler");
    // Other numbers stay visible in the message, so that 71 gives "Systemfehler 71".
    default: return QStringLiteral("Systemfehler %1").arg(error);
    }
}

} // namespace platform
