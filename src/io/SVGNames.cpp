#include "io/SVGNames.h"

#include <cstring>

namespace {
const char kSvgNamespace[] = "http://www.w3.org/2000/svg";
}

std::string CSvgElementNames::Open(const char* name, const char** attributes)
{
    m_bindings.emplace_back();
    for (const char** a = attributes; a != nullptr && a[0] != nullptr; a += 2)
        if (std::strncmp(a[0], "xmlns:", 6) == 0 && a[1] != nullptr)
            m_bindings.back().emplace_back(a[0] + 6, a[1]);
    const std::string written(name != nullptr ? name : "");
    const size_t colon = written.find(':');
    if (colon == std::string::npos)
        return written;
    const std::string prefix = written.substr(0, colon);
    const std::string* bound = Bound(prefix);
    if ((bound == nullptr && prefix == "svg") || (bound != nullptr && *bound == kSvgNamespace))
        return written.substr(colon + 1);
    return written;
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
