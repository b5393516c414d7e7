#pragma once

#include "shared/ui/platform/platform.h"

// The masked password dialog behind Platform::askPassword: one field, or two that
// must agree, with "OK" enabled only for a password it may take.
std::optional<QString> runPasswordDialog(QWidget* parent, const PasswordQuestion& question);
