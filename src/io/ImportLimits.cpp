/*
 * Words the messages for refused imports and measures how much work a path is to draw. The reports
 * return nothing, so ending the import is left to their caller. The measure shows no message and
 * only hands back a number to hold against a limit.
 */
#include "io/ImportLimits.h"

#include <vector>
#include <wx/filename.h>
#include <wx/intl.h>
#include "archive/AppServices.h"
#include "gdiplus/Gdiplus.h"

void ReportImportCoordinate(const std::string& utf8Path, const wxString& where)
{
    const wxString name = wxFileName(wxString::FromUTF8(utf8Path)).GetFullName();
    // The limit is spelled out as text here, so a change to kImportCoordinateLimit must be
    // repeated in this call.
    AppServices().ShowMessage(
        wxString::Format(_("The file \"%s\" cannot be imported: %s has a coordinate that is not a number or lies "
                           "more than %s units from the origin. Nothing was imported."),
                         name, where, "1,000,000,000"));
}

void ReportImportEncoding(const std::string& utf8Path, const std::string& encoding)
{
    const wxString name = wxFileName(wxString::FromUTF8(utf8Path)).GetFullName();
    AppServices().ShowMessage(
        wxString::Format(_("The file \"%s\" cannot be imported: its text is written in the encoding \"%s\", which "
                           "cannot be read. Nothing was imported: save the drawing in UTF-8 and import it again."),
                         name, wxString::FromUTF8(encoding)));
}

void ReportImportEntityExpansion(const std::string& utf8Path)
{
    const wxString name = wxFileName(wxString::FromUTF8(utf8Path)).GetFullName();
    AppServices().ShowMessage(
        wxString::Format(_("The file \"%s\" cannot be imported: the entities declared in its document type expand "
                           "to far more text than the file holds, as in files made to exhaust memory, so it was not "
                           "read. Nothing was imported."),
                         name));
}

double PixelRowsOf(Gdiplus::GraphicsPath* path)
{
    const int n = path != nullptr ? path->GetPointCount() : 0;
    // A single point has no edge; a null path, counted as no points, also ends here.
    if (n <= 1)
        return 0.0;
    std::vector<Gdiplus::PointF> points(static_cast<size_t>(n));
    std::vector<BYTE> types(static_cast<size_t>(n));
    if (path->GetPathPoints(points.data(), n) != Gdiplus::Ok || path->GetPathTypes(types.data(), n) != Gdiplus::Ok)
        return 0.0;
    // each figure from its start point round to it again, as a fill closes it
    double rows = 0.0;
    size_t start = 0;
    // Runs one step past the last point so that the last figure is closed too; the size test comes
    // first and keeps types[i] in range.
    for (size_t i = 1; i <= points.size(); ++i) {
        const bool figureEnds = i == points.size() || (types[i] & Gdiplus::PathPointTypePathTypeMask) == 0;
        if (figureEnds) {
            // The closing edge: heights 0, 10, 4 give 10 + 6, then 4 back to the start, 20 in all.
            rows += std::fabs(double(points[i - 1].Y) - points[start].Y);
            start = i;
            continue;
        }
        rows += std::fabs(double(points[i].Y) - points[i - 1].Y);
    }
    return rows;
}
