/*
 * Prints titled lines in the notes font on the printer the user picks, reading the font file only
 * once a printer was chosen, so a cancelled dialog leaves the font settings as they were.
 */
#include "notes/ui/notesprintout.h"

#include "notes/model/czcionki/fontsettings.h"
#include "shared/model/drukarka/listing.h"
#include "shared/model/drukarka/pagedevice.h"
#include "shared/ui/platform/platform.h"

void printInNotesFont(Platform& platform, QWidget* parent, FontSettings& fontSettings, const QString& title,
                      const QStringList& lines) {
    const std::unique_ptr<PageDevice> printer = platform.choosePrinter(parent);
    if (!printer)
        return;
    fontSettings.LoadFontSettings(notesFontFile);
    PrintListing(*printer, title, lines, fontSettings.font());
}
