/*
 * Reads a drawing with expat in the constructor and keeps per path an outline, a control path and
 * a record. StartElement hands path elements to ReadPath, which goes through the attributes in the
 * order written: the data is mapped with the translate and scale in force at that moment, and a
 * transform changes them for whatever is read later. NotePlacement then compares the mapping used
 * with the path's own transform, and CountMisplacedPaths judges the differences once the file is
 * read. Refuse stops the parser through m_parser, and the constructor then empties the lists.
 */
#include "io/SVGPathsParser.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <expat.h>
#include <map>
#include <vector>
#include <wx/intl.h>
#include "gdiplus/Gdiplus.h"
#include "io/ImportLimits.h"
#include "io/SVGEncoding.h"
#include "io/SVGNames.h"

using namespace Gdiplus;

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool StartsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// The translations and scales of a transform composed as SVG composes them, p' = s p + t;
// false when it holds any other function (rotations and the like are told apart) or cannot be
// read. Numbers may carry the unit "px", as a style declaration writes them.
bool TranslateAndScaleOf(const std::string& text, double& sx, double& sy, double& tx, double& ty)
{
    sx = sy = 1.0;
    tx = ty = 0.0;
    const char* c = text.c_str();
    for (;;) {
        while (IsSpace(*c) || *c == ',')
            ++c;
        if (*c == 0)
            return true;
        const char* name = c;
        while (std::isalpha(static_cast<unsigned char>(*c)))
            ++c;
        const std::string function(name, c);
        while (IsSpace(*c))
            ++c;
        // At the end of the text this steps past the terminator, but the function returns at once.
        if (*c++ != '(')
            return false;
        double n[2] = {};
        int count = 0;
        for (;;) {
            while (IsSpace(*c) || *c == ',')
                ++c;
            if (*c == ')') {
                ++c;
                break;
            }
            double value = 0.0;
            const int length = agg::svg::path_tokenizer::read_number(c, value);
            // A third number ends the reading before it could be written past n, so a matrix or a
            // rotation about a point fails here; rotate(45) fails at the name test below.
            if (length == 0 || count == 2)
                return false;
            n[count++] = value;
            c += length;
            if (c[0] == 'p' && c[1] == 'x')
                c += 2;
        }
        if (count == 0 || (function != "translate" && function != "scale"))
            return false;
        const bool translate = function == "translate";
        // scale(2) scales both axes by 2, while translate(5) leaves y where it is.
        const double fsx = translate ? 1.0 : n[0];
        const double fsy = translate ? 1.0 : count > 1 ? n[1] : n[0];
        const double ftx = translate ? n[0] : 0.0;
        const double fty = translate && count > 1 ? n[1] : 0.0;
        // this function applied first, then what stood before it
        tx += sx * ftx;
        ty += sy * fty;
        // The scales change after the offsets, which need the scale of the functions before this
        // one. "translate(10) scale(2)" gives tx 10 and takes 3 to 16; "scale(2) translate(10)"
        // gives tx 20 and takes 3 to 26.
        sx *= fsx;
        sy *= fsy;
    }
}

// A control point made of points already read (a reflection, a third of the way): each step of
// a chain of reflections reaches at most twice the coordinate limit further, so it stays far
// inside a float.
PointF Derived(double x, double y)
{
    return PointF(REAL(x), REAL(y));
}

} // namespace

CSVGPathsParser::CSVGPathsParser(const std::string& utf8Path) : m_file(utf8Path)
{
    std::vector<char> text;
    if (!ReadSvgFile(utf8Path, text))
        return;
    m_opened = true;
    // a gzip-compressed drawing (.svgz) is no XML text: told as such, not as an XML error
    if (text.size() >= 2 && static_cast<unsigned char>(text[0]) == 0x1F && static_cast<unsigned char>(text[1]) == 0x8B) {
        // m_refused stays false, so IsOk() is true with empty lists; GetMalformation() tells the
        // reason.
        m_compressed = true;
        return;
    }
    XML_Parser parser = XML_ParserCreate(nullptr);
    // Set while the parse runs, so that Refuse, called from inside a callback, can stop it.
    m_parser = parser;
    XML_SetUserData(parser, this);
    XML_SetElementHandler(parser, &CSVGPathsParser::StartElement, &CSVGPathsParser::EndElement);
    XML_SetCharacterDataHandler(parser, &CSVGPathsParser::Content);
    std::string encoding;
    AcceptSingleByteEncodings(parser, &encoding);
    ParseSvgText(parser, text);
    // Cleared before the parser is freed, so no dangling pointer is left behind.
    m_parser = nullptr;
    // An encoding that cannot be read leaves the whole file unread: told, not passed off as a
    // drawing without paths.
    const bool unreadable = !m_refused && XML_GetErrorCode(parser) == XML_ERROR_UNKNOWN_ENCODING;
    const XML_Error error = XML_GetErrorCode(parser);
    // Entities that expand without end are refused whole, not read up to where the parser
    // stopped them: the file is made to harm, not broken off.
    const bool exploding = !m_refused && error == XML_ERROR_AMPLIFICATION_LIMIT_BREACH;
    if (exploding) {
        m_refused = true;
        ReportImportEntityExpansion(m_file);
    }
    // A stop made by Refuse leaves an error code in the parser as well (XML_ERROR_ABORTED), so
    // m_refused is tested first; otherwise a refused coordinate would also count as broken XML.
    // The text and line number must be fetched before XML_ParserFree.
    if (!m_refused && !unreadable && error != XML_ERROR_NONE) {
        m_xmlError = XML_ErrorString(error) != nullptr ? XML_ErrorString(error) : "";
        m_xmlErrorLine = static_cast<unsigned long>(XML_GetCurrentLineNumber(parser));
    }
    XML_ParserFree(parser);
    // Runs after malformed XML too, on the paths read before the error.
    if (!m_refused && !unreadable)
        CountMisplacedPaths();
    if (unreadable) {
        m_refused = true;
        ReportImportEncoding(m_file, encoding);
    }
    // The three ways to a refusal meet here: a coordinate, an encoding, an entity expansion. The
    // lists are cleared along with the deletes, as the destructor would otherwise delete the same
    // paths again.
    if (m_refused) {
        for (GraphicsPath* path : m_paths)
            delete path;
        for (GraphicsPath* path : m_controlPaths)
            delete path;
        m_paths.clear();
        m_controlPaths.clear();
        m_attributes.clear();
        m_anchors.clear();
    }
}

wxString CSVGPathsParser::GetMalformation() const
{
    if (m_compressed)
        return _("the file is compressed with gzip (an .svgz drawing), not SVG text; unpack it (for example "
                 "with gunzip) and import the unpacked file");
    // well-formed XML of another kind, of which nothing was read (an XHTML page that holds a
    // drawing gives its paths)
    if (m_xmlError.empty() && m_sawRoot && !m_rootIsSvg && m_paths.empty()) {
        // A root such as "x:svg" looks right to the user, so it gets the message about the
        // namespace; saying that it is "not <svg>" would puzzle.
        const std::string& root = m_rootElement;
        if (root == "svg" || (root.size() > 4 && root.compare(root.size() - 4, 4, ":svg") == 0))
            return wxString::Format(_("it is XML but no SVG drawing: its outermost element <%s> is not of the SVG "
                                      "namespace (http://www.w3.org/2000/svg)"),
                                    wxString::FromUTF8(root));
        return wxString::Format(_("it is XML but no SVG drawing: its outermost element is <%s>, not <svg>"),
                                wxString::FromUTF8(root));
    }
    if (m_xmlError.empty())
        return wxString();
    return wxString::Format(_("the file is not well-formed XML from line %lu on (%s)"), m_xmlErrorLine,
                            wxString::FromUTF8(m_xmlError));
}

CSVGPathsParser::~CSVGPathsParser()
{
    for (GraphicsPath*& path : m_paths) {
        delete path;
        path = nullptr;
    }
    for (GraphicsPath*& path : m_controlPaths) {
        delete path;
        path = nullptr;
    }
}

void CSVGPathsParser::StartElement(void* userData, const char* name, const char** attributes)
{
    auto* reader = static_cast<CSVGPathsParser*>(userData);
    // Expat may still deliver a callback after it has been told to stop; nothing more is read
    // then.
    if (reader->m_refused)
        return;
    const std::string element = reader->m_names.Open(name, attributes);
    if (!reader->m_sawRoot) {
        reader->m_sawRoot = true;
        reader->m_rootIsSvg = element == "svg";
        // Kept as written, because the local name is empty for an element outside SVG and the
        // message needs a name to show.
        reader->m_rootElement = name;
    }
    // A path is read wherever it stands, whatever element encloses it.
    if (element == "path")
        reader->ReadPath(attributes);
}

RectF CSVGPathsParser::GetDrawingBounds() const
{
    RectF bounds;
    bool first = true;
    for (const GraphicsPath* path : m_paths) {
        if (path->GetPointCount() <= 0)
            continue;
        RectF one;
        path->GetBounds(&one);
        // The first bounds are taken over as they are; a union with the default rectangle could
        // stretch them to the origin.
        if (first)
            bounds = one;
        else
            RectF::Union(bounds, bounds, one);
        first = false;
    }
    return bounds;
}

// After a refusal the caller still finishes its command with the 0,0 returned here; the loops of
// ReadPathData and ReadPath then end on m_refused.
PointF CSVGPathsParser::At(double x, double y)
{
    if (!IsImportCoordinate(x) || !IsImportCoordinate(y)) {
        Refuse();
        return PointF(0, 0);
    }
    return PointF(REAL(x), REAL(y));
}

void CSVGPathsParser::Refuse()
{
    // Several coordinates of one command may be out of range; the user is told once.
    if (m_refused)
        return;
    m_refused = true;
    // ReadPath adds the record before it reads data, so the size is the path's number counted from
    // 1. The id is known here if it was written before the data.
    wxString where = wxString::Format(_("path %d"), int(m_attributes.size()));
    if (!m_attributes.empty() && !m_attributes.back().m_name.empty())
        where << " (\"" << m_attributes.back().m_name << "\")";
    ReportImportCoordinate(m_file, where);
    // XML_FALSE stops the parse for good, with no resuming.
    if (m_parser != nullptr)
        XML_StopParser(static_cast<XML_Parser>(m_parser), XML_FALSE);
}

void CSVGPathsParser::EndElement(void* userData, const char*)
{
    // Called for elements of every kind, as StartElement opens them all, not just paths.
    static_cast<CSVGPathsParser*>(userData)->m_names.Close();
}

void CSVGPathsParser::Content(void*, const char*, int) {}

void CSVGPathsParser::ReadPath(const char** attributes)
{
    // The three lists grow together, so one index stands for the same path in each. The back()
    // calls in the methods below rely on these entries.
    m_attributes.emplace_back();
    m_paths.push_back(new GraphicsPath(FillModeAlternate));
    m_controlPaths.push_back(new GraphicsPath(FillModeAlternate));
    // What belongs to one path is reset here; m_tx, m_ty, m_sx and m_sy are not, as they carry
    // over from path to path.
    m_ownTransform.clear();
    m_dataRead = false;
    for (const char** at = attributes; at[0] != nullptr && !m_refused; at += 2) {
        if (std::strcmp(at[0], "d") == 0) {
            m_dataRead = true;
            // A copy, since a transform written after the data changes the members before
            // NotePlacement looks at them.
            m_usedTx = m_tx;
            m_usedTy = m_ty;
            m_usedSx = m_sx;
            m_usedSy = m_sy;
            ReadPathData(at[1]);
        } else if (std::strcmp(at[0], "style") == 0) {
            ParseStyle(at[1]);
        } else {
            ParseAttr(at[0], at[1]);
        }
    }
    // Takes the points since the last Z, which for an open path are all of them.
    FlushAnchors(false);
    // Has to wait for the last attribute, as the path's own transform may follow its data.
    NotePlacement();
}

void CSVGPathsParser::NotePlacement()
{
    double sx = 1.0, sy = 1.0, tx = 0.0, ty = 0.0;
    // A scale of 0 has no inverse, so such a path gets no placement and is not counted.
    if (!m_dataRead || m_refused || !TranslateAndScaleOf(m_ownTransform, sx, sy, tx, ty) || sx == 0.0 || sy == 0.0)
        return;
    // where the import puts a point SVG draws at q: used(own⁻¹(q)) = k q + d
    const double kx = m_usedSx / sx;
    const double ky = m_usedSy / sy;
    const double values[4] = {kx, ky, m_usedTx - kx * tx, m_usedTy - ky * ty};
    Placement placement{{}, !m_ownTransform.empty()};
    for (int i = 0; i < 4; ++i) {
        // Rounding to whole steps lets placements that differ by floating-point noise compare
        // equal. The bound of 1e18 keeps llround within a long long; a path beyond it is left out.
        const double scaled = values[i] * (i < 2 ? 1.0e6 : 1.0e3);
        if (!std::isfinite(scaled) || std::fabs(scaled) > 1.0e18)
            return;
        placement.key[size_t(i)] = std::llround(scaled);
    }
    m_placements.push_back(placement);
}

void CSVGPathsParser::CountMisplacedPaths()
{
    // The drawing's placement: as drawn when any path stands as drawn, else the one most paths
    // share (the first of equals), the drawing moved or scaled as a whole.
    const std::array<long long, 4> asWritten = {1000000, 1000000, 0, 0};
    std::map<std::array<long long, 4>, int> shared;
    const std::array<long long, 4>* common = nullptr;
    int most = 0;
    for (const Placement& placement : m_placements) {
        const int count = ++shared[placement.key];
        // Strictly greater, so the first key to reach the highest count stays: for A, B, B, A it
        // is B. The pointer goes into m_placements, which does not change here.
        if (count > most) {
            most = count;
            common = &placement.key;
        }
    }
    if (common == nullptr)
        return;
    // One path standing as drawn outweighs any number that share another placement: with three
    // paths shifted by 10 and one as drawn, the three are counted.
    if (shared.count(asWritten) != 0)
        common = &asWritten;
    // scaled alike along both axes, not mirrored: the drawing as drawn, at another size
    const bool asDrawn = (*common)[0] == (*common)[1] && (*common)[0] > 0;
    // When the common placement is mirrored or stretched unevenly, the paths that share it count
    // as well.
    for (const Placement& placement : m_placements)
        if (placement.key != *common || !asDrawn)
            ++(placement.own ? m_unwrittenTransforms : m_carriedTransforms);
}

void CSVGPathsParser::ReadPathData(const char* data)
{
    GraphicsPath* outline = m_paths.back();
    m_tokenizer.set_path_str(data);
    // P is the current point, F the start of the figure, K the last curve's control point. All
    // three hold mapped coordinates, with scale and translation already in them.
    PointF P(0, 0);
    PointF F(0, 0);
    PointF K(0, 0);
    char previous = 0;
    // The tokenizer's last number, then the next one of the same command.
    const auto first = [this] { return m_tokenizer.last_number(); };
    const auto further = [this] {
        m_tokenizer.next();
        return m_tokenizer.last_number();
    };
    while (!m_refused && m_tokenizer.next()) {
        // The letter stays the same for further number groups, so "L 1 2 3 4" passes through the
        // switch twice.
        const char command = m_tokenizer.last_command();
        const bool relative = command >= 'a' && command <= 'z';
        if (previous == 0 && command == 'm' && (m_tx != 0.0 || m_ty != 0.0))
            ++m_untranslatedPaths;
        // All pairs of a relative curve count from the point where the command began, not from one
        // another.
        const PointF start = P;
        // A relative number takes the scale alone, as the translation is already in start. With
        // scale 2 and translation 10, "M 5" stands at 20 and a relative 3 leads to 26, just where
        // an absolute 8 stands.
        const auto mapX = [&](double x) { return relative ? x * m_sx + start.X : x * m_sx + m_tx; };
        const auto mapY = [&](double y) { return relative ? y * m_sy + start.Y : y * m_sy + m_ty; };
        switch (command) {
        case 'M':
        case 'm': {
            // Read into a variable of its own first: C++ leaves open the order in which arguments
            // are evaluated, and x must leave the tokenizer before y. The other commands do the
            // same.
            const double x = first();
            const PointF Q = At(mapX(x), mapY(further()));
            // In "M 0 0 10 0" the second pair comes with the same command and is a line to 10,0. F
            // keeps the first pair, which is where Z returns to.
            if (previous == command)
                outline->AddLine(P, Q);
            else
                F = Q;
            m_anchors.push_back(Q);
            P = Q;
            break;
        }
        case 'L':
        case 'l': {
            const double x = first();
            const PointF line[2] = {P, At(mapX(x), mapY(further()))};
            outline->AddLines(line, 2);
            m_anchors.push_back(line[1]);
            P = line[1];
            break;
        }
        case 'H':
        case 'h':
        case 'V':
        case 'v': {
            const bool across = command == 'H' || command == 'h';
            // The coordinate that stays comes from P and is already mapped; mapping it again would
            // scale and shift it twice.
            const PointF line[2] = {P, across ? At(mapX(first()), P.Y) : At(P.X, mapY(first()))};
            outline->AddLines(line, 2);
            m_anchors.push_back(line[1]);
            P = line[1];
            break;
        }
        case 'C':
        case 'c': {
            const double x1 = first();
            const PointF c1 = At(mapX(x1), mapY(further()));
            const double x2 = further();
            const PointF c2 = At(mapX(x2), mapY(further()));
            const double x = further();
            const PointF curve[4] = {P, c1, c2, At(mapX(x), mapY(further()))};
            outline->AddBeziers(curve, 4);
            m_anchors.push_back(curve[3]);
            P = curve[3];
            K = c2;
            break;
        }
        case 'S':
        case 's': {
            const double x2 = first();
            const PointF c2 = At(mapX(x2), mapY(further()));
            const double x = further();
            const PointF end = At(mapX(x), mapY(further()));
            // K is a cubic control point just after these four commands. After any other the first
            // control point falls on P.
            const bool smooth = previous == 'C' || previous == 'c' || previous == 'S' || previous == 's';
            // The reflection of K in P: with P.X = 10 and K.X = 8 it stands at 12.
            const PointF c1 = smooth ? Derived(2.0 * P.X - K.X, 2.0 * P.Y - K.Y) : P;
            const PointF curve[4] = {P, c1, c2, end};
            outline->AddBeziers(curve, 4);
            m_anchors.push_back(end);
            P = end;
            K = c2;
            break;
        }
        case 'Q':
        case 'q':
        case 'T':
        case 't': {
            PointF q;
            PointF end;
            if (command == 'Q' || command == 'q') {
                const double x1 = first();
                q = At(mapX(x1), mapY(further()));
                const double x = further();
                end = At(mapX(x), mapY(further()));
            } else {
                const double x = first();
                end = At(mapX(x), mapY(further()));
                const bool smooth = previous == 'Q' || previous == 'q' || previous == 'T' || previous == 't';
                q = smooth ? Derived(2.0 * P.X - K.X, 2.0 * P.Y - K.Y) : P;
            }
            // the quadratic curve as the cubic with the same shape
            const PointF curve[4] = {P, Derived(P.X / 3.0 + 2.0 * q.X / 3.0, P.Y / 3.0 + 2.0 * q.Y / 3.0),
                                     Derived(end.X / 3.0 + 2.0 * q.X / 3.0, end.Y / 3.0 + 2.0 * q.Y / 3.0), end};
            // With P.X = 0, q.X = 3 and end.X = 6 the two inner points stand at 2 and 4.
            outline->AddBeziers(curve, 4);
            m_anchors.push_back(end);
            P = end;
            // The quadratic point is kept, not a cubic one made from it, as a following T reflects
            // it. T stores its own q too, so a chain of them goes on reflecting.
            K = q;
            break;
        }
        case 'Z':
        case 'z':
            outline->CloseFigure();
            // One closed figure is enough to mark the whole path as closed.
            m_attributes.back().m_closed = true;
            FlushAnchors(true);
            // The next command starts from the beginning of the closed figure, as relative
            // coordinates after a Z require.
            P = F;
            break;
        default:
            // elliptical arcs and the other letters: each number is a token of its own, skipped
            break;
        }
        // Also set for the letters skipped above, so an S that follows an arc does not reflect an
        // older K.
        previous = command;
    }
}

void CSVGPathsParser::FlushAnchors(bool startFigure)
{
    GraphicsPath* control = m_controlPaths.back();
    // Keeps the lines added below from being joined to the figure before.
    if (startFigure)
        control->StartFigure();
    if (m_anchors.size() >= 2) {
        // A figure drawn back to its start would have that point twice among the editable ones:
        // 0,0 10,0 10,10 0,0 keeps three. Two equal points leave one, hence the second size test,
        // as a line needs two.
        if (m_anchors.back().Equals(m_anchors.front()))
            m_anchors.pop_back();
        if (m_anchors.size() >= 2)
            control->AddLines(m_anchors.data(), INT(m_anchors.size()));
    }
    m_anchors.clear();
}

// Serves the attributes of the tag and the declarations of a style alike, so a transform takes
// effect from either place.
void CSVGPathsParser::ParseAttr(const char* name, const char* value)
{
    if (std::strcmp(name, "style") == 0)
        ParseStyle(value);
    else if (std::strcmp(name, "transform") == 0)
        ParseTransform(value);
    else if (std::strcmp(name, "id") == 0 && !m_attributes.empty())
        m_attributes.back().m_name = wxString::FromUTF8(value);
}

void CSVGPathsParser::ParseStyle(const char* text)
{
    const std::string style(text);
    size_t begin = 0;
    // The last declaration sets begin to one past the size, which ends the loop. An empty style
    // passes once, with an empty name that ParseAttr ignores.
    while (begin <= style.size()) {
        size_t end = style.find(';', begin);
        if (end == std::string::npos)
            end = style.size();
        std::string declaration = style.substr(begin, end - begin);
        begin = end + 1;
        size_t from = 0;
        while (from < declaration.size() && IsSpace(declaration[from]))
            ++from;
        size_t to = declaration.size();
        while (to > from && IsSpace(declaration[to - 1]))
            --to;
        declaration = declaration.substr(from, to - from);
        const size_t colon = declaration.find(':');
        // Without a colon, substr takes the whole declaration as the name and the value stays
        // empty. " transform : translate(5px) " gives "transform" and "translate(5px)".
        std::string name = declaration.substr(0, colon);
        std::string value;
        if (colon != std::string::npos) {
            size_t at = colon;
            while (at < declaration.size() && (declaration[at] == ':' || IsSpace(declaration[at])))
                ++at;
            value = declaration.substr(at);
        }
        while (!name.empty() && (name.back() == ':' || IsSpace(name.back())))
            name.pop_back();
        ParseAttr(name.c_str(), value.c_str());
    }
}

void CSVGPathsParser::ParseTransform(const char* text)
{
    // SVG takes the last transform an element is given (a style declaration's or the attribute)
    m_ownTransform = text;
    const char* at = text;
    while (*at != 0) {
        // Tested at each position in turn, so the letters of other functions are stepped over one
        // by one.
        const bool translate = StartsWith(at, "translate");
        if (!translate && !StartsWith(at, "scale")) {
            ++at;
            continue;
        }
        const char* open = std::strchr(at, '(');
        // A missing bracket is replaced by the end of the text, which leaves no stretch to search
        // for numbers.
        if (open == nullptr)
            open = at + std::strlen(at);
        const char* close = *open != 0 ? std::strchr(open, ')') : nullptr;
        if (close == nullptr)
            close = open + std::strlen(open);
        double numbers[2] = {};
        int count = 0;
        const char* numberChars = "0123456789+-.eE";
        for (const char* c = open; c < close;) {
            // std::strchr also finds the terminating 0 of the set, so a 0 is ruled out first.
            // Units such as "px" are passed over here.
            if (*c == 0 || std::strchr(numberChars, *c) == nullptr) {
                ++c;
                continue;
            }
            double value = 0.0;
            agg::svg::path_tokenizer::read_number(c, value);
            // Numbers after the second are counted but not kept.
            if (count < 2)
                numbers[count] = value;
            ++count;
            // a number runs to the next character outside the set: 10-5 is 10 alone
            while (c < close && *c != 0 && std::strchr(numberChars, *c) != nullptr)
                ++c;
        }
        // A function without numbers leaves the values in force as they were.
        if (count > 0) {
            if (translate) {
                // Replaces the translation in force and does not add to it: "translate(5)
                // translate(3)" leaves 3. The scale stays untouched, and likewise a scale leaves
                // the translation alone; NotePlacement measures what this changes against the
                // composed transform.
                m_tx = numbers[0];
                m_ty = count > 1 ? numbers[1] : 0.0;
            } else {
                m_sx = numbers[0];
                m_sy = count > 1 ? numbers[1] : numbers[0];
            }
        }
        // Goes on from the closing bracket, or from the end of the text, where the loop stops.
        at = close;
    }
}
