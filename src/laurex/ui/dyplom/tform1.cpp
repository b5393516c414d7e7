/*
 * Runs the diploma editor's window from start-up to the end of the process. The constructor builds
 * the controls, lets FormCreate() fill them and only then starts the timer, so the tick finds the
 * start values in place. Commands here that change the diploma go through asOneStep(), which makes
 * each a single undo step. Work that may fail goes through runGuarded(), whose result tells the
 * caller whether to go on.
 */
#include "laurex/ui/dyplom/tform1.h"

#include "archiwizator/model/archiverconfig.h"
#include "archiwizator/model/restorejournal.h"
#include "laurex/model/dyplom/editorsettings.h"
#include "laurex/model/dyplom/templatecatalogue.h"
#include "laurex/ui/dyplom/picturebox.h"
#include "shared/model/files/programpath.h"
#include "shared/model/picture/picture.h"
#include "shared/ui/platform/guarded.h"
#include "shared/ui/platform/platform.h"
#include "shared/ui/widgets/formparts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

TForm1::TForm1(Platform& platform, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), platform_(platform) {
    setWindowTitle(QString());
    buildControls();
    buildMenu();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Sized before it is centred, because the centred position depends on the size.
    adjustSize();
    formparts::centreOnScreen(*this);
    FormCreate();
    // Taken once the start values are in, so that they are the state later changes are measured
    // from.
    settled_ = currentDiploma();
    Timer1->start();
}

TForm1::~TForm1() = default;

void TForm1::attachWindows(QWidget* form3, QWidget* histo_f, QWidget* narzedzia_f, std::function<void()> refreshHisto,
                           std::function<void()> refreshNarzedzia) {
    form3_ = form3;
    histo_f_ = histo_f;
    narzedzia_f_ = narzedzia_f;
    refreshHisto_ = std::move(refreshHisto);
    refreshNarzedzia_ = std::move(refreshNarzedzia);
}

// The start-up sequence: a failing step is reported and the steps after it are skipped.
void TForm1::FormCreate() {
    // Before anything reads the data, which a killed restore may have left half put back.
    runGuarded(platform_, this, [this] {
        if (const QString finished = restorejournal::finishUnfinished(QDir::currentPath()); !finished.isEmpty())
            platform_.inform(this, finished);
    });
    // A guard of its own, so this part runs even when finishing the restore failed. Inside it, the
    // first failure skips the rest, applyStartValues() included.
    runGuarded(platform_, this, [this] {
        // Set first: the steps below and the template paths in pageTemplates() are built on it.
        programFolder_ = QDir::currentPath();
        Napisybezbialegotla1->setChecked(editorsettings::readTransparentTexts(programFolder_));
        archiverconfig::write(programFolder_);
        if (const QString problem = archiverconfig::unstorableFolder(programFolder_); !problem.isEmpty())
            platform_.inform(this, problem);
        launchhistory::PobierzDane(history_, programFolder_, platform_.now());
        applyStartValues();
    });
}

const Picture* TForm1::templatePicture() const { return Image1->picture(); }

// Throws AppError; the picture shown stays as it was.
void TForm1::loadTemplatePicture(const QString& path) {
    // Held locally until the orientation is known too; the box is touched only after both calls
    // that may throw.
    std::unique_ptr<Picture> picture = Picture::load(path);
    const QPageLayout::Orientation orientation = templatepage::orientation(path, *picture);
    showTemplate(std::move(picture), orientation);
}

void TForm1::pageTemplates(int step) {
    const std::int32_t before = diploma.templateNumber;
    std::int32_t number = before;
    // Only the sign of step counts. The ends do not wrap: back from 1 stays at 1 and forward from
    // 2147483647 stays there, and the same template is loaded again.
    if (step > 0)
        number = before == std::numeric_limits<std::int32_t>::max() ? before : before + 1;
    else
        number = std::max(before - 1, 1);
    diploma.templateNumber = number;
    Panel3->setText(templatecatalogue::numberText(number));
    const QString path = templatecatalogue::templatePath(programFolder_, number);
    if (!programpath::exists(path)) {
        // No such template: the diploma keeps its old number and picture, so the next click tries
        // the same number again.
        diploma.templateNumber = before;
        return;
    }
    runGuarded(platform_, this, [&] { loadTemplatePicture(path); });
    describePreview();
}

void TForm1::SpeedButton1Click() {
    asOneStep([this] { pageTemplates(-1); });
}

void TForm1::SpeedButton2Click() {
    asOneStep([this] { pageTemplates(+1); });
}

void TForm1::SpeedButton3Click() {
    asOneStep([this] {
        for (QLineEdit* field : {naglowek, dla, Edit1, Edit2, Edit3, Edit4, Edit5, Edit6})
            field->clear();
    });
}

// The dialog runs before asOneStep(), so cancelling it leaves no undo step. A confirmed font goes
// to the dialog's memory, the block and its labels together, and one undo covers them.
void TForm1::chooseBlockFont(FontChoice& dialog, BlockStyle& block, const std::vector<QLabel*>& labels) {
    const std::optional<FontChoice> chosen = platform_.chooseFont(this, dialog);
    if (!chosen)
        return;
    asOneStep([&] {
        dialog = *chosen;
        block.font = *chosen;
        for (QLabel* label : labels)
            applyPreviewFont(label, block);
    });
}

void TForm1::SpeedButton7Click() { chooseBlockFont(FontDialog1, diploma.header, {Label4}); }

// The dialog numbers do not follow the order of the blocks: 3 belongs to the recipient and 2 to
// the body.
void TForm1::SpeedButton8Click() { chooseBlockFont(FontDialog3, diploma.recipient, {Label18}); }

void TForm1::SpeedButton9Click() {
    chooseBlockFont(FontDialog2, diploma.body, {Label8, Label9, Label10, Label11, Label12, Label13});
}

void TForm1::SpeedButton5Click() {
    // A second run would overwrite the remembered focus with one inside the help panel.
    if (Panel6->isVisible())
        return;
    focusBeforeHelp_ = QApplication::focusWidget();
    Panel6->setGeometry(3, 16, 734, 473);
    Panel6->show();
    Panel6->raise();
    // Moved before the controls are hidden, since Qt passes the focus on by itself when the widget
    // holding it is hidden.
    Memo1->setFocus(Qt::OtherFocusReason);
    for (QWidget* control : centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Controls hidden before the help opened stay out of the list, or closing the help would
        // reveal them.
        if (control != Panel6 && !control->isHidden()) {
            coveredByHelp_ << control;
            control->hide();
        }
    }
}

void TForm1::SpeedButton10Click() {
    for (QWidget* control : std::as_const(coveredByHelp_))
        control->show();
    coveredByHelp_.clear();
    Panel6->hide();
    // Null when nothing had the focus or that widget has been deleted since. The controls are
    // shown again first, as a hidden one could not take the focus now.
    if (focusBeforeHelp_)
        focusBeforeHelp_->setFocus(Qt::OtherFocusReason);
}

void TForm1::Wygaszaj() { formparts::fadeOut(*this); }

// The save comes after the fade, so a failed one has to bring the opacity back; the process is
// ended only once the save has succeeded.
bool TForm1::endWithFadeOut() {
    Wygaszaj();
    if (!runGuarded(platform_, this, [this] { launchhistory::ZapiszUruchomienia(history_, QDir::currentPath()); })) {
        // The history could not be saved: the program goes on, fully visible again.
        setWindowOpacity(1.0);
        return false;
    }
    platform_.endProcess(0);
    return true;
}

namespace {
const QString endCaption = QStringLiteral("Pytanie...");
const QString endQuestion = QStringLiteral("Koniec pracy ?");
}  // namespace

void TForm1::SpeedButton6Click() {
    if (platform_.ask(this, endCaption, endQuestion))
        endWithFadeOut();
}

void TForm1::closeEvent(QCloseEvent* event) {
    // The process ends inside endWithFadeOut on success; the window itself never closes.
    event->ignore();
    if (platform_.ask(this, endCaption, endQuestion))
        endWithFadeOut();
}

void TForm1::Koniecpracy1Click() {
    if (platform_.ask(this, endCaption, endQuestion))
        platform_.endProcess(0);
}

void TForm1::Mojenotatki1Click() { platform_.startProgram(QStringLiteral("notes.exe")); }

void TForm1::erminarz1Click() { platform_.startProgram(QStringLiteral("terminy.exe \"Moje zadania\"")); }

void TForm1::Archiwizacjanainnychnonikach1Click() { platform_.startProgram(QStringLiteral("archiwizator.exe")); }

void TForm1::openWindow(QWidget* window, const std::function<void()>& refresh) {
    // Null until attachWindows() has supplied the window; the menu item then does nothing.
    if (!window)
        return;
    window->setEnabled(true);
    // An empty refresh, as Wizytwka1Click() passes, is skipped. A failed one returns before
    // show(), so a closed window does not open on contents that could not be refreshed.
    if (refresh && !runGuarded(platform_, this, refresh))
        return;
    window->show();
    window->raise();
    window->activateWindow();
}

void TForm1::Narzdziaadministratora1Click() { openWindow(narzedzia_f_, refreshNarzedzia_); }

void TForm1::Wizytwka1Click() { openWindow(form3_, {}); }

void TForm1::Historiauruchomie1Click() { openWindow(histo_f_, refreshHisto_); }
