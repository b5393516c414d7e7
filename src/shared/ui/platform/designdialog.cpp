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

QPixmap page(const Picture& design, qreal ratio) {
    QPixmap pixmap(pageShown * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    design.draw(painter, QRectF(QPointF(0, 0), QSizeF(pageShown)));
    painter.setPen(Qt::gray);
    painter.drawRect(QRectF(0, 0, pageShown.width() - 1, pageShown.height() - 1));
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
    auto* text = new QLabel(QStringLiteral("Wzór: %1. Tak stanie na kartce A4.").arg(description), &dialog);
    text->setTextFormat(Qt::PlainText);
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(QStringLiteral("Dodaj wzór"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(picture);
    layout->addWidget(text);
    layout->addWidget(buttons);
    return dialog.exec() == QDialog::Accepted;
}
