/*
 * Holds one libwmf handle over a metafile in memory: the constructor opens and scans it, play can
 * then draw it repeatedly, and the destructor closes it. libwmf's callbacks reach the given device
 * through device_data, so the device must outlive the session. Its startPass runs before the scan
 * as it does before each play.
 */
#include "shared/model/picture/metafile/session.h"

#include "shared/model/picture/loadfailure.h"
#include "shared/model/picture/metafile/devicefunctions.h"
#include "shared/model/picture/metafile/devicelayer.h"

#include "shared/model/picture/metafile/wmfapi.h"

namespace metafile {

Session::Session(const QByteArray& records, DeviceLayer& device) : device_(device) {
    wmfAPI_Options options{};
    options.function = installDeviceFunctions;
    // Quiet: libwmf would write its complaints about a bad file to stdout and stderr.
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (wmf_lite_create(&api_, flags, &options) != wmf_E_None || !api_)
        throw LoadRefused{LoadFailure::BrokenMetafile};
    api_->device_data = &device_;
    wmfD_Rect box{};
    device_.startPass();
    if (wmf_mem_open(api_, reinterpret_cast<unsigned char*>(const_cast<char*>(records.constData())),
                     long(records.size())) != wmf_E_None ||
        wmf_scan(api_, 0, &box) != wmf_E_None) {
        // A destructor does not run when its constructor throws, so the handle is freed here.
        wmf_lite_destroy(api_);
        throw LoadRefused{LoadFailure::BrokenMetafile};
    }
    device_.setScanBox(QRectF(QPointF(box.TL.x, box.TL.y), QPointF(box.BR.x, box.BR.y)));
}

Session::~Session() {
    wmf_mem_close(api_);
    wmf_lite_destroy(api_);
}

bool Session::play(QPainter& painter, const QRectF& target) {
    if (api_->err != wmf_E_None)
        return false;
    wmfD_Rect box{};
    device_.startPass();
    device_.beginPlay(painter, target);
    const wmf_error_t result = wmf_play(api_, 0, &box);
    // Runs whatever the result, so the painter gets its saved state back even after a failed play.
    device_.endPlay();
    return result == wmf_E_None;
}

}  // namespace metafile
