#pragma once

#include <QByteArray>
#include <QRectF>

struct _wmfAPI;
class QPainter;

namespace metafile {

class DeviceLayer;

// One libwmf player over the records, scanned once and played any number of
// times. libwmf reads the bytes in place: they must outlive the session.
class Session {
public:
    // Throws LoadRefused when libwmf cannot scan the file.
    Session(const QByteArray& records, DeviceLayer& device);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // False when libwmf stopped on an error; its errors stick, so the session is spent then.
    bool play(QPainter& painter, const QRectF& target);

private:
    _wmfAPI* api_ = nullptr;
    DeviceLayer& device_;
};

}  // namespace metafile
