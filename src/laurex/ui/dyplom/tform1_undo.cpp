// "Cofnij" and "Ponów": the whole diploma a step back or forth.
#include "laurex/model/dyplom/templatecatalogue.h"
#include "laurex/ui/dyplom/tform1.h"
#include "shared/ui/platform/guarded.h"

#include <QAction>
#include <QLabel>

void TForm1::recordChange(const Diploma& now, const QString& kind) {
    // A setting of the program, not of the diploma: no step brings it back.
    settled_.transparentTexts = now.transparentTexts;
    if (now == settled_)
        return;
    undo_.record(settled_, kind);
    settled_ = now;
    Cofnij1->setEnabled(undo_.canUndo());
    Ponow1->setEnabled(undo_.canRedo());
}

// Runs on every tick: the diploma is read once.
void TForm1::noticeChange() {
    const Diploma now = currentDiploma();
    recordChange(now, diplomahistory::changeKind(settled_, now));
}

void TForm1::asOneStep(const std::function<void()>& change) {
    // Typing not yet seen by the tick is a step before this one.
    noticeChange();
    change();
    recordChange(currentDiploma(), QString());
}

void TForm1::showUndoStep(const std::optional<Diploma>& step) {
    if (!step)
        return;
    runGuarded(platform_, this, [&] {
        showDiploma(*step);
        Panel3->setText(templatecatalogue::numberText(diploma.templateNumber));
    });
    settled_ = currentDiploma();
    Cofnij1->setEnabled(undo_.canUndo());
    Ponow1->setEnabled(undo_.canRedo());
}

void TForm1::Cofnij1Click() {
    noticeChange();
    showUndoStep(undo_.undo(currentDiploma()));
}

void TForm1::Ponow1Click() {
    // Typing not yet seen is a new step, after which nothing is left to redo.
    noticeChange();
    showUndoStep(undo_.redo(currentDiploma()));
}
