#pragma once
// The names of an SVG file's elements as the import reads them. An element is SVG when it has no
// prefix, when its prefix is "svg", or when its prefix is bound to the SVG namespace where it
// stands (programs write the namespace under prefixes of their own, such as ElementTree's ns0);
// an SVG element is known by its local name. A prefix bound to another namespace, or bound
// nowhere, keeps the name as written, so that it matches no SVG element.
#include <string>
#include <utility>
#include <vector>

class CSvgElementNames
{
public:
    // At an element's start, with its attributes as the XML parser gives them: the element's
    // prefix bindings are taken in, and its name is returned as the import reads it.
    std::string Open(const char* name, const char** attributes);
    // At an element's end: the bindings it made are dropped.
    void Close();

private:
    // The namespace a prefix is bound to where the parser stands; empty when it is bound nowhere.
    const std::string* Bound(const std::string& prefix) const;

    // per open element, the prefixes it binds with their namespaces
    std::vector<std::vector<std::pair<std::string, std::string>>> m_bindings;
};
