/*
 * Shows the font window until it is closed; the chosen font is read only after acceptance,
 * otherwise nullopt.
 */
#include "shared/ui/platform/fontdialog.h"

#include "shared/ui/widgets/fontdialogwindow.h"

namespace FontDialog {

std::optional<FontChoice> choose(QWidget* parent, const FontChoice& current) {
    FontDialogWindow dialog(current, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.chosenFont();
}

}  // namespace FontDialog
