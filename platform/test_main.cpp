// main() of the window tests: one QApplication for the whole run (on the
// offscreen platform, which the test registration selects).
#include <gtest/gtest.h>

#include <QApplication>
#include <string_view>

int main(int argc, char** argv) {
    // The build lists the tests to register them: no window system is needed
    // for that, and a QApplication there would print Qt's environment
    // warnings into the build output.
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--gtest_list_tests") {
            ::testing::InitGoogleTest(&argc, argv);
            return RUN_ALL_TESTS();
        }
    }
    // Test discovery runs the binary outside CTest's environment: stay headless.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
