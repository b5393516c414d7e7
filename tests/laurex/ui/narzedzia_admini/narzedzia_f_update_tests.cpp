/*
 * Tests the update check of the tools window, and the download beneath it, against an HTTP server
 * inside the test process. UpdateCheck ties a program folder, a scripted platform, the server and
 * the window together; run clicks the button and returns what the user was told. The cases check
 * two results side by side: the message, and whether the local copy of the version file was
 * replaced or left as it was. The click returns only when the download has ended, so results can
 * be read straight after it.
 */
#include "laurex/model/modul_hist/launchhistory.h"
#include "laurex/model/narzedzia_admini/updatecheck.h"
#include "laurex/ui/narzedzia_admini/narzedzia_f.h"
#include "shared/model/product/product_settings.h"
#include "shared/ui/platform/httpdownload.h"
#include "testhttpserver.h"
#include "tests/support/programfolder.h"
#include "tests/support/scriptedplatform.h"

#include <QElapsedTimer>
#include <QFile>
#include <QToolButton>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <optional>

namespace {

const QString versionPath = QStringLiteral("/aktualizacje/20.txt");
const QString localCopy = QStringLiteral("Admini/20.txt");
const QString web = QString::fromUtf8(product::makerWeb);
const QString current = QStringLiteral("Posiadasz aktualną wersje programu.");

QString paidUpdate(const QString& where) { return updatecheck::paidUpdateMessage(web, where); }
QString freeUpdate(const QString& where) { return updatecheck::freeUpdateMessage(web, where); }

// The tools window in a program folder, asking the test's own server.
struct UpdateCheck {
    // The timeout is cut to one second so that the case of a silent server ends quickly. The URL
    // is set here because the server's port is known only once it listens.
    explicit UpdateCheck(const QStringList& subfolders = ProgramFolder::defaultSubfolders())
        : folder(subfolders), window(platform, launches) {
        platform.downloadTimeout = std::chrono::milliseconds(1000);
        window.setUpdateUrl(server.url(versionPath));
    }

    // Returns all messages the platform has gathered so far, not just those of this click, so a
    // test that runs twice must clear them in between.
    QStringList run() {
        window.SpeedButton3->click();
        QStringList shown;
        for (const auto& m : platform.messages)
            shown << m.kind + QLatin1Char(':') + m.text;
        return shown;
    }

    // Members are built in this order and destroyed in reverse. The folder therefore exists before
    // the window opens in it, and the platform, server and launch state outlive the window that
    // uses them.
    ProgramFolder folder;
    ScriptedPlatform platform;
    TestHttpServer server;
    launchhistory::State launches;
    Tnarzedzia_f window;
};

// No text means that no message is expected at all, which is different from an empty message.
QStringList informed(const std::optional<QString>& text) {
    return text ? QStringList{QStringLiteral("inform:") + *text} : QStringList{};
}

}  // namespace

TEST(UpdateCheckServer, TellsWhatTheVersionFileSays) {
    using Reply = TestHttpServer::Reply;
    // One byte over the cap of 1 MiB, sent without a Content-Length, so the excess can only be
    // noticed while the body is arriving.
    Reply undeclaredOversize = TestHttpServer::ok(QByteArray(1024 * 1024 + 1, 'a'));
    undeclaredOversize.declareLength = false;
    const std::optional<QString> none;
    const QString failed = updatecheck::noInformation;
    // The message also decides what is expected of the file: the failure text means that the old
    // copy stays, anything else that the reply was stored.
    const struct {
        const char* name;
        Reply reply;
        std::optional<QString> message;
    } cases[] = {
        {"current", TestHttpServer::ok("20306\nk\n"), current},
        {"free update", TestHttpServer::ok("20306\r\nd\r\nlaurex307.exe\r\n"),
         freeUpdate(QStringLiteral("laurex307.exe"))},
        {"other version", TestHttpServer::ok("20400\nk\nlaurex4.exe"), paidUpdate(QStringLiteral("laurex4.exe"))},
        {"older version", TestHttpServer::ok("20305\nd\n"), paidUpdate(QString())},
        {"trailing blank", TestHttpServer::ok("20306 \nk\n"), paidUpdate(QString())},
        {"empty file", TestHttpServer::ok(""), paidUpdate(QString())},
        {"kind in capitals", TestHttpServer::ok("20306\nK\nx"), none},
        {"markup stays text", TestHttpServer::ok("1\nd\n<a href=\"x\">tu</a>"),
         paidUpdate(QStringLiteral("<a href=\"x\">tu</a>"))},
        {"exactly the cap", TestHttpServer::ok(QByteArray("20306\nk\n").leftJustified(1024 * 1024, ' ')), current},
        {"not found", TestHttpServer::status(404), failed},
        {"server error", TestHttpServer::status(500), failed},
        {"declared oversize", TestHttpServer::ok(QByteArray(1024 * 1024 + 1, 'a')), failed},
        {"undeclared oversize", undeclaredOversize, failed},
        {"redirect to nowhere", TestHttpServer::redirect(TestHttpServer::refusedUrl()), failed},
        {"redirect loop", TestHttpServer::redirect(versionPath), failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UpdateCheck check;
        // An earlier copy is put in place so that a failed download can be seen to leave it
        // untouched.
        check.folder.write(localCopy, "poprzednia kopia\n");
        check.server.serve(versionPath, c.reply);

        EXPECT_EQ(check.run(), informed(c.message));

        // An empty optional compares unequal to the failure text, so "kind in capitals" counts as
        // stored: the file is replaced although the user is told nothing.
        const bool stored = c.message != failed;
        const QByteArray expected = stored ? c.reply.body : QByteArray("poprzednia kopia\n");
        // Comparing inside EXPECT_TRUE keeps bodies of up to a megabyte out of the failure output.
        EXPECT_TRUE(check.folder.read(localCopy) == expected) << (stored ? "not stored" : "replaced");
    }
}

TEST(UpdateCheckServer, FollowsARedirectToTheVersionFile) {
    UpdateCheck check;
    check.server.serve(QStringLiteral("/stare/20.txt"), TestHttpServer::redirect(versionPath));
    check.server.serve(versionPath, TestHttpServer::ok("20306\nk\n"));
    // The constructor pointed the window at the version file itself, so the URL is changed to the
    // old path, which leads there by a 302.
    check.window.setUpdateUrl(check.server.url(QStringLiteral("/stare/20.txt")));
    EXPECT_EQ(check.run(), informed(current));
}

TEST(UpdateCheckServer, OfflineDoesNothingAtAll) {
    UpdateCheck check;
    check.platform.connection = 0;
    check.server.serve(versionPath, TestHttpServer::ok("20306\nk\n"));
    EXPECT_EQ(check.run(), QStringList());
    // The server has a good reply ready, so zero requests shows that the check stopped before the
    // network, not that it failed there.
    EXPECT_EQ(check.server.requests(), 0);
    EXPECT_FALSE(QFile::exists(check.folder.file(localCopy)));
}

TEST(UpdateCheckServer, AModemConnectionIsEnough) {
    UpdateCheck check;
    check.platform.connection = 1;
    check.server.serve(versionPath, TestHttpServer::ok("20306\nk\n"));
    EXPECT_EQ(check.run(), informed(current));
}

TEST(UpdateCheckServer, UnreachableSilentOrUnwritableEndsInTheFailureNotice) {
    {
        SCOPED_TRACE("connection refused");
        UpdateCheck check;
        check.window.setUpdateUrl(TestHttpServer::refusedUrl());
        EXPECT_EQ(check.run(), informed(updatecheck::noInformation));
    }
    {
        SCOPED_TRACE("server that never answers");
        UpdateCheck check;
        TestHttpServer::Reply silent;
        // The server reads the request and sends nothing back, so only the platform's timeout of
        // one second can end the wait.
        silent.silent = true;
        check.server.serve(versionPath, silent);
        EXPECT_EQ(check.run(), informed(updatecheck::noInformation));
        // One request proves that the connection was made and the notice came from the missing
        // answer.
        EXPECT_EQ(check.server.requests(), 1);
    }
    {
        SCOPED_TRACE("no Admini folder");
        // The download itself could succeed here, but there is no folder to store the copy in. The
        // check has to report failure and must not create Admini.
        UpdateCheck check{QStringList()};
        check.server.serve(versionPath, TestHttpServer::ok("20306\nk\n"));
        EXPECT_EQ(check.run(), informed(updatecheck::noInformation));
        EXPECT_FALSE(QFile::exists(check.folder.file(QStringLiteral("Admini"))));
    }
}

TEST(UpdateCheckServer, StoresTheCopyInTheFolderOfTheLatestOpening) {
    // The folder is spelled in capitals while localCopy says Admini, so the copy must land in the
    // folder as it is spelled on the disk.
    UpdateCheck check{QStringList{QStringLiteral("ADMINI")}};
    check.server.serve(versionPath, TestHttpServer::ok("20306\nk\n"));
    {
        // A second program folder becomes the current directory while the button is clicked. The
        // copy still has to go where the window was opened.
        ProgramFolder elsewhere;
        EXPECT_EQ(check.run(), informed(current));
        EXPECT_FALSE(QFile::exists(elsewhere.file(localCopy)));
    }
    EXPECT_EQ(check.folder.read(QStringLiteral("ADMINI/20.txt")), QByteArray("20306\nk\n"));

    ProgramFolder later;
    // FormCreate counts as a new opening, so from here on the copy belongs in the folder that is
    // current now.
    check.window.FormCreate();
    check.platform.messages.clear();
    check.run();
    EXPECT_EQ(later.read(localCopy), QByteArray("20306\nk\n"));
}

TEST(Download, AnEndlessBodyStopsAtTheCapWithoutFillingTheMemory) {
    // ru_maxrss is the highest memory use of the process so far, in kilobytes on Linux. It never
    // falls, so the difference of two readings is the growth of the peak between them.
    const auto peakKilobytes = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss;
    };
    ProgramFolder folder;
    folder.write("20.txt", "stara kopia");
    TestHttpServer server;
    TestHttpServer::Reply endless;
    endless.endless = true;
    server.serve(QStringLiteral("/20.txt"), endless);

    const long before = peakKilobytes();
    QElapsedTimer clock;
    clock.start();
    httpdownload::Limits limits;
    // The deadline lies well beyond the 60 seconds allowed below, so a download ended by the
    // deadline would fail the test. The size cap keeps its default.
    limits.timeout = std::chrono::seconds(120);
    EXPECT_FALSE(httpdownload::fetch(server.url(QStringLiteral("/20.txt")), folder.file("20.txt"), limits));
    // The cap ends it, not the deadline; a hang check, not a speed one.
    EXPECT_LT(clock.elapsed(), 60000);
    // The bound is 100 MiB. The server shares this process, so its send buffer is counted too, but
    // it holds only a few chunks of 64 KiB.
    EXPECT_LT(peakKilobytes() - before, 100 * 1024) << "kilobytes more at the peak";
    EXPECT_EQ(folder.read("20.txt"), QByteArray("stara kopia"));
}
