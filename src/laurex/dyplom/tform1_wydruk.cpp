// The menu "Wydruk": print preview, PDF export and diplomas for a list of people,
// all drawn by the one diploma printout.
#include "drukarka/pdffile.h"
#include "dyplom/diplomaprint.h"
#include "dyplom/tform1.h"
#include "files/programpath.h"
#include "platform/guarded.h"
#include "platform/platform.h"
#include "wydruk/tlista_f.h"

void TForm1::Podgladwydruku1Click() {
    // Taken once, so every drawing of the preview has the same content, while the picture is
    // fetched anew each time. The callback holds a reference to this local, so it must not be
    // called after showPrintPreview() returns.
    const Diploma shown = currentDiploma();
    platform_.showPrintPreview(this, [this, &shown](PageDevice& printer) {
        runGuarded(platform_, this, [&] { diplomaprint::print(printer, shown, templatePicture()); });
    });
}

void TForm1::ZapiszjakoPDF1Click() {
    runGuarded(platform_, this, [this] {
        programpath::keepCurrentFolder(programFolder_, [this] {
            const std::optional<QString> name =
                platform_.saveFileName(this, FileDialogSettings{QStringLiteral("Pliki PDF"), QStringLiteral("*.pdf"),
                                                                QStringLiteral("pdf"), QStringLiteral("Dyplomy")});
            if (!name || name->isEmpty())
                return;
            PdfFile pdf(*name);
            diplomaprint::print(pdf.device(), currentDiploma(), templatePicture());
            // Last on purpose: an exception thrown while drawing skips the commit.
            pdf.commit();
        });
    });
}

void TForm1::Dyplomydlalisty1Click() {
    // Created on first use and then kept, with this form as parent. It gets functions rather than
    // copies, so it can fetch the current diploma and picture whenever it needs them.
    if (!lista_f)
        lista_f = new Tlista_f(
            platform_, programFolder_, [this] { return currentDiploma(); }, [this] { return templatePicture(); }, this);
    openWindow(lista_f, [this] { lista_f->listaChange(); });
}
