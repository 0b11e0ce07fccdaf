// Reads QR codes back from a PDF the way a phone would see a printout: the page rendered at
// 300 dpi by pdftoppm, the picture decoded by zbarimg. Both tools are outside programs.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

// True when pdftoppm and zbarimg are installed.
bool QrScanToolsAvailable();

// The bytes of the one QR code on the page (1-based), nothing when the page shows none.
// The page picture is kept beside the PDF (same name, page number and ".png") for a look.
std::optional<std::string> ScanQrCode(const std::filesystem::path& pdf, int page = 1);
