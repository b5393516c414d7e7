#pragma once

#include <QDialog>
#include <QPointer>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;

// A window's help: its text, which takes the keyboard with its focus framed, and
// "Zamknij". Escape closes it and the focus goes back where it was.
class HelpWindow final : public QDialog {
    Q_OBJECT
public:
    HelpWindow(QWidget& owner, const QString& title, const QStringList& lines);

    // Opens the help over its window, or brings it forward when open.
    void open() override;

    QPlainTextEdit* tekst = nullptr;
    QPushButton* zamknij = nullptr;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    QPointer<QWidget> focusBefore_;
};

namespace help {

// F1 anywhere in `window` opens its help, made here and kept with the window.
HelpWindow& attach(QWidget& window, const QString& title, const QStringList& lines);

}  // namespace help
