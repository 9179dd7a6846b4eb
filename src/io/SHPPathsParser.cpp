#include "io/SHPPathsParser.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <shapefil.h>
#include <wx/filename.h>
#include <wx/strconv.h>
#include <wx/intl.h>
#include "gdiplus/Gdiplus.h"
#include "io/ImportLimits.h"

using namespace Gdiplus;

namespace {

// A UTF-8 text that a writer cut at its field's width within a character: the whole characters
// before the cut. Empty when the text does not end so, or holds no other character beyond ASCII
// (an eight-bit text may end in a byte that could begin a UTF-8 character).
wxString Utf8CutWithinACharacter(const std::string& text)
{
    size_t at = text.size();
    int continuations = 0;
    while (at > 0 && continuations < 3 && (static_cast<unsigned char>(text[at - 1]) & 0xC0) == 0x80) {
        --at;
        ++continuations;
    }
    if (at == 0)
        return wxString();
    const auto lead = static_cast<unsigned char>(text[at - 1]);
    const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || continuations + 1 >= length)
        return wxString();
    const std::string whole = text.substr(0, at - 1);
    if (std::all_of(whole.begin(), whole.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return wxString();
    return wxString::FromUTF8(whole.data(), whole.size());
}

// Eight-bit text in the Western code page of Windows: Latin-1 but for the bytes 0x80 to 0x9F,
// which are letters and signs there (the five it leaves undefined keep their Latin-1 code).
wxString WindowsWestern(const char* text)
{
    static const wchar_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    wxString decoded;
    for (const char* at = text; *at != 0; ++at) {
        const auto byte = static_cast<unsigned char>(*at);
        decoded += byte >= 0x80 && byte < 0xA0 ? wxUniChar(kHigh[byte - 0x80]) : wxUniChar(static_cast<unsigned int>(byte));
    }
    return decoded;
}

// Texts of the table are UTF-8 in current files; older ones carry the bytes of the code page the
// table names (conversion, when not null), or, naming none, of their writer's Western code page.
wxString Decoded(const char* text, const wxMBConv* conversion = nullptr)
{
    if (text == nullptr || *text == 0)
        return wxString();
    if (conversion != nullptr) {
        const wxString converted(text, *conversion);
        if (!converted.empty())
            return converted;
    }
    const wxString utf8 = wxString::FromUTF8(text);
    if (!utf8.empty())
        return utf8;
    const wxString cut = Utf8CutWithinACharacter(text);
    return !cut.empty() ? cut : WindowsWestern(text);
}

// The code pages of the language driver byte of a table's header that are not Latin (as other
// programs write it; those of Western Europe read as UTF-8 or the Western code page already).
const struct
{
    int driver;
    const char* codePage;
} kLanguageDrivers[] = {
    {0x26, "CP866"},  {0x65, "CP866"},  {0x13, "CP932"},  {0x7B, "CP932"},  {0x4D, "CP936"},
    {0x7A, "CP936"},  {0x4E, "CP949"},  {0x79, "CP949"},  {0x4F, "CP950"},  {0x78, "CP950"},
    {0x50, "CP874"},  {0x7C, "CP874"},  {0x7D, "CP1255"}, {0x7E, "CP1256"}, {0x64, "CP852"},
    {0x6A, "CP737"},  {0x6B, "CP857"},  {0xC8, "CP1250"}, {0xC9, "CP1251"}, {0xCA, "CP1254"},
    {0xCB, "CP1253"}, {0xCC, "CP1257"},
};

// The conversion of the code page a table names, as shapelib reports it: the first line of its
// ".cpg" file ("CP1251", "1251", "ANSI 1251", "88595", "UTF-8"), or "LDID/n" for the language driver byte
// of its header. Null for UTF-8, Western European and unknown code pages, which read as before.
std::unique_ptr<wxMBConv> TableConversion(const char* reported)
{
    std::string name(reported != nullptr ? reported : "");
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back())))
        name.pop_back();
    name.erase(0, std::min(name.find_first_not_of(" \t"), name.size()));
    if (name.rfind("ANSI ", 0) == 0)
        name.erase(0, 5);   // "ANSI 1251", as some programs write it
    if (name.rfind("LDID/", 0) == 0) {
        const int driver = std::atoi(name.c_str() + 5);
        name.clear();
        for (const auto& known : kLanguageDrivers)
            if (known.driver == driver)
                name = known.codePage;
    } else if (!name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; })) {
        name = name.size() == 5 && name.rfind("8859", 0) == 0 ? "ISO-8859-" + name.substr(4) : "CP" + name;
    }
    const std::string upper = [&] {
        std::string text = name;
        for (char& c : text)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        return text;
    }();
    if (name.empty() || upper == "UTF-8" || upper == "UTF8" || upper == "CP65001")
        return nullptr;
    auto conversion = std::make_unique<wxCSConv>(name);
    if (!conversion->IsOk())
        return nullptr;
    return conversion;
}

std::vector<PointF> PartPoints(const SHPObject* shape, int part)
{
    const int first = shape->panPartStart[part];
    const int end = part + 1 < shape->nParts ? shape->panPartStart[part + 1] : shape->nVertices;
    std::vector<PointF> points;
    for (int v = first; v < end && v < shape->nVertices; ++v)
        points.emplace_back(REAL(shape->padfX[v] + 180.0), REAL(90.0 - shape->padfY[v]));
    return points;
}

// Every vertex of the shape a coordinate the import takes.
bool HasImportCoordinates(const SHPObject* shape)
{
    for (int v = 0; v < shape->nVertices; ++v)
        if (!IsImportCoordinate(shape->padfX[v]) || !IsImportCoordinate(shape->padfY[v]))
            return false;
    return true;
}

// The table's name field: the first whose name is "name" in any letter case, as the table's
// library matches field names; -1 when there is none.
int NameField(const std::vector<wxString>& names)
{
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i].IsSameAs("name", false))
            return int(i);
    return -1;
}

// The index beside the main file, under either letter case of its extension.
bool IndexFileExists(const std::string& fileName)
{
    const wxFileName main(wxString::FromUTF8(fileName));
    for (const char* extension : {"shx", "SHX"}) {
        wxFileName index(main);
        index.SetExt(extension);
        if (index.FileExists())
            return true;
    }
    return false;
}

// The text of the projection file beside the main file, under either letter case of its
// extension; empty when there is none (its first 64 KB: a projection is a few hundred bytes).
std::string ProjectionText(const std::string& fileName)
{
    const wxFileName main(wxString::FromUTF8(fileName));
    for (const char* extension : {"prj", "PRJ"}) {
        wxFileName projection(main);
        projection.SetExt(extension);
        std::FILE* file = std::fopen(static_cast<const char*>(projection.GetFullPath().fn_str()), "rb");
        if (file == nullptr)
            continue;
        std::string text(64 * 1024, '\0');
        text.resize(std::fread(text.data(), 1, text.size(), file));
        std::fclose(file);
        return text;
    }
    return std::string();
}

std::string Upper(std::string text)
{
    for (char& c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The quoted text that follows at, up to its closing quote; empty when none follows.
wxString QuotedAfter(const std::string& text, size_t at)
{
    const size_t open = text.find('"', at);
    if (open == std::string::npos)
        return wxString();
    const size_t close = text.find('"', open + 1);
    if (close == std::string::npos)
        return wxString();
    return Decoded(text.substr(open + 1, close - open - 1).c_str());
}

// A projection's well-known text names a projected system (PROJCS in the first form, PROJCRS or
// PROJECTEDCRS in the second): its name and the unit of its coordinates (the last unit the text
// names: a geographic system within it names degrees first). False for a geographic system.
bool ProjectedSystem(const std::string& text, wxString& name, wxString& unit)
{
    const std::string upper = Upper(text);
    size_t at = std::string::npos;
    for (const char* keyword : {"PROJCS[", "PROJCRS[", "PROJECTEDCRS["}) {
        at = upper.find(keyword);
        if (at != std::string::npos)
            break;
    }
    if (at == std::string::npos)
        return false;
    name = QuotedAfter(text, at);
    const size_t unitAt = upper.rfind("UNIT[");
    unit = unitAt != std::string::npos && unitAt > at ? QuotedAfter(text, unitAt) : wxString();
    return true;
}

// Why the coordinates are not degrees, told to the user; empty when they are (or nothing tells).
wxString ProjectedNote(const std::string& fileName, const double minimum[4], const double maximum[4])
{
    const wxString file = wxFileName(wxString::FromUTF8(fileName)).GetFullName();
    const std::string projection = ProjectionText(fileName);
    wxString name, unit;
    if (ProjectedSystem(projection, name, unit)) {
        const wxString system = name.empty() ? wxString(_("a projected coordinate system"))
                                             : wxString::Format(_("the projected coordinate system \"%s\""), name);
        if (unit.empty())
            return wxString::Format(_("The shapes in \"%s\" are not in degrees of longitude and latitude: their "
                                      "projection file names %s. They are imported flat, as that system draws them: "
                                      "at 100%% one unit of the file becomes one map pixel, and the bounds and the "
                                      "start offset of the import are in those units, not in the degrees the dialog "
                                      "names."),
                                    file, system);
        return wxString::Format(_("The shapes in \"%s\" are not in degrees of longitude and latitude: their "
                                  "projection file names %s, measured in %s. They are imported flat, as that system "
                                  "draws them: at 100%% one %s becomes one map pixel, and the bounds and the start "
                                  "offset of the import are in %s, not in the degrees the dialog names."),
                                file, system, unit, unit, unit);
    }
    // longitudes may run from -180 to 180 or from 0 to 360
    const bool degrees = minimum[0] >= -180.0 && maximum[0] <= 360.0 && minimum[1] >= -90.0 && maximum[1] <= 90.0;
    if (degrees)
        return wxString();
    return wxString::Format(_("The shapes in \"%s\" are not in degrees of longitude and latitude: they reach beyond "
                              "longitudes of -180 to 360 or latitudes of -90 to 90, as the coordinates of a projected "
                              "system (in metres or feet) do. They are imported flat, as they are drawn: at 100%% one unit of the file "
                              "becomes one map pixel, and the bounds and the start offset of the import are in those "
                              "units, not in the degrees the dialog names."),
                            file);
}

// The records the main file holds, walked by their headers from the end of the file's header to
// the last record that ends within the file and holds a shape of the layer's type or a null shape
// (bytes past it, padding or damage, are no record); the index may list fewer, when it is older
// than the file. -1 when the file cannot be read.
int RecordsInMainFile(const std::string& fileName, int layerType)
{
    std::FILE* file = std::fopen(fileName.c_str(), "rb");
    if (file == nullptr)
        return -1;
    int records = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long size = std::ftell(file);
        records = 0;
        long at = 100;
        unsigned char head[12];
        while (at + 12 <= size && std::fseek(file, at, SEEK_SET) == 0 && std::fread(head, 1, 12, file) == 12) {
            // the record number and the content's length in 16-bit words, big-endian; then the
            // record's shape type, little-endian
            const long words = (long(head[4]) << 24) | (long(head[5]) << 16) | (long(head[6]) << 8) | long(head[7]);
            const long type = long(head[8]) | (long(head[9]) << 8) | (long(head[10]) << 16) | (long(head[11]) << 24);
            if (words < 2 || words > (size - at - 8) / 2 || (type != 0 && type != layerType))
                break;
            ++records;
            at += 8 + 2 * words;
        }
    }
    std::fclose(file);
    return records;
}

// The extent of the vertices of the shapes read (the minimum corner and the maximum), from the
// vertices that are coordinates the import takes; false when there is none.
bool ShapesExtent(const std::vector<SHPObject*>& shapes, double minimum[2], double maximum[2])
{
    bool any = false;
    for (const SHPObject* shape : shapes) {
        if (shape == nullptr)
            continue;
        for (int v = 0; v < shape->nVertices; ++v) {
            const double x = shape->padfX[v], y = shape->padfY[v];
            if (!IsImportCoordinate(x) || !IsImportCoordinate(y))
                continue;
            if (!any) {
                minimum[0] = maximum[0] = x;
                minimum[1] = maximum[1] = y;
                any = true;
                continue;
            }
            minimum[0] = std::min(minimum[0], x);
            minimum[1] = std::min(minimum[1], y);
            maximum[0] = std::max(maximum[0], x);
            maximum[1] = std::max(maximum[1], y);
        }
    }
    return any;
}

void AddPolyline(GraphicsPath* path, const std::vector<PointF>& points)
{
    path->AddLines(points.data(), INT(points.size()));
}

} // namespace

CSHPPathsParser::CSHPPathsParser(const std::string& fileName) : m_file(fileName)
{
    SHPHandle shp = SHPOpen(fileName.c_str(), "r");
    if (shp == nullptr)
        m_indexMissing = !IndexFileExists(fileName);
    DBFHandle dbf = DBFOpen(fileName.c_str(), "r");
    int fieldCount = 0;
    if (dbf != nullptr) {
        m_tableText = TableConversion(DBFGetCodePage(dbf));
        fieldCount = DBFGetFieldCount(dbf);
        for (int i = 0; i < fieldCount; ++i) {
            char name[XBASE_FLDNAME_LEN_READ + 1] = {};
            m_fieldTypes.push_back(int(DBFGetFieldInfo(dbf, i, name, nullptr, nullptr)));
            m_fieldNames.push_back(Decoded(name, m_tableText.get()));
        }
    }
    std::vector<SHPObject*> shapes;
    if (shp != nullptr) {
        m_opened = true;
        int count = 0;
        int type = 0;
        double minimum[4] = {};
        double maximum[4] = {};
        SHPGetInfo(shp, &count, &type, minimum, maximum);
        m_shapeType = SHPType(type);
        m_shapeCount = count;
        if (IsImportCoordinate(minimum[0]) && IsImportCoordinate(minimum[1]) && IsImportCoordinate(maximum[0]) &&
            IsImportCoordinate(maximum[1])) {
            for (int i = 0; i < count; ++i)
                shapes.push_back(SHPReadObject(shp, i));
            // Bounds of the header that miss some of the shapes (left zero by a writer that streams
            // its shapes, or stale after an edit) would put those shapes off the map: the shapes'
            // own extent stands in for them.
            double low[2] = {}, high[2] = {};
            if (ShapesExtent(shapes, low, high) &&
                (low[0] < minimum[0] || low[1] < minimum[1] || high[0] > maximum[0] || high[1] > maximum[1])) {
                minimum[0] = low[0];
                minimum[1] = low[1];
                maximum[0] = high[0];
                maximum[1] = high[1];
            }
            m_layerBounds = RectF(REAL(minimum[0]), REAL(minimum[1]), REAL(maximum[0] - minimum[0]),
                                  REAL(maximum[1] - minimum[1]));
            m_projectedNote = ProjectedNote(fileName, minimum, maximum);
            // An index older than the main file lists fewer records than the file holds: those
            // past it are not read, and are counted for the user.
            const int held = RecordsInMainFile(fileName, type);
            if (held > count) {
                m_unlistedShapes = held - count;
                m_shapeCount = held;
            }
        } else {
            m_refused = true;
            ReportImportCoordinate(fileName, _("the layer's bounds"));
        }
    }
    m_nameField = NameField(m_fieldNames);
    for (size_t i = 0; i < shapes.size(); ++i) {
        const SHPObject* shape = shapes[i];
        // a record shapelib cannot read (the file cut short, a damaged record) is skipped, takes
        // no name and is counted for the user
        if (shape == nullptr) {
            ++m_unreadShapes;
            continue;
        }
        if ((m_shapeType == SHPT_ARC || m_shapeType == SHPT_POLYGON) && !HasImportCoordinates(shape)) {
            m_refused = true;
            ReportImportCoordinate(fileName, wxString::Format(_("shape %d"), int(i) + 1));
            break;
        }
        switch (m_shapeType) {
        case SHPT_POINT:
        case SHPT_MULTIPOINT:
            ProcessDBFObjectInfo(dbf, int(i), fieldCount);
            break;
        case SHPT_ARC: {
            // every part is an item of its own, named after its shape
            const size_t names = m_pathNames.size();
            ProcessDBFObjectInfo(dbf, int(i), fieldCount);
            const bool named = m_pathNames.size() > names;
            if (named && shape->nParts != 1) {
                const wxString name = m_pathNames.back();
                m_pathNames.pop_back();
                m_pathNames.insert(m_pathNames.end(), size_t(std::max(shape->nParts, 0)), name);
            }
            for (int part = 0; part < shape->nParts; ++part) {
                const std::vector<PointF> points = PartPoints(shape, part);
                auto* outline = new GraphicsPath(FillModeAlternate);
                auto* control = new GraphicsPath(FillModeAlternate);
                AddPolyline(outline, points);
                AddPolyline(control, points);
                m_paths.push_back(outline);
                m_controlPaths.push_back(control);
            }
            break;
        }
        case SHPT_POLYGON: {
            auto* outline = new GraphicsPath(FillModeAlternate);
            auto* control = new GraphicsPath(FillModeAlternate);
            for (int part = 0; part < shape->nParts; ++part) {
                const std::vector<PointF> points = PartPoints(shape, part);
                AddPolyline(outline, points);
                outline->CloseFigure();
                AddPolyline(control, points);
                control->StartFigure();
            }
            m_paths.push_back(outline);
            m_controlPaths.push_back(control);
            ProcessDBFObjectInfo(dbf, int(i), fieldCount);
            break;
        }
        default:
            break;
        }
    }
    for (SHPObject* shape : shapes)
        if (shape != nullptr)
            SHPDestroyObject(shape);
    if (shp != nullptr)
        SHPClose(shp);
    if (dbf != nullptr)
        DBFClose(dbf);
    if (m_refused) {
        m_projectedNote.clear();
        m_layerBounds = RectF();
        for (GraphicsPath* path : m_paths)
            delete path;
        for (GraphicsPath* path : m_controlPaths)
            delete path;
        m_paths.clear();
        m_controlPaths.clear();
        m_pathNames.clear();
    }
}

CSHPPathsParser::~CSHPPathsParser()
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

wxString CSHPPathsParser::GetReadProblem() const
{
    const wxFileName file(wxString::FromUTF8(m_file));
    const wxString name = file.GetFullName();
    if (!m_opened) {
        if (!file.IsFileReadable())
            return wxString::Format(_("The file \"%s\" cannot be imported: it cannot be opened for reading."), name);
        if (m_indexMissing)
            return wxString::Format(_("The file \"%s\" cannot be imported: its index \"%s.shx\" is not beside it. "
                                      "A shapefile is read with its index; copy the .shx file (and the .dbf file "
                                      "with the names) into the same folder."),
                                    name, file.GetName());
        return wxString::Format(_("The file \"%s\" cannot be imported: it is not a shapefile, or its header or "
                                  "index is damaged."),
                                name);
    }
    if (m_refused || (m_unreadShapes == 0 && m_unlistedShapes == 0))
        return wxString();
    if (m_unlistedShapes > 0)
        return wxString::Format(_("%d of the %d shapes in \"%s\" were left out: its index \"%s.shx\" lists only %d, "
                                  "as an index older than the file does, and a shape the index does not list "
                                  "cannot be read. Save the shapes again in the program they came from to "
                                  "write a new index."),
                                m_unreadShapes + m_unlistedShapes, m_shapeCount, name, file.GetName(),
                                m_shapeCount - m_unlistedShapes);
    return wxString::Format(_("%d of the %d shapes in \"%s\" could not be read: the file is damaged or cut short. "
                              "Those shapes were left out."),
                            m_unreadShapes, m_shapeCount, name);
}

void CSHPPathsParser::ProcessDBFObjectInfo(void* table, int record, int fieldCount)
{
    auto* dbf = static_cast<DBFHandle>(table);
    if (dbf == nullptr || fieldCount <= 0 || record >= DBFGetRecordCount(dbf))
        return;
    for (int field = 0; field < fieldCount && field < int(m_fieldNames.size()); ++field) {
        wxString text;
        if (!DBFIsAttributeNULL(dbf, record, field)) {
            switch (m_fieldTypes[size_t(field)]) {
            case FTString:
                text = Decoded(DBFReadStringAttribute(dbf, record, field), m_tableText.get());
                break;
            case FTInteger:
                DBFReadIntegerAttribute(dbf, record, field);
                break;
            case FTDouble:
                DBFReadDoubleAttribute(dbf, record, field);
                break;
            default:
                break;
            }
        }
        if (field == m_nameField)
            m_pathNames.push_back(text);
    }
}
