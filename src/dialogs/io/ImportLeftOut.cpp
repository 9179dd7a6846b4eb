#include "dialogs/io/ImportLeftOut.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <expat.h>
#include <memory>
#include <set>
#include <vector>
#include <wx/intl.h>
#include "io/SVGEncoding.h"
#include "io/SVGNames.h"
#include "io/SVGPathTokenizer.h"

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

// The reading of a file: per open element what it bears that the paths below it do not take
// (its transform, a clipping, content not drawn where it stands), kept so that each element
// and each path costs the same however deep it stands.
struct Scan
{
    CImportLeftOut* leftOut = nullptr;
    CSvgElementNames names;
    // per open element: the innermost transform at or above it, -1 without
    std::vector<int> innermost;
    // per transform of an element other than a path: the transform above its element (-1
    // without), whether it translates only, whether it is the x, y and viewBox of an svg within
    // the drawing, and whether it stands above some path
    std::vector<int> parents;
    std::vector<bool> translates;
    std::vector<bool> placements;
    std::vector<bool> aboveSomePath;
    bool sawRoot = false;
    // the innermost transforms above the paths, each standing for its chain of transforms
    std::set<int> chains;
    // per open element: whether it clips or masks what it holds, whether SVG draws what it holds
    // only where it is referenced (or as a clipping, mask, marker or fill), whether it is not
    // displayed, and for a clipping whether it holds a path
    std::vector<bool> clips;
    std::vector<bool> hides;
    std::vector<bool> undisplayed;
    std::vector<bool> clipsSomePath;
    int hiding = 0;        // open elements that hide what they hold
    int undisplaying = 0;   // open elements not displayed
    std::vector<size_t> clipsWithoutPath;   // depths of the open clippings that hold no path yet
    int clippingElements = 0;   // clipping elements already closed that held a path
    int openClippingsWithPath = 0;
    // the text of the style sheet being read, and its element's depth (-1 outside one)
    std::string styleSheet;
    long styleDepth = -1;
};

// Elements whose content SVG does not draw where it stands.
bool HidesContent(const std::string& element)
{
    return element == "clipPath" || element == "mask" || element == "defs" || element == "symbol" ||
           element == "marker" || element == "pattern";
}

std::string Trimmed(const std::string& text)
{
    const size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos)
        return std::string();
    return text.substr(begin, text.find_last_not_of(" \t\r\n") + 1 - begin);
}

// The value of a presentation property, as a style declaration gives it (which wins) or an
// attribute does; empty without either.
std::string PropertyOf(const char** attributes, const std::string& property)
{
    std::string attribute;
    std::string declared;
    for (const char** a = attributes; a != nullptr && a[0] != nullptr; a += 2) {
        if (a[1] == nullptr)
            continue;
        const std::string name(a[0]);
        if (name == property) {
            attribute = Trimmed(a[1]);
        } else if (name == "style") {
            const std::string style(a[1]);
            size_t begin = 0;
            while (begin < style.size()) {
                size_t end = style.find(';', begin);
                if (end == std::string::npos)
                    end = style.size();
                const std::string declaration = style.substr(begin, end - begin);
                begin = end + 1;
                const size_t colon = declaration.find(':');
                if (colon != std::string::npos && Trimmed(declaration.substr(0, colon)) == property)
                    declared = Trimmed(declaration.substr(colon + 1));
            }
        }
    }
    return declared.empty() ? attribute : declared;
}

// The element is clipped or masked: a "clip-path" or "mask" other than "none".
bool Clips(const char** attributes)
{
    for (const char* property : {"clip-path", "mask"}) {
        const std::string value = PropertyOf(attributes, property);
        if (!value.empty() && value.rfind("none", 0) != 0)
            return true;
    }
    return false;
}

// The element and what it holds are not drawn: "display" is "none".
bool Undisplayed(const char** attributes)
{
    return PropertyOf(attributes, "display").rfind("none", 0) == 0;
}

// The element's transform, as attribute or style declaration; empty without one.
std::string TransformOf(const char** attributes)
{
    std::string found;
    for (const char** a = attributes; a != nullptr && a[0] != nullptr; a += 2) {
        if (a[1] == nullptr)
            continue;
        const std::string name(a[0]);
        if (name == "transform") {
            found += a[1];
        } else if (name == "style") {
            // each "transform" declaration's value, up to its ';'
            const std::string style(a[1]);
            for (size_t at = style.find("transform"); at != std::string::npos; at = style.find("transform", at + 1)) {
                if (at > 0 && style[at - 1] != ';' && !std::isspace(static_cast<unsigned char>(style[at - 1])))
                    continue;   // text-transform and the like
                size_t colon = at + 9;
                while (colon < style.size() && std::isspace(static_cast<unsigned char>(style[colon])))
                    ++colon;
                if (colon >= style.size() || style[colon] != ':')
                    continue;
                const size_t end = style.find(';', colon);
                found += style.substr(colon + 1, end == std::string::npos ? std::string::npos : end - colon - 1);
            }
        }
    }
    return found;
}

// The number an attribute starts with, as *value; false without the attribute or a number.
bool NumberOf(const char** attributes, const char* name, double* value, std::string* unit = nullptr)
{
    for (const char** a = attributes; a != nullptr && a[0] != nullptr; a += 2) {
        if (std::strcmp(a[0], name) != 0 || a[1] == nullptr)
            continue;
        const char* c = a[1];
        while (std::isspace(static_cast<unsigned char>(*c)))
            ++c;
        const int length = agg::svg::path_tokenizer::read_number(c, *value);
        if (length == 0)
            return false;
        if (unit != nullptr)
            *unit = Trimmed(c + length);
        return true;
    }
    return false;
}

// How an svg element within the drawing places what it holds, which the import does not take:
// 0 not at all (no x, y or viewBox, or ones that leave it where it stands), 1 moved only, 2
// scaled (a viewBox of another size than the element, or whose size is not known).
int NestedPlacement(const char** attributes)
{
    double x = 0.0, y = 0.0;
    NumberOf(attributes, "x", &x);
    NumberOf(attributes, "y", &y);
    std::string box;
    for (const char** a = attributes; a != nullptr && a[0] != nullptr; a += 2)
        if (std::strcmp(a[0], "viewBox") == 0 && a[1] != nullptr)
            box = a[1];
    double view[4] = {};
    int count = 0;
    for (const char* c = box.c_str(); *c != 0 && count < 4;) {
        if (std::isspace(static_cast<unsigned char>(*c)) || *c == ',') {
            ++c;
            continue;
        }
        const int length = agg::svg::path_tokenizer::read_number(c, view[count]);
        if (length == 0)
            break;
        c += length;
        ++count;
    }
    // SVG draws nothing of an element whose viewBox is not four numbers with a positive size
    if (count == 4 && view[2] > 0.0 && view[3] > 0.0) {
        double width = 0.0, height = 0.0;
        std::string widthUnit, heightUnit;
        const bool sized = NumberOf(attributes, "width", &width, &widthUnit) &&
                           NumberOf(attributes, "height", &height, &heightUnit) &&
                           (widthUnit.empty() || widthUnit == "px") && (heightUnit.empty() || heightUnit == "px");
        if (!sized || width != view[2] || height != view[3])
            return 2;
        x -= view[0];
        y -= view[1];
    }
    return x != 0.0 || y != 0.0 ? 1 : 0;
}

// The arcs of path data: an A or a letter draws one for every set of seven numbers after it
// (editors write a circle as four arcs after one letter), at least one per letter. The two flags
// of a set are one character each, so "0 01 2 2" holds both flags and the end point.
int ArcsIn(const char* data)
{
    const auto skipSeparators = [](const char*& c) {
        while (*c == ',' || std::isspace(static_cast<unsigned char>(*c)))
            ++c;
    };
    int arcs = 0;
    // No other letter of path data is an a: numbers hold only digits, signs, points and e.
    for (const char* c = data; *c != '\0';) {
        if (*c != 'A' && *c != 'a') {
            ++c;
            continue;
        }
        ++c;
        int sets = 0;
        for (bool complete = true; complete;) {
            const char* at = c;
            // radii, rotation, large-arc and sweep flags, end point
            for (int i = 0; i < 7 && complete; ++i) {
                skipSeparators(at);
                double value = 0.0;
                const int length = i == 3 || i == 4 ? (*at == '0' || *at == '1' ? 1 : 0)
                                                    : agg::svg::path_tokenizer::read_number(at, value);
                complete = length > 0;
                at += length;
            }
            if (complete) {
                ++sets;
                c = at;
            }
        }
        arcs += std::max(1, sets);
    }
    return arcs;
}

// Whether a style sheet's declarations move, clip or hide what the rule selects: a transform,
// a clipping or mask other than none, display none. Colours and strokes change no shape.
bool PlacesClipsOrHides(const std::string& declarations)
{
    size_t begin = 0;
    while (begin < declarations.size()) {
        size_t end = declarations.find(';', begin);
        if (end == std::string::npos)
            end = declarations.size();
        const std::string declaration = declarations.substr(begin, end - begin);
        begin = end + 1;
        const size_t colon = declaration.find(':');
        if (colon == std::string::npos)
            continue;
        std::string name = Trimmed(declaration.substr(0, colon));
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        const std::string value = Trimmed(declaration.substr(colon + 1));
        const bool none = value.rfind("none", 0) == 0;
        if (name == "transform" || ((name == "clip-path" || name == "mask") && !none) || (name == "display" && none))
            return true;
    }
    return false;
}

// The rules of a style sheet that move, clip or hide what they select; comments are skipped and
// the rules within at-rules such as @media counted as the others.
int PlacingRules(const std::string& sheet)
{
    std::string text;
    for (size_t at = 0; at < sheet.size();) {
        if (sheet.compare(at, 2, "/*") == 0) {
            const size_t end = sheet.find("*/", at + 2);
            at = end == std::string::npos ? sheet.size() : end + 2;
            text += ' ';
            continue;
        }
        text += sheet[at++];
    }
    int rules = 0;
    // a block that holds no block is a rule's declarations
    size_t open = std::string::npos;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '{') {
            open = at;
        } else if (text[at] == '}') {
            if (open != std::string::npos && PlacesClipsOrHides(text.substr(open + 1, at - open - 1)))
                ++rules;
            open = std::string::npos;
        }
    }
    return rules;
}

bool Turns(const std::string& transform)
{
    return transform.find("matrix") != std::string::npos || transform.find("rotate") != std::string::npos ||
           transform.find("skew") != std::string::npos;
}

// Every function of the transform a translation: each name before a '(' is "translate".
bool TranslatesOnly(const std::string& transform)
{
    for (size_t open = transform.find('('); open != std::string::npos; open = transform.find('(', open + 1)) {
        size_t end = open;
        while (end > 0 && std::isspace(static_cast<unsigned char>(transform[end - 1])))
            --end;
        size_t begin = end;
        while (begin > 0 && std::isalpha(static_cast<unsigned char>(transform[begin - 1])))
            --begin;
        if (transform.compare(begin, end - begin, "translate") != 0)
            return false;
    }
    return true;
}

void XMLCALL StartElement(void* data, const char* name, const char** attributes)
{
    auto* scan = static_cast<Scan*>(data);
    CImportLeftOut* leftOut = scan->leftOut;
    const std::string local = scan->names.Open(name, attributes);
    const std::string transform = TransformOf(attributes);
    const bool referenced = scan->hiding > 0;
    const bool clips = Clips(attributes);
    const bool hides = HidesContent(local);
    const bool undisplayed = Undisplayed(attributes);
    if (clips)
        scan->clipsWithoutPath.push_back(scan->clips.size());
    scan->clips.push_back(clips);
    scan->hides.push_back(hides);
    scan->undisplayed.push_back(undisplayed);
    scan->clipsSomePath.push_back(false);
    scan->hiding += hides ? 1 : 0;
    scan->undisplaying += undisplayed ? 1 : 0;
    const int above = scan->innermost.empty() ? -1 : scan->innermost.back();
    if (local == "path") {
        if (referenced)
            ++leftOut->referencedPaths;
        else if (scan->undisplaying > 0)
            ++leftOut->undisplayedPaths;
        // the clippings above it, each once: those above an earlier path were taken then
        for (size_t depth : scan->clipsWithoutPath) {
            scan->clipsSomePath[depth] = true;
            ++scan->openClippingsWithPath;
        }
        scan->clipsWithoutPath.clear();
        scan->innermost.push_back(above);
        scan->chains.insert(above);
        // up the chain as far as no earlier path has marked it
        for (int index = above; index >= 0 && !scan->aboveSomePath[size_t(index)]; index = scan->parents[size_t(index)])
            scan->aboveSomePath[size_t(index)] = true;
        if (Turns(transform))
            ++leftOut->turningTransforms;
        for (const char** a = attributes; a != nullptr && a[0] != nullptr; a += 2)
            if (std::string(a[0]) == "d" && a[1] != nullptr)
                leftOut->arcs += ArcsIn(a[1]);
        return;
    }
    if (local == "style" && scan->styleDepth < 0) {
        scan->styleDepth = long(scan->clips.size()) - 1;
        scan->styleSheet.clear();
    }
    const int placement = local == "svg" && scan->sawRoot ? NestedPlacement(attributes) : 0;
    scan->sawRoot = true;
    if (transform.empty() && placement == 0) {
        scan->innermost.push_back(above);
    } else {
        scan->innermost.push_back(int(scan->translates.size()));
        scan->parents.push_back(above);
        scan->translates.push_back(TranslatesOnly(transform) && placement < 2);
        scan->placements.push_back(placement != 0);
        scan->aboveSomePath.push_back(false);
    }
    for (const auto& kind : kDrawingElements)
        if (local == kind.element)
            ++leftOut->elements[local];
}

void XMLCALL EndElement(void* data, const char*)
{
    auto* scan = static_cast<Scan*>(data);
    scan->names.Close();
    if (!scan->innermost.empty())
        scan->innermost.pop_back();
    if (!scan->clips.empty()) {
        // a clipping element closes: counted once when it held a path
        const size_t depth = scan->clips.size() - 1;
        if (long(depth) == scan->styleDepth) {
            scan->leftOut->styleRules += PlacingRules(scan->styleSheet);
            scan->styleDepth = -1;
            scan->styleSheet.clear();
        }
        if (scan->clips.back()) {
            if (scan->clipsSomePath.back()) {
                ++scan->clippingElements;
                --scan->openClippingsWithPath;
            } else if (!scan->clipsWithoutPath.empty() && scan->clipsWithoutPath.back() == depth) {
                scan->clipsWithoutPath.pop_back();
            }
        }
        scan->hiding -= scan->hides.back() ? 1 : 0;
        scan->undisplaying -= scan->undisplayed.back() ? 1 : 0;
        scan->clips.pop_back();
        scan->hides.pop_back();
        scan->undisplayed.pop_back();
        scan->clipsSomePath.pop_back();
    }
}

// The text of a style sheet being read.
void XMLCALL Characters(void* data, const char* text, int length)
{
    auto* scan = static_cast<Scan*>(data);
    if (scan->styleDepth >= 0 && length > 0)
        scan->styleSheet.append(text, size_t(length));
}

// The transforms above paths that place them otherwise than the import does: none when every
// path stands under the same translations alone (the import moves the drawing as a whole),
// else each transform above a path, of groups and of svg elements within the drawing apart.
void CountGroupTransforms(const Scan& scan, CImportLeftOut* leftOut)
{
    bool alike = scan.chains.size() <= 1;
    for (size_t index = 0; index < scan.translates.size(); ++index)
        alike = alike && (!scan.aboveSomePath[index] || scan.translates[index]);
    if (alike)
        return;
    for (size_t index = 0; index < scan.translates.size(); ++index)
        if (scan.aboveSomePath[index])
            ++(scan.placements[index] ? leftOut->nestedPlacements : leftOut->groupTransforms);
}

} // namespace

CImportLeftOut ScanSvgLeftOut(const std::string& fileName)
{
    CImportLeftOut leftOut;
    std::vector<char> text;
    if (!ReadSvgFile(fileName, text))
        return leftOut;
    std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser(XML_ParserCreate(nullptr), &XML_ParserFree);
    if (!parser)
        return leftOut;
    Scan scan;
    scan.leftOut = &leftOut;
    XML_SetUserData(parser.get(), &scan);
    XML_SetElementHandler(parser.get(), StartElement, EndElement);
    XML_SetCharacterDataHandler(parser.get(), Characters);
    AcceptSingleByteEncodings(parser.get(), nullptr);
    ParseSvgText(parser.get(), text);
    CountGroupTransforms(scan, &leftOut);
    // clipping elements still open where the file broke off
    leftOut.clippings = scan.clippingElements + scan.openClippingsWithPath;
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
    // the reader skips an arc: the path goes on from the arc's start point, not its end; icons
    // draw their circles and rounded corners so, which is what the user misses
    add(leftOut.arcs,
        "elliptical arc in a path (a round part drawn with it, such as a circle or a rounded corner, is missing or cut "
        "straight, and the path goes on from where the arc began)",
        "elliptical arcs in paths (round parts drawn with arcs, such as circles and rounded corners, are missing or cut "
        "straight, and each path goes on from where its arc began)");
    add(leftOut.groupTransforms, "transform of a group (the paths in it are placed untransformed)",
        "transforms of groups (the paths in them are placed untransformed)");
    add(leftOut.nestedPlacements,
        "placement of an svg element within the drawing by its x, y or viewBox (the paths in it are placed as if "
        "it were not there)",
        "placements of svg elements within the drawing by their x, y or viewBox (the paths in them are placed as "
        "if they were not there)");
    add(leftOut.turningTransforms, "rotation, skew or matrix of a path's transform",
        "rotations, skews or matrices of paths' transforms");
    add(leftOut.carriedTransforms, "path without a transform of its own (it takes the transform of an earlier path)",
        "paths without a transform of their own (they take the transform of an earlier path)");
    add(leftOut.untranslatedPaths, "translation of a path that begins with a relative move (it is placed untranslated)",
        "translations of paths that begin with a relative move (they are placed untranslated)");
    add(leftOut.unwrittenTransforms, "transform of a path not applied as written (the path stands elsewhere than drawn)",
        "transforms of paths not applied as written (the paths stand elsewhere than drawn)");
    add(leftOut.clippings, "clipping or mask (the paths it cuts are imported whole)",
        "clippings or masks (the paths they cut are imported whole)");
    add(leftOut.shapelessPaths,
        "path without an outline (its data is empty, only moves or only arcs, or what is left of it is a line where "
        "an area is needed: it is listed but makes no item)",
        "paths without an outline (their data is empty, only moves or only arcs, or what is left of them is a line "
        "where an area is needed: they are listed but make no item)");
    add(leftOut.styleRules,
        "rule of a style sheet that hides, moves or clips what it selects (the import applies no style sheet: what "
        "it selects is imported as if the rule were not there)",
        "rules of style sheets that hide, move or clip what they select (the import applies no style sheet: what "
        "they select is imported as if the rules were not there)");
    for (const auto& kind : kDrawingElements) {
        const auto it = leftOut.elements.find(kind.element);
        if (it != leftOut.elements.end())
            add(it->second, kind.one, kind.many);
    }
    wxString message;
    if (!parts.empty())
        message = _("Only the paths of the drawing are imported. Not imported: ") + parts + ".";
    // what comes in although the drawing does not show it where it stands
    wxString shown;
    const auto addShown = [&shown](int count, const char* one, const char* many) {
        if (count <= 0)
            return;
        if (!shown.empty())
            shown += ", ";
        shown += wxString::Format("%d ", count) + (count == 1 ? wxGetTranslation(one) : wxGetTranslation(many));
    };
    addShown(leftOut.referencedPaths, "path of a clip path, mask, marker, pattern, symbol or definitions",
             "paths of clip paths, masks, markers, patterns, symbols or definitions");
    addShown(leftOut.undisplayedPaths, "hidden path (display: none)", "hidden paths (display: none)");
    if (!shown.empty())
        message += (message.empty() ? wxString() : wxString(" ")) +
                   _("Imported although the drawing does not show them as shapes of their own: ") + shown + ".";
    return message;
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
