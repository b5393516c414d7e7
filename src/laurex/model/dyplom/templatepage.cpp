/*
 * Decides whether a template's page lies upright or sideways, and carries block positions from one
 * page to the other. The picture's proportions give the orientation, grid gives the layout box for
 * it, and turned rescales each block between two such boxes. PositionTurns wraps turned and
 * remembers its latest turn, so it can undo the rounding when the page turns back.
 */
#include "laurex/model/dyplom/templatepage.h"

#include "shared/model/core/rounding.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace templatepage {
namespace {

constexpr double a4Proportion = 210.0 / 297.0;

bool nearProportion(double proportion, double wanted) {
    // The tolerance is relative: 0.72 against A4's 0.7071 is 1.8 % off and passes, 0.74 is 4.7 %
    // off and fails.
    return std::abs(proportion / wanted - 1.0) <= proportionTolerance;
}

bool ownDesign(const QString& path) {
    const QFileInfo info(path);
    const QString kind = info.suffix().toLower();
    return info.fileName().startsWith(QLatin1String("BDR_"), Qt::CaseInsensitive) && kind != QLatin1String("wmf");
}

std::int32_t scaled(std::int32_t value, int from, int to) {
    // Multiplied as doubles, so a large position cannot overflow; the clamp comes before the
    // rounding so that the result fits 32 bits.
    const double result = static_cast<double>(value) * to / from;
    return roundHalfEven(
        std::clamp<double>(result, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Pointers into the given state, valid only while it lives. Both overloads must keep the same
// order, as turn pairs their blocks by index.
std::array<BlockStyle*, 3> blocks(DiplomaState& state) { return {&state.header, &state.body, &state.recipient}; }

std::array<const BlockStyle*, 3> blocks(const DiplomaState& state) {
    return {&state.header, &state.body, &state.recipient};
}

bool samePlace(const BlockStyle& a, const BlockStyle& b) { return a.left == b.left && a.top == b.top; }

}  // namespace

std::optional<QPageLayout::Orientation> a4Orientation(const QSizeF& size) {
    // A zero or negative side ends here, before it can reach the division.
    if (size.isEmpty())
        return std::nullopt;
    const double proportion = size.width() / size.height();
    if (size.width() <= size.height())
        return nearProportion(proportion, a4Proportion) ? std::optional(QPageLayout::Portrait) : std::nullopt;
    return nearProportion(proportion, 1.0 / a4Proportion) ? std::optional(QPageLayout::Landscape) : std::nullopt;
}

QPageLayout::Orientation orientation(const QString& path, const Picture& picture) {
    if (!ownDesign(path))
        return QPageLayout::Portrait;
    return a4Orientation(picture.naturalSize().size).value_or(QPageLayout::Portrait);
}

QSize grid(QPageLayout::Orientation orientation) {
    const QSize portrait(200, 280);
    return orientation == QPageLayout::Landscape ? portrait.transposed() : portrait;
}

DiplomaState turned(const DiplomaState& state, QPageLayout::Orientation from, QPageLayout::Orientation to) {
    const QSize a = grid(from);
    const QSize b = grid(to);
    DiplomaState out = state;
    for (BlockStyle* block : blocks(out)) {
        block->left = scaled(block->left, a.width(), b.width());
        block->top = scaled(block->top, a.height(), b.height());
    }
    return out;
}

DiplomaState PositionTurns::turn(const DiplomaState& now, QPageLayout::Orientation from, QPageLayout::Orientation to) {
    if (from == to)
        return now;
    DiplomaState out = turned(now, from, to);
    // Rounding alone would lose position: a top of 100 on the portrait page becomes 71, and 71
    // turned back gives 99. A block still at 71 gets its 100 back instead. Only left and top are
    // restored; other changes made to the block since then stay.
    if (last_ && last_->to == from) {
        const auto before = blocks(last_->before);
        const auto after = blocks(last_->after);
        const auto current = blocks(now);
        const auto result = blocks(out);
        for (std::size_t i = 0; i < result.size(); ++i)
            if (samePlace(*after[i], *current[i])) {
                result[i]->left = before[i]->left;
                result[i]->top = before[i]->top;
            }
    }
    last_ = Last{now, out, to};
    return out;
}

}  // namespace templatepage
