// Names the PDF of an invoice: expands the user's pattern with placeholders such as {Lieferant}
// and {Nummer} into a safe file name, gives the settings preview, and avoids existing files.
#pragma once

#include <cstddef>
#include <set>
#include <string>

#include "base/DateTime.h"
#include "model/Invoice.h"

// Replaces the characters a file name cannot hold by "-" and runs of blanks or control
// characters by one blank; trims the result.
std::string SanitizeFileName(const std::string& s);

// Trimmed, and cut to its first 60 characters (trimmed again) when longer.
std::string ClipName(const std::string& s);

// The cleaned file name without extension; may be empty. Placeholder keys ignore letter case;
// unknown placeholders stay as written. At most 180 characters and 240 bytes.
std::string ExpandNamePattern(const std::string& pattern, const std::string& seller, const std::string& number,
                              const std::string& docType, const std::string& buyer, TDateTime date,
                              double amount, const std::string& sourceFile, const std::string& currency);

// The name for an invoice, never empty: the pattern, else seller and number, else "Rechnung".
std::string BuildOutputName(const std::string& pattern, const TXInvoice& inv);

// The preview of a pattern from fixed sample data, with ".pdf".
std::string SampleFileName(const std::string& pattern);

// Dir joined with BaseName + ".pdf"; unless overwrite, the first of "BaseName (2).pdf",
// "BaseName (3).pdf", ... that does not exist yet.
std::string UniqueFileName(const std::string& dir, const std::string& baseName, bool overwrite);

// A target path held for one conversion while its PDF is being written. Conversions running
// at the same time never receive the same numbered name, and with overwrite two writes to the
// same path take turns instead of interleaving. The hold ends with the object.
class TReservedTarget {
public:
    TReservedTarget(const std::string& dir, const std::string& baseName, bool overwrite);
    ~TReservedTarget();
    TReservedTarget(const TReservedTarget&) = delete;
    TReservedTarget& operator=(const TReservedTarget&) = delete;

    // The full path, with the folder made absolute.
    const std::string& Path() const { return FPath; }

private:
    std::string FPath;
};

// The order in which the conversions of one parallel batch choose their names: file i takes
// its name only after files 0 to i-1 have taken theirs or finished without one, so the names
// (and which file gets " (2)") are the same as when the files are converted one by one.
class TNamingOrder {
public:
    TNamingOrder() = default;
    TNamingOrder(const TNamingOrder&) = delete;
    TNamingOrder& operator=(const TNamingOrder&) = delete;

private:
    friend class TNamingTurn;
    friend class TReservedTarget;
    // Marks a file as past its turn; called with the naming lock held.
    void Finish(size_t index);
    size_t FNext = 0;            // the file whose turn it is
    std::set<size_t> FFinished;  // files past their turn, beyond FNext
};

// Marks the calling thread as converting file `index` of a batch (indices handed out in
// increasing order) for the lifetime of the object; its TReservedTarget then waits its turn.
class TNamingTurn {
public:
    TNamingTurn(TNamingOrder& order, size_t index);
    ~TNamingTurn();
    TNamingTurn(const TNamingTurn&) = delete;
    TNamingTurn& operator=(const TNamingTurn&) = delete;

private:
    TNamingOrder& FOrder;
    size_t FIndex;
};
