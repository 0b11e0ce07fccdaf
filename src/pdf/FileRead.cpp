#include "pdf/FileRead.h"

#include "base/UserError.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <memory>

TBytes ReadWholeFile(const std::string& APath)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(APath.c_str(), "rb"), std::fclose);
    if (!file)
        throw EUserError("Datei kann nicht gelesen werden: " + APath);
    // One read of the size the file has now; a file that grows meanwhile is read on to its end.
    struct stat st {};
    TBytes data(::fstat(::fileno(file.get()), &st) == 0 && st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0);
    std::size_t filled = std::fread(data.data(), 1, data.size(), file.get());
    if (filled == data.size()) {
        unsigned char buffer[65536];
        std::size_t count;
        while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
            data.resize(filled + count);
            std::copy(buffer, buffer + count, data.begin() + static_cast<std::ptrdiff_t>(filled));
            filled += count;
        }
    }
    data.resize(filled);
    if (std::ferror(file.get()))
        throw EUserError("Datei kann nicht gelesen werden: " + APath);
    return data;
}
