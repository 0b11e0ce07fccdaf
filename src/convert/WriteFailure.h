// The German message for a PDF that could not be written, one per cause, so that a full disk
// or a missing permission is not mistaken for a file held open by another program.
#pragma once

#include <string>

// error is the errno value of the failed file operation; target the full path of the PDF.
std::string PdfWriteFailureMessage(int error, const std::string& target);
