/*
 * Parses a calendar file twice, with libical for meaning and with icstext for byte positions, and
 * pairs the two readings component by component. The constructor refuses a file that is not whole,
 * that libical reports errors in, or whose two readings differ in their counts. Afterwards the
 * tree answers for time zones: zone() looks in the file first, then among libical's own, and
 * checked() replaces a zone that cannot be expanded. These answers are remembered in mutable
 * members, so const calls do change state. Component pointers given out belong to the tree and end
 * with it.
 */
#include "terminy/model/calendartree.h"

#include "terminy/model/icscodec.h"

#include <QDebug>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTimeZone>

namespace {

// Gathered into a list first because libical keeps its place in the walk inside the parent; the
// caller may then walk the same parent again without disturbing a loop.
std::vector<icalcomponent*> children(icalcomponent* parent, icalcomponent_kind kind) {
    std::vector<icalcomponent*> out;
    for (icalcomponent* child = icalcomponent_get_first_component(parent, kind); child;
         child = icalcomponent_get_next_component(parent, kind))
        out.push_back(child);
    return out;
}

QString describe(icalproperty* error) {
    // An error without a type parameter falls to the default case and gets the general wording.
    const icalparameter* type = icalproperty_get_first_parameter(error, ICAL_XLICERRORTYPE_PARAMETER);
    QString what;
    switch (type ? icalparameter_get_xlicerrortype(type) : ICAL_XLICERRORTYPE_NONE) {
    case ICAL_XLICERRORTYPE_COMPONENTPARSEERROR: what = QStringLiteral("jedna z jego części ma błędną budowę"); break;
    case ICAL_XLICERRORTYPE_PROPERTYPARSEERROR: what = QStringLiteral("jeden z wierszy ma nieznaną nazwę"); break;
    case ICAL_XLICERRORTYPE_PARAMETERNAMEPARSEERROR:
    case ICAL_XLICERRORTYPE_PARAMETERVALUEPARSEERROR:
        what = QStringLiteral("jeden z wierszy ma błędny parametr");
        break;
    case ICAL_XLICERRORTYPE_VALUEPARSEERROR: what = QStringLiteral("jeden z wierszy ma nieczytelną wartość"); break;
    default: what = QStringLiteral("zawiera nieczytelne dane"); break;
    }
    // libical's words are English: they go to the log, and only the name of the line
    // they speak of, which is the file's own, into the message.
    const QString said = QString::fromUtf8(icalproperty_get_xlicerror(error)).simplified();
    qWarning().noquote() << "libical:" << said;
    static const QRegularExpression propertyName(
        QStringLiteral("\\b(?:([A-Z][A-Z0-9-]*) property|property ([A-Z][A-Z0-9-]*))\\b"));
    const QRegularExpressionMatch named = propertyName.match(said);
    if (!named.hasMatch())
        return what;
    // Only one side of the pattern can match and the other capture is empty, so joining them gives
    // the name: "SUMMARY property" and "property SUMMARY" both give SUMMARY.
    return QStringLiteral("%1 (wiersz %2)").arg(what, named.captured(1) + named.captured(2));
}

// Goes depth first, a component's own errors before those of its parts; empty when there are none.
QString firstError(icalcomponent* component) {
    if (icalproperty* error = icalcomponent_get_first_property(component, ICAL_XLICERROR_PROPERTY))
        return describe(error);
    for (icalcomponent* child : children(component, ICAL_ANY_COMPONENT))
        if (QString found = firstError(child); !found.isEmpty())
            return found;
    return {};
}

// Lines are folded anywhere, even inside a character: the text is UTF-8 once they are joined.
QByteArray unfolded(QByteArray bytes) {
    // The CR LF folds go first: removing "\n " from "\r\n " would leave a stray CR in the middle
    // of the line.
    for (const char* fold : {"\r\n ", "\r\n\t", "\n ", "\n\t"})
        bytes.replace(fold, "");
    return bytes;
}

void checkWhole(const QByteArray& bytes) {
    // Stateless makes a character cut off at the end an error instead of keeping it for a next
    // call. The decoder runs only when its result is turned into a QString, so hasError() means
    // nothing before the line below.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)QString(utf8(unfolded(bytes)));
    // libical reads a C string and would stop at a zero byte, silently dropping the rest.
    if (utf8.hasError() || bytes.contains('\0'))
        throw ics::Damaged(QStringLiteral("jego tekst nie jest zapisany w kodowaniu UTF-8"));
    // Blank space around the calendar and lower-case letters are accepted; the copy serves these
    // two tests only, and positions refer to the original bytes.
    const QByteArray trimmed = bytes.trimmed().toUpper();
    if (!trimmed.startsWith("BEGIN:VCALENDAR"))
        throw ics::Damaged(QStringLiteral("to nie jest plik kalendarza w formacie iCalendar"));
    if (!trimmed.endsWith("END:VCALENDAR"))
        throw ics::Damaged(QStringLiteral("plik jest niekompletny, brak jego zakończenia"));
}

}  // namespace

CalendarTree::CalendarTree(const QByteArray& bytes) {
    checkWhole(bytes);
    root_ = icalparser_parse_string(bytes.constData());
    if (!root_)
        throw ics::Damaged(QStringLiteral("jego części nie są poprawnie zamknięte"));
    try {
        if (icalcomponent_count_errors(root_) > 0)
            throw ics::Damaged(firstError(root_));
        // Several calendars in one file come back under an XROOT; a single one is the root itself.
        calendars_ = icalcomponent_isa(root_) == ICAL_XROOT_COMPONENT ? children(root_, ICAL_ANY_COMPONENT)
                                                                      : std::vector<icalcomponent*>{root_};
        const std::vector<icstext::Calendar> texts = icstext::calendars(bytes);
        // Only what both readings see alike can be written back as it stood.
        if (calendars_.size() != texts.size())
            throw ics::Damaged(QStringLiteral("jego części nie są poprawnie zamknięte"));
        for (std::size_t c = 0; c < calendars_.size(); ++c) {
            if (icalcomponent_isa(calendars_[c]) != ICAL_VCALENDAR_COMPONENT)
                throw ics::Damaged(QStringLiteral("to nie jest plik kalendarza w formacie iCalendar"));
            const std::vector<icalcomponent*> parts = children(calendars_[c], ICAL_ANY_COMPONENT);
            if (parts.size() != texts[c].components.size())
                throw ics::Damaged(QStringLiteral("jego części nie są poprawnie zamknięte"));
            // Pairing is by position: the i-th component libical found gets the i-th span of the
            // text, which is why the counts had to match first.
            for (std::size_t i = 0; i < parts.size(); ++i)
                components_.push_back({parts[i], texts[c].components[i], c});
        }
        newEntriesAt_ = texts.front().endLine;
        // A calendar with no components has no first one to stand before, so zones go to the same
        // place as new entries.
        newZonesAt_ = texts.front().components.empty() ? newEntriesAt_ : texts.front().components.front().from;
        // Zones are kept as the file's own bytes. If a TZID is defined twice, emplace keeps the
        // first.
        for (const Placed& placed : components_)
            if (icalcomponent_isa(placed.component) == ICAL_VTIMEZONE_COMPONENT)
                if (icalproperty* tzid = icalcomponent_get_first_property(placed.component, ICAL_TZID_PROPERTY))
                    definitions_.emplace(icalproperty_get_tzid(tzid),
                                         bytes.mid(placed.span.from, placed.span.to - placed.span.from));
    } catch (...) {
        // A constructor that throws gets no destructor call, so the tree is freed here.
        icalcomponent_free(root_);
        throw;
    }
}

CalendarTree::~CalendarTree() { icalcomponent_free(root_); }

namespace {

// libical's zone of an IANA name, or of the IANA zone a Windows name stands for
// ("Central European Standard Time", as Outlook writes).
icaltimezone* knownZone(const char* tzid) {
    // The name is tried as IANA first; only one libical does not know is looked up as a Windows
    // name. Null when neither helps.
    if (icaltimezone* known = icaltimezone_get_builtin_timezone(tzid))
        return known;
    const QByteArray iana = QTimeZone::windowsIdToDefaultIanaId(tzid);
    return iana.isEmpty() ? nullptr : icaltimezone_get_builtin_timezone(iana.constData());
}

}  // namespace

icaltimezone* CalendarTree::zone(const char* tzid) const {
    if (!tzid || !*tzid)
        return nullptr;
    // Calendars are asked in file order, and an own zone wins over libical's of the same name.
    for (icalcomponent* calendar : calendars_)
        if (icaltimezone* own = icalcomponent_get_timezone(calendar, tzid))
            return checked(tzid, own);
    return knownZone(tzid);
}

icaltimezone* CalendarTree::checked(const QByteArray& tzid, icaltimezone* own) const {
    // Answering from memory avoids repeating the check and keeps a zone from entering standIns_
    // twice.
    if (const auto found = checked_.find(tzid); found != checked_.end())
        return found->second;
    icalcomponent* definition = icaltimezone_get_component(own);
    icaltimezone* shownBy = own;
    // A zone without a definition is treated like one that cannot be expanded, with offset 0 to
    // fall back on.
    if (!definition || !zonerules::expandable(definition, ruleYears_)) {
        zonerules::StandIn standIn{tzid, {}, definition ? zonerules::lastOffset(definition) : 0};
        if (icaltimezone* known = knownZone(tzid.constData())) {
            shownBy = known;
            standIn.iana = icaltimezone_get_location(known);
        } else {
            shownBy = fixedZone(tzid, standIn.offset);
        }
        standIns_.push_back(standIn);
    }
    checked_.emplace(tzid, shownBy);
    return shownBy;
}

// Builds a zone with a single STANDARD part whose offsets before and after are equal, so its clock
// never changes. The offset is in seconds: 3600 is one hour ahead of UTC.
icaltimezone* CalendarTree::fixedZone(const QByteArray& tzid, int offset) const {
    icalcomponent* definition = icalcomponent_new(ICAL_VTIMEZONE_COMPONENT);
    icalcomponent_add_property(definition, icalproperty_new_tzid(tzid.constData()));
    icalcomponent* standard = icalcomponent_new(ICAL_XSTANDARD_COMPONENT);
    icaltimetype start = icaltime_null_time();
    start.year = 1601;
    start.month = start.day = 1;
    icalcomponent_add_property(standard, icalproperty_new_dtstart(start));
    icalcomponent_add_property(standard, icalproperty_new_tzoffsetfrom(offset));
    icalcomponent_add_property(standard, icalproperty_new_tzoffsetto(offset));
    icalcomponent_add_component(definition, standard);
    std::unique_ptr<icaltimezone, ZoneFree> zone(icaltimezone_new());
    // The zone takes over the definition, and ZoneFree releases both together.
    icaltimezone_set_component(zone.get(), definition);
    // The vector holds pointers, so its growth does not move the zones and those already returned
    // stay valid while the tree lives.
    fixedZones_.push_back(std::move(zone));
    return fixedZones_.back().get();
}

bool CalendarTree::defines(const QByteArray& tzid) const {
    return icalcomponent_get_timezone(calendars_.front(), tzid.constData()) != nullptr;
}

// Gives the text as it stands in the file, even for a zone that checked() has replaced.
std::optional<QByteArray> CalendarTree::definition(const QByteArray& tzid) const {
    const auto found = definitions_.find(tzid);
    return found == definitions_.end() ? std::nullopt : std::optional(found->second);
}
