#include "render/AttachmentNames.h"

#include "base/AsciiText.h"
#include "render/Utf8Text.h"

TAttachmentNames::TAttachmentNames() : FUsed{"factur-x.xml"} {}

std::string TAttachmentNames::Unique(const std::string& name)
{
    const size_t dot = name.rfind('.');
    const std::string base = dot == std::string::npos ? name : name.substr(0, dot);
    const std::string ext = dot == std::string::npos ? std::string() : name.substr(dot);
    std::string result = name;
    for (int n = 2; FUsed.count(AsciiLowerText(result)) != 0; ++n)
        result = base + " (" + std::to_string(n) + ")" + ext;
    FUsed.insert(AsciiLowerText(result));
    return result;
}
