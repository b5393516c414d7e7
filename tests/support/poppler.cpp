/*
 * Runs poppler's command-line tools as child processes and turns their text or PNG output into
 * words, sizes, counts and images a test can compare. The queries go through run(), which reports
 * a failed run as a non-fatal failure, so the caller still parses whatever output came. The pixel
 * helpers start no process: they measure red areas on an image such as pdfPageImage returns.
 */
#include "poppler.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

QByteArray run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // -1 waits without a time limit. A program that cannot be started also ends here, since
    // waitForFinished then returns false.
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

bool popplerMissing() {
    return QStandardPaths::findExecutable("pdftotext").isEmpty() ||
           QStandardPaths::findExecutable("pdftoppm").isEmpty() || QStandardPaths::findExecutable("pdfinfo").isEmpty();
}

std::vector<PdfWord> pdfWords(const QString& pdf, int page) {
    QStringList arguments{"-bbox", pdf, "-"};
    if (page > 0)
        arguments = QStringList{"-f", QString::number(page), "-l", QString::number(page)} + arguments;
    const QString html = QString::fromUtf8(run("pdftotext", arguments));
    static const QRegularExpression word(
        R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re");
    std::vector<PdfWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        words.push_back({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                               QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return words;
}

std::optional<PdfWord> findWord(const std::vector<PdfWord>& words, const QString& text) {
    for (const PdfWord& w : words)
        if (w.text == text)
            return w;
    return std::nullopt;
}

namespace {

QString pdfInfo(const QString& pdf, const QString& field) {
    const QString info = QString::fromUtf8(run("pdfinfo", {pdf}));
    // Multiline mode lets ^ and $ match at each line. A field that is not listed gives an empty
    // string, which pdfPageCount turns into 0.
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(field), QRegularExpression::MultilineOption);
    return line.match(info).captured(1).trimmed();
}

}  // namespace

int pdfPageCount(const QString& pdf) { return pdfInfo(pdf, QStringLiteral("Pages")).toInt(); }

QSizeF pdfPageSize(const QString& pdf) {
    static const QRegularExpression size(QStringLiteral("([\\d.]+) x ([\\d.]+) pts"));
    const auto m = size.match(pdfInfo(pdf, QStringLiteral("Page size")));
    return QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
}

// ---- Designs on the page ----

int pdfImageCount(const QString& pdf) {
    // Two heading lines, then one line per image drawn.
    const QList<QByteArray> lines =
        run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).trimmed().split('\n');
    // Five lines of output mean three images. Without trimmed() the closing newline would add an
    // empty piece and the count would be one too high.
    return static_cast<int>(lines.size()) - 2;
}

QImage pdfPageImage(const QString& pdf, int page, int dpi) {
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("strona"));
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
         QString::number(page), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, base});
    // With -singlefile pdftoppm adds just .png to the base name, no page number. The image is
    // loaded here, before dir goes out of scope and deletes the file.
    return QImage(base + QStringLiteral(".png"));
}

bool redPixel(QRgb pixel) { return qRed(pixel) > 128 && qGreen(pixel) < 128 && qBlue(pixel) < 128; }

bool whitePixel(QRgb pixel) { return qRed(pixel) > 235 && qGreen(pixel) > 235 && qBlue(pixel) > 235; }

// With red in columns 10 to 19 and `through` at x 15, first stops at 10 and end at 20. The image's
// edge ends a run too, as red() is false outside it.
std::pair<int, int> redRun(const QImage& image, QPoint through, bool across) {
    const auto red = [&](int at) {
        const QPoint point = across ? QPoint(at, through.y()) : QPoint(through.x(), at);
        return image.valid(point) && redPixel(image.pixel(point));
    };
    const int from = across ? through.x() : through.y();
    int first = from;
    int end = from;
    while (red(first - 1))
        --first;
    while (red(end))
        ++end;
    return {first, end};
}

int redPixelsIn(const QImage& page, int dpi, const QRectF& points) {
    // A point is 1/72 inch, so at 144 dpi a box of 20 x 10 points becomes 40 x 20 pixels, and 38 x
    // 18 after the trim.
    const QRect box = QRectF(points.topLeft() * dpi / 72.0, points.size() * dpi / 72.0).toRect().adjusted(1, 1, -1, -1);
    int red = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            red += page.valid(x, y) && redPixel(page.pixel(x, y));
    return red;
}
