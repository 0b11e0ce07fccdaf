// Test entry point that adopts the locale of the environment, so tests registered
// under de_DE.UTF-8 really run with a German C and C++ locale.
#include <clocale>
#include <locale>
#include <stdexcept>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "");
    try {
        std::locale::global(std::locale(""));
    } catch (const std::runtime_error&) {
        // The requested locale is not installed; the classic locale still lets the tests run.
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
