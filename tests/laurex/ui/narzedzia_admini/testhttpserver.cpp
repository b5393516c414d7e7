/*
 * Answers HTTP requests on the loopback address with replies that a test registered by path. Each
 * new connection gets its own request buffer; once the blank line ending the head has arrived, the
 * path is looked up and the reply written in one of several ways: whole, without a length, never,
 * or without end. Everything runs on signals, so the server makes progress only while the thread's
 * event loop runs.
 */
#include "testhttpserver.h"

#include <QTcpSocket>

#include <memory>

#include <gtest/gtest.h>

TestHttpServer::TestHttpServer() {
    // Port 0 lets the system pick a free port, so tests running at the same time do not collide.
    EXPECT_TRUE(server_.listen(QHostAddress::LocalHost, 0));
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] { accept(); });
}

void TestHttpServer::serve(const QString& path, const Reply& reply) { replies_.insert(path, reply); }

QString TestHttpServer::url(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
}

QString TestHttpServer::refusedUrl() {
    QTcpServer probe;
    EXPECT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    // The port is read while the probe still listens, because serverPort returns 0 after close.
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1/aktualizacje/20.txt").arg(port);
}

TestHttpServer::Reply TestHttpServer::ok(const QByteArray& body) {
    Reply reply;
    reply.body = body;
    return reply;
}

TestHttpServer::Reply TestHttpServer::status(int code) {
    Reply reply;
    reply.status = code;
    reply.body = "<html>error</html>";
    return reply;
}

TestHttpServer::Reply TestHttpServer::redirect(const QString& location) {
    Reply reply;
    reply.status = 302;
    reply.headers.append({"Location", location.toUtf8()});
    return reply;
}

void TestHttpServer::accept() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        // A request may arrive in several pieces. The shared buffer lives as long as the connected
        // lambda that holds it, which is as long as the socket.
        auto request = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
            // Looked up before the new bytes are added, so the answer goes out once, on the read
            // that completes the head, and not again for bytes that follow.
            const bool headComplete = request->contains("\r\n\r\n");
            *request += socket->readAll();
            if (!headComplete && request->contains("\r\n\r\n"))
                answer(socket, *request);
        });
    }
}

void TestHttpServer::answer(QTcpSocket* socket, const QByteArray& request) {
    ++requests_;
    // "GET /20.txt HTTP/1.1" splits into three parts and the path is the second. A line without a
    // blank gives an empty path.
    const QList<QByteArray> requestLine = request.left(request.indexOf("\r\n")).split(' ');
    const QString path = requestLine.size() > 1 ? QString::fromUtf8(requestLine.at(1)) : QString();
    const Reply reply = replies_.value(path, status(404));
    if (reply.silent)
        return;

    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + " Test\r\n";
    for (const auto& [name, value] : reply.headers)
        head += name + ": " + value + "\r\n";
    if (reply.endless) {
        socket->write(head + "Transfer-Encoding: chunked\r\n\r\n");
        // A chunk is its size in hexadecimal, the data and a line break: 0x10000 is 65536 bytes,
        // announced as 10000.
        const QByteArray chunk = "10000\r\n" + QByteArray(0x10000, 'z') + "\r\n";
        // Writing the head sets off the first bytesWritten, and each later one tops the buffer up
        // to about four chunks. Filling only as data drains keeps the endless body from piling up
        // in memory.
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [socket, chunk] {
            while (socket->bytesToWrite() < 4 * chunk.size())
                socket->write(chunk);
        });
        return;
    }
    if (reply.declareLength)
        head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    // The connection closes after each reply. Where no length was declared, that close is what
    // tells the client that the body is complete.
    head += "Connection: close\r\n\r\n";
    socket->write(head + reply.body);
    // Bytes still waiting are sent before the socket closes, so a large body is not cut off.
    socket->disconnectFromHost();
}
