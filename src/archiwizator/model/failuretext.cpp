/*
 * Catches AppError alone; OperationCancelled is not one and passes through to the caller.
 */
#include "archiwizator/model/failuretext.h"

#include "shared/model/core/apperror.h"

QString failureOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const AppError& error) {
        return error.text();
    }
    return {};
}
