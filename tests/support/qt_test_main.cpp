#include <QApplication>
#include <gtest/gtest.h>

#include "tests/support/print_server.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Before Qt's print support first asks for printers: no test reaches
    // the machine's.
    testsupport::PrivatePrinting printing;
    // Test discovery runs this binary without the test environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
