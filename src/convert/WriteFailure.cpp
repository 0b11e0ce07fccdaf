/*
 * Builds the PDF write error text by mapping an errno value to a German cause phrase and wrapping
 * it with the target path.
 */
#include "convert/WriteFailure.h"

#include <cerrno>

namespace {

std::string Cause(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return "keine Schreibberechtigung im Zielordner";
    case EROFS:
        return "der Datenträger ist schreibgeschützt";
    case ENOSPC:
    case EDQUOT:
        return "kein Platz mehr auf dem Datenträger";
    case EFBIG:
        return "die Datei überschreitet die erlaubte Dateigröße";
    case EISDIR:
        return "an ihrer Stelle liegt ein Ordner";
    case ENAMETOOLONG:
        return "der Dateiname oder der Pfad ist zu lang";
    case ENOENT:
        return "der Zielordner fehlt und kann nicht angelegt werden";
    case ENOTDIR:
    // EEXIST is grouped with ENOTDIR, both read as a file standing where the target folder should
    // be.
    case EEXIST:
        return "an der Stelle des Zielordners liegt eine Datei";
    case EIO:
        return "Ein-/Ausgabefehler des Datenträgers";
    case EBUSY:
    case ETXTBSY:
    case EAGAIN:
        return "noch in einem anderen Programm geöffnet?";
    // Any errno not listed shows its number, so every failure still yields a message.
    default:
        return "Systemfehler " + std::to_string(error);
    }
}

}  // namespace

std::string PdfWriteFailureMessage(int error, const std::string& target)
{
    return "Die PDF-Datei konnte nicht geschrieben werden (" + Cause(error) + "): " + target;
}
