/*
 * Prints through the real print dialog and checks that a second dialog from the same QtPlatform
 * starts on the printer settings chosen in the first. whilePrintDialogIsOpen queues the user's
 * steps, and the blocking choosePrinter that follows opens the dialog they act on. Both tests need
 * one platform object for both dialogs, because the kept choice is what they look at.
 */
#include "shared/ui/drukarka/qprinterdevice.h"
#include "shared/ui/platform/qtplatform.h"
#include "tests/support/qtprinting.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

// Runs `use` on the print dialog once it is open; `use` closes it, and a control
// it cannot find fails the test and cancels the dialog.
void whilePrintDialogIsOpen(const std::function<void(QPrintDialog&)>& use) {
    // The function is copied into the timer because this helper returns before the dialog opens.
    // What it captured by reference has to live until choosePrinter returns.
    QTimer::singleShot(0, [use] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // Qt does not support exceptions passing through its event loop, so a missing control is
        // caught here; rejecting the dialog lets choosePrinter return.
        try {
            use(*dialog);
        } catch (const std::runtime_error& missing) {
            ADD_FAILURE() << "no control " << missing.what() << " in the print dialog";
            dialog->reject();
        }
    });
}

template <typename Control>
Control& control(QPrintDialog& dialog, const char* name) {
    // Throws instead of using ASSERT, since a function returning a reference cannot use it, and
    // the throw also skips the remaining steps.
    auto* found = dialog.findChild<Control*>(QString::fromLatin1(name));
    if (!found)
        throw std::runtime_error(name);
    return *found;
}

void printOneLine(PageDevice& device) {
    device.beginDocument();
    device.textOut(0, 0, QStringLiteral("Lista tematów"));
    device.endDocument();
}

bool isPdf(const QString& path) {
    QFile file(path);
    // A PDF starts with these five bytes. A missing or shorter file gives false.
    return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
}

}  // namespace

TEST(QtPlatformPrinting, TheNextPrintDialogStartsOnThePrinterChosenLast) {
    const QTemporaryDir output;
    const QString firstPdf = output.filePath(QStringLiteral("lista.pdf"));
    const QString secondPdf = output.filePath(QStringLiteral("notatka.pdf"));
    QtPlatform platform(QStringLiteral("Notatnik"));

    whilePrintDialogIsOpen([&](QPrintDialog& dialog) {
        auto& printers = control<QComboBox>(dialog, "printers");
        printers.setCurrentIndex(printers.count() - 1);  // the PDF file comes last
        control<QLineEdit>(dialog, "filename").setText(firstPdf);
        control<QSpinBox>(dialog, "copies").setValue(3);
        dialog.accept();
    });
    const std::unique_ptr<PageDevice> first = platform.choosePrinter(nullptr);
    ASSERT_NE(first, nullptr);
    printOneLine(*first);
    EXPECT_TRUE(isPdf(firstPdf));

    QString startFile;
    int startCopies = 0;
    whilePrintDialogIsOpen([&](QPrintDialog& dialog) {
        // Read before the new name is set, because these values show what the dialog started with.
        startFile = control<QLineEdit>(dialog, "filename").text();
        startCopies = control<QSpinBox>(dialog, "copies").value();
        control<QLineEdit>(dialog, "filename").setText(secondPdf);
        dialog.accept();
    });
    const std::unique_ptr<PageDevice> second = platform.choosePrinter(nullptr);
    EXPECT_EQ(startFile, firstPdf);
    EXPECT_EQ(startCopies, 3);
    // The kept printer takes a second printout.
    ASSERT_NE(second, nullptr);
    printOneLine(*second);
    EXPECT_TRUE(isPdf(secondPdf));
}

TEST(QtPlatformPrinting, TheNextPrintDialogStartsOnTheQueueChosenLast) {
    const QStringList queues = QPrinterInfo::availablePrinterNames();
    if (queues.size() < 2)
        GTEST_SKIP() << "SKIPPED: needs two printers, this machine has " << queues.size()
                     << "; the desktop suite runs this on a CUPS scheduler of its own";
    // Takes a queue other than the default, so that a remembered choice can be told from the
    // default: the last one if the first is the default, otherwise the first.
    const QString other = queues.first() == QPrinterInfo::defaultPrinterName() ? queues.last() : queues.first();
    QtPlatform platform(QStringLiteral("Notatnik"));
    for (int dialog = 0; dialog < 2; ++dialog) {
        QString startQueue;
        whilePrintDialogIsOpen([&](QPrintDialog& shown) {
            auto& printers = control<QComboBox>(shown, "printers");
            startQueue = printers.currentText();
            printers.setCurrentText(other);
            shown.accept();
        });
        const std::unique_ptr<PageDevice> chosen = platform.choosePrinter(nullptr);
        ASSERT_NE(chosen, nullptr);
        // The cast relies on choosePrinter returning a QPrinterDevice; the PageDevice interface is
        // not used for the printer's name.
        EXPECT_EQ(static_cast<QPrinterDevice&>(*chosen).printer().printerName(), other);
        // The first round has to start on the system default, the second on the queue chosen in
        // the first.
        EXPECT_EQ(startQueue, dialog == 0 ? QPrinterInfo::defaultPrinterName() : other);
    }
}
