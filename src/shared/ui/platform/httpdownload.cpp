/*
 * Downloads a URL into memory and writes it to a file only after complete success, so a failed
 * transfer leaves the path untouched. The fetch looks synchronous: a local event loop runs while
 * signals feed the reader, until the reply finishes or the deadline aborts it. Size, redirects and
 * time are bounded by the limits given.
 */
#include "shared/ui/platform/httpdownload.h"

#include "shared/model/files/ioerror.h"
#include "shared/model/files/recordfile.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <memory>

namespace httpdownload {
namespace {

// Reads the reply as it comes, refusing it once it is known to be over the cap, so a
// hostile server can neither fill the memory nor the disk.
class BodyReader {
public:
    BodyReader(QNetworkReply& reply, qint64 maxBytes) : reply_(reply), maxBytes_(maxBytes) {}

    // Refuses early by the announced length; a missing or understated one is caught by the count
    // in take.
    void checkDeclaredSize() {
        const QVariant length = reply_.header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > maxBytes_)
            refuse();
    }

    void take() {
        if (tooLarge_ || !reply_.isOpen())
            return;
        // Asks for one byte beyond the cap as proof of excess: with a cap of 100 and 60 bytes held
        // it reads at most 41, and 101 is refused.
        body_ += reply_.read(maxBytes_ + 1 - body_.size());
        if (body_.size() > maxBytes_)
            refuse();
    }

    bool tooLarge() const { return tooLarge_; }
    const QByteArray& body() const { return body_; }

private:
    void refuse() {
        // Set before the abort, which can emit signals that lead back into take.
        tooLarge_ = true;
        reply_.abort();
    }

    QNetworkReply& reply_;
    qint64 maxBytes_;
    QByteArray body_;
    bool tooLarge_ = false;
};

bool succeeded(const QNetworkReply& reply) {
    if (reply.error() != QNetworkReply::NoError)
        return false;
    // A reply without an HTTP status gives 0 and so counts as failed.
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status >= 200 && status < 300;
}

}  // namespace

bool fetch(const QString& url, const QString& path, const Limits& limits) {
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(url)};
    // Redirects from https to http are not followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(limits.maxRedirects);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);

    const std::unique_ptr<QNetworkReply> reply(manager.get(request));
    // Qt's own buffer is otherwise unbounded: it could fill with a fast endless body
    // between two reads of ours.
    reply->setReadBufferSize(std::min<qint64>(limits.maxBytes + 1, 64 * 1024));
    BodyReader reader(*reply, limits.maxBytes);
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, reply.get(),
                     [&reader] { reader.checkDeclaredSize(); });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(), [&reader] { reader.take(); });

    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply.get(), &QNetworkReply::abort);
    // Limits the whole transfer, not the pauses within it, so a slow but steady reply is aborted
    // too.
    deadline.start(limits.timeout);
    // A reply already finished would not emit the signal again, and the loop would wait for
    // nothing. User input is held back meanwhile, so no click can start other work.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    // Fetches what arrived after the last readyRead; an aborted reply is closed and gives nothing.
    reader.take();
    // The reader is destroyed before the reply, so the lambdas that refer to it are cut off first.
    reply->disconnect();
    if (reader.tooLarge() || !succeeded(*reply))
        return false;
    try {
        recordfile::write(path, reader.body());
    } catch (const IoError&) {
        return false;
    }
    return true;
}

}  // namespace httpdownload
