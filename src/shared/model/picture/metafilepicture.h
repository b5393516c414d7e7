#pragma once

#include "shared/model/picture/metafile/layout.h"
#include "shared/model/picture/picture.h"

#include <QByteArray>

#include <memory>
#include <mutex>

// A Windows Metafile played by libwmf onto the painter at every draw.
class MetafilePicture final : public Picture {
public:
    // Reads, checks, scans and test-plays the file once; throws LoadRefused.
    explicit MetafilePicture(const QByteArray& file);
    ~MetafilePicture() override;

    void draw(QPainter& painter, const QRectF& target) const override;

private:
    struct Player;
    std::unique_ptr<Player> takePlayer() const;

    metafile::Layout layout_;
    // A player is busy while it plays (libwmf keeps its state in it): a draw that
    // finds none idle, nested or from another thread, gets a player of its own.
    mutable std::mutex idleMutex_;
    mutable std::unique_ptr<Player> idle_;
};
