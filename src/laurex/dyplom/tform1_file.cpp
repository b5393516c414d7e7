// Diploma files: saving and reading a whole diploma.
#include "dyplom/diplomarecord.h"
#include "dyplom/editortexts.h"
#include "dyplom/marginspinedit.h"
#include "dyplom/templatecatalogue.h"
#include "dyplom/tform1.h"
#include "files/ioerror.h"
#include "files/programpath.h"
#include "files/recordfile.h"
#include "platform/guarded.h"
#include "platform/platform.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>

namespace {

const FileDialogSettings diplomaFiles{QStringLiteral("Pliki dyplomów"), QStringLiteral("*.dyp"), QStringLiteral("dyp"),
                                  QStringLiteral("Dyplomy")};

FontChoice fontOf(const BlockStyle& block) {
    return FontChoice{block.fontName, block.fontSize, block.fontColor, block.fontStyle};
}

// Copies the font fields only; the position is left to the caller, which sets it together with the
// spin edits.
void takeFont(BlockStyle& block, const BlockStyle& stored) {
    block.fontName = stored.fontName;
    block.fontSize = stored.fontSize;
    block.fontColor = stored.fontColor;
    block.fontStyle = stored.fontStyle;
}

}  // namespace

// The guard is the outer layer, so it covers the dialog, the reading and the return to the program
// folder alike.
void TForm1::Czytajdyplom1Click() {
    runGuarded(platform_, this, [this] { withProgramFolderRestored([this] { readDiploma(); }); });
}

void TForm1::Zapiszdyplom1Click() {
    runGuarded(platform_, this, [this] { withProgramFolderRestored([this] { saveDiploma(); }); });
}

// The file dialogs may move the current directory, and the rest of the program
// takes the current directory as the program folder.
void TForm1::withProgramFolderRestored(const std::function<void()>& operation) {
    programpath::keepCurrentFolder(programFolder_, operation);
}

void TForm1::saveDiploma() {
    const std::optional<QString> name = platform_.saveFileName(this, diplomaFiles);
    if (!name || name->isEmpty())
        return;
    // The question comes before the record buffer is touched, so a refusal leaves both the file
    // and the buffer as they were.
    if (programpath::exists(*name) &&
        !platform_.ask(this, QStringLiteral("Pytanie"),
                       QStringLiteral("Plik o podanej nazwie już istnieje.Kontynuować zapis ?")))
        return;
    // The texts come straight from the edits, the rest from `diploma`, which therefore has to be
    // current by now.
    diplomarecord::store(diplomaRecord_, diploma, editorTexts(*this));
    recordfile::write(*name, diplomaRecord_);
}

// A cancelled dialog, an empty name and a file that does not exist all end here silently, with the
// editor unchanged.
void TForm1::readDiploma() {
    const std::optional<QString> name = platform_.openFileName(this, diplomaFiles);
    if (!name || name->isEmpty() || !programpath::exists(*name))
        return;
    // Nothing in the editor changes until the whole record has been read.
    diplomaRecord_ = recordfile::read(*name, diplomarecord::size);
    showDiplomaRecord();
}

// A missing "wzor N.jpg" keeps the picture shown; one that fails to load stops
// here, after the texts and the template number have been taken over.
void TForm1::showDiplomaRecord() {
    // Both parts are decoded into local copies first, so nothing set off by the setters below can
    // change the values still to be shown.
    const DiplomaState stored = diplomarecord::loadState(diplomaRecord_);
    const DiplomaTexts texts = diplomarecord::loadTexts(diplomaRecord_);

    naglowek->setText(texts.header);
    const auto edits = bodyEdits();
    // Same order as in editorTexts(), so a saved line returns to the edit it came from.
    for (std::size_t k = 0; k < edits.size(); ++k)
        edits[k]->setText(texts.bodyLines[k]);
    dla->setText(texts.recipient);

    // Taken over before the picture is looked for, so a later save passes on the file's number
    // even if its picture is missing. Number 7 looks for "wzor 7.jpg", without padding.
    diploma.templateNumber = stored.templateNumber;
    const QString picture = templatecatalogue::jpegPath(programFolder_, stored.templateNumber);
    if (programpath::exists(picture))
        loadTemplatePicture(picture);

    // Each position goes to two places: `diploma`, which saving reads, and the widget that shows
    // it. The state is set first, so it already holds the new pair when the widgets change.
    diploma.body.left = stored.body.left;
    diploma.body.top = stored.body.top;
    ml->setValue(stored.body.left);
    mg->setValue(stored.body.top);
    diploma.header.left = stored.header.left;
    diploma.header.top = stored.header.top;
    marginesl->setValue(stored.header.left);
    marginesg->setValue(stored.header.top);
    diploma.recipient.left = stored.recipient.left;
    diploma.recipient.top = stored.recipient.top;
    mal->setValue(stored.recipient.left);
    mag->setValue(stored.recipient.top);

    // The numbers do not follow the order of the blocks: 1 is the header, 2 the body, 3 the
    // recipient.
    FontDialog2 = fontOf(stored.body);
    FontDialog1 = fontOf(stored.header);
    FontDialog3 = fontOf(stored.recipient);
    takeFont(diploma.body, stored.body);
    takeFont(diploma.recipient, stored.recipient);
    takeFont(diploma.header, stored.header);
    // The labels are styled from `diploma`, not from `stored`, so this has to follow the
    // takeFont() calls.
    applyPreviewFont(Label4, diploma.header);
    applyPreviewFont(Label8, diploma.body);
    applyPreviewFont(Label18, diploma.recipient);
    // With Label8 above, these make six labels in the body font, as many as there are body lines.
    for (QLabel* line : {Label9, Label10, Label11, Label12, Label13})
        applyPreviewFont(line, diploma.body);
}
