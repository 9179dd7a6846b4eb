#include "io/SVGNames.h"

#include <cstring>

namespace {
const char kSvgNamespace[] = "http://www.w3.org/2000/svg";
// A web page's drawing written without a namespace of its own stands in the page's namespace.
const char kXhtmlNamespace[] = "http://www.w3.org/1999/xhtml";
}

std::string CSvgElementNames::Open(const char* name, const char** attributes)
{
    m_bindings.emplace_back();
    for (const char** a = attributes; a != nullptr && a[0] != nullptr; a += 2) {
        if (a[1] == nullptr)
            continue;
        if (std::strncmp(a[0], "xmlns:", 6) == 0)
            m_bindings.back().emplace_back(a[0] + 6, a[1]);
        else if (std::strcmp(a[0], "xmlns") == 0)
            m_bindings.back().emplace_back(std::string(), a[1]);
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
    if (!m_bindings.empty())
        m_bindings.pop_back();
}

const std::string* CSvgElementNames::Bound(const std::string& prefix) const
{
    for (auto scope = m_bindings.rbegin(); scope != m_bindings.rend(); ++scope)
        for (auto binding = scope->rbegin(); binding != scope->rend(); ++binding)
            if (binding->first == prefix)
                return &binding->second;
    return nullptr;
}
