#include "io/MapExport.h"

#include <algorithm>
#include <memory>
#include <wx/filefn.h>
#include <wx/filename.h>
#include "archive/VersionInformation.h"
#include "gdiplus/Gdiplus.h"
#include "gdiplus/GdiplusString.h"
#include "io/SvgGraphics.h"

using namespace Gdiplus;

namespace {

// The largest side of an automatically laid out tile.
constexpr int kAutoTileSide = 8192;
// The largest image the library can draw into: its surfaces take at most 32767 pixels a side,
// and the pixel buffer's size must stay within a signed 32-bit byte count.
constexpr int kMaxBitmapSide = 32767;
constexpr long long kMaxBitmapBytes = 0x7fffffffLL;

// The encoder parameter that carries the JPEG quality, and its value type (a 32-bit number).
const CLSID kEncoderQuality = {0x1d5be4b5, 0xfa4a, 0x452d, {0x9c, 0xdd, 0x5d, 0xb3, 0x51, 0x05, 0xe7, 0xeb}};
constexpr std::uint32_t kEncoderValueTypeLong = 4;

// The temporary name a file is written under before it is renamed into place: beside it, so the
// rename stays on one file system.
wxString PartPath(const wxString& path)
{
    return path + ".part";
}

void RemoveIfThere(const wxString& path)
{
    if (wxFileExists(path))
        wxRemoveFile(path);
}

// Encodes the bitmap into path through the temporary name; false leaves no file of either name
// behind (an existing file at path stays as it was).
bool SaveBitmap(Bitmap* bitmap, const wxString& path, const RasterExportRequest& request)
{
    CLSID clsid{};
    if (GetEncoderClsid(ToGdiplusString(ExportMimeType(request.type)).c_str(), &clsid) < 0)
        return false;
    if (request.resolution > 0.0)
        bitmap->SetResolution(REAL(request.resolution), REAL(request.resolution));
    std::uint32_t quality = std::min(request.quality, 100u);
    EncoderParameters parameters{};
    parameters.Count = 1;
    parameters.Parameter[0].Guid = kEncoderQuality;
    parameters.Parameter[0].NumberOfValues = 1;
    parameters.Parameter[0].Type = kEncoderValueTypeLong;
    parameters.Parameter[0].Value = &quality;
    const EncoderParameters* params = request.type == FILE_TYPE_JPEG ? &parameters : nullptr;

    const wxString part = PartPath(path);
    const std::u16string name = ToGdiplusString(part);
    const bool saved = bitmap->Save(name.c_str(), &clsid, params) == Ok;
    // The encoders report a full disk only sometimes: a file shorter than a header is no image.
    const bool complete = saved && wxFileExists(part) && wxFileName::GetSize(part) > 0;
    if (!complete || !wxRenameFile(part, path, true)) {
        RemoveIfThere(part);
        return false;
    }
    return true;
}

// Renders one region of the output into a bitmap of its size and writes it.
ExportResult RenderAndSave(const wxRect& rect, const wxString& path, const RasterExportRequest& request,
                           const ExportDraw& draw, const std::function<bool()>& cancelled)
{
    if (rect.width <= 0 || rect.height <= 0 || rect.width > kMaxBitmapSide || rect.height > kMaxBitmapSide ||
        4LL * rect.width * rect.height > kMaxBitmapBytes)
        return ExportResult::NoBitmap;
    auto bitmap = std::make_unique<Bitmap>(rect.width, rect.height, PixelFormat32bppARGB);
    if (bitmap->GetLastStatus() != Ok || bitmap->GetWidth() != UINT(rect.width))
        return ExportResult::NoBitmap;
    {
        Graphics graphics(bitmap.get());
        if (graphics.GetLastStatus() != Ok)
            return ExportResult::NoBitmap;
        // Only PNG and TIFF keep transparency: the others start from opaque white.
        const bool alpha = request.type == FILE_TYPE_PNG || request.type == FILE_TYPE_TIFF;
        graphics.Clear(Color(alpha ? 0x00FFFFFFU : 0xFFFFFFFFU));
        graphics.TranslateTransform(REAL(-rect.x), REAL(-rect.y));
        if (!draw(&graphics))
            return cancelled && cancelled() ? ExportResult::Cancelled : ExportResult::NotRendered;
    }
    return SaveBitmap(bitmap.get(), path, request) ? ExportResult::Written : ExportResult::NotWritten;
}

} // namespace

wxString ExportFormatName(FileType type)
{
    switch (type) {
    case FILE_TYPE_JPEG: return "jpeg";
    case FILE_TYPE_TIFF: return "tiff";
    case FILE_TYPE_BMP: return "bmp";
    case FILE_TYPE_GIF: return "gif";
    case FILE_TYPE_SVG: return "svg";
    default: return "png";
    }
}

wxString ExportMimeType(FileType type)
{
    return type == FILE_TYPE_SVG ? wxString() : "image/" + ExportFormatName(type);
}

wxString ExportExtension(FileType type)
{
    switch (type) {
    case FILE_TYPE_JPEG: return ".jpg";
    case FILE_TYPE_TIFF: return ".tif";
    case FILE_TYPE_BMP: return ".bmp";
    case FILE_TYPE_GIF: return ".gif";
    case FILE_TYPE_SVG: return ".svg";
    default: return ".png";
    }
}

FileType ExportTypeOfPath(const wxString& path)
{
    const wxString ext = wxFileName(path).GetExt().Lower();
    if (ext == "jpg" || ext == "jpeg")
        return FILE_TYPE_JPEG;
    if (ext == "tif" || ext == "tiff")
        return FILE_TYPE_TIFF;
    if (ext == "bmp")
        return FILE_TYPE_BMP;
    if (ext == "gif")
        return FILE_TYPE_GIF;
    if (ext == "svg")
        return FILE_TYPE_SVG;
    return FILE_TYPE_PNG;
}

std::vector<ExportTile> ExportTiles(wxSize output, wxSize tileSize, bool automatic)
{
    const int W = std::max(output.GetWidth(), 1), H = std::max(output.GetHeight(), 1);
    int tw = std::max(tileSize.GetWidth(), 1), th = std::max(tileSize.GetHeight(), 1);
    int columns = (W + tw - 1) / tw, rows = (H + th - 1) / th;
    if (automatic) {
        columns = (W + kAutoTileSide - 1) / kAutoTileSide;
        rows = (H + kAutoTileSide - 1) / kAutoTileSide;
    }
    std::vector<ExportTile> tiles;
    tiles.reserve(size_t(rows) * size_t(columns));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            ExportTile tile;
            tile.row = r;
            tile.column = c;
            if (automatic) {
                // Equal shares: the edges at k * side / count, so sides differ by one at most.
                const int x0 = int(static_cast<long long>(c) * W / columns), x1 = int(static_cast<long long>(c + 1) * W / columns);
                const int y0 = int(static_cast<long long>(r) * H / rows), y1 = int(static_cast<long long>(r + 1) * H / rows);
                tile.rect = wxRect(x0, y0, x1 - x0, y1 - y0);
            } else {
                const int x0 = c * tw, y0 = r * th;
                tile.rect = wxRect(x0, y0, std::min(tw, W - x0), std::min(th, H - y0));
            }
            tiles.push_back(tile);
        }
    }
    return tiles;
}

wxString ExportTilePath(const wxString& path, int row, int column)
{
    wxFileName name(path);
    name.SetName(wxString::Format("%s_r%d_c%d", name.GetName(), row + 1, column + 1));
    return name.GetFullPath();
}

ExportResult ExportRaster(const RasterExportRequest& request, const ExportDraw& draw,
                          const std::function<bool()>& cancelled)
{
    const wxRect whole(0, 0, request.output.GetWidth(), request.output.GetHeight());
    if (!request.tiled)
        return RenderAndSave(whole, request.path, request, draw, cancelled);
    std::vector<wxString> written;
    for (const ExportTile& tile : ExportTiles(request.output, request.tileSize, request.automaticTiles)) {
        const wxString path = ExportTilePath(request.path, tile.row, tile.column);
        const ExportResult result = RenderAndSave(tile.rect, path, request, draw, cancelled);
        if (result != ExportResult::Written) {
            for (const wxString& done : written)
                RemoveIfThere(done);
            return result;
        }
        written.push_back(path);
    }
    return ExportResult::Written;
}

ExportResult ExportSvg(const wxString& path, wxSize output, const std::function<void(SvgGraphics*)>& draw,
                       const CVersionInformation& version)
{
    SvgGraphics writer(output.GetWidth(), output.GetHeight());
    draw(&writer);
    const wxString part = PartPath(path);
    if (!writer.WriteSVGFile(part, version) || !wxRenameFile(part, path, true)) {
        RemoveIfThere(part);
        return ExportResult::NotWritten;
    }
    return ExportResult::Written;
}
