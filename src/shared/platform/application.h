#pragma once

class QApplication;
class QString;

// What both programs set up before their first window: Polish texts in Qt's own
// dialogs, the look, substitutes for the faces the windows are designed in, and
// window titles exactly as the windows set them.
void initApplication(QApplication& app, const QString& name);
