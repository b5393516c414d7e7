#pragma once

#include <QStringList>

// The help panel's text, line by line.
QStringList notesHelpLines();
