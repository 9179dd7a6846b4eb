#include "io/SHPPathsParser.h"

#include <algorithm>
#include <shapefil.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include "gdiplus/Gdiplus.h"
#include "io/ImportLimits.h"

using namespace Gdiplus;

namespace {

// Texts of the table are UTF-8 in current files; older ones carry Latin-1 bytes.
wxString Decoded(const char* text)
{
    if (text == nullptr || *text == 0)
        return wxString();
    const wxString utf8 = wxString::FromUTF8(text);
    return !utf8.empty() ? utf8 : wxString(text, wxConvISO8859_1);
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
        fieldCount = DBFGetFieldCount(dbf);
        for (int i = 0; i < fieldCount; ++i) {
            char name[XBASE_FLDNAME_LEN_READ + 1] = {};
            m_fieldTypes.push_back(int(DBFGetFieldInfo(dbf, i, name, nullptr, nullptr)));
            m_fieldNames.push_back(Decoded(name));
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
            m_layerBounds = RectF(REAL(minimum[0]), REAL(minimum[1]), REAL(maximum[0] - minimum[0]),
                                  REAL(maximum[1] - minimum[1]));
            for (int i = 0; i < count; ++i)
                shapes.push_back(SHPReadObject(shp, i));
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
    if (m_refused || m_unreadShapes == 0)
        return wxString();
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
                text = Decoded(DBFReadStringAttribute(dbf, record, field));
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
