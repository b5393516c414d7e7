#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QTcpServer>

// An HTTP server on 127.0.0.1 for the update check, served by the event loop of the
// download that waits for it. Each path answers as the test set it; any other path
// gets 404. It counts the requests it read.
class TestHttpServer {
public:
    struct Reply {
        int status = 200;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        bool declareLength = true;  // otherwise the body ends when the connection closes
        bool silent = false;        // read the request, never answer
        bool endless = false;       // a chunked body that never ends
    };

    TestHttpServer();

    void serve(const QString& path, const Reply& reply);
    QString url(const QString& path) const;
    int requests() const { return requests_; }

    // A URL on 127.0.0.1 where nothing listens.
    static QString refusedUrl();

    static Reply ok(const QByteArray& body);
    static Reply status(int code);
    static Reply redirect(const QString& location);

private:
    void accept();
    void answer(QTcpSocket* socket, const QByteArray& request);

    QTcpServer server_;
    QHash<QString, Reply> replies_;
    int requests_ = 0;
};
