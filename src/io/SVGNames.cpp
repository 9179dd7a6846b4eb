/*
 * Decides for each element whether it belongs to SVG, using a stack of namespace bindings that
 * Open and Close keep in step. Open records the element's xmlns attributes before it looks up the
 * prefix, because an element may bind the very prefix it is written with. Close undoes the
 * bindings of the innermost open element, so the two must be called in pairs.
 */
#include "io/SVGNames.h"

#include <cstring>

namespace {
const char kSvgNamespace[] = "http://www.w3.org/2000/svg";
// A web page's drawing written without a namespace of its own stands in the page's namespace.
const char kXhtmlNamespace[] = "http://www.w3.org/1999/xhtml";
}

std::string CSvgElementNames::Open(const char* name, const char** attributes)
{
    // Pushed even for an element that binds nothing, so that Close has one list to pop per
    // element.
    m_binders.emplace_back();
    for (const char** a = attributes; a != nullptr && a[0] != nullptr; a += 2) {
        if (a[1] == nullptr)
            continue;
        const bool prefixed = std::strncmp(a[0], "xmlns:", 6) == 0;
        if (!prefixed && std::strcmp(a[0], "xmlns") != 0)
            continue;
        const std::string prefix = prefixed ? std::string(a[0] + 6) : std::string();
        m_bound[prefix].push_back(a[1]);
        m_binders.back().push_back(prefix);
    }
    const std::string written(name != nullptr ? name : "");
    const size_t colon = written.find(':');
    const std::string prefix = colon == std::string::npos ? std::string() : written.substr(0, colon);
    const std::string* bound = Bound(prefix);
    // unbound: no namespace at all for an unprefixed name; for "svg:" the prefix SVG is written with
    const bool svg = bound != nullptr ? *bound == kSvgNamespace ||
                                            (prefix.empty() && (bound->empty() || *bound == kXhtmlNamespace))
                                      : prefix.empty() || prefix == "svg";
    if (!svg)
        return std::string();
    return colon == std::string::npos ? written : written.substr(colon + 1);
}

void CSvgElementNames::Close()
{
    if (m_binders.empty())
        return;
    for (const std::string& prefix : m_binders.back()) {
        const auto bound = m_bound.find(prefix);
        bound->second.pop_back();
        // An emptied list must go, as Bound takes the back() of whatever list it finds.
        if (bound->second.empty())
            m_bound.erase(bound);
    }
    m_binders.pop_back();
}

const std::string* CSvgElementNames::Bound(const std::string& prefix) const
{
    // find() rather than operator[], which would insert an empty list for an unknown prefix.
    const auto bound = m_bound.find(prefix);
    return bound != m_bound.end() ? &bound->second.back() : nullptr;
}
