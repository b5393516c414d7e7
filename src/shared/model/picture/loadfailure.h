#pragma once

#include <QString>

// Why a picture file was refused; Picture::load turns it into the error box text.
enum class LoadFailure {
    Unreadable,
    Empty,
    FileTooLarge,
    UnknownKind,
    BrokenMetafile,
    BrokenJpeg,
    ImageTooLarge,
    BrokenPng,
    BrokenPdf,
    LockedPdf,
    TooManyPages,
    BrokenSvg,
    OutsideReference,
};

// Thrown inside the picture module, caught by Picture::load.
struct LoadRefused {
    LoadFailure failure;
};

QString loadFailureText(const QString& path, LoadFailure failure);
