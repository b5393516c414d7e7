#pragma once

#include <QString>

#include <chrono>

// One small file fetched over HTTP on the user-interface thread: the call blocks
// (timers keep running, user input waits) until the reply ends or the time runs out.
namespace httpdownload {

struct Limits {
    std::chrono::milliseconds timeout{15000};
    qint64 maxBytes = 1024 * 1024;
    int maxRedirects = 5;
};

// Stores the reply body at `path`, replacing the file only once the whole body has
// come. False on any failure: no answer in time, an HTTP error, a body over the cap,
// too many redirects, or a file that cannot be written (the old one then stays).
bool fetch(const QString& url, const QString& path, const Limits& limits = {});

}  // namespace httpdownload
