#pragma once

struct _wmfAPI;

namespace metafile {

// libwmf's device-layer hook: fills its table of device functions, each of which
// passes the call on to the DeviceLayer that API->device_data points to.
void installDeviceFunctions(_wmfAPI* api);

}  // namespace metafile
