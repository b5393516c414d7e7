/*
 * Builds the Polish error sentence for a picture that failed to load, from the file's name without
 * its folder and a reason.
 */
#include "picture/loadfailure.h"

#include <QFileInfo>

namespace {

QString reason(LoadFailure failure) {
    switch (failure) {
    case LoadFailure::Unreadable: return QStringLiteral("nie można odczytać pliku");
    case LoadFailure::Empty: return QStringLiteral("plik jest pusty");
    case LoadFailure::FileTooLarge: return QStringLiteral("plik jest za duży");
    case LoadFailure::UnknownKind: return QStringLiteral("nieznany rodzaj obrazu");
    case LoadFailure::BrokenMetafile: return QStringLiteral("uszkodzony plik metafile");
    case LoadFailure::BrokenJpeg: return QStringLiteral("uszkodzony plik JPEG");
    case LoadFailure::ImageTooLarge: return QStringLiteral("obraz ma za duże wymiary");
    }
    return {};
}

}  // namespace

QString loadFailureText(const QString& path, LoadFailure failure) {
    // Both values go in with one call, so a file named "a%2.wmf" keeps its "%2" instead of having
    // the reason put there.
    return QStringLiteral("Nie można wczytać obrazu %1: %2.").arg(QFileInfo(path).fileName(), reason(failure));
}
