// An empty folder of its own for the running test. Each test is registered once per locale
// and ctest runs them in parallel, so the locale is part of the name.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "SharedPaths.h"

inline std::filesystem::path ScratchFolder(const std::string& area)
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const char* locale = std::getenv("LC_ALL");
    std::string name = std::string(test->test_suite_name()) + "." + test->name() + "." + (locale ? locale : "default");
    for (char& c : name)
        if (c == '/')
            c = '_';
    const std::filesystem::path dir = testpaths::outputDir(area) / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}
