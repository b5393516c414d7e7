#pragma once

#include <QString>

class Platform;
class QWidget;

// Entering the program folder named by --program-folder before the windows open.
class FolderStart {
public:
    // Lays the folder out when needed and makes it the current directory, which the
    // windows and the programs they start take as the program folder. An empty
    // `requested` keeps the current directory. On failure the error box says why.
    static FolderStart enter(Platform& platform, const QString& requested, const QString& templates);

    bool entered() const { return entered_; }

    // Tells the user where the data of a folder laid out just now is kept, once the
    // event loop runs, over `window`.
    void tellWhereDataIsLater(Platform& platform, QWidget* window) const;

private:
    bool entered_ = true;
    QString folder_;
    bool laidOut_ = false;
};

// The shipped templates: share/laurex/Wzory beside the installed programs.
QString shippedTemplates();
