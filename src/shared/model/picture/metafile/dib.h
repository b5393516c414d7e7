#pragma once

#include <QByteArrayView>
#include <QImage>

#include <optional>

// Device-independent bitmaps as metafile records carry them: an info header,
// a colour table and the pixels, without the file header of a .bmp file.
namespace metafile::dib {

enum class Check {
    Ok,
    Broken,       // header or pixel data does not fit in the bytes given
    TooLarge,     // claims more pixels than a template picture can need
    Unsupported,  // embedded JPEG/PNG and other forms the BMP reader lacks
};

// Looks at the header only; nothing is allocated.
Check check(QByteArrayView bytes);

// Decodes a bitmap that passed the check; nullopt for any other.
std::optional<QImage> decode(QByteArrayView bytes);

}  // namespace metafile::dib
