/*
 * Gathers the diploma's texts from the form's edits, body line k coming from the k-th edit of
 * bodyEdits().
 */
#include "dyplom/editortexts.h"

#include "dyplom/tform1.h"

#include <QLineEdit>

DiplomaTexts editorTexts(const TForm1& form) {
    DiplomaTexts texts;
    texts.header = form.naglowek->text();
    texts.recipient = form.dla->text();
    const auto edits = form.bodyEdits();
    for (std::size_t k = 0; k < edits.size(); ++k)
        texts.bodyLines[k] = edits[k]->text();
    return texts;
}
