// The whole diploma in and out of the editor: start values, showing one, taking one.
#include "laurex/model/dyplom/templatecatalogue.h"
#include "laurex/ui/dyplom/marginspinedit.h"
#include "laurex/ui/dyplom/tform1.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>

Diploma TForm1::currentDiploma() const {
    Diploma current;
    current.state = diploma;
    current.texts.header = naglowek->text();
    current.texts.recipient = dla->text();
    const auto edits = bodyEdits();
    for (std::size_t k = 0; k < edits.size(); ++k)
        current.texts.bodyLines[k] = edits[k]->text();
    current.templateMargins = QPoint(margin_wz_l->value(), margin_wz_g->value());
    current.transparentTexts = Napisybezbialegotla1->isChecked();
    current.orientation = pageOrientation_;
    return current;
}

void TForm1::showDiploma(const Diploma& shown) {
    showTexts(shown.texts);
    diploma.templateNumber = shown.state.templateNumber;
    const QString picture = templatecatalogue::diplomaTemplatePath(programFolder_, shown.state.templateNumber);
    if (!picture.isEmpty())
        loadTemplatePicture(picture);
    // A file's positions belong to its own template's page.
    showPositions(shown.state);
    positionTurns_ = {};
    showTemplateMargins(shown.templateMargins);
    FontDialog2 = shown.state.body.font;
    FontDialog1 = shown.state.header.font;
    FontDialog3 = shown.state.recipient.font;
    showFonts(shown.state);
    describePreview();
}

void TForm1::applyStartValues() {
    Label18->setText(QStringLiteral("Dla"));
    Label18->adjustSize();
    // The texts and the template margins start empty and at 0 as the fields are made.
    const Diploma start = startDiploma();
    showPositions(start.state);
    diploma.templateNumber = start.state.templateNumber;
    // Held until the first template has loaded; a missing one leaves them.
    diploma.header.font.size = 18;
    diploma.body.font.size = 18;

    describePreview();
    loadTemplatePicture(templatecatalogue::templatePath(programFolder_, start.state.templateNumber));

    // The dialogs keep their window-text colour until a font is chosen.
    const std::pair<FontChoice*, const BlockStyle*> dialogs[] = {
        {&FontDialog2, &start.state.body}, {&FontDialog1, &start.state.header}, {&FontDialog3, &start.state.recipient}};
    for (const auto& [dialog, block] : dialogs) {
        dialog->name = block->font.name;
        dialog->size = block->font.size;
    }
    showFonts(start.state);
}

void TForm1::showTexts(const DiplomaTexts& texts) {
    naglowek->setText(texts.header);
    const auto edits = bodyEdits();
    for (std::size_t k = 0; k < edits.size(); ++k)
        edits[k]->setText(texts.bodyLines[k]);
    dla->setText(texts.recipient);
}

// The state copies are set with their fields, so they hold before the next tick.
void TForm1::showPositions(const DiplomaState& shown) {
    const std::tuple<BlockStyle*, const BlockStyle*, MarginSpinEdit*, MarginSpinEdit*> blocks[] = {
        {&diploma.body, &shown.body, ml, mg},
        {&diploma.header, &shown.header, marginesl, marginesg},
        {&diploma.recipient, &shown.recipient, mal, mag},
    };
    for (const auto& [block, from, left, top] : blocks) {
        block->left = from->left;
        block->top = from->top;
        left->setValue(from->left);
        top->setValue(from->top);
    }
}

void TForm1::showTemplateMargins(QPoint margins) {
    margin_wz_l->setValue(margins.x());
    margin_wz_g->setValue(margins.y());
}

void TForm1::showFonts(const DiplomaState& shown) {
    diploma.body.font = shown.body.font;
    diploma.recipient.font = shown.recipient.font;
    diploma.header.font = shown.header.font;
    applyPreviewFont(Label4, diploma.header);
    applyPreviewFont(Label8, diploma.body);
    applyPreviewFont(Label18, diploma.recipient);
    for (QLabel* line : {Label9, Label10, Label11, Label12, Label13})
        applyPreviewFont(line, diploma.body);
}
