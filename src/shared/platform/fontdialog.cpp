/*
 * Runs the font window modally and returns its font, or nullopt when it closes without being
 * accepted.
 */
#include "platform/fontdialog.h"

#include "platform/fontdialogwindow.h"

namespace FontDialog {

std::optional<FontSpec> choose(QWidget* parent, const FontSpec& current) {
    FontDialogWindow dialog(current, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.chosenFont();
}

}  // namespace FontDialog
