// The menu "Wydruk": print preview, PDF export and diplomas for a list of people,
// all drawn by the one diploma printout; the school's own designs; texts without
// their white box.
#include "laurex/model/dyplom/designimport.h"
#include "laurex/model/dyplom/diplomaprint.h"
#include "laurex/model/dyplom/editorsettings.h"
#include "laurex/model/dyplom/templatecatalogue.h"
#include "laurex/ui/dyplom/helptext.h"
#include "laurex/ui/dyplom/picturebox.h"
#include "laurex/ui/dyplom/podglad_f.h"
#include "laurex/ui/dyplom/tform1.h"
#include "laurex/ui/wydruk/tlista_f.h"
#include "shared/model/drukarka/pdffile.h"
#include "shared/model/files/programpath.h"
#include "shared/model/picture/picture.h"
#include "shared/ui/platform/guarded.h"
#include "shared/ui/platform/platform.h"
#include "shared/ui/widgets/helpwindow.h"

#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include <algorithm>

namespace {

// Right of the editor, where it stays in sight while the diploma is edited, or left
// of it when only that side has room; on a small screen it overlaps the editor
// rather than leave the screen.
void placeBesideEditor(QWidget& window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect editor = window.parentWidget()->frameGeometry();
    window.resize(window.width(), std::min(window.height(), area.height() - 40));
    int x = editor.right() + 8;
    if (x + window.width() + 8 > area.right() && editor.left() - 8 - window.width() >= area.left())
        x = editor.left() - 8 - window.width();
    window.move(std::clamp(x, area.left(), std::max(area.left(), area.right() - window.width() - 8)),
                std::clamp(editor.top(), area.top(), std::max(area.top(), area.bottom() - window.height() - 40)));
}

// Designs come from a print shop's mail or a stick, not from the program folder.
FileDialogSettings designFiles() {
    return {QStringLiteral("Wzory: PDF, SVG, PNG, JPEG"),
            QStringLiteral("*.pdf *.PDF *.svg *.SVG *.png *.PNG *.jpg *.JPG *.jpeg *.JPEG"), QString(),
            QDir::homePath()};
}

}  // namespace

void TForm1::Podgladwydruku1Click() {
    const bool first = !podglad_f;
    if (first)
        podglad_f = new Tpodglad_f(platform_, *this);
    openWindow(podglad_f, {});
    // Once shown, when its layout has given it its real size.
    if (first)
        placeBesideEditor(*podglad_f);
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
            pdf.commit();
        });
    });
}

void TForm1::Dyplomydlalisty1Click() {
    if (!lista_f) {
        lista_f = new Tlista_f(
            platform_, programFolder_, [this] { return currentDiploma(); }, [this] { return templatePicture(); }, this);
        help::attach(*lista_f, lista_f->windowTitle(), classListHelpLines());
    }
    openWindow(lista_f, [this] { lista_f->listaChange(); });
}

void TForm1::Dodajwlasnywzor1Click() {
    runGuarded(platform_, this, [this] {
        programpath::keepCurrentFolder(programFolder_, [this] {
            const std::optional<QString> name = platform_.openFileName(this, designFolder_.in(designFiles()));
            designFolder_.keep(name);
            if (!name || name->isEmpty())
                return;
            designimport::Design design = designimport::read(*name);
            if (!platform_.confirmDesign(this, *design.picture, design.description))
                return;
            const std::int32_t number = designimport::add(programFolder_, design);
            asOneStep([&] {
                diploma.templateNumber = number;
                Panel3->setText(templatecatalogue::numberText(number));
                showTemplate(std::move(design.picture), design.orientation);
                describePreview();
            });
        });
    });
}

void TForm1::Napisybezbialegotla1Click() {
    runGuarded(platform_, this,
               [this] { editorsettings::writeTransparentTexts(programFolder_, Napisybezbialegotla1->isChecked()); });
}
