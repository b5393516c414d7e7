#include "shared/model/picture/metafilepicture.h"

#include "shared/model/picture/loadfailure.h"
#include "shared/model/picture/metafile/devicelayer.h"
#include "shared/model/picture/metafile/session.h"

#include <QImage>
#include <QPainter>

namespace {

// libwmf keeps some of what a play allocates until the player is destroyed; the
// preview replays the picture all the time, so a player is renewed now and then.
constexpr int playsPerPlayer = 16;

}  // namespace

struct MetafilePicture::Player {
    explicit Player(const metafile::Layout& layout) : device(layout), session(layout.playable, device) {}
    metafile::DeviceLayer device;
    metafile::Session session;
    int plays = 0;
};

MetafilePicture::MetafilePicture(const QByteArray& file) : layout_(metafile::readLayout(file)) {
    auto player = std::make_unique<Player>(layout_);
    // Records that only fail when played (bitmaps, text) are found here, not in the preview.
    QImage probe(16, 16, QImage::Format_ARGB32_Premultiplied);
    probe.fill(Qt::transparent);
    QPainter painter(&probe);
    if (!player->session.play(painter, QRectF(probe.rect())))
        throw LoadRefused{LoadFailure::BrokenMetafile};
    idle_ = std::move(player);
}

MetafilePicture::~MetafilePicture() = default;

std::unique_ptr<MetafilePicture::Player> MetafilePicture::takePlayer() const {
    {
        std::lock_guard lock(idleMutex_);
        if (idle_)
            return std::move(idle_);
    }
    return std::make_unique<Player>(layout_);
}

void MetafilePicture::draw(QPainter& painter, const QRectF& target) const {
    std::unique_ptr<Player> player;
    try {
        player = takePlayer();
    } catch (const LoadRefused&) {
        return;  // the same records scanned at load time; nothing sensible is left to draw
    }
    if (!player->session.play(painter, target) || ++player->plays >= playsPerPlayer)
        return;  // spent by a failure, or due for renewal
    std::lock_guard lock(idleMutex_);
    if (!idle_)
        idle_ = std::move(player);
}
