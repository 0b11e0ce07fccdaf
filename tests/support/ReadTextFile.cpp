/*
 * Reads the file in binary mode, so its bytes, line endings included, come back unchanged.
 */
#include "ReadTextFile.h"

#include <fstream>
#include <sstream>

std::string ReadTextFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
