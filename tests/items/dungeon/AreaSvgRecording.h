#pragma once
// What the SVG writer recorded: its body read back as one attribute map per path element, in
// the order written.
#include <map>
#include <string>
#include <vector>

namespace svgrec {

using Element = std::map<std::string, std::string>;

inline std::vector<Element> Elements(const std::string& body)
{
    std::vector<Element> elements;
    size_t at = 0;
    while ((at = body.find("<path ", at)) != std::string::npos) {
        const size_t end = body.find("/>", at);
        if (end == std::string::npos)
            break;
        Element e;
        size_t p = at + 6;
        while (true) {
            const size_t eq = body.find("=\"", p);
            if (eq == std::string::npos || eq > end)
                break;
            const size_t close = body.find('"', eq + 2);
            size_t nameStart = body.rfind(' ', eq);
            nameStart = nameStart == std::string::npos || nameStart < at ? at : nameStart + 1;
            e[body.substr(nameStart, eq - nameStart)] = body.substr(eq + 2, close - eq - 2);
            p = close + 1;
        }
        elements.push_back(e);
        at = end;
    }
    return elements;
}

} // namespace svgrec
