/*
 * Shows help lines in a window of its own that F1 opens over its owner. attach ties window and key
 * together; open remembers where the focus was, and hideEvent hands it back.
 */
#include "shared/ui/widgets/helpwindow.h"

#include "shared/ui/widgets/focusframestyle.h"
#include "shared/ui/widgets/keyboard.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

HelpWindow::HelpWindow(QWidget& owner, const QString& title, const QStringList& lines) : QDialog(&owner) {
    setWindowTitle(QStringLiteral("Pomoc: %1").arg(title));
    setAccessibleName(windowTitle());
    auto* layout = new QVBoxLayout(this);
    tekst = new QPlainTextEdit(this);
    tekst->setReadOnly(true);
    // Read-only text still takes the keyboard: arrows and Page keys move through it.
    tekst->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    tekst->setPlainText(lines.join(QLatin1Char('\n')));
    tekst->setAccessibleName(QStringLiteral("Pomoc"));
    tekst->setMinimumSize(560, 360);
    layout->addWidget(tekst);
    zamknij = new QPushButton(QStringLiteral("Zamknij"), this);
    // Otherwise the dialog would take it as its default button, and Enter in the text would close
    // the help.
    zamknij->setAutoDefault(false);
    layout->addWidget(zamknij, 0, Qt::AlignRight);
    connect(zamknij, &QPushButton::clicked, this, &QDialog::reject);
    followFocusWithFrame(this);
    keyboard::focusOnShow(*this, *tekst);
}

void HelpWindow::open() {
    // F1 pressed while the help is already open must not replace the remembered control with one
    // of the help's own.
    if (!isVisible())
        focusBefore_ = QApplication::focusWidget();
    show();
    raise();
    activateWindow();
    tekst->setFocus(Qt::ActiveWindowFocusReason);
}

void HelpWindow::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (QWidget* owner = parentWidget()) {
        // The owner is activated first, so that the control regains the focus in an active window.
        owner->activateWindow();
        if (focusBefore_ && owner->isAncestorOf(focusBefore_))
            focusBefore_->setFocus(Qt::OtherFocusReason);
    }
}

namespace help {

HelpWindow& attach(QWidget& window, const QString& title, const QStringList& lines) {
    // Both objects are children of the window, so the returned reference holds as long as the
    // window lives.
    auto* shown = new HelpWindow(window, title, lines);
    auto* key = new QShortcut(QKeySequence(Qt::Key_F1), &window);
    key->setContext(Qt::WindowShortcut);
    QObject::connect(key, &QShortcut::activated, shown, &HelpWindow::open);
    return *shown;
}

}  // namespace help
