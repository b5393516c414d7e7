/*
 * Turns exceptions into an error box and a false result. AppError is caught first for its own
 * text; exceptions not derived from std::exception pass through.
 */
#include "shared/ui/platform/guarded.h"

#include "shared/model/core/apperror.h"
#include "shared/ui/platform/platform.h"

#include <exception>

bool runGuarded(Platform& platform, QWidget* parent, const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const AppError& error) {
        platform.showError(parent, error.text());
    } catch (const std::exception& error) {
        platform.showError(parent, QString::fromLocal8Bit(error.what()));
    }
    return false;
}
