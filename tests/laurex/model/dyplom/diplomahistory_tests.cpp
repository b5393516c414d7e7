/*
 * Checks the undo and redo steps of a diploma and the rule that decides which edits merge into one
 * step. The history is given the state before each change through record; undo and redo are given
 * the current state, return the neighbouring one and keep the given one for the way back. The kind
 * passed to record decides merging, and changeKind derives such a kind by comparing two diplomas.
 * Most states here differ only in their header.
 */
#include "laurex/model/dyplom/diplomahistory.h"
#include "tests/support/qtprinting.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

Diploma withHeader(const QString& header) {
    Diploma diploma = startDiploma();
    diploma.texts.header = header;
    return diploma;
}

}  // namespace

TEST(DiplomaHistory, StepsBackAndForthAndANewChangeDropsTheWayForth) {
    DiplomaHistory history;
    EXPECT_FALSE(history.undo(withHeader("a")));
    history.record(withHeader("a"));
    history.record(withHeader("b"));
    ASSERT_TRUE(history.canUndo());
    EXPECT_EQ(history.undo(withHeader("c"))->texts.header, "b");
    EXPECT_EQ(history.undo(withHeader("b"))->texts.header, "a");
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(history.redo(withHeader("a"))->texts.header, "b");
    EXPECT_EQ(history.redo(withHeader("b"))->texts.header, "c");
    EXPECT_FALSE(history.redo(withHeader("c")));

    // This undo puts "c" back on the way forth, so the record that follows has something to drop.
    history.undo(withHeader("c"));
    history.record(withHeader("b"));
    EXPECT_FALSE(history.canRedo());
}

TEST(DiplomaHistory, ChangesOfOneKindInARowAreOneStepAndTheOldestStepsGo) {
    DiplomaHistory history;
    // Merged steps keep the state before the first of them, "1". The change without a kind at "4"
    // breaks the row, so "5" starts a new step although its kind is "margin" again.
    history.record(withHeader("1"), "margin");
    history.record(withHeader("2"), "margin");
    history.record(withHeader("3"), "margin");
    history.record(withHeader("4"));
    history.record(withHeader("5"), "margin");
    EXPECT_EQ(history.undo(withHeader("6"))->texts.header, "5");
    EXPECT_EQ(history.undo(withHeader("5"))->texts.header, "4");
    EXPECT_EQ(history.undo(withHeader("4"))->texts.header, "1");
    EXPECT_FALSE(history.canUndo());

    DiplomaHistory deep;
    // Five more states than the history holds: "0" to "4" fall out and "5" is the oldest left.
    for (std::size_t i = 0; i < DiplomaHistory::depth + 5; ++i)
        deep.record(withHeader(QString::number(i)));
    std::optional<Diploma> oldest;
    for (std::optional<Diploma> step; (step = deep.undo(withHeader("now")));)
        oldest = step;
    EXPECT_EQ(oldest->texts.header, "5");
}

TEST(DiplomaHistory, TypingInOneLineOrMovingOneBlockIsOneKind) {
    const Diploma start = startDiploma();
    struct Case {
        const char* change;
        void (*make)(Diploma&);
        bool sameKindTwice;  // changed again the same way, still the same kind
    };
    const Case cases[] = {
        {"header", [](Diploma& d) { d.texts.header += "x"; }, true},
        {"line 3", [](Diploma& d) { d.texts.bodyLines[2] += "x"; }, true},
        {"body left", [](Diploma& d) { d.state.body.left += 1; }, true},
        {"recipient top", [](Diploma& d) { d.state.recipient.top -= 1; }, true},
        {"paper", [](Diploma& d) { d.templateMargins.rx() += 1; }, true},
    };
    QStringList kinds;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Diploma once = start;
        c.make(once);
        // The same edit on top of the first one. Its kind must equal the first edit's, or typing
        // two letters would take two undo steps.
        Diploma twice = once;
        c.make(twice);
        const QString kind = diplomahistory::changeKind(start, once);
        EXPECT_FALSE(kind.isEmpty());
        EXPECT_EQ(diplomahistory::changeKind(once, twice), kind);
        EXPECT_FALSE(kinds.contains(kind)) << "each field is a kind of its own";
        kinds << kind;
    }
    Diploma font = start;
    // The empty kind keeps the font change from merging with its neighbours.
    font.state.header.font.size = 72;
    EXPECT_EQ(diplomahistory::changeKind(start, font), QString()) << "a font is a step of its own";
}
