#include "pdf/PdfFaceSet.h"

#include "base/UserError.h"
#include "pdf/FileRead.h"
#include "pdf/FontFileCache.h"

TPdfFace* TPdfFaceSet::Load(const std::string& APath, const std::string& AName, const std::string& AFaceForMessages)
{
    for (std::size_t i = 0; i < FPaths.size(); ++i)
        if (FPaths[i] == APath)
            return FFaces[i].get();
    std::shared_ptr<const TBytes> data =
        FFontFiles ? FFontFiles->Read(APath) : std::make_shared<const TBytes>(ReadWholeFile(APath));
    if (!IsPlainTrueType(*data))
        throw EUserError("Schrift " + AFaceForMessages + " ist keine einfache TrueType-Datei (z.B. TTC/OTF). " +
                         "Bitte in der INI eine andere Schrift wählen (z.B. Arial).");
    auto face = std::make_shared<const TTrueTypeFace>(std::move(data));
    FFaces.push_back(std::make_unique<TPdfFace>(std::move(face), "F" + std::to_string(FFaces.size() + 1), AName));
    FPaths.push_back(APath);
    return FFaces.back().get();
}
