#include "failuretext.h"

#include "files/ioerror.h"

QString failureOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const AppError& error) {
        return error.text();
    } catch (const IoError& error) {
        return error.text();
    }
    return {};
}
