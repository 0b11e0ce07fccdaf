/*
 * Reads a tab-separated manifest whose first row names the columns, so columns are found by name,
 * not position. A column missing from the header and a short row both read as empty text, which
 * makes the validity flags false. FlatName maps corpus paths to one-folder file names.
 */
#include "CorpusManifest.h"

#include <fstream>
#include <sstream>

namespace {

std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> fields;
    std::stringstream stream(line);
    std::string field;
    while (std::getline(stream, field, '\t'))
        fields.push_back(field);
    return fields;
}

}  // namespace

std::vector<TCorpusEntry> ReadCorpusManifest(const std::filesystem::path& manifestFile)
{
    std::ifstream in(manifestFile);
    std::string line;
    // An empty file gives an empty list.
    if (!std::getline(in, line))
        return {};
    const std::vector<std::string> header = SplitTabs(line);
    // A missing name yields header.size(), an index that field() below always turns into empty
    // text.
    const auto column = [&](const std::string& name) {
        for (std::size_t i = 0; i < header.size(); ++i)
            if (header[i] == name)
                return i;
        return header.size();
    };
    const std::size_t path = column("path"), syntax = column("syntax");
    const std::size_t en = column("valid_en16931"), xr = column("valid_xrechnung");

    std::vector<TCorpusEntry> entries;
    while (std::getline(in, line)) {
        const std::vector<std::string> fields = SplitTabs(line);
        const auto field = [&](std::size_t i) { return i < fields.size() ? fields[i] : std::string(); };
        // Rows without a path, such as blank lines, are skipped.
        if (field(path).empty())
            continue;
        // Only the exact text "yes" sets a flag.
        entries.push_back({field(path), field(syntax), field(en) == "yes", field(xr) == "yes"});
    }
    return entries;
}

std::string FlatName(const std::string& corpusPath)
{
    // Only a leading "xml/" is removed: "xml/ubl/cen/a.xml" becomes "ubl_cen_a.xml".
    std::string name = corpusPath.rfind("xml/", 0) == 0 ? corpusPath.substr(4) : corpusPath;
    for (char& c : name)
        if (c == '/')
            c = '_';
    return name;
}
