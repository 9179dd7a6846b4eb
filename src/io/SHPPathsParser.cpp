#include "io/SHPPathsParser.h"

#include <memory>
#include <shapefil.h>
#include "gdiplus/Gdiplus.h"

using namespace Gdiplus;

namespace {
bool IsArea(int type)
{
    return type == SHPT_POLYGON || type == SHPT_POLYGONZ || type == SHPT_POLYGONM;
}
bool IsLine(int type)
{
    return type == SHPT_ARC || type == SHPT_ARCZ || type == SHPT_ARCM;
}
PointF Placed(double x, double y)
{
    return PointF(REAL(x + 180.0), REAL(90.0 - y));
}
} // namespace

CSHPPathsParser::CSHPPathsParser(const std::string& base)
{
    SHPHandle shp = SHPOpen(base.c_str(), "rb");
    if (shp == nullptr)
        return;
    m_ok = true;
    int count = 0;
    double minimum[4] = {};
    double maximum[4] = {};
    SHPGetInfo(shp, &count, &m_shapeType, minimum, maximum);
    const PointF topLeft = Placed(minimum[0], maximum[1]);
    m_bounds = RectF(topLeft.X, topLeft.Y, REAL(maximum[0] - minimum[0]), REAL(maximum[1] - minimum[1]));
    std::vector<int> records;
    for (int i = 0; i < count; ++i) {
        SHPObject* shape = SHPReadObject(shp, i);
        if (shape == nullptr)
            continue;
        const bool area = IsArea(shape->nSHPType);
        if ((area || IsLine(shape->nSHPType)) && shape->nVertices >= 2) {
            auto path = std::make_unique<GraphicsPath>();
            const int parts = shape->nParts > 0 ? shape->nParts : 1;
            for (int part = 0; part < parts; ++part) {
                const int first = shape->nParts > 0 ? shape->panPartStart[part] : 0;
                const int end = part + 1 < parts ? shape->panPartStart[part + 1] : shape->nVertices;
                std::vector<PointF> points;
                for (int v = first; v < end; ++v)
                    points.push_back(Placed(shape->padfX[v], shape->padfY[v]));
                // a ring repeats its first vertex at the end; the closed figure does that itself
                if (area && points.size() > 1 && points.front().Equals(points.back()))
                    points.pop_back();
                if (points.size() < 2)
                    continue;
                path->StartFigure();
                path->AddLines(points.data(), INT(points.size()));
                if (area)
                    path->CloseFigure();
            }
            if (path->GetPointCount() > 0) {
                m_controlPaths.push_back(path->Clone());
                m_paths.push_back(path.release());
                records.push_back(i);
            }
        }
        SHPDestroyObject(shape);
    }
    SHPClose(shp);
    ReadNames(base, records);
}

CSHPPathsParser::~CSHPPathsParser()
{
    for (GraphicsPath* path : m_paths)
        delete path;
    for (GraphicsPath* path : m_controlPaths)
        delete path;
}

void CSHPPathsParser::ReadNames(const std::string& base, const std::vector<int>& records)
{
    DBFHandle dbf = DBFOpen(base.c_str(), "rb");
    if (dbf == nullptr)
        return;
    int field = -1;
    for (int i = 0; i < DBFGetFieldCount(dbf); ++i) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        if (DBFGetFieldInfo(dbf, i, name, nullptr, nullptr) != FTString)
            continue;
        if (wxString(name).Upper().Contains("NAME")) {
            field = i;
            break;
        }
        if (field < 0)
            field = i;
    }
    if (field >= 0) {
        for (int record : records) {
            if (record >= DBFGetRecordCount(dbf))
                break;
            const char* text = DBFReadStringAttribute(dbf, record, field);
            m_names.push_back(text != nullptr ? wxString::FromUTF8(text) : wxString());
        }
    }
    DBFClose(dbf);
}
