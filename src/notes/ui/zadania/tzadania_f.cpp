#include "notes/ui/zadania/tzadania_f.h"

#include "notes/model/czcionki/fontsettings.h"
#include "notes/model/zadania/topiclistlock.h"
#include "notes/ui/czcionki/tfont_f.h"
#include "notes/ui/logowania/tlogowania_f.h"
#include "notes/ui/notesprintout.h"
#include "notes/ui/wyglad/linklabel.h"
#include "notes/ui/wyglad/notespictures.h"
#include "notes/ui/wyglad/picturebutton.h"
#include "notes/ui/zadania/helptext.h"
#include "shared/model/core/clockformat.h"
#include "shared/model/product/product_settings.h"
#include "shared/model/text/cp1250.h"
#include "shared/ui/Wizyt/wizyt.h"
#include "shared/ui/platform/guarded.h"
#include "shared/ui/platform/platform.h"
#include "shared/ui/widgets/formparts.h"
#include "shared/ui/widgets/keyboard.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace {

const QRect listArea(12, 48, 561, 257);
// Handed to the name query as its length limit.
constexpr int longestTopicName = 255;

}  // namespace

Tzadania_f::Tzadania_f(Platform& platform, FontSettings& fontSettings, const QStringList& arguments, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      platform_(platform), fontSettings_(fontSettings), arguments_(arguments) {
    setWindowTitle(QStringLiteral("Notatnik"));
    setFixedSize(583, 341);
    formparts::fillBackground(*this, QColor(244, 244, 244));
    buildControls();
    buildHelpPanel();
    formparts::centreOnScreen(*this);
    // Comes last because it fills the list, which must exist by then. The window is kept even if
    // loading fails; adding and removing then refuse to work.
    runGuarded(platform_, this, [this] { FormCreate(); });
}

// The windows stay owned by the caller and must outlive their use here. Until this call the
// pointers are unset, which is why the handlers test them.
void Tzadania_f::attach(Tform3& form3, Tlogowania_f& logowania_f, Tfont_f& font_f, TopicListLock& lock) {
    form3_ = &form3;
    logowania_f_ = &logowania_f;
    font_f_ = &font_f;
    lock_ = &lock;
}

void Tzadania_f::buildControls() {
    struct Command {
        // A reference to the member pointer, so that the loop below stores each new button in its
        // own member.
        PictureButton*& button;
        QIcon picture;
        QString caption;
        QString hint;
        QRect place;
        void (Tzadania_f::*handler)();
    };
    // Adding a toolbar command takes a row here, a member for the button and a place in the tab
    // order of describeControls().
    const Command commands[] = {
        {SpeedButton2,
         notespictures::addTopic(),
         QStringLiteral("Dodaj"),
         QStringLiteral("Dodawanie nowego tematu"),
         {12, 8, 49, 37},
         &Tzadania_f::SpeedButton2Click},
        {SpeedButton3,
         notespictures::deleteTopic(),
         QStringLiteral("Usuń"),
         QStringLiteral("Kasowanie tematu z listy"),
         {68, 8, 49, 37},
         &Tzadania_f::SpeedButton3Click},
        {SpeedButton4,
         notespictures::notebook(),
         QStringLiteral("Notatki"),
         QStringLiteral("Edytor własnych notatek"),
         {124, 8, 53, 37},
         &Tzadania_f::SpeedButton4Click},
        {SpeedButton5,
         notespictures::calendar(),
         QStringLiteral("Terminarz"),
         QStringLiteral("Terminarz zajęć"),
         {184, 8, 49, 37},
         &Tzadania_f::SpeedButton5Click},
        {SpeedButton8,
         notespictures::printer(),
         QStringLiteral("Drukuj"),
         QStringLiteral("Wydruk listy tematów"),
         {240, 8, 53, 37},
         &Tzadania_f::SpeedButton8Click},
        {SpeedButton9,
         notespictures::letters(),
         QString(),
         QString(),
         {300, 8, 53, 37},
         &Tzadania_f::SpeedButton9Click},
        {SpeedButton6,
         notespictures::info(),
         QStringLiteral("Info"),
         QString(),
         {372, 8, 53, 37},
         &Tzadania_f::SpeedButton6Click},
        {SpeedButton1,
         notespictures::exitDoor(),
         QStringLiteral("Koniec"),
         QStringLiteral("Koniec pracy programu"),
         {528, 8, 45, 37},
         &Tzadania_f::SpeedButton1Click},
    };
    for (const Command& command : commands) {
        command.button = new PictureButton(command.picture, command.caption, command.hint, this);
        command.button->setGeometry(command.place);
        connect(command.button, &QToolButton::clicked, this, command.handler);
    }
    // The font button's picture is drawn at 32, while PictureButton sets 20 for all.
    SpeedButton9->setIconSize(QSize(32, 32));

    listazadan = new QListWidget(this);
    listazadan->setGeometry(listArea);
    // selectedRow() relies on there being one selected item at most.
    listazadan->setSelectionMode(QAbstractItemView::SingleSelection);
    listazadan->setFont(formparts::pixelFont(QStringLiteral("Arial"), 13));
    // A double click anywhere in the box counts, below the last topic too.
    listazadan->viewport()->installEventFilter(this);
    listazadan->setAccessibleName(QStringLiteral("Lista tematów"));

    // Stands until the timer's first tick, a second after the start.
    Label1 = new QLabel(QStringLiteral("00:00:00"), this);
    Label1->move(12, 316);
    // Placed only after its size is known, since the position depends on the width. The list's
    // right edge is at 572: a label 60 wide stays at 500, one 100 wide moves to 472.
    Label2 = new LinkLabel(QString::fromUtf8(product::copyrightLine), this);
    for (QLabel* label : {Label1, static_cast<QLabel*>(Label2)}) {
        formparts::setTextLook(*label, QStringLiteral("Arial"), 11, formparts::grey);
        label->adjustSize();
    }
    // The copyright line is a product setting: a long one moves left to stay whole.
    Label2->move(std::min(500, listArea.right() - Label2->width()), 316);
    connect(Label2, &LinkLabel::clicked, this, &Tzadania_f::Label2Click);
    Label2->setAccessibleDescription(QStringLiteral("Wizytówka"));

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &Tzadania_f::Timer1Timer);
    Timer1->start();
}

void Tzadania_f::buildHelpPanel() {
    Panel1 = new QFrame(this);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(2);
    formparts::fillBackground(*Panel1, QColor(240, 240, 240));
    // Shown by the Info button, which also gives the panel its place over the list.
    Panel1->hide();

    Memo1 = new QPlainTextEdit(Panel1);
    Memo1->setGeometry(12, 12, 537, 205);
    Memo1->setPlainText(notesHelpLines().join(QLatin1Char('\n')));
    Memo1->setFont(formparts::pixelFont(QStringLiteral("Arial"), 11));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Disabling keeps the caret and the focus out of the help text; it would also grey the text,
    // hence the palette below.
    Memo1->setEnabled(false);
    Memo1->setAccessibleName(QStringLiteral("Pomoc"));
    // Read-only, yet as legible as an enabled memo.
    QPalette legible = Memo1->palette();
    legible.setColor(QPalette::Disabled, QPalette::Text, QColor(0, 0, 0));
    legible.setColor(QPalette::Disabled, QPalette::Base, QColor(255, 255, 255));
    Memo1->setPalette(legible);

    SpeedButton7 = new PictureButton(notespictures::close(), QStringLiteral("Zamknij"), QString(), Panel1);
    // Set after construction, which chose text under the icon; with this style PictureButton
    // leaves the painting to Qt.
    SpeedButton7->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    SpeedButton7->setIconSize(QSize(14, 14));
    SpeedButton7->setGeometry(456, 224, 93, 22);
    connect(SpeedButton7, &QToolButton::clicked, this, &Tzadania_f::SpeedButton7Click);
    // Called only now because it needs the buttons of both the window and the panel.
    describeControls();
}

void Tzadania_f::describeControls() {
    // This button has neither caption nor hint, so a screen reader would have nothing to read out.
    SpeedButton9->setAccessibleName(QStringLiteral("Czcionka notatek"));
    keyboard::addShortcut(*SpeedButton2, QKeySequence(Qt::Key_Insert));
    keyboard::addShortcut(*SpeedButton3, QKeySequence(Qt::Key_Delete));
    keyboard::addShortcut(*SpeedButton8, QKeySequence(Qt::CTRL | Qt::Key_P));
    keyboard::addShortcut(*SpeedButton7, QKeySequence(Qt::Key_Escape));
    // Enter opens the topic under the keyboard's cursor, as a double click opens the one clicked.
    connect(listazadan, &QListWidget::activated, this, [this](const QModelIndex& topic) {
        // openSelectedTopic() reads the selection and not the activated index, so the row has to
        // be selected first.
        listazadan->setCurrentRow(topic.row());
        openSelectedTopic();
    });
    // The key is only mentioned in the hint; the list's activated signal above does the work.
    SpeedButton4->setToolTip(keyboard::hintWithKey(SpeedButton4->toolTip(), QKeySequence(Qt::Key_Enter)));
    // The toolbar, the list, the copyright line; the list has the focus first.
    QWidget* order[] = {SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton8,
                        SpeedButton9, SpeedButton6, SpeedButton1, listazadan,   Label2};
    // Links neighbours pair by pair, nine calls for ten widgets. A widget left out of the array
    // gets no fixed place in the order.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    listazadan->setFocus();
}

void Tzadania_f::FormCreate() {
    // value() gives an empty string when the argument was not passed, so starting without a label
    // or prefix works.
    const QString label = arguments_.value(0);
    listazadan->clear();
    setWindowTitle(QStringLiteral("Notatnik ") + label);
    // The title and the emptied list come before this, so they hold even when loading throws.
    topics_.load(QDir::currentPath(), arguments_.value(1));
    fillList();
    selectFirst();
}

// Rebuilds the list from the table, which brings rows and indexes back in step. The selection is
// lost, so a caller that wants one must set it again.
void Tzadania_f::fillList() {
    listazadan->clear();
    listazadan->addItems(topics_.entries());
}

void Tzadania_f::selectFirst() {
    // A negative row means there is nothing to select.
    if (const int row = topics_.firstRow(); row >= 0)
        listazadan->setCurrentRow(row);
}

// Asks for the selected item and not the current one, as an item can be current without being
// selected. Gives -1 when nothing is selected.
int Tzadania_f::selectedRow() const {
    const QList<QListWidgetItem*> selected = listazadan->selectedItems();
    return selected.isEmpty() ? -1 : listazadan->row(selected.first());
}

// True means the command must stop, and the user has been told why. Adding and removing call it
// first, so a table that was never read is not changed.
bool Tzadania_f::refuseUnloadedTable() {
    if (topics_.isLoaded())
        return false;
    platform_.inform(this, QStringLiteral("Lista tematów nie została wczytana przy uruchomieniu programu, "
                                          "więc nie można jej zmieniać.\nSprawdź folder NOTATKI i uruchom "
                                          "program ponownie."));
    return true;
}

void Tzadania_f::SpeedButton2Click() {
    runGuarded(platform_, this, [this] {
        if (refuseUnloadedTable())
            return;
        // Checked before the name is asked for, so that nobody types one in vain.
        if (topics_.isFull()) {
            platform_.inform(this, QStringLiteral("Lista tematów jest pełna: mieści %1 tematów.\n"
                                                  "Usuń niepotrzebny temat, aby dodać nowy.")
                                       .arg(TopicTable::slotCount));
            return;
        }
        const std::optional<QString> name = platform_.inputQuery(this, QStringLiteral("Definiowanie tematów"),
                                                                 QStringLiteral("Podaj temat"), longestTopicName);
        // No value means the query was cancelled.
        if (!name)
            return;
        // The topic file is written in code page 1250. Polish letters fit, but Cyrillic ones, for
        // instance, would each turn into a question mark, so the user decides.
        if (!cp1250::canEncode(*name) &&
            !platform_.ask(this, QStringLiteral("Pytanie"),
                           QStringLiteral("Temat zawiera znaki, których nie można zapisać w pliku tematów.\n"
                                          "Zapisać go, zamieniając te znaki na „?” ?")))
            return;
        topics_.add(*name);
        // Shows the entry as the table now holds it, not the name as typed. It goes to the end of
        // both, which keeps row and index equal.
        listazadan->addItem(topics_.entries().back());
    });
}

void Tzadania_f::SpeedButton3Click() {
    runGuarded(platform_, this, [this] {
        if (refuseUnloadedTable())
            return;
        if (!platform_.ask(this, QStringLiteral("Pytanie"), QStringLiteral("Usunąć temat z listy ?")))
            return;
        try {
            topics_.remove(selectedRow());
        } catch (...) {
            fillList();  // the table as read back, though writing it failed
            // Goes on to runGuarded, which handles the failure; the list already matches the
            // table, but no row is selected.
            throw;
        }
        fillList();
        selectFirst();
    });
}

void Tzadania_f::SpeedButton4Click() { openSelectedTopic(); }

void Tzadania_f::listazadanDblClick() { openSelectedTopic(); }

// Shared by the button, the double click and Enter. The order is fixed: check the topic, save the
// note on screen, set the new one, load it, show it. A stop before setNote() leaves the editor
// with its old note.
void Tzadania_f::openSelectedTopic() {
    runGuarded(platform_, this, [this] {
        const int row = selectedRow();
        // Must come before at(row), which may not be given -1.
        if (row < 0 || !logowania_f_)
            return;
        const QString entry = topics_.entries().at(row);
        const QString note = topics_.notePath(row);
        // An empty path marks an entry that has no note file.
        if (note.isEmpty()) {
            platform_.inform(this, QStringLiteral("Temat „%1” nie zaczyna się numerem, więc nie ma "
                                                  "pliku notatek.")
                                       .arg(entry));
            return;
        }
        // The note shown so far is saved first, as "Powrót" saves it.
        if (logowania_f_->isVisible() && !logowania_f_->saveOrDrop(dropChangesQuestion))
            return;
        // Only after saveOrDrop(), which still needs the old note's path; FormCreate() then loads
        // from the path set here.
        logowania_f_->setNote(note, entry);
        logowania_f_->setEnabled(true);
        try {
            logowania_f_->FormCreate();
        } catch (...) {
            // A visible editor counts as holding a note to be saved. Hiding it keeps a failed load
            // from being saved later by the next topic or by closing.
            logowania_f_->hide();
            throw;
        }
        // The editor may already be open behind this window, where show() alone would change
        // nothing, so it is also raised and activated.
        logowania_f_->show();
        logowania_f_->raise();
        logowania_f_->activateWindow();
    });
}

void Tzadania_f::SpeedButton5Click() { platform_.startProgram(QStringLiteral("terminy.exe \"Moje zadania\"")); }

void Tzadania_f::SpeedButton8Click() {
    runGuarded(platform_, this, [this] {
        // Prints the entries from the table, not from the list widget.
        printInNotesFont(platform_, this, fontSettings_, QStringLiteral("Lista tematów"), topics_.entries());
    });
}

void Tzadania_f::SpeedButton9Click() {
    runGuarded(platform_, this, [this] {
        // Names the same font file that printInNotesFont() reads before a listing.
        if (font_f_)
            font_f_->ChooseFontSettings(notesFontFile, this);
    });
}

void Tzadania_f::SpeedButton6Click() {
    // The panel's contents are laid out for this size: the memo ends at 549 of 561 across, the
    // close button at 246 of 257 down.
    Panel1->setGeometry(listArea);
    Panel1->show();
    Panel1->raise();
}

void Tzadania_f::SpeedButton7Click() { Panel1->hide(); }

void Tzadania_f::Label2Click() {
    if (!form3_)
        return;
    form3_->setEnabled(true);
    form3_->show();
    form3_->raise();
    form3_->activateWindow();
}

void Tzadania_f::Timer1Timer() {
    Label1->setText(clockformat::longTime(platform_.now().time()));
    // Digits can differ in width, so the label is fitted again at each tick.
    Label1->adjustSize();
}

// Goes through closeEvent(), so the button asks and saves just as the title bar's close does.
void Tzadania_f::SpeedButton1Click() { close(); }

bool Tzadania_f::eventFilter(QObject* watched, QEvent* event) {
    // The filter is installed on the list's viewport, which receives the mouse events, and not on
    // the list itself.
    if (watched != listazadan->viewport())
        return QWidget::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonDblClick && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        listazadanDblClick();
        // Swallowed, as the list would otherwise emit activated for the same double click and open
        // the topic twice.
        return true;
    }
    // A click below the last topic keeps the selection, which Qt would clear.
    if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease) &&
        !listazadan->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint()).isValid()) {
        // The swallowed click can no longer bring the focus to the list, so it is given by hand.
        listazadan->setFocus(Qt::MouseFocusReason);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Every early return leaves the window open, because the event is refused at the start and never
// accepted again. Steps that can fail or be declined come first, the ones that cannot be undone
// last.
void Tzadania_f::closeEvent(QCloseEvent* event) {
    // Ending stops the process itself; a refused or failed end keeps the window.
    event->ignore();
    if (!platform_.ask(this, QStringLiteral("Pytanie"), QStringLiteral("Koniec pracy ?")))
        return;
    // The table first: the topics of this run must not wait on a note that cannot be saved.
    if (!runGuarded(platform_, this, [this] { topics_.save(); }))
        return;
    // The note on screen would otherwise be lost with the process.
    if (logowania_f_ && logowania_f_->isVisible() &&
        !logowania_f_->saveOrDrop(QStringLiteral("Notatka nie została zapisana. Zakończyć pracę bez jej zapisania?")))
        return;
    // Nothing after this asks the user anything, so the window fades only once the end is certain.
    Wygaszaj();
    // Released after the table was saved, so another notes program that takes the lock next reads
    // the finished list. It is done by hand here because the process ends on the next line.
    if (lock_)
        lock_->release();
    platform_.endProcess(0);
}

void Tzadania_f::Wygaszaj() { formparts::fadeOut(*this); }
