/*
 * Shows a design on a small picture of an A4 page and asks whether to add it. The page is painted
 * once into a pixmap before the dialog opens, and its orientation also decides the wording below
 * it. The dialog changes nothing itself: the caller acts on the returned bool.
 */
#include "shared/ui/platform/designdialog.h"

#include "shared/model/picture/picture.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// An A4 page at the height of a small window.
constexpr QSize pageShown(297, 420);

// A design wider than tall stands on a landscape page.
bool lying(const Picture& design) {
    // Only the proportion counts, not the unit. A square design is not wider than tall, so it
    // stays upright.
    const QSizeF size = design.naturalSize().size;
    return size.width() > size.height();
}

QPixmap page(const Picture& design, qreal ratio) {
    const QSize shown = lying(design) ? pageShown.transposed() : pageShown;
    // At a ratio of 2 an upright page has 594 x 840 pixels but still takes 297 x 420 on the
    // screen, so it is sharp there and the drawing below keeps to logical units.
    QPixmap pixmap(shown * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    design.draw(painter, QRectF(QPointF(0, 0), QSizeF(shown)));
    // The edge comes after the design, which may cover the whole page; one unit less each way
    // keeps its right and bottom lines within the pixmap.
    painter.setPen(Qt::gray);
    painter.drawRect(QRectF(0, 0, shown.width() - 1, shown.height() - 1));
    return pixmap;
}

}  // namespace

bool runDesignDialog(QWidget* parent, const Picture& design, const QString& description) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Dodaj własny wzór"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* picture = new QLabel(&dialog);
    picture->setPixmap(page(design, dialog.devicePixelRatioF()));
    picture->setAccessibleName(QStringLiteral("Wzór na kartce A4"));
    // One arg call fills both places, so a "%2" within the description is left as it is.
    auto* text = new QLabel(QStringLiteral("Wzór: %1. Tak stanie na kartce A4%2.")
                                .arg(description, lying(design) ? QStringLiteral(" poziomo") : QString()),
                            &dialog);
    text->setTextFormat(Qt::PlainText);
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(QStringLiteral("Dodaj wzór"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(picture);
    layout->addWidget(text);
    layout->addWidget(buttons);
    // Escape or closing the window counts as a refusal, like "Anuluj".
    return dialog.exec() == QDialog::Accepted;
}
