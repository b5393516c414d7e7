/*
 * Builds the Polish error sentence for a refused picture file. loadFailureText wraps the short
 * reason for the failure, so each reason is a lower-case fragment without a full stop.
 */
#include "shared/model/picture/loadfailure.h"

#include "shared/model/picture/pdfpicture.h"

#include <QFileInfo>

namespace {

QString reason(LoadFailure failure) {
    // There is no default case, so that compilers can warn when a new LoadFailure has no text
    // here.
    switch (failure) {
    case LoadFailure::Unreadable: return QStringLiteral("nie można odczytać pliku");
    case LoadFailure::Empty: return QStringLiteral("plik jest pusty");
    case LoadFailure::FileTooLarge: return QStringLiteral("plik jest za duży");
    case LoadFailure::UnknownKind: return QStringLiteral("nieznany rodzaj obrazu");
    case LoadFailure::BrokenMetafile: return QStringLiteral("uszkodzony plik metafile");
    case LoadFailure::BrokenJpeg: return QStringLiteral("uszkodzony plik JPEG");
    case LoadFailure::ImageTooLarge: return QStringLiteral("obraz ma za duże wymiary");
    case LoadFailure::BrokenPng: return QStringLiteral("uszkodzony plik PNG");
    case LoadFailure::BrokenPdf: return QStringLiteral("uszkodzony plik PDF");
    case LoadFailure::LockedPdf:
        return QStringLiteral("plik PDF jest zaszyfrowany (chroniony hasłem albo bez zgody na drukowanie)");
    case LoadFailure::TooManyPages:
        // The number comes from the same constant that the page check uses, so the message follows
        // the limit.
        return QStringLiteral("plik PDF ma ponad %1 stron, a wzór to jedna strona").arg(PdfPicture::mostPages);
    case LoadFailure::BrokenSvg: return QStringLiteral("uszkodzony plik SVG");
    case LoadFailure::OutsideReference:
        return QStringLiteral("plik SVG sięga po inne pliki lub adresy; wzór musi mieć obrazy osadzone w sobie");
    }
    return {};
}

}  // namespace

QString loadFailureText(const QString& path, LoadFailure failure) {
    // Both values go in with a single arg call, so a file name that contains "%2" is not itself
    // filled in.
    return QStringLiteral("Nie można wczytać obrazu %1: %2.").arg(QFileInfo(path).fileName(), reason(failure));
}
