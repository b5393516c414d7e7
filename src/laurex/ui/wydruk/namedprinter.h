#pragma once

#include <QString>

#include <memory>

class PageDevice;

// The batch's --printer: the CUPS printer of that name, at its high resolution.
// Throws AppError when there is none.
std::unique_ptr<PageDevice> namedPrinter(const QString& name);
