// Text as it goes into PDF syntax and XMP: locale-independent numbers, text strings, names
// and XML character data.
#pragma once

#include <string>

// "0.###" with a decimal point whatever the process locale: 56.6929 gives "56.693".
std::string FormatPdfNumber(double value);

// A UTF-16BE hexadecimal text string with byte order mark: "Ä1" gives "<FEFF00C40031>".
std::string PdfHexText(const std::string& s);

// A printable-ASCII literal string; every other character becomes "_".
std::string PdfLiteral(const std::string& s);

// A PDF name without its slash: delimiters, "#" and bytes outside "!".."~" written as #xx.
// The result is valid UTF-8 once decoded and never longer than the 127 bytes PDF allows for a
// name; a longer text is cut between characters.
std::string PdfName(const std::string& s);

// A text for the document information, XMP and file specifications: without the characters
// XML 1.0 does not allow (so the information dictionary and XMP say the same), and cut after
// whole characters so that its hexadecimal string stays within the 32,767 bytes PDF/A allows.
std::string MetadataText(const std::string& s);

// A valid MIME type "type/subtype" (parameters dropped), or "application/octet-stream" for
// anything else, such as "Tabelle (CSV)".
std::string MimeTypeOrOctetStream(const std::string& s);

// Replaces "&", "<" and ">" by their entities and leaves out characters XML 1.0 does not allow.
std::string XmlEscape(const std::string& s);
