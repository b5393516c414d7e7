#pragma once

#include <QString>

#include <functional>

// Runs the operation; the text of the AppError (an IoError too) it raised, or an empty
// text when it succeeded.
QString failureOf(const std::function<void()>& operation);
