#pragma once

#include "terminy/model/schedule.h"
#include "terminy/model/schedulefile.h"

#include <QWidget>

#include <functional>
#include <optional>

class DamagedCalendarFile;
class Platform;
class QCalendarWidget;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTimeEdit;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// The scheduler's window: a month calendar, the entries of the chosen day (or, at
// start, today's and the overdue ones) and a form to add and change entries. Every
// change goes to the schedule's file at once.
class Tterminy_f : public QWidget {
    Q_OBJECT
public:
    enum Column { ColumnDate, ColumnTime, ColumnText, ColumnDone };

    // Reads the schedule and shows today's and the overdue entries; a damaged file is
    // moved aside only when the user agrees.
    Tterminy_f(Platform& platform, const QString& programFolder, const QString& scheduleName,
               QWidget* parent = nullptr);

    QCalendarWidget* kalendarz = nullptr;
    QLabel* tytulListy;
    QTreeWidget* listawpisow;
    QDateEdit* data;
    QTimeEdit* godzina;
    QCheckBox* calydzien;
    QLineEdit* tresc;
    QToolButton* dodaj;
    QToolButton* zapisz;
    QToolButton* wykonane;
    QToolButton* usun;
    QToolButton* dzisiaj;
    QToolButton* importuj;
    QToolButton* eksportuj;
    QToolButton* koniec;
    // Says when entries are shown by another zone than the file's own, whose rules are broken.
    QLabel* uwagaStref;

public slots:
    void dodajClick();
    void zapiszClick();
    void wykonaneClick();
    void usunClick();
    void dzisiajClick();
    void importujClick();
    void eksportujClick();
    void koniecClick();
    void kalendarzClick();
    void listawpisowChange();

protected:
    void closeEvent(QCloseEvent* event) override;
    // A new desktop font: the day names follow.
    void changeEvent(QEvent* event) override;

private:
    void buildControls();
    void buildForm();
    void describeCalendarParts();
    void fitDayNames();
    void buildCommands();
    void FormCreate();
    void offerKeepAside(const DamagedCalendarFile& damaged);
    QDate today() const;
    // Changes the file and takes it as it now is; the caller shows what changed.
    void change(const std::function<void(Schedule&)>& change);
    // The list and the calendar's marked days.
    void showSchedule();
    void showZoneNote();
    void showAgenda();
    void showDay(const QDate& day);
    // The calendar, the form's day and the list follow the day shown.
    void turnTo(const QDate& day);
    void fillList();
    void markBusyDays();
    void select(const QString& key);
    QString selectedKey() const;
    const ScheduleEntry* shownEntry(const QString& key) const;
    bool refuseWithoutSelection();
    std::optional<ScheduleEntry> formEntry();
    void toggleDone(const QString& key);
    void listawpisowCheck(QTreeWidgetItem* item, int column);

    Platform& platform_;
    const ScheduleFile file_;
    Schedule schedule_;
    // The list's entries, occurrences of repeating ones among them.
    QList<ScheduleEntry> shown_;
    // No day chosen: today's and the overdue entries.
    std::optional<QDate> day_;
};
