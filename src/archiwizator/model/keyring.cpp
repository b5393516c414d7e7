#include "archiwizator/model/keyring.h"

#include <QEventLoop>
#include <QTimer>

#include <qt6keychain/keychain.h>

namespace keyring {

namespace {

const QString service = QStringLiteral("laurex archiwizator: hasło kopii");

// A keyring that is locked shows its own unlock prompt; one that never answers is
// taken as none.
constexpr int answerWithinMs = 120000;

// Runs a job to its end; its error, or OtherError when it never answered.
QKeychain::Error run(QKeychain::Job& job, const QString& programFolder) {
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.setKey(programFolder);
    QEventLoop loop;
    bool answered = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        answered = true;
        loop.quit();
    });
    QTimer::singleShot(answerWithinMs, &loop, &QEventLoop::quit);
    job.start();
    if (!answered)
        loop.exec();
    return answered ? job.error() : QKeychain::OtherError;
}

}  // namespace

Answer read(const QString& programFolder) {
    QKeychain::ReadPasswordJob job(service);
    switch (run(job, programFolder)) {
    case QKeychain::NoError: return {Answer::State::Found, job.textData().toUtf8()};
    case QKeychain::EntryNotFound: return {Answer::State::Missing, {}};
    default: return {Answer::State::Unavailable, {}};
    }
}

bool store(const QString& programFolder, const QByteArray& password) {
    QKeychain::WritePasswordJob job(service);
    job.setTextData(QString::fromUtf8(password));
    return run(job, programFolder) == QKeychain::NoError;
}

QString unavailableReason() {
    return QStringLiteral(
        "Pulpit nie udostępnia pęku kluczy (usługi Secret Service, np. GNOME Keyring lub "
        "KWallet), więc hasła kopii nie da się zapamiętać i trzeba je podawać przy każdej kopii.");
}

}  // namespace keyring
