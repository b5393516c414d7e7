#pragma once

#include <QByteArray>

#include <vector>

// One body per reader of outside bytes, run by the fuzzer and, over every seed and
// every input that ever failed, by the replay tests.
namespace fuzzbodies {

struct Body {
    const char* name;
    void (*run)(const QByteArray& bytes);
};

const std::vector<Body>& all();

}  // namespace fuzzbodies
