// Every seed and every input that ever made a reader fail, through the same bodies
// the fuzzer runs.
#include "bodies.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

TEST(FuzzReplay, EveryReaderTakesItsSeedsAndPastFailures) {
    for (const fuzzbodies::Body& body : fuzzbodies::all()) {
        const QString name = QString::fromLatin1(body.name);
        int inputs = 0;
        for (const QString& kind : {QStringLiteral("corpus"), QStringLiteral("failures")}) {
            const QDir dir(QStringLiteral(FUZZ_DIR "/%1/%2").arg(kind, name));
            for (const QString& file : dir.entryList(QDir::Files)) {
                SCOPED_TRACE((name + '/' + file).toStdString());
                QFile input(dir.filePath(file));
                ASSERT_TRUE(input.open(QIODevice::ReadOnly));
                body.run(input.readAll());
                ++inputs;
            }
        }
        EXPECT_GT(inputs, 0) << name.toStdString() << " has no seeds";
    }
}
