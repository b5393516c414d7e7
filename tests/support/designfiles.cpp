/*
 * Makes design files as byte arrays in memory: plain ones through Qt's writers, and special ones
 * put together by hand, whose declared or expanded size can far exceed their length. The handmade
 * PDFs go through one function that numbers objects by their place in a list, so a reference such
 * as "3 0 R" must agree with that order. The handmade PNGs are joined from chunks with length and
 * checksum, their rows packed by zlib. Nothing is kept between calls.
 */
#include "designfiles.h"

#include <QBuffer>
#include <QImage>
#include <QList>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <zlib.h>

namespace designfiles {
namespace {

// A PDF of these objects (numbered from 1, the first the catalogue) with a correct
// cross-reference table.
QByteArray pdfOf(const QList<QByteArray>& objects, const QByteArray& trailerExtra = {}) {
    QByteArray out = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        // The offset is taken before the object is appended: the header line is 9 bytes, so object
        // 1 starts at 9 and its table entry reads 0000000009.
        offsets << out.size();
        out += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = out.size();
    // Entry 0 heads the list of free objects, so the counts here and in /Size are one above the
    // number of objects: three objects give "0 4".
    out += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // An entry must be exactly 20 bytes, which is why a space stands before the line break.
    for (qsizetype offset : offsets)
        out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R " + trailerExtra +
           " >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

QByteArray pngChunk(const QByteArray& type, const QByteArray& data) {
    QByteArray chunk;
    // Most significant byte first, as PNG wants: 256 becomes 00 00 01 00.
    const auto be32 = [&](quint32 value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            chunk += char((value >> shift) & 0xFF);
    };
    be32(static_cast<quint32>(data.size()));
    const QByteArray body = type + data;
    chunk += body;
    // The checksum covers type and data but not the length, while the length counts the data
    // alone. An empty chunk such as IEND still carries both.
    be32(static_cast<quint32>(
        crc32(0, reinterpret_cast<const Bytef*>(body.constData()), static_cast<uInt>(body.size()))));
    return chunk;
}

// IHDR of an 8-bit RGB picture.
QByteArray rgbPngHeader(int width, int height) {
    QByteArray header;
    for (int value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            header += char((value >> shift) & 0xFF);
    // The length is given because the zero bytes would otherwise end the string early.
    return header + QByteArray("\x08\x02\x00\x00\x00", 5);
}

}  // namespace

QByteArray pdf(QSizeF millimetres, int pages) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(millimetres, QPageSize::Millimeter));
    writer.setPageMargins(QMarginsF());
    // At 72 dots per inch one unit is one point, and with no margins width() and height() span the
    // whole page, so the red covers its upper left quarter.
    writer.setResolution(72);
    QPainter painter(&writer);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        painter.fillRect(QRectF(0, 0, writer.width() / 2.0, writer.height() / 2.0), Qt::red);
    }
    // Ending the painter completes the PDF; the buffer read below would otherwise lack its closing
    // part.
    painter.end();
    return buffer.data();
}

QByteArray svg(QSizeF mm) {
    // The viewBox repeats the size in millimetres, so one drawing unit is 1 mm: a 210 by 297 page
    // gets a red rectangle of 105 by 148.5. Each arg() fills every place with its number.
    return QStringLiteral(
               "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1mm\" height=\"%2mm\" "
               "viewBox=\"0 0 %1 %2\"><rect width=\"%1\" height=\"%2\" fill=\"white\"/>"
               "<rect width=\"%3\" height=\"%4\" fill=\"#ff0000\"/></svg>\n")
        .arg(mm.width())
        .arg(mm.height())
        .arg(mm.width() / 2)
        .arg(mm.height() / 2)
        .toUtf8();
}

QByteArray raster(const char* format, QSize pixels) {
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The temporary painter is gone at the end of this statement, so the image is free to be
    // saved.
    QPainter(&image).fillRect(QRect(0, 0, pixels.width() / 2, pixels.height() / 2), Qt::red);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // PNG at its usual packing: a large one stays as small as a scanner makes it.
    image.save(&buffer, format, qstrcmp(format, "png") == 0 ? -1 : 95);
    return buffer.data();
}

QByteArray ofKind(const QString& kind) {
    if (kind == QLatin1String("pdf"))
        return pdf();
    if (kind == QLatin1String("svg"))
        return svg();
    // Any other kind gives a JPEG, and the comparison minds case: "PNG" does too.
    return raster(kind == QLatin1String("png") ? "png" : "jpg");
}

QByteArray encryptedPdf() {
    // These 32 equal bytes come from no password. The file declares encryption through its
    // trailer, while its objects stand in it unencrypted.
    const QByteArray key(32, '\x5A');
    return pdfOf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                  "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] >>",
                  "<< /Filter /Standard /V 1 /R 2 /O <" + key.toHex() + "> /U <" + key.toHex() + "> /P -4 >>"},
                 "/Encrypt 4 0 R /ID [<0123456789ABCDEF0123456789ABCDEF> <0123456789ABCDEF0123456789ABCDEF>]");
}

QByteArray pdfOfPages(int pages) {
    // The second place is held for the page tree, which can be written only once the page numbers
    // are known. Pages start at object 3, so two pages give the kids "3 0 R 4 0 R".
    QList<QByteArray> objects{"<< /Type /Catalog /Pages 2 0 R >>", {}};
    QByteArray kids;
    for (int page = 0; page < pages; ++page) {
        kids += QByteArray::number(page + 3) + " 0 R ";
        objects << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] >>";
    }
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages) + " >>";
    return pdfOf(objects);
}

QByteArray pngClaiming(int width, int height) {
    const QByteArray header = rgbPngHeader(width, height);
    // Only 16 bytes are packed whatever size the header states, so the file stays tiny however
    // large the picture claims to be.
    const QByteArray row(16, '\0');
    QByteArray packed(64, '\0');
    // compress() reads the room available from size and writes the packed length back, hence the
    // resize afterwards.
    uLongf size = static_cast<uLongf>(packed.size());
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(row.constData()),
             static_cast<uLong>(row.size()));
    packed.resize(static_cast<qsizetype>(size));
    return QByteArray("\x89PNG\r\n\x1A\n") + pngChunk("IHDR", header) + pngChunk("IDAT", packed) + pngChunk("IEND", {});
}

QByteArray billionLaughsSvg() {
    QByteArray doctype = "<?xml version=\"1.0\"?>\n<!DOCTYPE svg [\n<!ENTITY lol \"lol\">\n";
    QByteArray previous = "lol";
    // Each level names the one before ten times, so nine levels expand to 10^9 copies of "lol",
    // some 3 GB, from a file under 1 kB.
    for (int level = 1; level <= 9; ++level) {
        const QByteArray name = "lol" + QByteArray::number(level);
        doctype += "<!ENTITY " + name + " \"" + QByteArray("&" + previous + ";").repeated(10) + "\">\n";
        previous = name;
    }
    return doctype + "]>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"210\" height=\"297\"><text>&" + previous +
           ";</text></svg>\n";
}

namespace {

QByteArray pdfStream(const QByteArray& dictionary, const QByteArray& data) {
    // /Length counts the data alone, not the line break before endstream.
    return "<< " + dictionary + " /Length " + QByteArray::number(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

QByteArray onePagePdf(const QByteArray& resources, const QByteArray& content, const QList<QByteArray>& more) {
    // Objects 1 to 4 are taken here, so those in more are numbered from 5, and callers' references
    // rely on it.
    return pdfOf(QList<QByteArray>{"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                   "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources " + resources +
                                       " /Contents 4 0 R >>",
                                   pdfStream({}, content)} +
                 more);
}

}  // namespace

// Level n is object n + 5 and draws object n + 6 fanOut times, so the last form is drawn
// fanOut^(depth - 1) times: depth 3 and fan-out 10 give 100 rectangles from three forms. Depth
// must be at least 1, since the page draws object 5.
QByteArray pdfOfFannedForms(int depth, int fanOut) {
    QList<QByteArray> forms;
    for (int level = 0; level < depth; ++level) {
        const bool last = level + 1 == depth;
        const QByteArray next = "/F" + QByteArray::number(level + 1);
        const QByteArray resources =
            last ? QByteArray("<< >>") : "<< /XObject << " + next + " " + QByteArray::number(level + 6) + " 0 R >> >>";
        const QByteArray content = last ? QByteArray("0 0 1 1 re f") : (next + " Do ").repeated(fanOut);
        forms << pdfStream("/Type /XObject /Subtype /Form /BBox [0 0 595 842] /Resources " + resources, content);
    }
    return onePagePdf("<< /XObject << /F0 5 0 R >> >>", "/F0 Do", forms);
}

QByteArray pdfOfImage(int width, int height, const QByteArray& maskKey, QSize mask) {
    // The packed data is always 4096 zeros, enough for 64 by 64 grey pixels, whatever width and
    // height are declared; picture and mask share it.
    const QByteArray zeros(4096, '\0');
    QByteArray packed(compressBound(uLong(zeros.size())), '\0');
    uLongf size = static_cast<uLongf>(packed.size());
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(zeros.constData()),
             static_cast<uLong>(zeros.size()));
    packed.resize(static_cast<qsizetype>(size));
    const auto image = [&](int w, int h, const QByteArray& more) {
        return pdfStream("/Type /XObject /Subtype /Image /Width " + QByteArray::number(w) + " /Height " +
                             QByteArray::number(h) +
                             " /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /FlateDecode" + more,
                         packed);
    };
    // maskKey is a dictionary key with its slash. The mask is appended right after the picture,
    // which makes it object 6.
    QList<QByteArray> objects{image(width, height, maskKey.isEmpty() ? QByteArray() : " " + maskKey + " 6 0 R")};
    if (!maskKey.isEmpty())
        objects << image(mask.width(), mask.height(), {});
    // An image fills a unit square in PDF, so the matrix stretches it over the whole page.
    return onePagePdf("<< /XObject << /Im 5 0 R >> >>", "q 595 0 0 842 0 0 cm /Im Do Q", objects);
}

namespace {

// A black RGB picture of any size, packed row by row: nothing that large is held.
QByteArray blackPng(QSize pixels) {
    const QByteArray header = rgbPngHeader(pixels.width(), pixels.height());
    // A row starts with its filter byte, 0 for none, followed by three bytes a pixel: 100 pixels
    // take 301 bytes.
    const QByteArray row(1 + 3 * pixels.width(), '\0');
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    QByteArray packed;
    char out[65536];
    // One turn more than there are rows: the last feeds no input and makes zlib write out what it
    // still holds.
    for (int y = 0; y <= pixels.height(); ++y) {
        const bool last = y == pixels.height();
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.constData()));
        stream.avail_in = last ? 0 : uInt(row.size());
        // A full output buffer may mean more is waiting, so deflate is called again until it
        // leaves room.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(out);
            stream.avail_out = sizeof out;
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            packed.append(out, qsizetype(sizeof out - stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return QByteArray("\x89PNG\r\n\x1A\n") + pngChunk("IHDR", header) + pngChunk("IDAT", packed) + pngChunk("IEND", {});
}

}  // namespace

QByteArray svgOfPictures(int count, QSize pixels) {
    // The picture is packed once and its text repeated, so each image element carries its own full
    // copy of the data.
    const QByteArray picture = "<image width=\"10\" height=\"10\" xlink:href=\"data:image/png;base64," +
                               blackPng(pixels).toBase64() + "\"/>\n";
    return "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
           "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"210\" height=\"297\">\n" +
           picture.repeated(count) + "</svg>\n";
}

QByteArray svgOfEntityUses(int length, int uses) {
    // The text expands to length times uses characters without nesting: 1000 by 1000 gives a
    // million from a file of about 4 kB.
    return "<?xml version=\"1.0\"?>\n<!DOCTYPE svg [<!ENTITY e \"" + QByteArray(length, 'x') +
           "\">]>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"210\" height=\"297\"><text y=\"20\">" +
           QByteArray("&e;").repeated(uses) + "</text></svg>\n";
}

QByteArray svgOfShapes(int count) {
    // The rectangles are separate sibling elements, so the file grows by 28 bytes for each one.
    return "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"210\" height=\"297\">" +
           QByteArray("<rect width=\"9\" height=\"9\"/>").repeated(count) + "</svg>\n";
}

}  // namespace designfiles
