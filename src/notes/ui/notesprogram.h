#pragma once

#include "notes/model/czcionki/fontsettings.h"

#include <QStringList>

#include <memory>

class Platform;
class Tfont_f;
class Tform3;
class Tlogowania_f;
class TopicListLock;
class Tzadania_f;

// The notes program's windows, created in their order at start and kept for the
// whole run: the topic list, the about box, the editor and the hidden font window.
class NotesProgram {
public:
    // `arguments`: the user label and the file prefix. A prefix that could lead out
    // of NOTATKI, or a topic list another notes program has open, is refused before
    // anything is touched: a message tells why and the process ends with code 2
    // (then the result is null).
    static std::unique_ptr<NotesProgram> start(Platform& platform, const QStringList& arguments);
    ~NotesProgram();

    Tzadania_f& zadania_f() { return *zadania_f_; }
    Tform3& form3() { return *form3_; }
    Tlogowania_f& logowania_f() { return *logowania_f_; }
    Tfont_f& font_f() { return *font_f_; }
    FontSettings& fontSettings() { return fontSettings_; }

private:
    NotesProgram(Platform& platform, const QStringList& arguments, std::unique_ptr<TopicListLock> lock);

    std::unique_ptr<TopicListLock> lock_;
    FontSettings fontSettings_;
    std::unique_ptr<Tzadania_f> zadania_f_;
    std::unique_ptr<Tform3> form3_;
    std::unique_ptr<Tlogowania_f> logowania_f_;
    std::unique_ptr<Tfont_f> font_f_;
};
