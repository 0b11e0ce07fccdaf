#include "pdf/FileRead.h"

#include "base/UserError.h"

#include <cstdio>
#include <memory>

TBytes ReadWholeFile(const std::string& APath)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(APath.c_str(), "rb"), std::fclose);
    if (!file)
        throw EUserError("Datei kann nicht gelesen werden: " + APath);
    TBytes data;
    unsigned char buffer[65536];
    std::size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        data.insert(data.end(), buffer, buffer + count);
    if (std::ferror(file.get()))
        throw EUserError("Datei kann nicht gelesen werden: " + APath);
    return data;
}
