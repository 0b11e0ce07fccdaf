/*
 * Reserves names case-insensitively in a set of lower-cased names, so "Scan.PDF" and "scan.pdf"
 * clash; a repeat gets a number inserted before its last dot.
 */
#include "render/AttachmentNames.h"

#include "base/AsciiText.h"

TAttachmentNames::TAttachmentNames() : FUsed{"factur-x.xml"} {}

std::string TAttachmentNames::Unique(const std::string& name)
{
    const std::string key = AsciiLowerText(name);
    if (FUsed.insert(key).second)
        return name;
    const size_t dot = name.rfind('.');
    const std::string base = dot == std::string::npos ? name : name.substr(0, dot);
    const std::string ext = dot == std::string::npos ? std::string() : name.substr(dot);
    // The counter is kept per lower-cased original name and starts at 2, so a third "scan.pdf"
    // tries "scan (3).pdf" directly; a name without a dot gets the number at its end.
    int& n = FNextNumber.try_emplace(key, 2).first->second;
    std::string result;
    do
        result = base + " (" + std::to_string(n++) + ")" + ext;
    while (!FUsed.insert(AsciiLowerText(result)).second);
    return result;
}
