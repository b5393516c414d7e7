#pragma once

#include "terminy/model/scheduleentry.h"

#include <QList>
#include <QSet>

#include <functional>
#include <optional>

class CalendarTree;

// The occurrences of repeating entries (RRULE, RDATE, EXDATE), in the zones and
// daylight saving of the file.
namespace recurrence {

// However often a rule repeats, no more than this many of its occurrences are shown
// for any span of days, the first of that span; and no more than a bounded number of
// steps is taken to find them.
constexpr int mostOccurrences = 500;
// Nor more than this many of all repeating entries together: with many, each shows its first ones.
constexpr int mostOccurrencesInAll = 5000;

// The occurrences of `series` whose day lies in [from, to], in order, each an entry of
// its own keyed by the series' key, "/" and its start as RECURRENCE-ID would write it.
QList<ScheduleEntry> between(const ScheduleEntry& series, const CalendarTree& tree, const QDate& from, const QDate& to,
                             int most = mostOccurrences);

// The days in [from, to] that hold an occurrence `replaced` does not name; `replacements`
// occurrences of the series at most are named. Days in `known` are not looked at again.
QList<QDate> days(const ScheduleEntry& series, const CalendarTree& tree, const QDate& from, const QDate& to,
                  const std::function<bool(const QString&)>& replaced, int replacements, const QSet<QDate>& known = {});

// The latest occurrence on a day in [from, to] that `replaced` does not name; of a day
// with more than `most`, the last of its first `most`.
std::optional<ScheduleEntry> latest(const ScheduleEntry& series, const CalendarTree& tree, const QDate& from,
                                    const QDate& to, const std::function<bool(const QString&)>& replaced,
                                    int most = mostOccurrences);

// The occurrence `key` names as a component of its own (with RECURRENCE-ID), ready to
// be changed alone; nothing when `key` names no occurrence of `series`.
std::optional<ScheduleEntry> single(const ScheduleEntry& series, const CalendarTree& tree, const QString& key,
                                    const QDateTime& now);

// Leaves the occurrence `key` names out of the series (EXDATE); false when there is none.
bool exclude(ScheduleEntry& series, const CalendarTree& tree, const QString& key);

}  // namespace recurrence
