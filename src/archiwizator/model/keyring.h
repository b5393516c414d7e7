#pragma once

#include <QByteArray>
#include <QString>

// The desktop's keyring (Secret Service: GNOME Keyring, KWallet), where the copy
// password of each program folder is kept as one item named after the folder. The
// password never goes anywhere else: not into the program folder, a file or a log.
namespace keyring {

struct Answer {
    enum class State { Found, Missing, Unavailable };
    State state = State::Unavailable;
    QByteArray password;  // UTF-8, when found
};

Answer read(const QString& programFolder);

// True when the keyring took the password; false when there is no keyring to take it.
bool store(const QString& programFolder, const QByteArray& password);

// Why a password cannot be remembered, for the person who is asked each time.
QString unavailableReason();

}  // namespace keyring
