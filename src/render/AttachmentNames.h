// Gives every file embedded in one PDF a name of its own, without regard to letter case,
// by numbering repeats ("scan.pdf", "scan (2).pdf"); "factur-x.xml" is always taken.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

class TAttachmentNames {
public:
    TAttachmentNames();

    // The name itself, or the first free numbered variant; the result counts as used.
    // Repeats of one name continue counting where the last one stopped, so many equal
    // names cost linear time.
    std::string Unique(const std::string& name);

private:
    std::unordered_set<std::string> FUsed;             // lower-case names handed out
    std::unordered_map<std::string, int> FNextNumber;  // lower-case name -> next number to try
};
