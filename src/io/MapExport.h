#pragma once
// Writing an exported map: raster files (one bitmap of the output size, or one bitmap and one
// file per tile) with the resolution in every format that has a field for it, and SVG files
// through the SVG writer. The caller draws; these functions own the bitmaps and the files, and
// never leave a partial file behind: each file is written under a short temporary name beside
// it (beside the file a link at the name leads to), and all are renamed only when every one is
// complete, so an older file at one of the names survives any failure.
#include <cstdint>
#include <functional>
#include <vector>
#include <wx/gdicmn.h>
#include <wx/string.h>
#include "io/ExportSettings.h"

class CVersionInformation;
class SvgGraphics;
namespace Gdiplus { class Graphics; }

enum class ExportResult {
    Written,      // every file complete
    NoBitmap,     // an image of the output or tile size could not be allocated, or is empty
    TooLarge,     // the output or a tile is past what the graphics library draws into
                  // (kMaxBitmapSide pixels a side, 2 GB); tiles in several files are not
    NotRendered,  // the drawing failed
    NotWritten,   // a file could not be encoded, written or renamed into place
    Cancelled,    // the drawing was cancelled; nothing was written
    UnusableName  // a file's name is a folder, or a link to a folder or to nothing; nothing was
                  // drawn or written (ExportNameProblem says which)
};

// The lower-case name of a raster type as the view's renderers take it ("png", "jpeg", "tiff",
// "bmp", "gif"); "svg" for the vector type.
wxString ExportFormatName(FileType type);
// The MIME type of the library's encoder for a raster type; empty for SVG.
wxString ExportMimeType(FileType type);
// The file name extension with its dot (".png", ".jpg", ".tif", ".bmp", ".gif", ".svg").
wxString ExportExtension(FileType type);
// The type a file name's extension names (case-insensitive); PNG for anything unknown.
FileType ExportTypeOfPath(const wxString& path);

// One tile of a tiled export: its place in the output (pixels) and its row and column from 0.
struct ExportTile {
    wxRect rect;
    int row = 0;
    int column = 0;
};

// The tiles that cut an output of the given size into tiles of at most tileSize, row by row;
// the last row and column take what is left. With automatic layout the tiles are of equal size
// (up to one pixel) and at most 8192 pixels a side, as few as that allows. Sides below 1 are
// taken as 1.
std::vector<ExportTile> ExportTiles(wxSize output, wxSize tileSize, bool automatic);

// The file of a tile: "name_r<row>_c<column>.ext" beside the chosen path, counted from 1.
wxString ExportTilePath(const wxString& path, int row, int column);

// Draws the exported region into a graphics of the output size whose origin is the output's
// top-left corner; false when the drawing failed or was cancelled.
using ExportDraw = std::function<bool(Gdiplus::Graphics* graphics)>;

struct RasterExportRequest {
    wxString path;                 // the chosen file (tiles are named after it)
    FileType type = FILE_TYPE_PNG; // a raster type
    wxSize output;                 // pixels
    unsigned int quality = 100;    // JPEG quality, 0 to 100
    double resolution = 0.0;       // pixels per inch written into the file when positive
    bool tiled = false;            // one file per tile (the multi-file choice with tiling on)
    wxSize tileSize;               // pixels, when tiled
    bool automaticTiles = false;   // equal tiles of at most 8192 pixels a side
};

// The bitmap a PNG export draws into, while the drawing runs on this thread: the graphics it
// hands the drawing, the bitmap's pixel memory (rows of width * 4 bytes of premultiplied blue,
// green, red and alpha, top row first) and the output's pixel at its top left. Other bitmaps over
// that memory draw into the export too (several threads at once, each through one of its own).
// A bitmap of which only a band of rows is drawn on has its graphics on those surface rows alone
// (window, in the bitmap's pixels; empty when the whole bitmap is drawn), and so must the others
// (Graphics::SetSurfaceRows).
struct ExportPixels {
    Gdiplus::Graphics* graphics = nullptr;
    std::uint8_t* pixels = nullptr;
    int width = 0, height = 0;
    wxPoint origin;
    wxRect window;
};
// Null when no PNG export is drawing on this thread.
const ExportPixels* ExportPixelsOnThisThread();

// The names the export's files take: the chosen one, or one per tile after it (SVG is one file).
std::vector<wxString> ExportNames(const RasterExportRequest& request);

// Why the export's files cannot be written at their names: the first of the chosen name and the
// tiles' names (as ExportRaster names them) that is a folder, or a link to a folder or to nothing,
// or whose folder takes no new file (tried with a temporary file, removed again), told for the
// user; empty when none is. A name that is a link to a file is written through: the file it leads
// to is replaced and the link kept.
wxString ExportNameProblem(const RasterExportRequest& request);

// Renders and writes the raster export. With tiles the whole output is drawn once and every tile
// cut from it, written as its own file, so that each holds exactly its part of the whole export;
// an output past the budget below is drawn a row of tiles at a time across its whole width (the
// drawing's origin moved to the row), and a row too wide for one bitmap draws each of its tiles
// alone. A failure or a cancel removes the tiles written before it. cancelled() is asked after a drawing fails, and
// once more when every file is written, before any takes its name.
ExportResult ExportRaster(const RasterExportRequest& request, const ExportDraw& draw,
                          const std::function<bool()>& cancelled = nullptr);

// The largest output (bytes of its pixels, 512 MB to start with) whose tiles are cut from one
// drawing of it.
void SetTilesFromOneDrawingBudget(long long bytes);

// Writes the SVG export: a writer of the output size, the drawing, then the file.
ExportResult ExportSvg(const wxString& path, wxSize output, const std::function<void(SvgGraphics*)>& draw,
                       const CVersionInformation& version);
