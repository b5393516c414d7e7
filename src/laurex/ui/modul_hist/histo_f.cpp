/*
 * Shows the last recorded start, the launch counter and the program folder above a running clock.
 * The constructor lays out the value labels empty; FormCreate fills them from the launch history,
 * which the window refers to but does not own. FormCreate may run again on the same window, since
 * it refreshes the history and overwrites every value label.
 */
#include "laurex/ui/modul_hist/histo_f.h"

#include "laurex/model/modul_hist/launchhistory.h"
#include "shared/model/core/clockformat.h"
#include "shared/ui/platform/platform.h"
#include "shared/ui/widgets/formparts.h"
#include "shared/ui/widgets/keyboard.h"

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

namespace {

const QSize outerSize(370, 263);
const QColor panelGrey(248, 248, 248);
constexpr int valueRightEdge = 303;

QLabel* valueLabel(QWidget* parent, int top) {
    return formparts::label(parent, QString(), QPoint(valueRightEdge, top), formparts::navy);
}

// Value labels grow to the left: their right edge stays put.
void showRightAligned(QLabel* label, const QString& text) {
    // The text has to be set and measured before the move: one 40 pixels wide starts at 303 - 40 =
    // 263.
    label->setText(text);
    label->adjustSize();
    label->move(valueRightEdge - label->width(), label->y());
}

}  // namespace

Thisto_f::Thisto_f(Platform& platform, launchhistory::State& history, QWidget* parent)
    : QWidget(parent), platform_(platform), history_(history) {
    using namespace formparts;
    setObjectName(QStringLiteral("histo_f"));
    makeWindowWithoutCloseButton(*this, QStringLiteral("Historia"), QColor(244, 244, 244));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    resize(outerSize);
    centreOnScreen(*this, outerSize);

    Panel1 = loweredPanel(this, QRect(8, 8, 329, 118), panelGrey);
    Label1 = label(Panel1, QStringLiteral("Data ostatniego uruchomienia"), QPoint(16, 8), navy);
    Label2 = label(Panel1, QStringLiteral("Czas ostatniego uruchomienia"), QPoint(16, 27), navy);
    Label3 = label(Panel1, QStringLiteral("Licznik uruchomień"), QPoint(16, 58), navy);
    Label7 = label(Panel1, QStringLiteral("Lokalizacja"), QPoint(16, 77), navy);
    Label4 = valueLabel(Panel1, 8);
    Label5 = valueLabel(Panel1, 27);
    Label6 = valueLabel(Panel1, 58);
    Label8 = valueLabel(Panel1, 77);
    Panel2 = loweredPanel(this, QRect(8, 132, 329, 53), panelGrey);

    SpeedButton1 = speedButton(this, QStringLiteral("Powrót"), QRect(224, 199, 113, 22));
    connect(SpeedButton1, &QToolButton::clicked, this, &Thisto_f::SpeedButton1Click);
    keyboard::closeOnEscape(*this, *SpeedButton1);
    keyboard::focusOnShow(*this, *SpeedButton1);

    Label13 = label(this, QStringLiteral("00:00:00"), QPoint(8, 205), grey);
    setTextLook(*Label13, QStringLiteral("Tahoma"), 13, grey);
    // Timer1Timer changes the text without resizing the label, so the placeholder must be as wide
    // as a real time.
    Label13->adjustSize();

    Timer1 = new QTimer(this);
    // Ten ticks a second keep the displayed second at most about a tenth behind; the timer also
    // runs while the window is hidden.
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &Thisto_f::Timer1Timer);
    Timer1->start();
}

void Thisto_f::FormCreate() {
    // The placeholders go in before the refresh, so a failed read cannot leave values from an
    // earlier run on show.
    showRightAligned(Label4, QStringLiteral("nieznana"));
    showRightAligned(Label5, QStringLiteral("nieznany"));
    showRightAligned(Label6, QStringLiteral("0"));
    showRightAligned(Label8, QString());

    launchhistory::refresh(history_, QDir::currentPath());
    showRightAligned(Label4, history_.storedDate());
    showRightAligned(Label5, history_.storedTime());
    showRightAligned(Label6, history_.storedCounter());
    // The label has room for the short location only; the tooltip gives the whole folder.
    Label8->setToolTip(history_.folder);
    showRightAligned(Label8, history_.shortLocation);
}

void Thisto_f::SpeedButton1Click() {
    setEnabled(false);
    hide();
    close();
}

void Thisto_f::Timer1Timer() { Label13->setText(clockformat::longTime(platform_.now().time())); }

// The designed size includes the desktop's frame, known only once the window is shown.
void Thisto_f::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (outerSizeFitted_ || !windowHandle())
        return;
    const QMargins frame = windowHandle()->frameMargins();
    // Without known margins the flag stays unset, so the next show tries again.
    if (frame.isNull())
        return;
    // With a frame of 8 pixels at the sides and bottom and 31 on top, the client area becomes 354
    // x 224.
    resize(outerSize.shrunkBy(frame));
    outerSizeFitted_ = true;
}
