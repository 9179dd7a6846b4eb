#pragma once
// What an import leaves out of the map, told to the user in one message: the drawing elements of
// an SVG file other than paths, the elliptical arcs within its paths, the transforms the paths do
// not take as drawn (of groups and of svg elements within the drawing, rotations and skews, those
// carried on to later paths, those taken otherwise than written), the clippings and masks, the
// rules of style sheets that hide, move or clip what they select, the paths without an outline
// (listed, but making no item); the paths it brings in although the drawing shows them as no
// shape of their own (those of clip paths, masks and definitions, hidden ones); and the shape
// types of a shapefile that make no items (points, multipoints, multipatches, the Z and M
// variants).
#include <map>
#include <string>
#include <wx/string.h>
#include "io/SHPPathsParser.h"

struct CImportLeftOut
{
    std::map<std::string, int> elements;   // drawing elements other than "path", by name
    int arcs = 0;                          // arc commands (A, a) in the paths' data
    int groupTransforms = 0;   // transforms of elements holding paths, which the paths do not take
    int nestedPlacements = 0;   // x, y and viewBox of svg elements within the drawing holding paths, not taken
    int turningTransforms = 0;   // rotations, skews and matrices of paths' own transforms
    int carriedTransforms = 0;   // paths without a transform placed by an earlier path's (from the reader)
    int untranslatedPaths = 0;   // paths beginning with a relative move, which no translation moves (from the reader)
    int unwrittenTransforms = 0;   // paths' translations and scales taken otherwise than written (from the reader)
    int clippings = 0;   // clip paths and masks set on paths or on elements holding them
    int shapelessPaths = 0;   // paths listed for import whose outline holds no point, or only a line where the kind needs an area
    int styleRules = 0;   // rules of style sheets that set transforms, clippings, masks or display none
    int referencedPaths = 0;   // paths of clip paths, masks, markers, patterns, symbols and definitions
    int undisplayedPaths = 0;   // paths not displayed (display: none on them or on an element holding them)

    bool IsEmpty() const
    {
        return elements.empty() && arcs == 0 && groupTransforms == 0 && nestedPlacements == 0 && turningTransforms == 0 &&
               carriedTransforms == 0 && untranslatedPaths == 0 && unwrittenTransforms == 0 && clippings == 0 &&
               shapelessPaths == 0 && styleRules == 0 && referencedPaths == 0 && undisplayedPaths == 0;
    }
};

// Reads the SVG file (UTF-8 name) for what the path reader does not import; an unreadable file
// gives nothing.
CImportLeftOut ScanSvgLeftOut(const std::string& fileName);
// One sentence naming each left-out kind with its count; empty when nothing was left out.
wxString ImportLeftOutMessage(const CImportLeftOut& leftOut);

// The shapes of a shape type that imports nothing ("points", "polylines with Z values", ...);
// empty for polylines and polygons, which are imported.
wxString ShapeTypeLeftOut(SHPType type);
