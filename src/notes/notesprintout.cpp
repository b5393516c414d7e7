/*
 * Asks for a printer, refreshes the notes font from its file and prints the lines; without a
 * printer nothing is read or printed.
 */
#include "notesprintout.h"

#include "czcionki/fontsettings.h"
#include "drukarka/listing.h"
#include "drukarka/pagedevice.h"
#include "platform/platform.h"

void printInNotesFont(Platform& platform, QWidget* parent, FontSettings& fontSettings, const QString& title,
                      const QStringList& lines) {
    const std::unique_ptr<PageDevice> printer = platform.choosePrinter(parent);
    if (!printer)
        return;
    // Without a font file the settings keep the font they hold.
    fontSettings.LoadFontSettings(notesFontFile);
    PrintListing(*printer, title, lines, fontSettings.font());
}
