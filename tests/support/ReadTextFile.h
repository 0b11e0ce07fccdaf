// The whole content of a file the test wrote or reads back, as bytes in a string; empty when it cannot be opened.
#pragma once

#include <filesystem>
#include <string>

std::string ReadTextFile(const std::filesystem::path& path);
