/*
 * Checks the way a program starts: the command line is split into start options and program
 * arguments, the program folder is turned into an absolute path and laid out with its sub-folders
 * and templates, and the process then enters it. Shipped provides templates in a folder of its own
 * for the layout tests, and ScriptedPlatform records the messages a user would see.
 * FolderStart::enter changes the current directory of the whole process, so the tests that call it
 * save the directory and set it back. The last test covers the window icon and the desktop file
 * name.
 */
#include "shared/model/files/ioerror.h"
#include "shared/model/startup/folderlayout.h"
#include "shared/model/startup/startoptions.h"
#include "shared/ui/platform/application.h"
#include "shared/ui/startup/folderstart.h"
#include "tests/support/programfolder.h"
#include "tests/support/scriptedplatform.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QWidget>

#include <gtest/gtest.h>

TEST(StartOptions, TakesOnlyItsOwnOptionsAndLeavesTheProgramsArgumentsInOrder) {
    using Action = StartOptions::Action;
    struct Case {
        QStringList words;
        Action action;
        QString folder;
        QStringList arguments;
    };
    // "--program-folder" takes the next word whatever it looks like, so "--help" after it is a
    // folder and the action stays Run. Of "--version" and "--help" the first one wins. A missing
    // or empty folder is an error, and words read before it are still kept as arguments.
    const Case cases[] = {
        {{}, Action::Run, {}, {}},
        {{"--program-folder", "~/Laurex"}, Action::Run, "~/Laurex", {}},
        {{"--program-folder=/srv/szkoła"}, Action::Run, "/srv/szkoła", {}},
        {{"Jan", "--program-folder", "/x", "p_"}, Action::Run, "/x", {"Jan", "p_"}},
        // After "--" a label may look like an option.
        {{"--", "--program-folder", "--help"}, Action::Run, {}, {"--program-folder", "--help"}},
        {{"--program-folder", "--help"}, Action::Run, "--help", {}},
        {{"-x", "--batch", "a"}, Action::Run, {}, {"-x", "--batch", "a"}},
        // Near misses are no options of ours: they stay for the program, with what follows.
        {{"--program-folderX"}, Action::Run, {}, {"--program-folderX"}},
        {{"--program-folder-x", "/x"}, Action::Run, {}, {"--program-folder-x", "/x"}},
        {{"--program-folde", "/x"}, Action::Run, {}, {"--program-folde", "/x"}},
        {{"-program-folder=/x"}, Action::Run, {}, {"-program-folder=/x"}},
        {{"--PROGRAM-FOLDER", "/x"}, Action::Run, {}, {"--PROGRAM-FOLDER", "/x"}},
        {{"--helpme", "--versions", "--help="}, Action::Run, {}, {"--helpme", "--versions", "--help="}},
        {{"--help", "--program-folder", "/x"}, Action::Help, "/x", {}},
        {{"--version", "--help"}, Action::Version, {}, {}},
        {{"--program-folder"}, Action::Error, {}, {}},
        {{"--program-folder="}, Action::Error, {}, {}},
        {{"Jan", "--program-folder", ""}, Action::Error, {}, {"Jan"}},
    };
    for (const Case& c : cases) {
        const StartOptions options = StartOptions::parse(c.words);
        const std::string name = c.words.join(' ').toStdString();
        EXPECT_EQ(options.action, c.action) << name;
        EXPECT_EQ(options.programFolder, c.folder) << name;
        EXPECT_EQ(options.arguments, c.arguments) << name;
        // An error text has to be there exactly when the action is Error.
        EXPECT_EQ(options.error.isEmpty(), c.action != Action::Error) << name;
    }
}

TEST(FolderLayout, NamesFromTheHomeFolderAndTheCurrentDirectory) {
    // The relative cases expect this folder in front, so it has to be the current directory while
    // they run.
    ProgramFolder current{QStringList{}};
    const QString home = QDir::homePath();
    // The tilde means the home folder only when it stands alone or before a slash; "~kto/Dane" is
    // an ordinary relative name. "~/Laurex/../Szkoła/" loses both the step back and the final
    // slash.
    const std::pair<QString, QString> cases[] = {
        {"~", home},
        {"~/Laurex", home + "/Laurex"},
        {"~/Laurex/../Szkoła/", home + "/Szkoła"},
        {"Dane", current.path() + "/Dane"},
        {"~kto/Dane", current.path() + "/~kto/Dane"},
        {"/srv/dyplomy", "/srv/dyplomy"},
    };
    for (const auto& [requested, expected] : cases)
        EXPECT_EQ(folderlayout::absoluteFolder(requested), QDir::cleanPath(expected)) << requested.toStdString();
}

namespace {

// Two shipped templates.
struct Shipped {
    // The templates and the folders that the tests lay out share one root, in different
    // sub-folders.
    ProgramFolder root{{"share/Wzory"}};
    QString templates() const { return root.file("share/Wzory"); }
    Shipped() {
        root.write("share/Wzory/BDR_0001.wmf", "wmf one");
        root.write("share/Wzory/wzor 1.jpg", "jpeg one");
    }
};

QStringList entries(const QString& folder) {
    // Lists files as well as folders. The order is by name with capitals before small letters,
    // which is why "dyplomy" comes last in one expected list below.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

TEST(FolderLayout, LaysOutANewOrEmptyFolderOnceAndNeverTouchesWhatIsThere) {
    Shipped shipped;
    const QString fresh = shipped.root.file("home/Laurex");
    // layOut answers true here and false in the next two calls, where a diplomas folder was there
    // before.
    EXPECT_TRUE(folderlayout::layOut(fresh, shipped.templates()));
    EXPECT_EQ(entries(fresh), QStringList({"Admini", "Dyplomy", "FONT", "Notatki", "Terminarz", "Wzory"}));
    EXPECT_EQ(shipped.root.read("home/Laurex/Wzory/BDR_0001.wmf"), "wmf one");
    EXPECT_EQ(shipped.root.read("home/Laurex/Wzory/wzor 1.jpg"), "jpeg one");

    // Sets up two differences at once: an edited template, which must keep its content, and a
    // missing folder, which must be made again.
    shipped.root.write("home/Laurex/Wzory/BDR_0001.wmf", "the user's own");
    QDir(fresh).rmdir("FONT");
    EXPECT_FALSE(folderlayout::layOut(fresh, shipped.templates()));
    EXPECT_EQ(shipped.root.read("home/Laurex/Wzory/BDR_0001.wmf"), "the user's own");
    EXPECT_TRUE(QFileInfo(fresh + "/FONT").isDir());

    // A folder in use, its names in other letter cases, gets no second set of folders
    // and no templates in a Wzory it already has.
    QDir(shipped.root.path()).mkpath("old/WZORY");
    QDir(shipped.root.path()).mkpath("old/dyplomy");
    // A plain file also occupies its name: no Notatki folder may appear beside it. Admini, FONT
    // and Terminarz are the only names added.
    shipped.root.write("old/NOTATKI", "a file of that name");
    EXPECT_FALSE(folderlayout::layOut(shipped.root.file("old"), shipped.templates()));
    EXPECT_EQ(entries(shipped.root.file("old")),
              QStringList({"Admini", "FONT", "NOTATKI", "Terminarz", "WZORY", "dyplomy"}));
    EXPECT_TRUE(entries(shipped.root.file("old/WZORY")).isEmpty());

    // A folder that exists but is empty counts as new and gets the templates too.
    QDir(shipped.root.path()).mkpath("mounted");
    EXPECT_TRUE(folderlayout::layOut(shipped.root.file("mounted"), shipped.templates()));
    EXPECT_EQ(entries(shipped.root.file("mounted/Wzory")), QStringList({"BDR_0001.wmf", "wzor 1.jpg"}));
}

// Names match without regard to case, so a second shipped name differing only in
// case from one copied already names that file: it is left as it is.
TEST(FolderLayout, NoTemplateIsCopiedOverAFileAlreadyThere) {
    Shipped shipped;
    // This gives three shipped names, two of them differing only in case, which needs a file
    // system that tells them apart. Two files are expected in the copy, the one in capitals with
    // its own content.
    shipped.root.write("share/Wzory/WZOR 1.JPG", "jpeg one, other case");
    ASSERT_TRUE(folderlayout::layOut(shipped.root.file("new"), shipped.templates()));
    EXPECT_EQ(entries(shipped.root.file("new/Wzory")), QStringList({"BDR_0001.wmf", "WZOR 1.JPG"}));
    EXPECT_EQ(shipped.root.read("new/Wzory/WZOR 1.JPG"), "jpeg one, other case");
}

TEST(FolderLayout, RefusesAFileWhereTheFolderShouldBe) {
    Shipped shipped;
    shipped.root.write("plik", "kept");
    // The file blocks the way in two places: as the folder itself and as its parent. Both have to
    // throw and leave the file's content alone.
    for (const QString& folder : {shipped.root.file("plik"), shipped.root.file("plik/Laurex")}) {
        EXPECT_THROW(folderlayout::layOut(folder, shipped.templates()), AppError) << folder.toStdString();
        EXPECT_EQ(shipped.root.read("plik"), "kept");
    }
}

TEST(FolderStart, EntersTheFolderAndTellsOnceWhereTheDiplomasAre) {
    Shipped shipped;
    // Kept so that the directory can be set back; the folder entered here lies inside the
    // temporary root.
    const QString before = QDir::currentPath();
    ScriptedPlatform platform;
    QWidget window;
    const QString folder = shipped.root.file("home/Laurex");

    const FolderStart first = FolderStart::enter(platform, folder, shipped.templates());
    ASSERT_TRUE(first.entered());
    EXPECT_EQ(QDir::currentPath(), folder);
    // The message is only queued here, so it appears when the event loop runs next, which
    // processEvents stands in for.
    first.tellWhereDataIsLater(platform, &window);
    EXPECT_TRUE(platform.messages.empty());  // not before the windows are up
    QCoreApplication::processEvents();
    ASSERT_EQ(platform.texts("inform").size(), 1);
    EXPECT_TRUE(platform.texts("inform").first().contains(folder + "/Dyplomy"));

    // The second start finds the diplomas folder already made, so the number of messages has to
    // stay at one.
    FolderStart::enter(platform, folder, shipped.templates()).tellWhereDataIsLater(platform, &window);
    QCoreApplication::processEvents();
    EXPECT_EQ(platform.messages.size(), 1u);
    // Set back before the refused start, so the check below can show that a refusal leaves the
    // current directory alone.
    QDir::setCurrent(before);

    shipped.root.write("plik", "");
    const FolderStart refused = FolderStart::enter(platform, shipped.root.file("plik"), shipped.templates());
    EXPECT_FALSE(refused.entered());
    EXPECT_EQ(QDir::currentPath(), before);
    ASSERT_EQ(platform.errors().size(), 1);
    // The error has to name the folder that could not be used.
    EXPECT_TRUE(platform.errors().first().contains(shipped.root.file("plik")));
}

TEST(FolderStart, TellsWhereTheDiplomasAreOnlyWhenItMadeTheirFolder) {
    struct Case {
        const char* what;
        QStringList existing;  // sub-folders there before the start; none: no folder at all
        bool told;
    };
    const QStringList all = folderlayout::subfolders();
    // What counts is whether the diplomas folder was missing, not whether the whole folder is new:
    // with only "Admini" and "NOTATKI" there the user is told, with "dyplomy" alone not.
    const Case cases[] = {
        {"no folder yet", {}, true},
        {"an empty folder", {""}, true},
        {"a folder in use without diplomas", {"Admini", "NOTATKI"}, true},
        {"diplomas in another letter case, other folders missing", {"dyplomy"}, false},
        {"a folder laid out before", all, false},
    };
    const QString before = QDir::currentPath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shipped shipped;
        const QString folder = shipped.root.file("Laurex");
        // An empty list makes nothing at all, while the single empty name makes just the program
        // folder, because the path then ends in a slash.
        for (const QString& name : c.existing)
            QDir().mkpath(folder + "/" + name);
        ScriptedPlatform platform;
        QWidget window;
        const FolderStart start = FolderStart::enter(platform, folder, shipped.templates());
        ASSERT_TRUE(start.entered());
        start.tellWhereDataIsLater(platform, &window);
        QCoreApplication::processEvents();
        // An ASSERT, because first() below needs a list that is not empty.
        ASSERT_EQ(platform.texts("inform").size(), c.told ? 1 : 0);
        if (c.told) {
            EXPECT_TRUE(platform.texts("inform").first().contains(folder + "/Dyplomy"));
        }
        EXPECT_TRUE(platform.errors().isEmpty());
        // Runs before shipped goes out of scope, so the process no longer stands in this round's
        // folder when it is cleared up.
        QDir::setCurrent(before);
    }
}

TEST(Application, WindowsCarryTheIconOfTheMenuEntryInEverySize) {
    // Changes the application object that all tests in the process share, and the checks below
    // read the result back from it.
    initApplication(*qApp, "notes", "example.laurex.notatnik");
    // Asks for the sizes the icon really holds, since a pixmap request could be met by scaling
    // another size.
    const QList<QSize> sizes = QApplication::windowIcon().availableSizes();
    for (const int side : {16, 32, 48, 256})
        EXPECT_TRUE(sizes.contains(QSize(side, side))) << side;
    EXPECT_EQ(QGuiApplication::desktopFileName(), "example.laurex.notatnik");
}
