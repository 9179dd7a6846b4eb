#pragma once
// What the import readers take from a file as a coordinate, and how they refuse the rest.
#include <cmath>
#include <string>
#include <wx/string.h>

namespace Gdiplus {
class GraphicsPath;
}

// The largest distance from the origin a coordinate read for the import may lie at, in the file's
// own units. Far beyond any drawing or projected layer, yet so far inside a float's range that
// moving the drawing to the origin and scaling it stays finite.
constexpr double kImportCoordinateLimit = 1.0e9;

inline bool IsImportCoordinate(double v)
{
    return std::isfinite(v) && std::fabs(v) <= kImportCoordinateLimit;
}

// Tells the user, through the model's message box, that the file was refused because of a
// coordinate that is not a number or lies beyond the limit; where names the place in the file.
void ReportImportCoordinate(const std::string& utf8Path, const wxString& where);

// Tells the user, through the model's message box, that the file was refused because its text is
// written in an encoding that cannot be read; encoding is the name the file declares.
void ReportImportEncoding(const std::string& utf8Path, const std::string& encoding);

// Tells the user, through the model's message box, that the file was refused because the entities
// its document type declares expand to far more text than the file holds (nested entities made to
// exhaust memory, the "billion laughs"); the XML parser stops such a file before it expands it.
void ReportImportEntityExpansion(const std::string& utf8Path);

// The rows of pixels a drawing of the path walks through: the heights of its edges added up (of
// the lines between its points, control points included). Filling or stroking it takes time in
// proportion, nearly a second per million rows for a fill and half that for a stroke: an outline
// however detailed runs through a few hundred thousand, a scribble whose edges cross a large
// drawing all over through hundreds of millions.
double PixelRowsOf(Gdiplus::GraphicsPath* path);

// The most rows an imported path may run through, at the scale it is imported at.
constexpr double kImportPixelRowsLimit = 4.0e6;
