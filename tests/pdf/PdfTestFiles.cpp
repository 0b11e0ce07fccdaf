/*
 * Helpers the PDF tests share: a fixed timestamp, and recovery of the text a page line shows
 * through the document's faces. They also write files by way of a renamed temporary file and
 * decompress zlib stream bodies. None keeps state between calls.
 */
#include "PdfTestFiles.h"

#include "base/Utf8.h"
#include "pdf/PdfDocument.h"

#include "SharedPaths.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>

#include <fstream>
#include <sstream>
#include <stdexcept>

TPdfTimestamp FixedTimestamp()
{
    // 14:30 is 52200 seconds, added as 52200 / 86400 of a day, and 60 is the UTC offset in
    // minutes.
    return {EncodeDate(2025, 3, 1) + (14 * 3600 + 30 * 60) / 86400.0, 60};
}

std::string ShownText(const TPdfDocument& doc, const std::string& line)
{
    std::istringstream in(line);
    std::string token, previous;
    const TPdfFace* face = nullptr;
    std::string text;
    while (in >> token) {
        // Tf comes after a font name and size, so the last name token seen before it selects the
        // face.
        if (token == "Tf" && !previous.empty())
            face = doc.FaceByResName(previous);
        if (token.front() == '/')
            previous = token.substr(1);
        // Each four hex digits after '<' make one character id. Hex strings met before any Tf are
        // ignored.
        if (token.front() == '<' && token.back() == '>' && face)
            for (std::size_t i = 1; i + 4 < token.size(); i += 4)
                text += CodePointToUtf8(
                    face->CharOf(static_cast<std::uint16_t>(std::stoul(token.substr(i, 4), nullptr, 16))));
    }
    return text;
}

void WriteBytes(const std::filesystem::path& path, const TBytes& data)
{
    std::filesystem::path temp = path;
    // Adding the process id keeps the temporary names of parallel test processes apart.
    temp += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    }
    std::filesystem::rename(temp, path);
}

std::string Inflate(const std::string& compressed)
{
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        throw std::runtime_error("inflateInit");
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    z.avail_in = static_cast<uInt>(compressed.size());
    std::string out;
    char buffer[65536];
    int status = Z_OK;
    // inflate returns Z_OK while it makes progress and Z_STREAM_END at the end. Any other status,
    // including one from a cut-off stream, leaves the loop and raises the error below.
    while (status == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        status = inflate(&z, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - z.avail_out);
    }
    inflateEnd(&z);
    if (status != Z_STREAM_END)
        throw std::runtime_error("not a complete zlib stream");
    return out;
}
