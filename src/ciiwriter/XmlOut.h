// A forward-only XML text builder for the written CII document: start tags, end tags and
// text-only elements, indented by nesting depth, with nothing left to chance in the bytes.
#pragma once

#include <string>
#include <string_view>

// Knows nothing about namespaces or structure: the caller opens and closes elements in
// schema order and passes element names with prefixes and attribute text ready-made.
// Every line ends with a line feed; indentation is two blanks per level; no element is
// ever written in the self-closing form.
class TXmlOut {
public:
    void Open(std::string_view tag, std::string_view attr = {});
    // Does not check that the tag matches the last Open.
    void Close(std::string_view tag);
    // Written also when the value is empty.
    void Leaf(std::string_view tag, std::string_view value, std::string_view attr = {});
    // Writes the trimmed value as a leaf, or nothing when it is blank.
    void Opt(std::string_view tag, std::string_view value, std::string_view attr = {});
    // A group that holds nothing but one leaf, such as <ram:OriginTradeCountry><ram:ID>.
    void LeafIn(std::string_view group, std::string_view tag, std::string_view value, std::string_view attr = {});
    void Raw(std::string_view text);

    const std::string& Text() const { return FSB; }
    int Depth() const { return FInd; }

private:
    void StartTag(std::string_view tag, std::string_view attr);

    std::string FSB;
    int FInd = 0;
};
