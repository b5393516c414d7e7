/*
 * Opens the design confirmation dialog of QtPlatform for an SVG and a PDF design, once per button,
 * and compares the answer with the button clicked. A zero-delay timer is queued before each
 * blocking confirmDesign call, so its lambda runs while the dialog waits, checks the title, the
 * texts and the drawn page, and then clicks.
 */
#include "shared/model/picture/picture.h"
#include "shared/ui/platform/qtplatform.h"
#include "tests/support/designfiles.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

// The look at a design before it is added: the page as the design lies, its
// description, and which button adds it.
TEST(DesignDialog, ShowsThePageAndItsSizeAndOnlyDodajWzorAddsIt) {
    const struct {
        const char* file;
        QByteArray bytes;
        QString description, text;
        bool landscape;
    } cases[] = {
        {"wzor.svg", designfiles::svg(), "210 × 297 mm, pionowo",
         "Wzór: 210 × 297 mm, pionowo. Tak stanie na kartce A4.", false},
        {"wzor.pdf", designfiles::pdf({297, 210}), "297 × 210 mm, poziomo",
         "Wzór: 297 × 210 mm, poziomo. Tak stanie na kartce A4 poziomo.", true},
    };
    QtPlatform platform(QStringLiteral("Błąd"));
    for (const auto& c : cases) {
        const std::unique_ptr<Picture> design = Picture::read(QString::fromUtf8(c.file), c.bytes);
        for (const QString& button : {QStringLiteral("Dodaj wzór"), QStringLiteral("Anuluj")}) {
            SCOPED_TRACE(testing::Message() << c.file << " " << button.toStdString());
            // The references captured here stay valid because the timer fires while confirmDesign
            // is still running in the same round.
            QTimer::singleShot(0, [&] {
                auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                ASSERT_NE(dialog, nullptr);
                EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Dodaj własny wzór"));
                QStringList texts;
                QImage page;
                for (QLabel* label : dialog->findChildren<QLabel*>()) {
                    texts << label->text();
                    if (!label->pixmap().isNull())
                        page = label->pixmap().toImage();
                }
                EXPECT_TRUE(texts.contains(c.text)) << texts.join('|').toStdString();
                ASSERT_FALSE(page.isNull());
                EXPECT_EQ(page.width() > page.height(), c.landscape);
                // Red a quarter of the way in and white at three quarters fix which way up the
                // page is: turned by 180 degrees, the two points would swap.
                EXPECT_EQ(QColor(page.pixel(page.width() / 4, page.height() / 4)), QColor(Qt::red));
                EXPECT_EQ(QColor(page.pixel(page.width() * 3 / 4, page.height() * 3 / 4)), QColor(Qt::white));
                // The click is what ends the dialog, so confirmDesign below returns only after the
                // checks above have run.
                for (QPushButton* push : dialog->findChildren<QPushButton*>())
                    if (push->text() == button)
                        push->click();
            });
            EXPECT_EQ(platform.confirmDesign(nullptr, *design, c.description), button == QStringLiteral("Dodaj wzór"));
        }
    }
}
