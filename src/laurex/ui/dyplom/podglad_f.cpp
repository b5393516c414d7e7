/*
 * Shows the page as it would print, by running the print code on an image. follow() compares what
 * the page should show with what the last drawing used and, on a difference, starts a short timer
 * that ends in redraw(); the first drawing and a change of person skip the timer. redraw() stores
 * what it drew from, which is what follow() compares with next time. The diploma itself comes from
 * wanted(), which merges the chosen list row into the editor's diploma.
 */
#include "laurex/ui/dyplom/podglad_f.h"

#include "laurex/model/classlist/listmerge.h"
#include "laurex/model/dyplom/diplomaprint.h"
#include "laurex/model/dyplom/previewlayout.h"
#include "laurex/ui/dyplom/helptext.h"
#include "laurex/ui/dyplom/pageview.h"
#include "laurex/ui/dyplom/tform1.h"
#include "laurex/ui/wydruk/tlista_f.h"
#include "shared/model/drukarka/pageimagedevice.h"
#include "shared/ui/platform/guarded.h"
#include "shared/ui/platform/platform.h"
#include "shared/ui/widgets/accessibleroles.h"
#include "shared/ui/widgets/focusframestyle.h"
#include "shared/ui/widgets/helpwindow.h"
#include "shared/ui/widgets/keyboard.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Typing draws the page once the keys pause, not once per key.
constexpr int typingPauseMs = 120;

QToolButton* personButton(QWidget* parent, const QString& caption, Qt::ArrowType arrow) {
    auto* button = new QToolButton(parent);
    button->setText(caption);
    button->setArrowType(arrow);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAccessibleName(caption);
    keyboard::makeFocusable(*button);
    return button;
}

}  // namespace

// Qt::Window makes it a window of its own although the editor is its parent and so deletes it.
Tpodglad_f::Tpodglad_f(Platform& platform, TForm1& editor)
    : QWidget(&editor, Qt::Window), platform_(platform), editor_(editor) {
    setWindowTitle(QStringLiteral("Podgląd wydruku"));
    setAccessibleName(windowTitle());
    auto* layout = new QVBoxLayout(this);

    strona = new PageView(this);
    accessibleroles::setRole(*strona, QAccessible::Graphic);
    strona->setAccessibleName(QStringLiteral("Strona wydruku"));
    layout->addWidget(strona, 1);

    auto* people = new QHBoxLayout;
    poprzednia = personButton(this, QStringLiteral("Poprzednia osoba"), Qt::LeftArrow);
    osoba = new QLabel(this);
    osoba->setTextFormat(Qt::PlainText);
    osoba->setAlignment(Qt::AlignCenter);
    // A long name wraps rather than widen the window past the screen.
    osoba->setWordWrap(true);
    nastepna = personButton(this, QStringLiteral("Następna osoba"), Qt::RightArrow);
    people->addWidget(poprzednia);
    people->addWidget(osoba, 1);
    people->addWidget(nastepna);
    layout->addLayout(people);

    auto* buttons = new QHBoxLayout;
    drukarka = new QPushButton(QStringLiteral("Podgląd na &drukarce…"), this);
    zamknij = new QPushButton(QStringLiteral("Zamknij"), this);
    buttons->addStretch(1);
    buttons->addWidget(drukarka);
    buttons->addWidget(zamknij);
    layout->addLayout(buttons);

    for (const auto& [button, keys] :
         {std::pair{poprzednia, std::pair{QKeySequence(Qt::Key_PageUp), QKeySequence(Qt::ALT | Qt::Key_Left)}},
          std::pair{nastepna, std::pair{QKeySequence(Qt::Key_PageDown), QKeySequence(Qt::ALT | Qt::Key_Right)}}}) {
        keyboard::addShortcut(*button, keys.first);
        keyboard::addShortcut(*button, keys.second);
    }
    keyboard::closeOnEscape(*this, *zamknij);
    keyboard::focusOnShow(*this, *strona);
    followFocusWithFrame(this);
    help::attach(*this, windowTitle(), printPreviewHelpLines());

    delay_ = new QTimer(this);
    // Starting a running timer restarts it, so each follow() that still finds a difference counts
    // the 120 ms anew.
    delay_->setSingleShot(true);
    delay_->setInterval(typingPauseMs);
    connect(delay_, &QTimer::timeout, this, &Tpodglad_f::redraw);
    connect(poprzednia, &QToolButton::clicked, this, &Tpodglad_f::poprzedniaClick);
    connect(nastepna, &QToolButton::clicked, this, &Tpodglad_f::nastepnaClick);
    connect(drukarka, &QPushButton::clicked, this, &Tpodglad_f::drukarkaClick);
    connect(zamknij, &QPushButton::clicked, this, &QWidget::close);
    // The image is rescaled on every paint anyway; a resize needs a new drawing only when it takes
    // the resolution to another multiple of 25 dpi, which follow() checks.
    connect(strona, &PageView::resized, this, &Tpodglad_f::follow);

    resize(460, 700);
}

// Works on a copy, so the editor's fields stay untouched. With no list window or an empty list,
// people is 0 and the texts remain the editor's.
Diploma Tpodglad_f::wanted(int& people) const {
    Diploma diploma = editor_.currentDiploma();
    people = 0;
    if (const Tlista_f* classList = editor_.lista_f) {
        const NameList& list = classList->list();
        people = static_cast<int>(list.rows.size());
        if (people > 0) {
            // The list may have got shorter since person_ was chosen: with person_ 7 and 3 rows,
            // row 2 is taken.
            const int row = std::min(person_, people - 1);
            diploma.texts = listmerge::fill(diploma.texts, list, row, classList->kolumnaDla->currentIndex()).texts;
        }
    }
    return diploma;
}

void Tpodglad_f::follow() {
    // Changes made while the window is hidden are passed over; showEvent() catches up with them.
    if (!isVisible())
        return;
    int people = 0;
    const Diploma now = wanted(people);
    const int dpi = strona->drawingDpi(now.orientation == QPageLayout::Landscape);
    // The old picture is compared by address and not read, since the editor may have replaced it;
    // redraw() fetches the pointer again before printing from it.
    if (drawnOnce_ && now == drawn_ && people == people_ && dpi == dpi_ && editor_.templatePicture() == drawnPicture_)
        return;
    // Only the first drawing is at once; the window must not open on an empty page.
    if (!drawnOnce_)
        redraw();
    else
        delay_->start();
}

void Tpodglad_f::redraw() {
    // A drawing still waiting on the timer would only repeat this one.
    delay_->stop();
    drawn_ = wanted(people_);
    drawnPicture_ = editor_.templatePicture();
    dpi_ = strona->drawingDpi(drawn_.orientation == QPageLayout::Landscape);
    drawnOnce_ = true;
    // Comes after wanted() has refreshed people_, and lands on the same row that wanted() used;
    // without a list it becomes 0.
    person_ = std::clamp(person_, 0, std::max(0, people_ - 1));

    PageImageDevice page(dpi_, drawn_.orientation);
    // The result is not checked: the image is shown as far as it got. The compared values are
    // already stored, so follow() does not repeat a failing print until something changes.
    runGuarded(platform_, this, [&] { diplomaprint::print(page, drawn_, drawnPicture_); });
    strona->setPage(page.image());
    strona->setAccessibleDescription(
        previewlayout::description(drawn_.state.templateNumber, drawn_.orientation, drawn_.texts));

    const bool list = people_ > 0;
    poprzednia->setVisible(list);
    nastepna->setVisible(list);
    osoba->setText(list ? QStringLiteral("Osoba %1 z %2: %3").arg(person_ + 1).arg(people_).arg(drawn_.texts.recipient)
                        : QStringLiteral("Dyplom z edytora; po wczytaniu listy osób tu wybierzesz osobę."));
    osoba->setAccessibleName(osoba->text());
    // With 3 people, person_ 2 turns the next button off, since 2 + 1 is not below 3. Without a
    // list both buttons are off.
    poprzednia->setEnabled(person_ > 0);
    nastepna->setEnabled(person_ + 1 < people_);
}

// Limited by the count of the last drawing; a step past either end changes nothing and draws
// nothing. Otherwise the page is drawn at once, as there is no typing to wait for.
void Tpodglad_f::choosePerson(int step) {
    const int chosen = std::clamp(person_ + step, 0, std::max(0, people_ - 1));
    if (chosen == person_)
        return;
    person_ = chosen;
    redraw();
}

void Tpodglad_f::poprzedniaClick() { choosePerson(-1); }

void Tpodglad_f::nastepnaClick() { choosePerson(+1); }

void Tpodglad_f::drukarkaClick() {
    int people = 0;
    // Asked for anew, because the page on view may be a typing pause behind the editor. The
    // callback holds this local by reference, so it must not run after this method has returned.
    const Diploma shown = wanted(people);
    platform_.showPrintPreview(this, [this, &shown](PageDevice& printer) {
        runGuarded(platform_, this, [&] { diplomaprint::print(printer, shown, editor_.templatePicture()); });
    });
}

void Tpodglad_f::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    follow();
}

void Tpodglad_f::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A control of this window that already has the focus keeps it; the page takes it only when
    // the focus is elsewhere or nowhere.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !isAncestorOf(QApplication::focusWidget()))
        strona->setFocus(Qt::ActiveWindowFocusReason);
}
