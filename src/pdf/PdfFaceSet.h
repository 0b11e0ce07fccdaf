// The font files a document embeds, each once however many fonts draw with it; resource names
// run "F1", "F2", ... in the order the files are first needed.
#pragma once

#include "pdf/PdfFace.h"

#include <memory>
#include <string>
#include <vector>

class TFontFileCache;

class TPdfFaceSet {
public:
    // Reads font files through fontFiles when given, else afresh from disk.
    explicit TPdfFaceSet(TFontFileCache* fontFiles = nullptr) : FFontFiles(fontFiles) {}

    // The face of the font file at path, loaded on first request. name is the PostScript name
    // used when the file names none. Throws EUserError when the file is no usable TrueType font.
    TPdfFace* Load(const std::string& path, const std::string& name, const std::string& faceForMessages);

    const std::vector<std::unique_ptr<TPdfFace>>& Faces() const { return FFaces; }

private:
    TFontFileCache* FFontFiles;
    std::vector<std::string> FPaths;
    std::vector<std::unique_ptr<TPdfFace>> FFaces;
};
