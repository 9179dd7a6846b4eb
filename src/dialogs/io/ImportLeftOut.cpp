#include "dialogs/io/ImportLeftOut.h"

#include <cstdio>
#include <expat.h>
#include <memory>
#include <wx/intl.h>
#include "io/SVGEncoding.h"

namespace {

// The drawing elements of SVG that carry geometry the reader does not take, with their names in
// the message (singular, plural).
const struct
{
    const char* element;
    const char* one;
    const char* many;
} kDrawingElements[] = {
    {"circle", "circle", "circles"},       {"ellipse", "ellipse", "ellipses"},  {"rect", "rectangle", "rectangles"},
    {"line", "line", "lines"},             {"polyline", "polyline", "polylines"},
    {"polygon", "polygon", "polygons"},    {"text", "text", "texts"},           {"image", "image", "images"},
    {"use", "reference (use)", "references (use)"},
};

std::string LocalName(const char* name)
{
    std::string text(name != nullptr ? name : "");
    if (text.rfind("svg:", 0) == 0)
        text.erase(0, 4);
    return text;
}

void XMLCALL StartElement(void* data, const char* name, const char** attributes)
{
    auto* leftOut = static_cast<CImportLeftOut*>(data);
    const std::string local = LocalName(name);
    if (local == "path") {
        for (const char** a = attributes; a != nullptr && a[0] != nullptr; a += 2) {
            if (std::string(a[0]) != "d" || a[1] == nullptr)
                continue;
            // No other letter of path data is an a: numbers hold only digits, signs, points and e.
            for (const char* c = a[1]; *c != '\0'; ++c)
                if (*c == 'A' || *c == 'a')
                    ++leftOut->arcs;
        }
        return;
    }
    for (const auto& kind : kDrawingElements)
        if (local == kind.element)
            ++leftOut->elements[local];
}

void XMLCALL EndElement(void*, const char*) {}

} // namespace

CImportLeftOut ScanSvgLeftOut(const std::string& fileName)
{
    CImportLeftOut leftOut;
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(fileName.c_str(), "rb"), &std::fclose);
    if (!file)
        return leftOut;
    std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser(XML_ParserCreate(nullptr), &XML_ParserFree);
    if (!parser)
        return leftOut;
    XML_SetUserData(parser.get(), &leftOut);
    XML_SetElementHandler(parser.get(), StartElement, EndElement);
    AcceptSingleByteEncodings(parser.get(), nullptr);
    char buffer[8192];
    for (;;) {
        const size_t read = std::fread(buffer, 1, sizeof buffer, file.get());
        const bool last = read < sizeof buffer;
        if (XML_Parse(parser.get(), buffer, int(read), last ? 1 : 0) == XML_STATUS_ERROR || last)
            break;
    }
    return leftOut;
}

wxString ImportLeftOutMessage(const CImportLeftOut& leftOut)
{
    if (leftOut.IsEmpty())
        return wxString();
    wxString parts;
    const auto add = [&parts](int count, const char* one, const char* many) {
        if (count <= 0)
            return;
        if (!parts.empty())
            parts += ", ";
        parts += wxString::Format("%d ", count) + (count == 1 ? wxGetTranslation(one) : wxGetTranslation(many));
    };
    add(leftOut.arcs, "elliptical arc in a path (its end is joined by a straight line)",
        "elliptical arcs in paths (their ends are joined by straight lines)");
    for (const auto& kind : kDrawingElements) {
        const auto it = leftOut.elements.find(kind.element);
        if (it != leftOut.elements.end())
            add(it->second, kind.one, kind.many);
    }
    return _("Only the paths of the drawing are imported. Not imported: ") + parts + ".";
}

wxString ShapeTypeLeftOut(SHPType type)
{
    switch (type) {
    case 3:
    case 5: return wxString();
    case 1: return _("points");
    case 8: return _("multipoints");
    case 11: return _("points with Z values");
    case 13: return _("polylines with Z values");
    case 15: return _("polygons with Z values");
    case 18: return _("multipoints with Z values");
    case 21: return _("points with M values");
    case 23: return _("polylines with M values");
    case 25: return _("polygons with M values");
    case 28: return _("multipoints with M values");
    case 31: return _("multipatches");
    case 0: return _("no shapes that can be read");
    default: return wxString::Format(_("shapes of type %d"), int(type));
    }
}
