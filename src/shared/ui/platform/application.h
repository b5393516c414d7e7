#pragma once

class QApplication;
class QString;

// What both programs set up before their first window: Polish texts in Qt's own
// dialogs, the look, substitutes for the faces the windows are designed in, and
// the icon and menu entry (`desktopId`) that the desktop shows for the windows, and
// window titles exactly as the windows set them.
void initApplication(QApplication& app, const QString& name, const QString& desktopId);
