#include "pdf/FileRead.h"

#include "base/FileIo.h"
#include "base/UserError.h"

TBytes ReadWholeFile(const std::string& APath)
{
    TBytes data;
    int error = 0;
    if (!ReadFileBytes(APath, data, error))
        throw EUserError("Datei kann nicht gelesen werden: " + APath);
    return data;
}
