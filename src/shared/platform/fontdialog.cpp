#include "platform/fontdialog.h"

#include "core/fontstyle.h"

#include <QFontDialog>

namespace FontDialog {

std::optional<FontSpec> choose(QWidget* parent, const FontSpec& current) {
    QFont initial(current.name);
    if (current.size > 0)
        initial.setPointSize(current.size);
    applyStyle(initial, current.style);
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, parent);
    if (!ok)
        return std::nullopt;
    return FontSpec{font.family(), font.pointSize(), current.color, styleOf(font)};
}

}  // namespace FontDialog
