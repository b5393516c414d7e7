#pragma once

class QApplication;
class QString;

// What both programs set up before their first window: Polish texts in Qt's own
// dialogs, the look, and substitutes for the faces the windows are designed in.
void initApplication(QApplication& app, const QString& name, const QString& displayName);
