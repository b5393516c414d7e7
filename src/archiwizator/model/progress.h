#pragma once

#include <QtGlobal>

#include <functional>

// Told how far a long operation is; answers false to stop it.
using Progress = std::function<bool(qint64 done, qint64 total)>;

// Thrown when the user stopped an operation; whatever it had begun is undone.
struct OperationCancelled {};

// Counts bytes against a total and asks the listener whether to go on.
class ProgressCounter {
public:
    ProgressCounter(const Progress& listener, qint64 total) : listener_(listener), total_(total) {}

    // Throws OperationCancelled when the listener says stop.
    void advance(qint64 bytes) {
        done_ += bytes;
        if (listener_ && !listener_(done_, total_))
            throw OperationCancelled{};
    }

private:
    const Progress& listener_;
    qint64 total_;
    qint64 done_ = 0;
};
