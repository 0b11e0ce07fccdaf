// Gives every file embedded in one PDF a name of its own, without regard to letter case,
// by numbering repeats ("scan.pdf", "scan (2).pdf"); "factur-x.xml" is always taken.
#pragma once

#include <set>
#include <string>

class TAttachmentNames {
public:
    TAttachmentNames();

    // The name itself, or the first free numbered variant; the result counts as used.
    std::string Unique(const std::string& name);

private:
    std::set<std::string> FUsed;
};
