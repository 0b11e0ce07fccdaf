/*
 * Loads a whole file into memory, turning any read failure into an EUserError naming the path.
 */
#include "pdf/FileRead.h"

#include "base/FileIo.h"
#include "base/UserError.h"

TBytes ReadWholeFile(const std::string& path)
{
    TBytes data;
    int error = 0;
    if (!ReadFileBytes(path, data, error))
        throw EUserError("Datei kann nicht gelesen werden: " + path);
    return data;
}
