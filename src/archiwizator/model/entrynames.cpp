/*
 * Turns stored name bytes into text, trying UTF-8 first and code page 852 when that reports an
 * error, and switches the calling thread to a UTF-8 character set for the life of a guard object.
 */
#include "archiwizator/model/entrynames.h"

#include <QStringDecoder>

#include <iconv.h>
#include <locale.h>
#include <clocale>

namespace entrynames {
namespace {

QString fromCp852(const QByteArray& stored) {
    iconv_t converter = ::iconv_open("UTF-8", "CP852");
    if (converter == iconv_t(-1))
        return QString::fromLatin1(stored);
    QByteArray in = stored;
    QByteArray out(stored.size() * 3, '\0');  // a CP852 byte is at most 3 bytes of UTF-8
    char* inPointer = in.data();
    size_t inLeft = size_t(in.size());
    char* outPointer = out.data();
    size_t outLeft = size_t(out.size());
    const size_t result = ::iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
    ::iconv_close(converter);
    if (result == size_t(-1))
        return QString::fromLatin1(stored);
    // outLeft is what iconv did not fill: 4 stored bytes get a buffer of 12, and if 5 were
    // written, 7 are left and the text is cut to 5.
    out.resize(out.size() - qsizetype(outLeft));
    return QString::fromUtf8(out);
}

locale_t utf8Locale() {
    static const locale_t locale = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
    return locale;
}

}  // namespace

QString decode(const QByteArray& stored) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(stored);
    if (!utf8.hasError())
        return text;
    return fromCp852(stored);
}

// A null previous_ means no locale could be made and nothing was switched, so the destructor
// leaves the thread as it is.
Utf8Locale::Utf8Locale() : previous_(utf8Locale() ? ::uselocale(utf8Locale()) : nullptr) {}

Utf8Locale::~Utf8Locale() {
    if (previous_)
        ::uselocale(static_cast<locale_t>(previous_));
}

}  // namespace entrynames
