#pragma once

#include <QString>

#include <stdexcept>

// A failure the error box reports with the text it carries; every error of the
// programs meant for the person derives from it.
class AppError : public std::runtime_error {
public:
    explicit AppError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};
