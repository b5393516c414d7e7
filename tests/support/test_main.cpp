/*
 * Creates the Qt application the tests need, then runs them; TEST_MAIN_WITH_WIDGETS chooses the
 * widget kind.
 */
#include "shared/model/core/fontstyle.h"

#include <gtest/gtest.h>

#ifdef TEST_MAIN_WITH_WIDGETS
#include "shared/ui/widgets/accessibleroles.h"

#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

int main(int argc, char** argv) {
    // Must come before the application is built, as the platform is picked then. A value set from
    // outside is kept.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    TestApplication app(argc, argv);
    installFontSubstitutes();
#ifdef TEST_MAIN_WITH_WIDGETS
    accessibleroles::install();
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
