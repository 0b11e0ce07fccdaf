/*
 * Builds the document in one string buffer while tracking nesting depth in FInd. Open raises the
 * depth after writing its line and Close lowers it before writing its line, so each end tag gets
 * the same indentation as its start tag.
 */
#include "ciiwriter/XmlOut.h"

#include "ciiwriter/CiiValueFormats.h"
#include "model/XmlNodes.h"

void TXmlOut::StartTag(std::string_view tag, std::string_view attr)
{
    // A negative depth, as after an unmatched Close, is clamped to zero so the blank count never
    // goes below zero.
    FSB.append(static_cast<std::size_t>(2 * (FInd > 0 ? FInd : 0)), ' ');
    FSB += '<';
    FSB += tag;
    if (!attr.empty()) {
        FSB += ' ';
        FSB += attr;
    }
    FSB += '>';
}

void TXmlOut::Open(std::string_view tag, std::string_view attr)
{
    StartTag(tag, attr);
    FSB += '\n';
    ++FInd;
}

void TXmlOut::Close(std::string_view tag)
{
    --FInd;
    FSB.append(static_cast<std::size_t>(2 * (FInd > 0 ? FInd : 0)), ' ');
    FSB += "</";
    FSB += tag;
    FSB += ">\n";
}

void TXmlOut::Leaf(std::string_view tag, std::string_view value, std::string_view attr)
{
    StartTag(tag, attr);
    // Only the text content is escaped; tag names and attribute text are appended exactly as
    // passed.
    AppendXmlEscaped(FSB, value);
    FSB += "</";
    FSB += tag;
    FSB += ">\n";
}

void TXmlOut::LeafIn(std::string_view group, std::string_view tag, std::string_view value, std::string_view attr)
{
    Open(group);
    Leaf(tag, value, attr);
    Close(group);
}

void TXmlOut::Opt(std::string_view tag, std::string_view value, std::string_view attr)
{
    // The trimmed value is what gets written, not the original with its blanks.
    const std::string trimmed = TrimText(value);
    if (!trimmed.empty())
        Leaf(tag, trimmed, attr);
}

void TXmlOut::Raw(std::string_view text)
{
    FSB += text;
}
