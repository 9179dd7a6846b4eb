/* Writes the small shapefile fixtures of the import tests with shapelib's own writer:
 *   NanVertex.*   two polygons, the second with a vertex whose longitude is not a number
 *                 (shapelib's extents pass over it, so the layer's bounds stay finite);
 *   UpperName.*   two polylines, the first of two parts, named by a field "NAME".
 * Build and run in this folder: cc MakeShapeFixtures.c -lshp -o /tmp/mk && /tmp/mk */
#include <math.h>
#include <shapefil.h>

static void Polygon(SHPHandle shp, int parts, const int* starts, int count, double* x, double* y)
{
    SHPObject* object = SHPCreateObject(SHPT_POLYGON, -1, parts, starts, NULL, count, x, y, NULL, NULL);
    SHPWriteObject(shp, -1, object);
    SHPDestroyObject(object);
}

static void Names(const char* base, const char* field, const char** names, int count)
{
    DBFHandle dbf = DBFCreate(base);
    DBFAddField(dbf, field, FTString, 20, 0);
    for (int i = 0; i < count; ++i)
        DBFWriteStringAttribute(dbf, i, 0, names[i]);
    DBFClose(dbf);
}

int main(void)
{
    const int start[1] = {0};
    {
        SHPHandle shp = SHPCreate("NanVertex", SHPT_POLYGON);
        double x1[4] = {10, 20, 20, 10}, y1[4] = {50, 50, 40, 50};
        double x2[4] = {0, NAN, 5, 0}, y2[4] = {0, 0, 5, 0};
        Polygon(shp, 1, start, 4, x1, y1);
        Polygon(shp, 1, start, 4, x2, y2);
        SHPClose(shp);
        const char* names[2] = {"Dry Land", "Broken"};
        Names("NanVertex", "name", names, 2);
    }
    {
        SHPHandle shp = SHPCreate("UpperName", SHPT_ARC);
        const int starts[2] = {0, 2};
        double x1[5] = {-10, 0, 0, 5, 2}, y1[5] = {40, 45, 45, 60, 55};
        double x2[2] = {-5, -4}, y2[2] = {50, 51};
        SHPObject* first = SHPCreateObject(SHPT_ARC, -1, 2, starts, NULL, 5, x1, y1, NULL, NULL);
        SHPObject* second = SHPCreateObject(SHPT_ARC, -1, 1, start, NULL, 2, x2, y2, NULL, NULL);
        SHPWriteObject(shp, -1, first);
        SHPWriteObject(shp, -1, second);
        SHPDestroyObject(first);
        SHPDestroyObject(second);
        SHPClose(shp);
        const char* names[2] = {"Long River", "Brook"};
        Names("UpperName", "NAME", names, 2);
    }
    return 0;
}
