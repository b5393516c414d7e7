/*
 * Checks what the program sends to a printer, for the topic list and for a note. The program asks
 * the scripted platform for a printer, which must be queued before the click. The tests queue a
 * recording device and compare texts, positions and fonts, or a real QPrinter whose PDF is read
 * back with pdfinfo and pdftotext. Each test calls start() itself and begins with an empty list.
 */
#include "notesfixture.h"

#include "notes/ui/logowania/wrappedlines.h"
#include "shared/ui/drukarka/qprinterdevice.h"
#include "tests/support/forwardingdevice.h"
#include "tests/support/recordingdevice.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

class PrintTest : public NotesTest {
protected:
    // The print dialog answers with a recording printer at 300 dpi, kept here.
    RecordingDevice* queueRecorder() {
        // The program gets a ForwardingDevice of its own to destroy, while the recorder stays in
        // recorders, so its calls can be read after printing. The raw pointer holds when the
        // vector grows, as only the unique_ptr moves.
        auto owned = std::make_unique<RecordingDevice>(300, 300, 2400, 3300);
        RecordingDevice* device = owned.get();
        recorders.push_back(std::move(owned));
        platform.printers.push_back([device] { return std::make_unique<ForwardingDevice>(*device); });
        return device;
    }

    static QStringList textsOf(const RecordingDevice& device) {
        QStringList out;
        for (const auto& call : device.texts())
            out << call.text;
        return out;
    }

    // Builds the 76-byte font file: colour at 0, name length at 4, name from 5, size at 68, the
    // numbers little-endian. A name of over 63 bytes would run into the size.
    void putFont(const QByteArray& name, std::int32_t size, std::uint32_t color) {
        QByteArray bytes(76, '\0');
        qToLittleEndian(color, bytes.data());
        bytes[4] = static_cast<char>(name.size());
        bytes.replace(5, name.size(), name);
        qToLittleEndian(size, bytes.data() + 68);
        folder.write(QStringLiteral("FONT/font_velmar.dat"), bytes);
    }

    std::vector<std::unique_ptr<RecordingDevice>> recorders;
};

// The font file is written after start() and after the adds, so its values have to come from a
// read at printing. The entry of 4 + 230 characters is printed whole, though a table slot holds
// 200.
TEST_F(PrintTest, TheTopicListPrintsInTheNotesFontReadAtPrinting) {
    start();
    addTopic(QStringLiteral("Zakupy"));
    addTopic(QString(230, QLatin1Char('d')));
    putFont("Arial", 12, 0x0000FF);
    RecordingDevice* device = queueRecorder();
    list().SpeedButton8->click();

    const QString longEntry = QStringLiteral("001 ") + QString(230, QLatin1Char('d'));
    EXPECT_EQ(textsOf(*device),
              (QStringList{QStringLiteral("Lista tematów"), QStringLiteral("000 Zakupy"), longEntry}));
    const auto texts = device->texts();
    EXPECT_EQ(texts[0].at, QPoint(120, 72));
    EXPECT_EQ(texts[0].font.height, -71);
    EXPECT_EQ(texts[0].font.style, FontChoice::Bold);
    EXPECT_EQ(texts[1].at, QPoint(120, 192));
    // 12 points at 300 dpi are 12 * 300 / 72 = 50 pixels; the minus sign means character height,
    // as in a Windows LOGFONT.
    EXPECT_EQ(texts[1].font.height, -50);
    EXPECT_EQ(texts[2].font.color, 0x0000FFu);
    EXPECT_EQ(texts[2].font.name, QStringLiteral("Arial"));
}

TEST_F(PrintTest, ACancelledPrintDialogPrintsNothing) {
    start();
    addTopic(QStringLiteral("Zakupy"));
    openRow(0);
    // One empty printer for each window's print button; an empty queue at the end shows that both
    // dialogs were asked.
    platform.printers.push_back(nullptr);
    platform.printers.push_back(nullptr);
    list().SpeedButton8->click();
    editor().SpeedButton3->click();
    EXPECT_TRUE(platform.printers.empty());
    EXPECT_TRUE(platform.errors().isEmpty());
}

TEST_F(PrintTest, ANotePrintsTheLinesAsTheEditorWrapsThem) {
    start();
    addTopic(QStringLiteral("Długi"));
    openRow(0);
    QString paragraph;
    for (int i = 0; i < 40; ++i)
        paragraph += QStringLiteral("słowo%1 ").arg(i);
    paragraph += QString(150, QLatin1Char('x'));
    editor().Memo1->setPlainText(QStringLiteral("krótka\n") + paragraph + QStringLiteral("\n\nkoniec\n"));
    RecordingDevice* device = queueRecorder();
    editor().SpeedButton3->click();

    const QStringList shown = displayLines(*editor().Memo1);
    ASSERT_GT(shown.size(), 5);
    EXPECT_EQ(shown.first(), QStringLiteral("krótka"));
    EXPECT_EQ(shown.at(shown.size() - 2), QString());
    EXPECT_EQ(shown.last(), QStringLiteral("koniec"));
    // Leaves out krótka at the front and the blank line and koniec at the back; joined without a
    // separator, the rest must give the paragraph back with its spaces.
    const QStringList wrapped = shown.mid(1, shown.size() - 3);
    EXPECT_GT(wrapped.size(), 2);
    EXPECT_EQ(wrapped.join(QString()), paragraph);

    // The blank line draws nothing but keeps its place.
    const auto texts = device->texts();
    ASSERT_EQ(texts.size(), static_cast<std::size_t>(shown.size()));
    EXPECT_EQ(texts.front().text, QStringLiteral("000 Długi"));
    for (qsizetype i = 0; i + 2 < shown.size(); ++i)
        EXPECT_EQ(texts[i + 1].text, shown[i]);
    EXPECT_EQ(texts.back().text, QStringLiteral("koniec"));
    // In steps of 12 pixels the first line is at 16 and each next one 5 lower, the blank one
    // included. With 9 lines koniec would be at (16 + 8 * 5) * 12 = 672.
    EXPECT_EQ(texts.back().at, QPoint(120, (16 + (shown.size() - 1) * 5) * 12));
    EXPECT_TRUE(platform.errors().isEmpty());
    EXPECT_TRUE(hasNotes(QStringLiteral("000_notatki.dat")));
    EXPECT_EQ(notes("000_notatki.dat"), QByteArray());  // printing does not save
}

TEST_F(PrintTest, AnEmptyNotePrintsTheTitleAlone) {
    start();
    addTopic(QStringLiteral("Pusty"));
    openRow(0);
    RecordingDevice* device = queueRecorder();
    editor().SpeedButton3->click();
    EXPECT_EQ(textsOf(*device), QStringList{QStringLiteral("000 Pusty")});
}

// Page one holds the title and 51 lines, 52 rows of text; the remaining 9 of 60 go to page two
// without a title.
TEST_F(PrintTest, ALongNoteComesOutOfARealPrinterFiftyOneLinesAPage) {
    start();
    addTopic(QStringLiteral("Zapiski"));
    openRow(0);
    QStringList lines;
    for (int i = 1; i <= 60; ++i)
        lines << QStringLiteral("wiersz %1 zażółć").arg(i);
    editor().Memo1->setPlainText(lines.join(QLatin1Char('\n')));
    putFont("Arial", 10, 0);

    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("notatka.pdf"));
    platform.printers.push_back([pdf] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        printer->setResolution(300);
        return std::make_unique<QPrinterDevice>(std::move(printer));
    });
    editor().SpeedButton3->click();
    ASSERT_TRUE(platform.errors().isEmpty()) << platform.errors().join(QLatin1Char('\n')).toStdString();

    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished());
    EXPECT_TRUE(
        QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));

    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished());
    // pdftotext ends a page with a form feed, so two pages split into three parts, the last one
    // empty.
    const QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\f'));
    ASSERT_GE(pages.size(), 2);
    const auto linesOf = [](const QString& page) {
        QStringList kept;
        for (const QString& line : page.split(QLatin1Char('\n')))
            if (!line.trimmed().isEmpty())
                kept << line.trimmed();
        return kept;
    };
    const QStringList first = linesOf(pages[0]);
    const QStringList second = linesOf(pages[1]);
    ASSERT_EQ(first.size(), 52);
    EXPECT_EQ(first.first(), QStringLiteral("000 Zapiski"));
    EXPECT_EQ(first.mid(1), lines.mid(0, 51));
    EXPECT_EQ(second, lines.mid(51));
}
