/*
 * Edits one note at a time in a window that is hidden, not destroyed, between notes. setNote only
 * records the path and title; FormCreate must follow to read the font and the text. Leaving by
 * button, Escape or a desktop close ends in SpeedButton4Click, which saves first and hides the
 * window only when the note was saved or the user agreed to drop the changes. Printing takes the
 * lines from the editor, not from the file.
 */
#include "notes/ui/logowania/tlogowania_f.h"

#include "notes/model/czcionki/fontsettings.h"
#include "notes/model/logowania/notetext.h"
#include "notes/ui/logowania/wrappedlines.h"
#include "notes/ui/notesprintout.h"
#include "notes/ui/wyglad/notespictures.h"
#include "notes/ui/wyglad/picturebutton.h"
#include "shared/model/core/colorvalue.h"
#include "shared/model/core/fontstyle.h"
#include "shared/model/files/programpath.h"
#include "shared/model/text/cp1250.h"
#include "shared/ui/platform/guarded.h"
#include "shared/ui/platform/platform.h"
#include "shared/ui/widgets/formparts.h"
#include "shared/ui/widgets/keyboard.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>

#include <algorithm>

namespace {

constexpr int largestPoints = 500;  // larger sizes from a damaged font file would stall the layout
// Wrapping a line takes time growing with the square of its length: a megabyte on one
// line would freeze the editor for half a minute, so such a note is shown unwrapped.
constexpr qsizetype longestWrappedLine = 10000;

// Scans break by break and stops at the first line that is too long. With length 3, "abc\nabcd"
// gives true: the first line measures 3 and passes, the second measures 8 - 4 = 4.
bool hasLineLongerThan(const QString& text, qsizetype length) {
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        // The last line has no break after it, so it is measured to the end of the text.
        if ((end < 0 ? text.size() : end) - start > length)
            return true;
        if (end < 0)
            return false;
        start = end + 1;
    }
}

}  // namespace

// CustomizeWindowHint drops the default title bar buttons, leaving just the title. The child
// widgets belong to this window through their parent, so Qt deletes them with it.
Tlogowania_f::Tlogowania_f(Platform& platform, FontSettings& fontSettings, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      platform_(platform), fontSettings_(fontSettings) {
    setFixedSize(536, 476);
    formparts::fillBackground(*this, QColor(245, 245, 245));

    Label1 = new QLabel(QStringLiteral("Notatnik"), this);
    Label1->move(20, 20);
    QFont labelFont = formparts::pixelFont(QStringLiteral("Arial"), 16);
    labelFont.setBold(true);
    Label1->setFont(labelFont);
    QPalette quiet = Label1->palette();
    quiet.setColor(QPalette::WindowText, formparts::grey);
    Label1->setPalette(quiet);

    SpeedButton3 = new PictureButton(notespictures::printer(), QStringLiteral("Drukuj"), QString(), this);
    SpeedButton3->setGeometry(412, 8, 53, 45);
    SpeedButton4 = new PictureButton(notespictures::back(), QStringLiteral("Powrót"), QString(), this);
    SpeedButton4->setGeometry(472, 8, 53, 45);
    for (PictureButton* button : {SpeedButton3, SpeedButton4})
        button->setIconSize(QSize(24, 24));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setGeometry(8, 60, 521, 405);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab leads on to the commands; otherwise the keyboard could never leave the note.
    Memo1->setTabChangesFocus(true);
    QFont memoFont(QStringLiteral("Arial"));
    // Starts at the desktop's text size; applyNotesFont replaces it once a note is opened.
    memoFont.setPointSizeF(QApplication::font().pointSizeF());
    Memo1->setFont(memoFont);

    connect(SpeedButton3, &QToolButton::clicked, this, &Tlogowania_f::SpeedButton3Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &Tlogowania_f::SpeedButton4Click);

    Memo1->setAccessibleName(QStringLiteral("Notatka"));
    keyboard::addShortcut(*SpeedButton3, QKeySequence(Qt::CTRL | Qt::Key_P));
    // Escape leaves as "Powrót" does, saving the note.
    keyboard::closeOnEscape(*this, *SpeedButton4);
    keyboard::focusOnShow(*this, *Memo1);
    setTabOrder(Memo1, SpeedButton3);
    setTabOrder(SpeedButton3, SpeedButton4);

    formparts::centreOnScreen(*this);
}

// Changes where noteFile() points at once, so the previous note must be saved before this call.
void Tlogowania_f::setNote(const QString& notePath, const QString& noteTitle) {
    notePath_ = notePath;
    noteTitle_ = noteTitle;
}

QString Tlogowania_f::noteFile() const { return programpath::resolve(editorFolder_, notePath_); }

void Tlogowania_f::FormCreate() {
    setWindowTitle(noteTitle_);
    // Must be set before noteFile() is used below, since the note path is relative to it.
    editorFolder_ = QDir::currentPath();
    // The call at program start ends here, as no note has been chosen.
    if (notePath_.isEmpty())
        return;
    fontSettings_.LoadFontSettings(notesFontFile);
    applyNotesFont();
    // Emptied before opening, so a failed open does not leave the previous note's text under the
    // new path.
    Memo1->clear();
    const QString text = notetext::open(noteFile());
    const bool wrap = !hasLineLongerThan(text, longestWrappedLine);
    // The mode is set before the text goes in; otherwise a very long line could first be laid out
    // wrapped.
    Memo1->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    // Wrapped text always fits the width; unwrapped lines need a bar to reach their ends.
    Memo1->setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    Memo1->setPlainText(text);
}

void Tlogowania_f::applyNotesFont() {
    const FontChoice notes = fontSettings_.font();
    QFont font = Memo1->font();
    // An empty face name, as in a zeroed record, keeps the font the editor already has.
    if (!notes.name.isEmpty())
        font.setFamily(notes.name);
    // Zero or negative sizes, which Qt does not accept, fall back to the desktop's size; 12 stays
    // 12 and 9000 becomes 500.
    font.setPointSizeF(notes.size > 0 ? std::min(notes.size, largestPoints) : QApplication::font().pointSizeF());
    applyStyle(font, notes.style);
    Memo1->setFont(font);
    QPalette colours = Memo1->palette();
    colours.setColor(QPalette::Text, colorvalue::toColor(notes.color));
    // The chosen colour is fixed, so its white paper is too: a dark desktop palette would hide it.
    colours.setColor(QPalette::Base, Qt::white);
    Memo1->setPalette(colours);
}

// Returns false only when the user declines the replacement of characters; a failed write leaves
// as an exception instead.
bool Tlogowania_f::ZapiszNotatke() {
    // Raw, so that no-break spaces stay what they are.
    const QString text = notetext::withPlainBreaks(Memo1->document()->toRawText());
    // The question appears only for text that Windows-1250 cannot hold; other notes are saved
    // without asking.
    if (!cp1250::canEncode(text) &&
        !platform_.ask(this, QStringLiteral("Pytanie"),
                       QStringLiteral("Notatka zawiera znaki, których nie można zapisać w pliku notatek.\n"
                                      "Zapisać ją, zamieniając te znaki na „?” ?")))
        return false;
    notetext::save(noteFile(), text);
    return true;
}

bool Tlogowania_f::saveOrDrop(const QString& question) {
    // Stays false both when the user declines and when the save throws, so either case leads to
    // the question about dropping the changes.
    bool saved = false;
    runGuarded(platform_, this, [this, &saved] { saved = ZapiszNotatke(); });
    return saved || platform_.ask(this, QStringLiteral("Pytanie"), question, Platform::Answer::No);
}

void Tlogowania_f::SpeedButton4Click() {
    // Staying open keeps the text in the editor, so the user can correct it or try again.
    if (!saveOrDrop(dropChangesQuestion))
        return;
    setEnabled(false);
    hide();
}

void Tlogowania_f::SpeedButton3Click() {
    runGuarded(platform_, this,
               [this] { printInNotesFont(platform_, this, fontSettings_, windowTitle(), displayLines(*Memo1)); });
}

void Tlogowania_f::closeEvent(QCloseEvent* event) {
    // The window has no close button; a close from the desktop leaves as "Powrót" does.
    event->ignore();
    SpeedButton4Click();
}
