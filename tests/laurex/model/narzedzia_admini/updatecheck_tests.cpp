/*
 * Checks two pieces of plain string work: splitting the bytes of a version file into three texts,
 * and building the free and paid update messages from a page address and a place to get the
 * program. Neither test touches a folder or shares state.
 */
#include "laurex/model/narzedzia_admini/updatecheck.h"

#include <gtest/gtest.h>

// Lines the input lacks come back empty and lines past the third are dropped. The CR of a CR LF
// goes with the line end, while blanks stay.
TEST(VersionFile, TakesThreeLinesOfWindows1250Text) {
    const struct {
        const char* name;
        QByteArray bytes;
        updatecheck::VersionFile expected;
    } cases[] = {
        {"LF", "20306\nd\nwww\n", {"20306", "d", "www"}},
        {"CR LF", "20306\r\nk\r\nplik.exe\r\n", {"20306", "k", "plik.exe"}},
        {"no last line end", "20306\r\nd\r\nplik", {"20306", "d", "plik"}},
        {"more lines", "1\n2\n3\n4\n", {"1", "2", "3"}},
        {"two lines", "20306\nk", {"20306", "k", ""}},
        {"empty", "", {"", "", ""}},
        {"blanks kept", " 20306 \n k\n", {" 20306 ", " k", ""}},
        {"Windows-1250", "20306\nd\nza\xb3\xb9\x63znik \x9c\x9f", {"20306", "d", QStringLiteral("załącznik śź")}},
    };
    for (const auto& c : cases) {
        const updatecheck::VersionFile file = updatecheck::parse(c.bytes);
        EXPECT_EQ(file.published, c.expected.published) << c.name;
        EXPECT_EQ(file.kind, c.expected.kind) << c.name;
        EXPECT_EQ(file.where, c.expected.where) << c.name;
    }
}

TEST(UpdateMessages, NameTheMakersPageAndWhereToGetTheVersion) {
    EXPECT_EQ(updatecheck::freeUpdateMessage(QStringLiteral("www.a.pl"), QStringLiteral("v307.exe")),
              QStringLiteral("Na stronie www.a.pl znajduję się nowa, darmowa aktualizacja programu.\r"
                             "Pobierz aktualną wersje programu v307.exe"));
    EXPECT_EQ(updatecheck::paidUpdateMessage(QStringLiteral("www.a.pl"), QString()),
              QStringLiteral("Na stronie www.a.pl znajduję się nowa, płatna aktualizacja programu.\r"
                             "Pobierz aktualną wersje programu "));
    // The place alone is longer than the limit, so the message must be cut to exactly 200
    // characters.
    const QString longWhere(500, QLatin1Char('w'));
    EXPECT_EQ(updatecheck::paidUpdateMessage(QStringLiteral("www.a.pl"), longWhere).size(), 200);
}
