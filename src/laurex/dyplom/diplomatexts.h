#pragma once

#include <QString>

#include <array>

// The eight texts of a diploma, as the edits hold them.
struct DiplomaTexts {
    QString header;
    QString recipient;
    std::array<QString, 6> bodyLines;

    bool operator==(const DiplomaTexts&) const = default;
};
