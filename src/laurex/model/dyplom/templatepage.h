#pragma once

#include "laurex/model/dyplom/diploma.h"
#include "shared/model/picture/picture.h"

#include <QPageLayout>
#include <QSize>
#include <QString>

#include <optional>

// The page a template is printed on, and the layout box its positions are read
// against: A4 portrait, or A4 landscape for a school's own design lying so.
namespace templatepage {

// Designs may differ this much from the proportions of A4 (scans are cut a little
// unevenly); more would show as distortion on the page.
constexpr double proportionTolerance = 0.03;

// How a picture of this size lies on A4; none when it is too far from A4 either way.
std::optional<QPageLayout::Orientation> a4Orientation(const QSizeF& size);

// The page of the template file: landscape only for one of the school's own designs
// ("BDR_0007.pdf", ".svg", ".png", ".jpg") lying within the tolerance of A4
// landscape. Metafiles, "wzor 7.jpg" and every other picture are stretched onto
// a portrait page.
QPageLayout::Orientation orientation(const QString& path, const Picture& picture);

// The layout grid: left 200 and top 280 are the printable area's far edges on a
// portrait page; on a landscape one the two swap.
QSize grid(QPageLayout::Orientation orientation);

// The positions moved to the other page so each block keeps its share of the page,
// to the nearest layout unit.
DiplomaState turned(const DiplomaState& state, QPageLayout::Orientation from, QPageLayout::Orientation to);

// Turns positions as the template changes orientation. A turn straight back gives
// every block not moved meanwhile its very position from before, so paging past a
// landscape design never wears the positions down by rounding.
class PositionTurns {
public:
    DiplomaState turn(const DiplomaState& now, QPageLayout::Orientation from, QPageLayout::Orientation to);

private:
    struct Last {
        DiplomaState before;
        DiplomaState after;
        QPageLayout::Orientation to;
    };
    std::optional<Last> last_;
};

}  // namespace templatepage
