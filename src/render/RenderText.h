// Small text routines the layout blocks share: joining optional parts, post code and city,
// note subject codes, IBAN grouping, attachment sizes, the Factur-X level and label shortening.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "model/Invoice.h"

// Trims each part, drops the empty ones and joins the rest with the separator.
std::string JoinNonEmpty(const std::vector<std::string>& parts, const std::string& separator);

// Post code, a blank and city, trimmed.
std::string ZipCity(const TXAddress& address);

// The trimmed, non-empty parts in their order.
std::vector<std::string> NonEmptyTrimmed(const std::vector<std::string>& parts);

// The Factur-X conformance level a document declares, from its specification identifier (BT-24).
std::string FacturXLevel(const std::string& customizationId);

// Removes a leading subject code of the form "#ABC#" from an invoice or line note.
std::string StripNoteCode(const std::string& note);

// Blanks removed, then one blank after every fourth character ("DE89 3704 …").
std::string FormatIban(const std::string& iban);

// "1023 Byte", "1 KB", "2.441 KB".
std::string AttachmentSizeText(std::size_t bytes);

// The first word of a text (everything before its first blank).
std::string FirstWord(const std::string& text);

// Shortens a label with a trailing "…" until it is no wider than maxWidth by the given
// measure; labels of four characters or fewer are never shortened further.
std::string ShortenToWidth(const std::string& label, double maxWidth,
                           const std::function<double(const std::string&)>& width);

// The reason of an allowance or charge: its text, else the German name of its code, else
// "Zuschlag" or "Nachlass".
std::string AllowChargeReason(const TXAllowCharge& ac);
