#include "failuretext.h"

#include "core/apperror.h"

QString failureOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const AppError& error) {
        return error.text();
    }
    return {};
}
