#pragma once

#include "laurex/model/dyplom/diploma.h"
#include "laurex/model/dyplom/diplomahistory.h"
#include "laurex/model/dyplom/diplomarecord.h"
#include "laurex/model/dyplom/templatepage.h"
#include "laurex/model/modul_hist/launchhistory.h"
#include "shared/model/core/colorvalue.h"
#include "shared/model/core/fontchoice.h"
#include "shared/ui/platform/lastfolder.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class MarginSpinEdit;
class Picture;
class PictureBox;
class Platform;
class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTimer;
class QToolButton;
class Tlista_f;
class Tpodglad_f;

// The diploma editor's main window: three editing panels, the live preview, the
// command column, the help panel and the menu.
class TForm1 final : public QMainWindow {
    Q_OBJECT
public:
    // Creating the window runs its start-up sequence.
    explicit TForm1(Platform& platform, QWidget* parent = nullptr);
    ~TForm1() override;

    // The windows created after this one, opened from the menu.
    void attachWindows(QWidget* form3, QWidget* histo_f, QWidget* narzedzia_f, std::function<void()> refreshHisto,
                       std::function<void()> refreshNarzedzia);

    // The start-up sequence: program folder, archiver configuration, launch
    // history, start values; a failing step is reported and ends it.
    void FormCreate();
    // The preview tick: clock, preview texts and positions.
    void Timer1Timer();
    // Fades the window out before the end.
    void Wygaszaj();

    // "Poprzedni wzór" / "Następny wzór": pages through the template catalogue.
    void SpeedButton1Click();
    void SpeedButton2Click();
    // "Nowy dyplom": empties the eight texts.
    void SpeedButton3Click();
    // "Drukuj dyplom": prints the diploma on the chosen printer.
    void SpeedButton4Click();
    // "Pomoc": shows the help panel.
    void SpeedButton5Click();
    // "Koniec": ends the program after a question, saving the launch history.
    void SpeedButton6Click();
    // "Zamknij podpowiedź": hides the help panel.
    void SpeedButton10Click();
    // Font of the header, recipient and body block.
    void SpeedButton7Click();
    void SpeedButton8Click();
    void SpeedButton9Click();

    // "Czytaj dyplom" / "Zapisz dyplom": a diploma file.
    void Czytajdyplom1Click();
    void Zapiszdyplom1Click();
    // The diploma file named when the program started; a problem is shown in the error box.
    void openDiplomaFile(const QString& path);
    // "Moje notatki" / "Terminarz" / "Ochrona danych": start the other programs.
    void Mojenotatki1Click();
    void erminarz1Click();
    void Archiwizacjanainnychnonikach1Click();
    // "Narzędzia administratora" / "Wizytówka" / "Historia uruchomień": open their windows.
    void Narzdziaadministratora1Click();
    void Wizytwka1Click();
    void Historiauruchomie1Click();
    // "Koniec pracy": ends the program after a question, without the fade-out or the history.
    void Koniecpracy1Click();
    // Menu "Wydruk".
    void Podgladwydruku1Click();
    void ZapiszjakoPDF1Click();
    void Dyplomydlalisty1Click();
    // "Dodaj własny wzór…": a PDF, SVG, PNG or JPEG design, looked at first, copied
    // into Wzory as the next free template; the editor pages to it.
    void Dodajwlasnywzor1Click();
    // "Napisy bez białego tła": remembers the choice in the program folder.
    void Napisybezbialegotla1Click();
    // Menu "Edycja": the whole diploma a step back or forth.
    void Cofnij1Click();
    void Ponow1Click();

    const Picture* templatePicture() const;
    const QString& programFolder() const { return programFolder_; }
    // The run's launch history, loaded at start-up and saved at the end.
    launchhistory::State& launchHistory() { return history_; }

    // The diploma as the editor holds it now: the state, the texts of the fields,
    // the template margins and whether texts print without their white box.
    Diploma currentDiploma() const;
    // In this order: the texts, the template number and the picture "wzor N.jpg",
    // or else the catalogue's template N, when there is one (one that fails to
    // load stops here), the positions, the
    // template margins, the fonts (the font dialogs open on them next).
    void showDiploma(const Diploma& shown);

    DiplomaState diploma;
    // The three font dialogs keep the font last chosen; they start on the window-text colour.
    FontChoice FontDialog1{{}, 0, colorvalue::windowText, 0};  // header
    FontChoice FontDialog2{{}, 0, colorvalue::windowText, 0};  // body
    FontChoice FontDialog3{{}, 0, colorvalue::windowText, 0};  // recipient

    QLineEdit* naglowek = nullptr;
    QLineEdit* dla = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr, *Edit5 = nullptr,
              *Edit6 = nullptr;
    MarginSpinEdit *marginesl = nullptr, *marginesg = nullptr, *mal = nullptr, *mag = nullptr, *ml = nullptr,
                   *mg = nullptr, *margin_wz_l = nullptr, *margin_wz_g = nullptr;
    QLabel* Label4 = nullptr;   // header preview
    QLabel* Label18 = nullptr;  // recipient preview
    QLabel *Label8 = nullptr, *Label9 = nullptr, *Label10 = nullptr, *Label11 = nullptr, *Label12 = nullptr,
           *Label13 = nullptr;  // body preview lines
    QFrame* Panel1 = nullptr;   // preview panel
    QFrame* ramka = nullptr;    // its frame
    PictureBox* Image1 = nullptr;
    QLabel* Panel9 = nullptr;  // clock
    QLabel* Panel3 = nullptr;  // template number
    QFrame* Panel6 = nullptr;  // help panel
    QPlainTextEdit* Memo1 = nullptr;
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr, *SpeedButton4 = nullptr,
                *SpeedButton5 = nullptr, *SpeedButton6 = nullptr, *SpeedButton7 = nullptr, *SpeedButton8 = nullptr,
                *SpeedButton9 = nullptr, *SpeedButton10 = nullptr;
    QTimer* Timer1 = nullptr;
    QAction *Czytajdyplom1 = nullptr, *Zapiszdyplom1 = nullptr, *Mojenotatki1 = nullptr, *erminarz1 = nullptr,
            *Narzdziaadministratora1 = nullptr, *Archiwizacjanainnychnonikach1 = nullptr, *Koniecpracy1 = nullptr,
            *Wizytwka1 = nullptr, *Historiauruchomie1 = nullptr;
    QAction *Podgladwydruku1 = nullptr, *ZapiszjakoPDF1 = nullptr, *Dyplomydlalisty1 = nullptr;
    QAction *Dodajwlasnywzor1 = nullptr, *Napisybezbialegotla1 = nullptr;
    QAction *Cofnij1 = nullptr, *Ponow1 = nullptr;
    Tlista_f* lista_f = nullptr;      // made on first use
    Tpodglad_f* podglad_f = nullptr;  // made on first use

    std::array<QLineEdit*, 6> bodyEdits() const { return {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6}; }
    std::array<QLabel*, 6> bodyLabels() const { return {Label8, Label9, Label10, Label11, Label12, Label13}; }

protected:
    // A close request from outside: the end question.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildMenu();
    // Names for the screen reader and the keys of the commands.
    void describeControls();
    // The preview's description follows the texts and the template; unchanged, it is left alone.
    void describePreview();
    void applyStartValues();
    void showTexts(const DiplomaTexts& texts);
    void showPositions(const DiplomaState& shown);
    void showTemplateMargins(QPoint margins);
    void showFonts(const DiplomaState& shown);
    void applyPreviewFont(QLabel* label, const BlockStyle& block);
    // Loads the template and shows it; throws AppError, the shown one then stays.
    void loadTemplatePicture(const QString& path);
    // The preview box turns with the template's page; the positions turn with it,
    // each block keeping its share of the page.
    void showTemplate(std::unique_ptr<Picture> picture, QPageLayout::Orientation orientation);
    void layoutPreviewBox();
    double previewScale() const;
    // The preview labels at the blocks' positions.
    void placePreviewLabels();
    void pageTemplates(int step);
    void chooseBlockFont(FontChoice& dialog, BlockStyle& block, const std::vector<QLabel*>& labels);
    // Fade-out and history save; false when the save failed and the program goes on.
    bool endWithFadeOut();
    void openWindow(QWidget* window, const std::function<void()>& refresh);
    // Diploma files.
    void saveDiploma();
    void readDiploma();
    void showDiplomaFile(const QString& path);
    // Undo: a change the user made (typing and margins, seen by the tick, join per
    // field) becomes a step; `change` runs as a step of its own.
    void noticeChange();
    void asOneStep(const std::function<void()>& change);
    void recordChange(const Diploma& now, const QString& kind);
    void showUndoStep(const std::optional<Diploma>& step);

    Platform& platform_;
    QString programFolder_;
    launchhistory::State history_;
    QWidget* form3_ = nullptr;
    QWidget* histo_f_ = nullptr;
    QWidget* narzedzia_f_ = nullptr;
    std::function<void()> refreshHisto_;
    std::function<void()> refreshNarzedzia_;
    // The diploma file record of the whole run: saving keeps the bytes it does not
    // set (gaps, text tails) as the last file read left them.
    QByteArray diplomaRecord_ = QByteArray(diplomarecord::size, '\0');
    // How the template's page lies; the preview box lies the same way.
    QPageLayout::Orientation pageOrientation_ = QPageLayout::Portrait;
    templatepage::PositionTurns positionTurns_;
    LastFolder designFolder_;
    // While the help panel is open: the controls it covers, hidden so that neither
    // Tab nor a screen reader finds them, and where the focus was.
    QList<QWidget*> coveredByHelp_;
    QPointer<QWidget> focusBeforeHelp_;
    DiplomaHistory undo_;
    // The diploma as the last step left it.
    Diploma settled_;
};
