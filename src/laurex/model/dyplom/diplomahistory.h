#pragma once

#include "laurex/model/dyplom/diploma.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

// "Cofnij" and "Ponów" for the whole diploma: the diplomas as they were before each
// change that undoes as one step ("Nowy dyplom", a file read, a font, a margin).
class DiplomaHistory {
public:
    // Steps kept back; the oldest go first.
    static constexpr std::size_t depth = 100;

    // `before` is the diploma as it stood before a change that differs from it. A change of the same kind
    // as the last one recorded (one margin field stepped again and again) joins its
    // step; `kind` empty never joins. A new change drops what could be redone.
    void record(const Diploma& before, const QString& kind = QString());
    // A step back from `current`: the diploma to show, or nothing when none is left.
    std::optional<Diploma> undo(const Diploma& current);
    std::optional<Diploma> redo(const Diploma& current);

    bool canUndo() const { return !back_.empty(); }
    bool canRedo() const { return !forward_.empty(); }
    // The next change starts a step of its own, whatever its kind.
    void closeStep() { lastKind_.clear(); }

private:
    std::vector<Diploma> back_;
    std::vector<Diploma> forward_;
    QString lastKind_;
};

namespace diplomahistory {

// What typing or a margin field changed, as a step's kind: each text line and each
// block's position is one; empty for anything else.
QString changeKind(const Diploma& before, const Diploma& after);

}  // namespace diplomahistory
