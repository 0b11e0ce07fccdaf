/*
 * Reads a tab-separated manifest whose first line names the columns. It maps each later line's
 * fields to those names and keys the rows by their "path" column.
 */
#include "CorpusManifest.h"

#include <fstream>
#include <sstream>
#include <vector>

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

std::map<std::string, TManifestRow> ReadCorpusManifest(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    const std::vector<std::string> header = SplitTabs(line);
    std::map<std::string, TManifestRow> rows;
    while (std::getline(in, line)) {
        const std::vector<std::string> fields = SplitTabs(line);
        TManifestRow row;
        for (std::size_t i = 0; i < header.size() && i < fields.size(); ++i)
            row[header[i]] = fields[i];
        // Lines with no path or an empty path are dropped, and a repeated path keeps its last
        // line.
        if (!row["path"].empty())
            rows[row["path"]] = std::move(row);
    }
    return rows;
}
