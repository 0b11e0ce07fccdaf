/*
 * Navigation helpers over pugixml that match elements and attributes by local name only, so a
 * prefix and the namespace bound to it are ignored. FindPath takes one child name per step and
 * yields a null node as soon as a step finds nothing. The text helpers accept that null node and
 * return empty results, so callers can chain lookups without checking each step.
 */
#include "model/XmlNodes.h"

#include <cstring>

namespace {

// The name is split at its first colon only, so "a:b:c" gives "b:c". A null name gives an empty
// view.
std::string_view LocalPart(const char* qualifiedName)
{
    if (!qualifiedName)
        return {};
    const char* colon = std::strchr(qualifiedName, ':');
    return colon ? std::string_view(colon + 1) : std::string_view(qualifiedName);
}

}  // namespace

std::string LocalNameOf(const char* qualifiedName)
{
    return std::string(LocalPart(qualifiedName));
}

std::string LocalNameOf(pugi::xml_node node)
{
    return LocalNameOf(node.name());
}

pugi::xml_node FindChild(pugi::xml_node node, std::string_view localName)
{
    // Only element children count, so text, comments and processing instructions are skipped. The
    // first match in document order is returned.
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element && LocalPart(child.name()) == localName)
            return child;
    return {};
}

std::vector<pugi::xml_node> FindChildren(pugi::xml_node node, std::string_view localName)
{
    std::vector<pugi::xml_node> result;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element && LocalPart(child.name()) == localName)
            result.push_back(child);
    return result;
}

pugi::xml_node FindPath(pugi::xml_node node, std::initializer_list<std::string_view> names)
{
    for (std::string_view name : names) {
        node = FindChild(node, name);
        // A null node stays null in FindChild, so the early break only saves the remaining steps.
        if (!node)
            break;
    }
    return node;
}

std::string NodeText(pugi::xml_node node)
{
    // Walks the subtree without recursion, so deeply nested input cannot exhaust the stack.
    std::string text;
    if (!node)
        return text;
    pugi::xml_node current = node;
    while (current) {
        const pugi::xml_node_type type = current.type();
        // Text and CDATA of all descendants are joined in document order. For example,
        // <a>x<b>y</b>z</a> gives "xyz".
        if (type == pugi::node_pcdata || type == pugi::node_cdata)
            text += current.value();
        if ((type == pugi::node_element || type == pugi::node_document) && current.first_child()) {
            current = current.first_child();
            continue;
        }
        // The walk climbs until it reaches an ancestor that has a next sibling. Stopping at node
        // keeps it inside the subtree, so node's own siblings are never visited.
        while (current != node && !current.next_sibling())
            current = current.parent();
        if (current == node)
            break;
        current = current.next_sibling();
    }
    return text;
}

std::string PathText(pugi::xml_node node, std::initializer_list<std::string_view> names)
{
    return TrimText(NodeText(FindPath(node, names)));
}

std::string AttrValue(pugi::xml_node node, std::string_view localName)
{
    for (pugi::xml_attribute attribute = node.first_attribute(); attribute; attribute = attribute.next_attribute())
        if (LocalPart(attribute.name()) == localName)
            return TrimText(attribute.value());
    return {};
}

bool HasText(pugi::xml_node node)
{
    // A present element holding only whitespace counts as having no text.
    return node && !TrimText(NodeText(node)).empty();
}
