/*
 * Shows one schedule as a calendar, a list of entries and a form, and turns button presses into
 * changes of its file. Edits go through change(), which has ScheduleFile reread, alter and write
 * the file and then reloads schedule_; the handlers redraw from that copy. day_ decides what the
 * list holds: a set day gives that day's entries, an empty one the agenda. fillList() keeps the
 * listed entries in shown_ and puts each one's key in its row, so a choice outlives a rebuilt list
 * by key, not by pointer. Code that moves the calendar or refills the list blocks its signals
 * first, as those signals lead back to the same handlers.
 */
#include "terminy/ui/tterminy_f.h"

#include "shared/model/core/apperror.h"
#include "shared/ui/platform/guarded.h"
#include "shared/ui/platform/platform.h"
#include "shared/ui/widgets/formparts.h"
#include "shared/ui/widgets/keyboard.h"
#include "terminy/model/calendarfile.h"
#include "terminy/model/calendartree.h"
#include "terminy/model/icscodec.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QStyle>
#include <QTextCharFormat>
#include <QTimeEdit>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>

namespace {

const QString arial = QStringLiteral("Arial");
const QColor background(244, 244, 244);
// Red for Saturdays and Sundays that still reads on the white page.
const QColor weekendRed(176, 0, 0);

QLocale polish() { return QLocale(QLocale::Polish, QLocale::Poland); }

// The days and the entries are a white page with inks of their own, as the window
// has its own colour: navy, maroon and grey entries read under any desktop scheme.
// Days of the months around stand in grey, not in the faint look of switched off.
void whitePage(QWidget& widget) {
    QPalette palette = widget.palette();
    // A palette holds separate colours for each group, so one left out would show the desktop's
    // own when the window loses focus.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, Qt::white);
        palette.setColor(group, QPalette::AlternateBase, background);
        // The calendar draws days of the neighbouring months with the Disabled text colour, which
        // is how they come to be grey.
        palette.setColor(group, QPalette::Text, group == QPalette::Disabled ? formparts::grey : Qt::black);
    }
    widget.setPalette(palette);
}

QString timeText(const ScheduleEntry& entry) {
    // No time means an all-day entry; formEntry() and listawpisowChange() follow the same rule.
    return entry.time ? entry.time->toString(QStringLiteral("HH:mm")) : QStringLiteral("cały dzień");
}

FileDialogSettings calendarDialog() {
    return {QStringLiteral("Kalendarze iCalendar"), QStringLiteral("*.ics"), QStringLiteral("ics"), QDir::homePath()};
}

// An entry the file no longer holds was removed by another program meanwhile.
ScheduleEntry& existing(Schedule& schedule, const QString& key, const QDateTime& now) {
    // The key comes from the list on screen, while the schedule has just been read from the file,
    // so the lookup can miss.
    if (ScheduleEntry* entry = schedule.edit(key, now))
        return *entry;
    // Throwing gives up the change, so callers can use the returned reference without a test.
    throw AppError(QStringLiteral("Tego wpisu nie ma już w pliku terminarza: usunął go inny program."));
}

}  // namespace

Tterminy_f::Tterminy_f(Platform& platform, const QString& programFolder, const QString& scheduleName, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      platform_(platform), file_(programFolder, scheduleName) {
    // Ends with the application's name, so the desktop shows the title as it is.
    setWindowTitle(scheduleName + QStringLiteral(" - Terminarz"));
    // The build methods place controls at fixed coordinates for this size: "Koniec", for one, ends
    // at 612 + 96 = 708, 12 pixels from the right edge.
    setFixedSize(720, 382);
    setLocale(polish());
    formparts::fillBackground(*this, background);
    // The order matters: buildCommands() ties keys and the Tab order to the list and fields that
    // the two calls before it create.
    buildControls();
    buildForm();
    buildCommands();
    formparts::centreOnScreen(*this);
    // If the reading fails, schedule_ keeps its initial value and the agenda below is still drawn.
    // This must come after the controls are built and before showAgenda(), which shows what was
    // read.
    runGuarded(platform_, this, [this] { FormCreate(); });
    showAgenda();
}

void Tterminy_f::buildControls() {
    kalendarz = new QCalendarWidget(this);
    kalendarz->setGeometry(12, 12, 320, 210);
    kalendarz->setLocale(polish());
    kalendarz->setFirstDayOfWeek(Qt::Monday);
    kalendarz->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    kalendarz->setGridVisible(true);
    // Needs the width set above, which it shares out among the seven day columns.
    fitDayNames();
    // A click on another day sends both this signal and the one below, so the handler must do no
    // harm when run twice for the same day.
    connect(kalendarz, &QCalendarWidget::clicked, this, &Tterminy_f::kalendarzClick);
    // A click on the day already chosen changes no selection, yet shows that day.
    connect(kalendarz, &QCalendarWidget::selectionChanged, this, &Tterminy_f::kalendarzClick);
    // markBusyDays() marks only the days around the page shown, so each turn of the page needs it
    // again.
    connect(kalendarz, &QCalendarWidget::currentPageChanged, this, &Tterminy_f::markBusyDays);
    describeCalendarParts();
    if (auto* days = kalendarz->findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview")))
        whitePage(*days);
    QTextCharFormat weekend = kalendarz->weekdayTextFormat(Qt::Saturday);
    weekend.setForeground(weekendRed);
    for (Qt::DayOfWeek day : {Qt::Saturday, Qt::Sunday})
        kalendarz->setWeekdayTextFormat(day, weekend);

    tytulListy = formparts::label(this, QString(), QPoint(344, 12), formparts::navy);
    tytulListy->setFont(formparts::pixelFont(arial, 13, true));

    listawpisow = new QTreeWidget(this);
    listawpisow->setGeometry(344, 32, 364, 190);
    listawpisow->setRootIsDecorated(false);
    listawpisow->setAllColumnsShowFocus(true);
    listawpisow->setSelectionMode(QAbstractItemView::SingleSelection);
    listawpisow->setHeaderLabels(
        {QStringLiteral("Data"), QStringLiteral("Godzina"), QStringLiteral("Treść"), QStringLiteral("Wykonane")});
    // A tree widget stretches its last column by default. With that off, the spare width goes to
    // the text: at most 364 - 76 - 70 - 70 = 148 pixels, less the frame and a scroll bar.
    listawpisow->header()->setStretchLastSection(false);
    listawpisow->header()->setSectionResizeMode(ColumnText, QHeaderView::Stretch);
    listawpisow->setColumnWidth(ColumnDate, 76);
    listawpisow->setColumnWidth(ColumnTime, 70);
    listawpisow->setColumnWidth(ColumnDone, 70);
    listawpisow->setFont(formparts::pixelFont(arial, 12));
    whitePage(*listawpisow);
    connect(listawpisow, &QTreeWidget::currentItemChanged, this, &Tterminy_f::listawpisowChange);
    connect(listawpisow, &QTreeWidget::itemChanged, this, &Tterminy_f::listawpisowCheck);
}

// The calendar's own paging buttons take Tab like every command; those without a
// caption, and the grid of days, get names for a screen reader.
void Tterminy_f::describeCalendarParts() {
    kalendarz->setAccessibleName(QStringLiteral("Kalendarz"));
    const std::pair<const char*, const char*> named[] = {
        {"qt_calendar_prevmonth", "Poprzedni miesiąc"},
        {"qt_calendar_nextmonth", "Następny miesiąc"},
        {"qt_calendar_yearedit", "Rok"},
        {"qt_calendar_calendarview", "Dni miesiąca"},
    };
    // The parts are found by the object names QCalendarWidget gives its inner widgets; one that is
    // not found just goes without a spoken name.
    for (const auto& [part, name] : named)
        if (auto* widget = kalendarz->findChild<QWidget*>(QLatin1String(part)))
            widget->setAccessibleName(QString::fromUtf8(name));
    for (QToolButton* button : kalendarz->findChildren<QToolButton*>())
        keyboard::makeFocusable(*button);
}

// "niedz." where the columns have room for it, else one letter a day, never a cut name.
void Tterminy_f::fitDayNames() {
    // Measures in the grid's own font, as that is what the names are drawn in, and in the
    // calendar's if the grid is not found.
    const QWidget* days = kalendarz->findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview"));
    const QFontMetrics metrics(days ? days->font() : kalendarz->font());
    // The widest of the seven names decides for the whole row, so full and one-letter names never
    // mix.
    int widest = 0;
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day)
        widest = std::max(widest, metrics.horizontalAdvance(polish().dayName(day, QLocale::ShortFormat)));
    const int frame = 2 * kalendarz->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const int textMargins = 2 * (kalendarz->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 2);
    // With a frame of 1 and a focus margin of 2 pixels, a column has (320 - 2) / 7 = 45 pixels and
    // the margins take 2 * (2 + 2) = 8, so names up to 37 pixels wide are spelled out.
    const bool fits = widest + textMargins <= (kalendarz->width() - frame) / 7;
    kalendarz->setHorizontalHeaderFormat(fits ? QCalendarWidget::ShortDayNames : QCalendarWidget::SingleLetterDayNames);
}

void Tterminy_f::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A font change may arrive before buildControls() has made the calendar, hence the test of the
    // pointer.
    if (event->type() == QEvent::FontChange && kalendarz)
        fitDayNames();
}

void Tterminy_f::buildForm() {
    formparts::loweredPanel(this, QRect(12, 232, 696, 70), background);
    QLabel* dayLabel = formparts::label(this, QStringLiteral("Dzień:"), QPoint(24, 246), Qt::black);
    QLabel* textLabel = formparts::label(this, QStringLiteral("Treść:"), QPoint(24, 274), Qt::black);
    // Each field right of its label and at least as wide as its text needs in the
    // desktop's font, the next label after it.
    const int fields = std::max({80, dayLabel->geometry().right() + 8, textLabel->geometry().right() + 8});
    data = new QDateEdit(this);
    dayLabel->setBuddy(data);
    data->setLocale(polish());
    data->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    data->setCalendarPopup(true);
    data->setGeometry(fields, 242, std::max(110, data->sizeHint().width()), 22);

    QLabel* timeLabel =
        formparts::label(this, QStringLiteral("Godzina:"), QPoint(data->geometry().right() + 16, 246), Qt::black);
    godzina = new QTimeEdit(this);
    timeLabel->setBuddy(godzina);
    godzina->setDisplayFormat(QStringLiteral("HH:mm"));
    godzina->setTime(QTime(8, 0));
    godzina->setGeometry(timeLabel->geometry().right() + 8, 242, std::max(70, godzina->sizeHint().width()), 22);

    calydzien = new QCheckBox(QStringLiteral("cały dzień"), this);
    calydzien->move(godzina->geometry().right() + 14, 244);
    // Its box stands on the window's own light grey: white inside, so that under a
    // dark scheme an empty box does not look ticked.
    whitePage(*calydzien);
    // Ticking the box only disables the time field; its value stays, so unticking brings the same
    // hour back.
    connect(calydzien, &QCheckBox::toggled, godzina, &QWidget::setDisabled);

    tresc = new QLineEdit(this);
    // The right edge stays at 696 however wide the labels are: with fields at 80 the box is 616
    // wide. That leaves 12 pixels to the panel's edge at 708.
    tresc->setGeometry(fields, 270, 696 - fields, 22);
    textLabel->setBuddy(tresc);
}

void Tterminy_f::buildCommands() {
    struct Command {
        // Refers to the window's own pointer, so the loop below fills in dodaj, zapisz and the
        // rest as it makes each button. Code that uses those pointers must come after the loop.
        QToolButton*& button;
        QString caption;
        QString hint;
        QRect place;
        void (Tterminy_f::*handler)();
    };
    const Command commands[] = {
        {dodaj,
         QStringLiteral("Dodaj"),
         QStringLiteral("Dodaje nowy wpis z formularza"),
         {12, 314, 96, 22},
         &Tterminy_f::dodajClick},
        {zapisz,
         QStringLiteral("Zapisz zmiany"),
         QStringLiteral("Zapisuje formularz we wskazanym wpisie"),
         {112, 314, 96, 22},
         &Tterminy_f::zapiszClick},
        {wykonane,
         QStringLiteral("Wykonane"),
         QStringLiteral("Oznacza wskazany wpis jako wykonany lub nie"),
         {212, 314, 96, 22},
         &Tterminy_f::wykonaneClick},
        {usun,
         QStringLiteral("Usuń"),
         QStringLiteral("Usuwa wskazany wpis"),
         {312, 314, 96, 22},
         &Tterminy_f::usunClick},
        {dzisiaj,
         QStringLiteral("Dziś i zaległe"),
         QStringLiteral("Wpisy na dziś i te, których jeszcze nie wykonano"),
         {12, 344, 96, 22},
         &Tterminy_f::dzisiajClick},
        {importuj,
         QStringLiteral("Importuj..."),
         QStringLiteral("Dołącza wpisy z pliku .ics"),
         {112, 344, 96, 22},
         &Tterminy_f::importujClick},
        {eksportuj,
         QStringLiteral("Eksportuj..."),
         QStringLiteral("Zapisuje terminarz w pliku .ics"),
         {212, 344, 96, 22},
         &Tterminy_f::eksportujClick},
        {koniec,
         QStringLiteral("Koniec"),
         QStringLiteral("Koniec pracy programu"),
         {612, 344, 96, 22},
         &Tterminy_f::koniecClick},
    };
    for (const Command& command : commands) {
        command.button = formparts::speedButton(this, command.caption, command.place);
        command.button->setToolTip(command.hint);
        formparts::setTextLook(*command.button, arial, 12, formparts::navy);
        connect(command.button, &QToolButton::clicked, this, command.handler);
    }
    listawpisow->setAccessibleName(QStringLiteral("Wpisy"));
    // Begins just right of "Eksportuj...", which ends at 308. showZoneNote() cuts the text to 612
    // - 8 - 316 = 288 pixels, so it stops short of "Koniec".
    uwagaStref = formparts::label(this, QString(), QPoint(316, 348), formparts::maroon);
    uwagaStref->hide();
    // Enter in "Treść" adds the entry; Delete on the list deletes the chosen one.
    connect(tresc, &QLineEdit::returnPressed, dodaj, &QToolButton::click);
    dodaj->setToolTip(keyboard::hintWithKey(dodaj->toolTip(), QKeySequence(Qt::Key_Enter)));
    // The shortcut works only while the list itself has the focus, so Delete in the text field
    // still deletes a character.
    auto* deleteKey = new QShortcut(QKeySequence(Qt::Key_Delete), listawpisow, nullptr, nullptr, Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, usun, &QToolButton::click);
    usun->setToolTip(keyboard::hintWithKey(usun->toolTip(), QKeySequence(Qt::Key_Delete)));

    // As the eye reads: the calendar's bar and days, the entries, the form, the commands.
    QList<QWidget*> order;
    for (const char* part : {"qt_calendar_prevmonth", "qt_calendar_monthbutton", "qt_calendar_yearbutton",
                             "qt_calendar_nextmonth", "qt_calendar_calendarview"})
        if (auto* widget = kalendarz->findChild<QWidget*>(QLatin1String(part)))
            order << widget;
    order << listawpisow << data << godzina << calydzien << tresc << dodaj << zapisz << wykonane << usun << dzisiaj
          << importuj << eksportuj << koniec;
    // setTabOrder() links one pair at a time, so the chain is built from front to back; five
    // calendar parts and 13 other controls make 17 links.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// Only a damaged file is dealt with here. Other errors, including one from keepAside(), pass on to
// the runGuarded() call in the constructor.
void Tterminy_f::FormCreate() {
    try {
        schedule_ = file_.read();
    } catch (const DamagedCalendarFile& damaged) {
        offerKeepAside(damaged);
    }
}

// After a "no" the window opens with an empty list, and later changes are refused because
// ScheduleFile::change() never writes a damaged file.
void Tterminy_f::offerKeepAside(const DamagedCalendarFile& damaged) {
    platform_.showError(this, damaged.text() + QStringLiteral("\nProgram nie zmieni tego pliku bez Twojej zgody."));
    if (!platform_.ask(this, QStringLiteral("Pytanie"),
                       QStringLiteral("Odłożyć uszkodzony plik pod nową nazwą i zacząć pusty terminarz „%1” ?\n"
                                      "Nie: plik zostaje, jak jest, a terminarza nie można zmieniać.")
                           .arg(file_.name())))
        return;
    // Once the file is moved, the schedule has none and so reads as empty; no new file has to be
    // made here.
    const QString aside = file_.keepAside(platform_.now());
    platform_.inform(this, QStringLiteral("Uszkodzony plik zachowano jako „%1”.").arg(aside));
}

QDate Tterminy_f::today() const { return platform_.now().date(); }

void Tterminy_f::change(const std::function<void(Schedule&)>& change) {
    // If this throws, the line below is skipped and schedule_ keeps what was last read. On success
    // the second read also brings in what other programs wrote. Nothing is redrawn here; that is
    // left to the caller.
    file_.change(platform_.now(), change);
    schedule_ = file_.read();
}

void Tterminy_f::showSchedule() {
    fillList();
    markBusyDays();
    showZoneNote();
}

void Tterminy_f::showZoneNote() {
    // A schedule without a tree has no zones to report; the empty note then hides the label at the
    // end.
    const QString note = schedule_.tree ? zonerules::note(schedule_.tree->standIns()) : QString();
    // One line between the commands; the whole text in the tip and for a screen reader.
    uwagaStref->setText(uwagaStref->fontMetrics().elidedText(note, Qt::ElideRight, koniec->x() - 8 - uwagaStref->x()));
    uwagaStref->adjustSize();
    uwagaStref->setToolTip(note);
    uwagaStref->setAccessibleName(note);
    uwagaStref->setVisible(!note.isEmpty());
}

void Tterminy_f::showAgenda() {
    // Must come before turnTo(), because fillList() looks at day_ to choose between the agenda and
    // a single day.
    day_.reset();
    turnTo(today());
}

void Tterminy_f::showDay(const QDate& day) {
    day_ = day;
    turnTo(day);
}

void Tterminy_f::turnTo(const QDate& day) {
    {
        // Without this, setSelectedDate() would send selectionChanged, and kalendarzClick() would
        // set day_ and turn the agenda into a single day. The page change is silenced too, so the
        // bold days come from showSchedule() below.
        const QSignalBlocker quiet(kalendarz);
        kalendarz->setSelectedDate(day);
    }
    // The form follows the day shown, so a new entry falls on it unless the user picks another
    // date.
    data->setDate(day);
    showSchedule();
}

void Tterminy_f::fillList() {
    const QString title =
        day_ ? polish().toString(*day_, QStringLiteral("dddd, d MMMM yyyy")) : QStringLiteral("Na dziś i zaległe");
    tytulListy->setText(title);
    tytulListy->adjustSize();
    // Setting a tick box below would otherwise send itemChanged, and listawpisowCheck() would take
    // it for a user's tick and toggle the entry.
    const QSignalBlocker quiet(listawpisow);
    listawpisow->clear();
    // One reading of the clock serves the agenda and the overdue test, so a list filled around
    // midnight does not mix two days.
    const QDateTime now = platform_.now();
    // Replaces the entries behind the rows, so pointers got earlier from shownEntry() are no
    // longer valid.
    shown_ = day_ ? schedule_.day(*day_) : schedule_.agenda(now.date());
    for (const ScheduleEntry& entry : shown_) {
        auto* item = new QTreeWidgetItem(
            listawpisow, {entry.date.toString(QStringLiteral("dd.MM.yyyy")), timeText(entry), entry.text, QString()});
        item->setData(0, Qt::UserRole, entry.key);
        item->setToolTip(ColumnText, entry.text);
        if (entry.kind == ScheduleEntry::Kind::Task) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(ColumnDone, entry.done ? Qt::Checked : Qt::Unchecked);
        } else {
            // New items are checkable by default, so the flag has to be taken off an event.
            item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
            item->setText(ColumnDone, QStringLiteral("wydarzenie"));
        }
        // Done comes first: a finished entry is grey even if its day has passed, and maroon is
        // left for overdue ones still to do.
        if (entry.done || isOverdue(entry, now))
            for (int column = ColumnDate; column <= ColumnDone; ++column)
                item->setForeground(column, entry.done ? formparts::grey : formparts::maroon);
    }
}

void Tterminy_f::markBusyDays() {
    // A null date clears the formats of all dates, so a day that has lost its last entry goes back
    // to plain.
    kalendarz->setDateTextFormat(QDate(), QTextCharFormat());
    // The grid has 42 cells and a month at least 28 days, so no more than 14 cells belong to its
    // neighbours. For May, the range below runs from 17 April to 15 June.
    const QDate first(kalendarz->yearShown(), kalendarz->monthShown(), 1);
    QTextCharFormat busy;
    busy.setFontWeight(QFont::Bold);
    busy.setForeground(formparts::navy);
    // The page shows a few days of the months around it too.
    for (const QDate& day : schedule_.busyDays(first.addDays(-14), first.addMonths(1).addDays(14)))
        kalendarz->setDateTextFormat(day, busy);
}

// Choosing a row also runs listawpisowChange(), which loads the entry into the form. A key that is
// not in the list changes nothing.
void Tterminy_f::select(const QString& key) {
    for (int row = 0; row < listawpisow->topLevelItemCount(); ++row)
        if (listawpisow->topLevelItem(row)->data(0, Qt::UserRole).toString() == key)
            listawpisow->setCurrentItem(listawpisow->topLevelItem(row));
}

QString Tterminy_f::selectedKey() const {
    const QTreeWidgetItem* item = listawpisow->currentItem();
    // The current row need not be selected: Ctrl+click takes the selection off and leaves the row
    // current. Such a row counts as no choice.
    return item && item->isSelected() ? item->data(0, Qt::UserRole).toString() : QString();
}

// True means that the user has been told and the caller must stop.
bool Tterminy_f::refuseWithoutSelection() {
    if (!selectedKey().isEmpty())
        return false;
    platform_.inform(this, QStringLiteral("Najpierw wskaż wpis na liście."));
    return true;
}

// Fills in only the text, date and time. zapiszClick() copies just these three, so an edited entry
// keeps its kind, done state and key.
std::optional<ScheduleEntry> Tterminy_f::formEntry() {
    ScheduleEntry entry;
    entry.text = tresc->text().trimmed();
    if (entry.text.isEmpty()) {
        platform_.inform(this, QStringLiteral("Wpisz treść wpisu."));
        return std::nullopt;
    }
    entry.date = data->date();
    // The field shows no seconds but may have taken some from a chosen entry; 08:30:45 is stored
    // as 08:30.
    if (!calydzien->isChecked())
        entry.time = QTime(godzina->time().hour(), godzina->time().minute());
    return entry;
}

void Tterminy_f::dodajClick() {
    runGuarded(platform_, this, [this] {
        std::optional<ScheduleEntry> entry = formEntry();
        if (!entry)
            return;
        // The key is set before the writing, so that select() can find the entry again after the
        // file has been reread.
        entry->uid = entry->key = ics::newUid();
        change([&](Schedule& schedule) { schedule.entries << *entry; });
        // Leaves the agenda for the entry's own day, as the agenda need not list an entry of a
        // later date.
        showDay(entry->date);
        select(entry->key);
    });
}

void Tterminy_f::zapiszClick() {
    runGuarded(platform_, this, [this] {
        if (refuseWithoutSelection())
            return;
        const std::optional<ScheduleEntry> edited = formEntry();
        if (!edited)
            return;
        // Taken before the change, since showDay() clears the rows the key is read from.
        const QString key = selectedKey();
        const QDateTime now = platform_.now();
        change([&](Schedule& schedule) {
            ScheduleEntry& entry = existing(schedule, key, now);
            entry.date = edited->date;
            entry.time = edited->time;
            entry.text = edited->text;
        });
        // The edit may have moved the entry to another day, so the list goes there with it.
        showDay(edited->date);
        select(key);
    });
}

void Tterminy_f::wykonaneClick() {
    if (!refuseWithoutSelection())
        toggleDone(selectedKey());
}

void Tterminy_f::listawpisowCheck(QTreeWidgetItem* item, int column) {
    if (column != ColumnDone)
        return;
    // The change rebuilds the list, which must not happen while the item still reports its tick.
    const QString key = item->data(0, Qt::UserRole).toString();
    // Captures the key and not the item, as the row may be deleted before the queued call runs.
    // With the window as context, the call is dropped if the window goes first.
    QMetaObject::invokeMethod(
        this, [this, key] { toggleDone(key); }, Qt::QueuedConnection);
}

// Serves both the button and the tick box. It flips the state found in the freshly read file and
// does not look at the box.
void Tterminy_f::toggleDone(const QString& key) {
    runGuarded(platform_, this, [this, key] {
        const QDateTime now = platform_.now();
        change([&](Schedule& schedule) {
            ScheduleEntry& entry = existing(schedule, key, now);
            if (entry.kind == ScheduleEntry::Kind::Event)
                throw AppError(QStringLiteral("„%1” to wydarzenie, nie zadanie: nie oznacza się go jako wykonane.")
                                   .arg(entry.text));
            entry.done = !entry.done;
            // The completion time is set and cleared together with the done mark, so an entry
            // opened again keeps no old time.
            entry.completed = entry.done ? now : QDateTime();
        });
    });
    // Also after a refused change, which must not leave the box ticked.
    fillList();
    // fillList() has dropped the selection with the rows; this brings it back, so the button can
    // be pressed again for the same entry.
    select(key);
}

void Tterminy_f::usunClick() {
    runGuarded(platform_, this, [this] {
        if (refuseWithoutSelection())
            return;
        const QString key = selectedKey();
        // Points into shown_, so it may be used for the question below but not after
        // showSchedule().
        const ScheduleEntry* entry = shownEntry(key);
        const QString text = listawpisow->currentItem()->text(ColumnText);
        const QString question =
            entry && !entry->occurrenceOf.isEmpty()
                ? QStringLiteral("Usunąć wpis „%1” z dnia %2 ? Pozostałe powtórzenia tego wpisu zostaną.")
                      .arg(text, entry->date.toString(QStringLiteral("dd.MM.yyyy")))
                : QStringLiteral("Usunąć wpis „%1” ?").arg(text);
        if (!platform_.ask(this, QStringLiteral("Pytanie"), question))
            return;
        change([&](Schedule& schedule) { schedule.remove(key); });
        // The view stays on the same day or agenda. The form keeps the removed entry's text,
        // because fillList() clears the list with its signals blocked.
        showSchedule();
    });
}

void Tterminy_f::dzisiajClick() { showAgenda(); }

void Tterminy_f::kalendarzClick() { showDay(kalendarz->selectedDate()); }

// The pointer reaches into shown_ and holds only until the next fillList(); null means that no
// listed entry has this key.
const ScheduleEntry* Tterminy_f::shownEntry(const QString& key) const {
    for (const ScheduleEntry& entry : shown_)
        if (entry.key == key)
            return &entry;
    return nullptr;
}

void Tterminy_f::listawpisowChange() {
    // With nothing chosen the form is left alone, so text already typed in it stays.
    const ScheduleEntry* entry = shownEntry(selectedKey());
    if (!entry)
        return;
    data->setDate(entry->date);
    // Unticking also enables the time field through the box's toggled signal. For an all-day entry
    // the earlier hour stays in the disabled field.
    calydzien->setChecked(!entry->time);
    if (entry->time)
        godzina->setTime(*entry->time);
    tresc->setText(entry->text);
}

void Tterminy_f::importujClick() {
    runGuarded(platform_, this, [this] {
        const std::optional<QString> path = platform_.openFileName(this, calendarDialog());
        if (!path || path->isEmpty())
            return;
        // Read before change() is called, so a file that cannot be read leaves the schedule
        // untouched.
        const Schedule imported = calendarfile::read(*path);
        if (imported.entries.isEmpty()) {
            platform_.inform(this, QStringLiteral("W pliku „%1” nie ma wpisów z datą.").arg(*path));
            return;
        }
        // Declared outside the callback because change() returns nothing; the counts come from
        // merging into the freshly read schedule, not into the copy on screen.
        Schedule::Merged merged;
        change([&](Schedule& schedule) { merged = schedule.merge(imported); });
        showSchedule();
        QString report = QStringLiteral("Dołączono wpisów: %1.").arg(merged.added);
        if (merged.alreadyThere > 0)
            report += QStringLiteral("\nPominięto wpisy, które już są w terminarzu: %1.").arg(merged.alreadyThere);
        platform_.inform(this, report);
    });
}

void Tterminy_f::eksportujClick() {
    runGuarded(platform_, this, [this] {
        const std::optional<QString> path = platform_.saveFileName(this, calendarDialog());
        if (!path || path->isEmpty())
            return;
        // Exports a fresh read, not schedule_, so changes other programs have made since the last
        // redraw are included. If that read throws, write() is not called.
        calendarfile::write(*path, file_.read(), platform_.now(), file_.name());
        platform_.inform(this, QStringLiteral("Terminarz zapisano w pliku „%1”.").arg(*path));
    });
}

// Goes through closeEvent(), so the button asks the same question as the window's close box.
void Tterminy_f::koniecClick() { close(); }

void Tterminy_f::closeEvent(QCloseEvent* event) {
    // Every change is already in the file; only the question stands between.
    event->ignore();
    if (!platform_.ask(this, QStringLiteral("Pytanie"), QStringLiteral("Koniec pracy ?")))
        return;
    // The event stays ignored even after a "yes": the window is still open while it fades, and
    // endProcess() ends the program, not the closing of the window.
    formparts::fadeOut(*this);
    platform_.endProcess(0);
}
