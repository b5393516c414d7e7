/*
 * Offers a fixed list of colours, at most one custom colour after them, and a last entry that
 * opens the colour dialog. A user's choice arrives through entryChosen() and leaves as
 * colorPicked; showColor() moves the selection silently. `shownIndex_` remembers the colour entry
 * in force while the last entry is merely passing through.
 */
#include "shared/ui/widgets/colorcombo.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>
#include <QScopedValueRollback>

#include <iterator>

namespace {

struct ClassicColor {
    const char* name;
    QRgb rgb;
};

constexpr ClassicColor classicColors[] = {
    {"Czarny", 0x000000},    {"Bordowy", 0x800000},   {"Zielony", 0x008000},    {"Oliwkowy", 0x808000},
    {"Granatowy", 0x000080}, {"Purpurowy", 0x800080}, {"Morski", 0x008080},     {"Szary", 0x808080},
    {"Srebrny", 0xC0C0C0},   {"Czerwony", 0xFF0000},  {"Limonkowy", 0x00FF00},  {"Żółty", 0xFFFF00},
    {"Niebieski", 0x0000FF}, {"Fuksja", 0xFF00FF},    {"Akwamaryna", 0x00FFFF}, {"Biały", 0xFFFFFF},
};

constexpr int classicCount = static_cast<int>(std::size(classicColors));

const QString customName = QStringLiteral("Własny");

QIcon swatch(const QColor& color) {
    QPixmap pixmap(24, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(64, 64, 64));
    painter.setBrush(color);
    // A one-pixel outline makes drawRect reach one pixel further than its size, so 23 by 13 fills
    // the 24 by 14 pixmap.
    painter.drawRect(QRect(0, 0, 23, 13));
    return QIcon(pixmap);
}

}  // namespace

ColorCombo::ColorCombo(QWidget* parent) : QComboBox(parent) {
    setIconSize(QSize(24, 14));
    for (const ClassicColor& classic : classicColors) {
        // The table has no alpha bits; fromRgb ignores them and gives an opaque colour.
        const QColor color = QColor::fromRgb(classic.rgb);
        addItem(swatch(color), QString::fromUtf8(classic.name), color);
    }
    addItem(QStringLiteral("Inny…"));
    // Sixteen colours and "Inny…" make 17; one more leaves room for the custom entry without
    // scrolling.
    setMaxVisibleItems(count() + 1);
    // Connected after filling, because adding the first item already changes the current index.
    connect(this, &QComboBox::currentIndexChanged, this, &ColorCombo::entryChosen);
}

void ColorCombo::showColor(const QColor& color) { select(color); }

QColor ColorCombo::shownColor() const { return itemData(shownIndex_).value<QColor>(); }

void ColorCombo::entryChosen(int index) {
    if (updating_ || index < 0)
        return;
    if (index == otherIndex()) {
        pickOther();
        return;
    }
    shownIndex_ = index;
    emit colorPicked(shownColor());
}

void ColorCombo::pickOther() {
    QColorDialog dialog(shownColor(), this);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.setWindowTitle(QStringLiteral("Kolor"));
    if (dialog.exec() != QDialog::Accepted) {
        // The combo box now stands on "Inny…", so a cancel has to move it back.
        select(shownColor());
        return;
    }
    const QColor picked = dialog.currentColor().toRgb();
    select(picked);
    emit colorPicked(picked);
}

void ColorCombo::select(const QColor& color) {
    const QColor rgb = color.toRgb();
    int index = -1;
    // rgb() leaves transparency out of the comparison.
    for (int i = 0; i < classicCount; ++i)
        if (itemData(i).value<QColor>().rgb() == rgb.rgb())
            index = i;
    // Inserting an item and moving the index both can signal a change, which entryChosen() must
    // not report as a user's pick.
    const QScopedValueRollback guard(updating_, true);
    if (index < 0) {
        index = customIndex();
        if (index < 0) {
            index = otherIndex();
            // Goes in at index 16 and pushes "Inny…" to 17; later custom colours reuse the entry.
            insertItem(index, swatch(rgb), customName, rgb);
        } else {
            setItemIcon(index, swatch(rgb));
            setItemData(index, rgb);
        }
    }
    shownIndex_ = index;
    setCurrentIndex(index);
}

// Without a custom entry "Inny…" is at 16, and 16 < 16 fails, giving -1; with one it is at 17,
// giving 16.
int ColorCombo::customIndex() const { return classicCount < otherIndex() ? classicCount : -1; }
