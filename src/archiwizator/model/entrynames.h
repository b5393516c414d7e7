#pragma once

#include <QByteArray>
#include <QString>

// Entry names as ZIP archives from any system store them: UTF-8 (flagged or not,
// as Info-ZIP writes them), or the DOS code page 852 that Polish Windows uses for
// its compressed folders.
namespace entrynames {

QString decode(const QByteArray& stored);

// libarchive converts names through the thread's locale; cron and `env -i` give the
// "C" locale, in which no Polish name converts. While one lives, the thread's
// character set is UTF-8 whatever the process's locale is.
class Utf8Locale {
public:
    Utf8Locale();
    ~Utf8Locale();
    Utf8Locale(const Utf8Locale&) = delete;
    Utf8Locale& operator=(const Utf8Locale&) = delete;

private:
    void* previous_;
};

}  // namespace entrynames
