/*
 * Loads each font file path once and gives its face the next resource name, reading through the
 * shared cache when one was given.
 */
#include "pdf/PdfFaceSet.h"

#include "base/UserError.h"
#include "pdf/FileRead.h"
#include "pdf/FontFileCache.h"

TPdfFace* TPdfFaceSet::Load(const std::string& path, const std::string& name, const std::string& faceForMessages)
{
    // Paths are compared exactly. A refused file leaves nothing recorded, and the name count is
    // unchanged.
    for (std::size_t i = 0; i < FPaths.size(); ++i)
        if (FPaths[i] == path)
            return FFaces[i].get();
    std::shared_ptr<const TBytes> data =
        FFontFiles ? FFontFiles->Read(path) : std::make_shared<const TBytes>(ReadWholeFile(path));
    if (!IsPlainTrueType(*data))
        throw EUserError("Schrift " + faceForMessages + " ist keine einfache TrueType-Datei (z.B. TTC/OTF). " +
                         "Bitte in der INI eine andere Schrift wählen (z.B. Arial).");
    auto face = std::make_shared<const TTrueTypeFace>(std::move(data));
    FFaces.push_back(std::make_unique<TPdfFace>(std::move(face), "F" + std::to_string(FFaces.size() + 1), name));
    FPaths.push_back(path);
    return FFaces.back().get();
}
