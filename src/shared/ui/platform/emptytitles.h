#pragma once

class QApplication;

// Qt gives the window system the application's name as the title of a window
// without a caption; on X11 such windows get the empty title they were designed with.
void keepEmptyTitles(QApplication& app);
