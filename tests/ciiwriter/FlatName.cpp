/*
 * Drops a leading "xml/" and turns each slash into an underscore: "xml/a/b.xml" becomes "a_b.xml".
 */
#include "FlatName.h"

std::string FlatName(const std::string& corpusPath)
{
    std::string name = corpusPath.rfind("xml/", 0) == 0 ? corpusPath.substr(4) : corpusPath;
    for (char& c : name)
        if (c == '/')
            c = '_';
    return name;
}
