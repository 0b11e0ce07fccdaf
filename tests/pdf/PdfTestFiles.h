// Shared helpers of the PDF tests: a fixed clock, the built-in profile as a file, reading
// written files back and inflating their streams.
#pragma once

#include "ReadTextFile.h"
#include "ScratchFolder.h"

#include "base/Bytes.h"
#include "pdf/PdfDates.h"

class TPdfDocument;

#include <filesystem>
#include <string>

// 1 March 2025, 14:30:00 at UTC+1.
TPdfTimestamp FixedTimestamp();

// Writes through a temporary file and a rename, so a parallel test never reads half a file.
void WriteBytes(const std::filesystem::path& path, const TBytes& data);

// The text a "BT ... ET" line of a page shows, as UTF-8: its hexadecimal strings of character
// ids read back through the faces selected with Tf.
std::string ShownText(const TPdfDocument& doc, const std::string& line);

// The decompressed body of a Flate stream.
std::string Inflate(const std::string& compressed);
