#pragma once
// The names of an SVG file's elements as the import reads them. An element is SVG when its prefix
// is bound to the SVG namespace where it stands (programs write the namespace under prefixes of
// their own, such as ElementTree's ns0), when it has no prefix and no default namespace other
// than SVG's is in force (files that bind no namespace at all are read as SVG, and so is a web
// page's drawing written in the page's own XHTML namespace), or when its prefix is "svg" and
// bound to no other namespace. An SVG element is known by its local name;
// an element of another namespace, or of a prefix bound nowhere, by none.
#include <map>
#include <string>
#include <vector>

class CSvgElementNames
{
public:
    // At an element's start, with its attributes as the XML parser gives them: the element's
    // namespace bindings are taken in, and its local name is returned when it is an SVG
    // element, else an empty text.
    std::string Open(const char* name, const char** attributes);
    // At an element's end: the bindings it made are dropped.
    void Close();

private:
    // The namespace a prefix is bound to where the parser stands ("" the default namespace); null
    // when it is bound nowhere.
    const std::string* Bound(const std::string& prefix) const;

    // per prefix, the namespaces the open elements bind it to, the innermost last; per open
    // element, the prefixes it binds (a lookup costs the same however deep the element stands)
    std::map<std::string, std::vector<std::string>> m_bound;
    std::vector<std::vector<std::string>> m_binders;
};
