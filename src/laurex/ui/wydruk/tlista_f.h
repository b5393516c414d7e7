#pragma once

#include "laurex/model/classlist/namelist.h"
#include "laurex/model/dyplom/diploma.h"
#include "shared/ui/platform/lastfolder.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class ColumnFit;
class NameListModel;
class Picture;
class Platform;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;
struct DiplomaBatch;

// Diplomas for a whole class: a list of people, loaded from a file or typed in,
// and one diploma per person from the editor's current diploma, to a printer or
// to PDF files. The editor's diploma is only read.
class Tlista_f final : public QWidget {
    Q_OBJECT
public:
    Tlista_f(Platform& platform, QString programFolder, std::function<Diploma()> currentDiploma,
             std::function<const Picture*()> templatePicture, QWidget* parent = nullptr);
    ~Tlista_f() override;

    void wczytajClick();
    // Another sheet of the loaded workbook: its table replaces the list.
    void arkuszChange();
    void drukujClick();
    void powrotClick();
    // The typed text or the list kind changed: the table and the notes follow.
    void listaChange();

    const NameList& list() const;

    QPushButton* wczytaj = nullptr;
    QComboBox* rodzaj = nullptr;  // one name per line, or columns with their names in the first row
    QLabel* arkuszEtykieta = nullptr;
    QComboBox* arkusz = nullptr;  // the loaded workbook's sheets, shown when there are several
    QPlainTextEdit* lista = nullptr;
    QTableView* tabela = nullptr;
    QComboBox* kolumnaDla = nullptr;
    QLabel* uwagi = nullptr;
    QRadioButton* naDrukarke = nullptr;
    QRadioButton* doPdf = nullptr;
    QRadioButton* pdfOsobno = nullptr;
    QPushButton* drukuj = nullptr;
    QPushButton* powrot = nullptr;

protected:
    // Coming back from the editor: its texts may name other columns now.
    void changeEvent(QEvent* event) override;

private:
    void buildControls();
    // Reads off the window's thread, showing progress with "Anuluj"; nothing when cancelled.
    std::optional<namelist::ListFile> readAside(const QString& path, std::function<namelist::ListFile()> read);
    void showFile(const namelist::ListFile& file);
    void showSheets(const namelist::ListFile& file);
    // The list in the table and the column box; `problem` says why there is none.
    void showList(NameList shown, QString problem);
    void showNotes();
    // A list of several columns, no column chosen, and a "Dla" line that names none.
    bool lacksRecipientColumn(const DiplomaTexts& texts) const;
    // The columns that hold the names: the "Dla" column, else those the "Dla" line
    // names, else the first.
    QList<int> nameColumns() const;
    void printBatch(const DiplomaBatch& batch);

    Platform& platform_;
    QString programFolder_;
    std::function<Diploma()> currentDiploma_;
    std::function<const Picture*()> templatePicture_;
    NameListModel* model_ = nullptr;
    ColumnFit* columnFit_ = nullptr;
    // The column the user chose for "Dla", by name, so a reloaded list keeps it.
    QString chosenColumn_;
    // The workbook the list was loaded from, kept open for its other sheets.
    QString workbookPath_;
    namelist::ListFile workbook_;
    QString shownSheet_;
    // One read at a time: a cancelled read still running holds the workbook until it ends.
    std::shared_ptr<std::mutex> reading_ = std::make_shared<std::mutex>();
    // Why the typed text is no list, shown in place of the notes.
    QString listProblem_;
    LastFolder listFolder_;
};
