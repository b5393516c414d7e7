/*
 * Keeps whole diplomas on two stacks. record pushes the state before a change, and undo and redo
 * move one state across while saving the current one on the other side. changeKind names a change,
 * so that record can merge a run of equal ones.
 */
#include "laurex/model/dyplom/diplomahistory.h"

void DiplomaHistory::record(const Diploma& before, const QString& kind) {
    forward_.clear();
    // A joined change stores nothing, because the first `before` already leads back past the whole
    // run: left going 50, 51, 52 undoes straight to 50.
    if (!kind.isEmpty() && kind == lastKind_ && !back_.empty())
        return;
    lastKind_ = kind;
    back_.push_back(before);
    if (back_.size() > depth)
        back_.erase(back_.begin());
}

namespace {

// One step from one stack onto the other: `current` is kept for the way back.
std::optional<Diploma> step(std::vector<Diploma>& from, std::vector<Diploma>& to, const Diploma& current) {
    // With nothing to step to, `current` is not pushed, so the other stack stays as it was.
    if (from.empty())
        return std::nullopt;
    to.push_back(current);
    Diploma shown = std::move(from.back());
    from.pop_back();
    return shown;
}

}  // namespace

std::optional<Diploma> DiplomaHistory::undo(const Diploma& current) {
    // Without this, a change made after undoing could join a step recorded before it.
    closeStep();
    return step(back_, forward_, current);
}

std::optional<Diploma> DiplomaHistory::redo(const Diploma& current) {
    closeStep();
    return step(forward_, back_, current);
}

QString diplomahistory::changeKind(const Diploma& before, const Diploma& after) {
    // The first difference found decides the kind; later ones are not looked at.
    if (before.texts.header != after.texts.header)
        return QStringLiteral("tekst nagłówka");
    if (before.texts.recipient != after.texts.recipient)
        return QStringLiteral("tekst linii Dla");
    for (std::size_t k = 0; k < before.texts.bodyLines.size(); ++k)
        if (before.texts.bodyLines[k] != after.texts.bodyLines[k])
            return QStringLiteral("tekst linii %1").arg(k + 1);
    const std::pair<const BlockStyle*, const BlockStyle*> blocks[] = {
        {&before.state.header, &after.state.header},
        {&before.state.recipient, &after.state.recipient},
        {&before.state.body, &after.state.body},
    };
    for (std::size_t k = 0; k < std::size(blocks); ++k)
        if (blocks[k].first->left != blocks[k].second->left || blocks[k].first->top != blocks[k].second->top)
            return QStringLiteral("położenie bloku %1").arg(k + 1);
    if (before.templateMargins != after.templateMargins)
        return QStringLiteral("położenie na kartce");
    return QString();
}
