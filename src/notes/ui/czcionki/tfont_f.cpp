/*
 * Runs the font dialog, starting from the stored font when there is one and otherwise from the
 * last choice of this run.
 */
#include "notes/ui/czcionki/tfont_f.h"

#include "notes/model/czcionki/fontsettings.h"
#include "shared/model/core/colorvalue.h"
#include "shared/ui/platform/platform.h"

Tfont_f::Tfont_f(Platform& platform, FontSettings& settings, QWidget* parent)
    : QWidget(parent), platform_(platform),
      settings_(settings), FontDialog1{QStringLiteral("Tahoma"), 8, colorvalue::windowText, 0} {
    setWindowTitle(QStringLiteral("Fonty"));
    setFixedSize(263, 154);
}

void Tfont_f::ChooseFontSettings(const QString& fileName, QWidget* dialogParent) {
    if (settings_.LoadFontSettings(fileName)) {
        const FontChoice stored = settings_.font();
        FontDialog1.color = stored.color;
        // A record without a face name keeps the dialog's previous face; the other fields are
        // taken as they are.
        if (!stored.name.isEmpty())
            FontDialog1.name = stored.name;
        FontDialog1.size = stored.size;
        FontDialog1.style = stored.style;
    }
    const std::optional<FontChoice> chosen = platform_.chooseFont(dialogParent, FontDialog1);
    if (!chosen)
        return;
    // The dialog keeps the choice even if the save throws, but the next call prefers the font file
    // when it exists.
    FontDialog1 = *chosen;
    settings_.SaveFontSettings(fileName, *chosen);
}
