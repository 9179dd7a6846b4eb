// The canvas layer: drawing, pre-rendering and copying into the screen composition.
#include "view/Canvas.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <vector>
#include "gdiplus/Gdiplus.h"
#include "gdiplus/KeptPixels.h"
#include "geometry/Utilities.h"
#include "items/art/GdiPlusBitmap.h"
#include "items/art/TileImage.h"
#include "items/art/TileImageList.h"
#include "archive/ParallelRanges.h"
#include "archive/files/XMLArchive.h"
#include "items/core/parent/ConcurrentPreRender.h"
#include "properties/overland/LandmassProperties.h"
#include "properties/overland/RegionProperties.h"
#include "properties/dungeon/CorridorProperties.h"
#include "properties/dungeon/RoomProperties.h"
#include "properties/dungeon/CaveProperties.h"
#include "properties/PropertySolidFill.h"

using namespace Gdiplus;

namespace {

const wchar_t* const kBrokenLink = L"/Item Hints/link-broken-4x.png";

// A pre-render of fewer pixels is drawn on one thread; more bands than threads let the threads
// that start late (on a busy machine) hold up only a small band.
constexpr double kFewestBandPixels = 512.0 * 512.0;
constexpr size_t kBandsPerThread = 2;
// The rows of the strip kept for a canvas of one pixel value.
constexpr INT kStripRows = 64;

// The flag-guarded copy of a fill into the canvas's fill.
void TakeFill(CPropertySolidFill& target, const CPropertySolidFill& source)
{
    target.m_flags = source.m_flags;
    if (source.IsEditingAllowed(CPropertySolidFill::FLAG_SHOW))
        target.SetShow(source.GetShow());
    if (source.IsEditingAllowed(CPropertySolidFill::FLAG_OPACITY))
        target.SetOpacity(source.GetOpacity());
    if (source.IsEditingAllowed(CPropertySolidFill::FLAG_COLOR))
        target.SetColor(source.GetColor());
    if (source.IsEditingAllowed(CPropertySolidFill::FLAG_STYLE))
        target.SetStyle(source.GetStyle());
    target.m_flags = source.m_flags;
}

// What a file is on disk: its time and size; none when it cannot be read (then it is read again
// on every draw, and fails as the draw before).
struct FileStamp {
    std::filesystem::file_time_type time;
    std::uintmax_t size = 0;
    bool operator==(const FileStamp& other) const { return time == other.time && size == other.size; }
};

bool StampOf(const wxString& path, FileStamp& stamp)
{
    std::error_code error;
    const std::filesystem::path file(std::string(path.fn_str()));
    if (!std::filesystem::is_regular_file(file, error) || error)
        return false;
    stamp.time = std::filesystem::last_write_time(file, error);
    if (error)
        return false;
    stamp.size = std::filesystem::file_size(file, error);
    return !error;
}

} // namespace

struct CCanvas::KeptPicture {
    std::mutex lock;  // held while the picture is looked up and drawn
    CGdiPlusBitmap file;
    wxString name;  // empty while nothing is kept
    FileStamp stamp;

    // The picture of the file, read again unless it is the one kept; null when it cannot be read.
    CGdiPlusBitmap* Of(const wxString& path)
    {
        FileStamp now;
        const bool known = StampOf(path, now);
        if (known && !name.IsEmpty() && name == path && now == stamp)
            return &file;
        name.clear();
        if (!file.Load(path) || file.GetBitmap() == nullptr)
            return nullptr;
        if (known) {
            name = path;
            stamp = now;
        }
        return &file;
    }
};

CCanvas::CCanvas() : kept(std::make_unique<KeptPicture>()) {}

CCanvas::~CCanvas()
{
    delete bitmap;
}

void CCanvas::SetProperties(const CCanvasProperties& record)
{
    properties = record;
    delete bitmap;
    bitmap = nullptr;
    stripOf = wxSize(0, 0);
}

void CCanvas::Serialize(CXMLArchive& ar, int major, int minor)
{
    const CCanvasProperties before = properties;
    properties.m_image.Serialize(ar, major, minor);
    properties.m_texture.Serialize(ar, major, minor);
    properties.m_fill.Serialize(ar, major, minor);
    // An undo step that left the canvas alone keeps its bitmap.
    if (!ar.IsStoring() && !(properties == before)) {
        delete bitmap;
        bitmap = nullptr;
        stripOf = wxSize(0, 0);
    }
}

bool CCanvas::SetProperties(CItemProperties* record)
{
    if (record == nullptr)
        return false;
    const CPropertySolidFill* fill = nullptr;
    const CPropertyTexture* texture = nullptr;
    const CPropertyImage* image = nullptr;
    switch (record->GetItemType()) {
    case ITEM_CANVAS: {
        auto* canvas = static_cast<CCanvasProperties*>(record);
        if (*canvas == properties)
            return false;
        fill = &canvas->m_fill;
        texture = &canvas->m_texture;
        image = &canvas->m_image;
        break;
    }
    case ITEM_LANDMASS: {
        auto* land = static_cast<CLandmassProperties*>(record);
        fill = &land->m_fill;
        texture = &land->m_texture;
        image = &land->m_image;
        break;
    }
    case ITEM_REGION:
    case ITEM_ZONE: {
        auto* area = static_cast<CRegionZoneProperties*>(record);
        fill = &area->m_fill;
        texture = &area->m_texture;
        break;
    }
    case ITEM_CORRIDOR: {
        auto* area = static_cast<CCorridorProperties*>(record);
        fill = &area->m_fill;
        texture = &area->m_texture;
        break;
    }
    case ITEM_CLOSED_AREA: {
        auto* area = static_cast<CRoomProperties*>(record);
        fill = &area->m_fill;
        texture = &area->m_texture;
        break;
    }
    case ITEM_CAVE: {
        auto* area = static_cast<CCaveProperties*>(record);
        fill = &area->m_fill;
        texture = &area->m_texture;
        break;
    }
    default:
        return false;
    }
    // Laid over a copy first, so a value whose bit is clear keeps the canvas's own.
    CCanvasProperties copy = properties;
    copy.m_texture = *texture;
    TakeFill(copy.m_fill, *fill);
    if (image != nullptr)
        copy.m_image = *image;
    properties.m_texture = copy.m_texture;
    TakeFill(properties.m_fill, copy.m_fill);
    properties.m_image = copy.m_image;
    return true;
}

bool CCanvas::DrawCanvas(Graphics* graphics, wxSize size, double, double scale, PreviewQuality quality, bool output)
{
    if (graphics == nullptr)
        return false;
    bool complete = DrawPatternAndFill(graphics, size, scale, output);
    if (!DrawImageAndTexture(graphics, size, scale, quality))
        complete = false;
    return complete;
}

bool CCanvas::DrawPatternAndFill(Graphics* graphics, wxSize size, double scale, bool output) const
{
    bool complete = true;
    const double W = size.GetWidth(), H = size.GetHeight();
    const RectF rect(0.0f, 0.0f, REAL(W * scale), REAL(H * scale));
    const CPropertySolidFill& fill = properties.m_fill;

    if (!output && (!fill.GetShow() || fill.GetOpacity() < 100)) {
        Bitmap pattern(32, 32, PixelFormat32bppARGB);
        if (pattern.GetLastStatus() == Ok) {
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x)
                    pattern.SetPixel(x, y, ((x / 16 + y / 16) % 2 == 0) ? Color(0xFFFFFFFFU) : Color(0xFFD3D3D3U));
            TextureBrush brush(&pattern, WrapModeTile);
            graphics->FillRectangle(&brush, rect);
        } else {
            complete = false;
        }
    }
    if (fill.GetShow()) {
        const Color c = fill.GetColor();
        SolidBrush brush(ColorWithOpacity(c, fill.GetOpacity()));
        graphics->FillRectangle(&brush, RectF(-1.0f, -1.0f, REAL(W * scale + 2.0), REAL(H * scale + 2.0)));
    }
    return complete;
}

bool CCanvas::DrawImageAndTexture(Graphics* graphics, wxSize size, double scale, PreviewQuality quality)
{
    const RectF rect(0.0f, 0.0f, REAL(double(size.GetWidth()) * scale), REAL(double(size.GetHeight()) * scale));
    const CPropertyImage& image = properties.m_image;
    if (image.GetShow() && !image.GetFileName().IsEmpty())
        DrawImage(graphics, size, scale, rect);
    return !(properties.m_texture.GetShow() && textureImages != nullptr && !FillTexture(graphics, rect, scale, quality));
}

void CCanvas::DrawImage(Graphics* graphics, wxSize size, double scale, const RectF& rect)
{
    const CPropertyImage& image = properties.m_image;
    std::lock_guard<std::mutex> hold(kept->lock);
    CGdiPlusBitmap* file = kept->Of(image.GetFileName());
    if (file == nullptr) {
        CUtilities::FillPng(graphics, kBrokenLink, rect);
        return;
    }
    // below full opacity the matrix lowers alpha, which needs the picture in ARGB
    Bitmap* picture = image.GetOpacity() < 100 ? file->GetArgbBitmap() : file->GetBitmap();
    const double w = picture->GetWidth(), h = picture->GetHeight();
    if (w <= 0.0 || h <= 0.0)
        return;
    ImageAttributes attributes;
    attributes.SetWrapMode(WrapModeTile);
    ColorMatrix matrix = {{{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 1, 0}, {0, 0, 0, 0, 1}}};
    matrix.m[3][3] = REAL(image.GetOpacity() / 100.0);
    attributes.SetColorMatrix(&matrix);
    const double W = size.GetWidth(), H = size.GetHeight();
    RectF dest;
    if (!image.GetAutoFit()) {
        const double k = image.GetScale() / 100.0 * scale;
        dest = RectF(REAL(image.GetXOffset() * scale), REAL(image.GetYOffset() * scale), REAL(w * k), REAL(h * k));
    } else if (std::fabs(H - h) <= std::fabs(W - w)) {
        const double r = H / h;
        dest = RectF(REAL((W - w * r) * 0.5 * scale), 0.0f, REAL(w * r * scale), REAL(h * r * scale));
    } else {
        const double r = W / w;
        dest = RectF(0.0f, REAL((H - h * r) * 0.5 * scale), REAL(w * r * scale), REAL(h * r * scale));
    }
    graphics->DrawImage(picture, dest, 0.0f, 0.0f, REAL(w), REAL(h), UnitPixel, &attributes);
}

std::unique_ptr<Bitmap> CCanvas::TextureTile(double scale, PreviewQuality quality, TileOutcome& outcome)
{
    const CPropertyTexture& texture = properties.m_texture;
    std::shared_lock<std::shared_mutex> use(textureImages->GetUseLock());
    CTileImage* tile = nullptr;
    if (!textureImages->LoadTileImage(texture.GetTextureName(), texture.GetCategoryName(), wxEmptyString, &tile) ||
        tile == nullptr) {
        outcome = TileOutcome::Missing;
        return nullptr;
    }
    const double k = double(float(texture.GetScale()) / 100.0f) * scale;
    const int tw = int(tile->GetWidth() * k), th = int(tile->GetHeight() * k);
    outcome = TileOutcome::Failed;
    if (tw <= 0 || th <= 0) {
        outcome = TileOutcome::Nothing;
        return nullptr;
    }
    if (tw > kMaxBitmapSide || th > kMaxBitmapSide)
        return nullptr;
    auto tileBitmap = std::make_unique<Bitmap>(tw, th, PixelFormat32bppPARGB);
    if (tileBitmap->GetLastStatus() != Ok)
        return nullptr;
    {
        Graphics tileGraphics(tileBitmap.get());
        CUtilities::SetGraphicsQuality(&tileGraphics, quality);
        tile->Draw(&tileGraphics, tw, th, texture.GetColor(), texture.GetOpacity() / 100.0, texture.GetBlendMode(),
                   0.0, 0.0);
    }
    outcome = TileOutcome::Made;
    return tileBitmap;
}

bool CCanvas::FillTexture(Graphics* graphics, const RectF& rect, double scale, PreviewQuality quality)
{
    TileOutcome outcome = TileOutcome::Failed;
    const std::unique_ptr<Bitmap> tile = TextureTile(scale, quality, outcome);
    if (outcome == TileOutcome::Missing) {
        CUtilities::FillPng(graphics, kBrokenLink, rect);
        return true;
    }
    if (tile == nullptr)
        return outcome == TileOutcome::Nothing;
    TextureBrush brush(tile.get(), WrapModeTile);
    graphics->FillRectangle(&brush, rect);
    return true;
}

bool CCanvas::IsFillAlone() const
{
    // (as DrawCanvas draws on the screen: the pattern under a fill hidden or not opaque, the
    // image where it names a file, the texture wherever it shows)
    const CPropertySolidFill& fill = properties.m_fill;
    const CPropertyImage& image = properties.m_image;
    return fill.GetShow() && fill.GetOpacity() >= 100 && !(image.GetShow() && !image.GetFileName().IsEmpty()) &&
           !(properties.m_texture.GetShow() && textureImages != nullptr);
}

bool CCanvas::GetUniformPixel(ARGB* value, wxSize* size) const
{
    if (bitmap == nullptr || stripOf.GetWidth() <= 0)
        return false;
    BYTE* pixels = KeptPixelsOf(bitmap);
    if (pixels == nullptr)
        return false;
    std::memcpy(value, pixels, sizeof *value);
    *size = stripOf;
    return true;
}

bool CCanvas::PreRenderStrip(wxSize size, PreviewQuality quality)
{
    // The fill covers every pixel alike: the strip's rows are the map's rows, drawn by the same
    // fill over a canvas as wide as the map.
    const wxSize strip(size.GetWidth(), std::min(size.GetHeight(), kStripRows));
    Bitmap* made = DrawnOnNewBitmap(strip, quality, true);
    if (made == nullptr)
        return false;
    bitmap = made;
    stripOf = size;
    return true;
}

Bitmap* CCanvas::DrawnOnNewBitmap(wxSize size, PreviewQuality quality, bool ownPixels)
{
    Bitmap* made = ownPixels ? NewClearedBitmapWithPixels(size.GetWidth(), size.GetHeight(), PixelFormat32bppPARGB)
                             : NewClearedBitmap(size.GetWidth(), size.GetHeight(), PixelFormat32bppPARGB);
    if (made->GetLastStatus() != Ok || (ownPixels && KeptPixelsOf(made) == nullptr)) {
        delete made;
        return nullptr;
    }
    {
        Graphics graphics(made);
        if (graphics.GetLastStatus() != Ok) {
            delete made;
            return nullptr;
        }
        DrawCanvas(&graphics, size, 1.0, 1.0, quality, false);
    }
    return made;
}

bool CCanvas::PreRenderCanvas(wxSize size, double, double, PreviewQuality quality)
{
    delete bitmap;
    bitmap = nullptr;
    stripOf = wxSize(0, 0);
    if (size.GetWidth() <= 0 || size.GetHeight() <= 0 || size.GetWidth() > kMaxBitmapSide ||
        size.GetHeight() > kMaxBitmapSide)
        return false;
    if (IsFillAlone())
        return PreRenderStrip(size, quality);
    if (PreRenderInBands(size, quality))
        return true;
    bitmap = DrawnOnNewBitmap(size, quality, false);
    return bitmap != nullptr;
}

bool CCanvas::PreRenderInBands(wxSize size, PreviewQuality quality)
{
    const INT width = size.GetWidth(), height = size.GetHeight();
    const int workers = concurrentprerender::Workers();
    if (workers <= 1 || double(width) * double(height) < kFewestBandPixels)
        return false;
    // Every pixel is written opaque by the pattern or by an opaque fill, whatever the memory
    // held, so kept memory needs no clearing first. (An opacity past 100 wraps the fill's alpha
    // and shows no pattern: that one takes the plain render.)
    const CPropertySolidFill& fill = properties.m_fill;
    if (fill.GetShow() && fill.GetOpacity() > 100)
        return false;
    const size_t bytes = size_t(width) * size_t(height) * 4;
    bool cleared = true;
    Bitmap* made = bytes >= kKeptPixelsMinBytes ? NewBitmapToClear(width, height, PixelFormat32bppPARGB, cleared)
                                                : NewClearedBitmapWithPixels(width, height, PixelFormat32bppPARGB);
    BYTE* pixels = made != nullptr && made->GetLastStatus() == Ok ? KeptPixelsOf(made) : nullptr;
    if (pixels == nullptr) {
        delete made;
        return false;
    }
    // Rows in bands, each drawn by a thread through a bitmap of its own over the same memory,
    // clipped to the band's rows: a fill's pixels do not depend on an integer clip.
    const size_t perBand = (size_t(height) + size_t(workers) * kBandsPerThread - 1) / (size_t(workers) * kBandsPerThread);
    const size_t bands = (size_t(height) + perBand - 1) / perBand;
    const RectF rect(0.0f, 0.0f, REAL(width), REAL(height));
    // With no image between them, the texture follows the fill in the bands: its tile is made
    // once, and each band fills with a brush of its own, made here.
    const CPropertyImage& image = properties.m_image;
    const bool imageShown = image.GetShow() && !image.GetFileName().IsEmpty();
    const bool textureShown = properties.m_texture.GetShow() && textureImages != nullptr;
    TileOutcome outcome = TileOutcome::Nothing;
    std::unique_ptr<Bitmap> tile;
    std::vector<std::unique_ptr<TextureBrush>> brushes;
    if (textureShown && !imageShown) {
        tile = TextureTile(1.0, quality, outcome);
        for (size_t k = 0; tile != nullptr && k < bands; ++k)
            brushes.push_back(std::make_unique<TextureBrush>(tile.get(), WrapModeTile));
    }
    std::atomic<bool> failed{false};
    RunRangesInParallel(size_t(height), perBand, size_t(workers), [&](size_t begin, size_t end) {
        Bitmap band(width, height, width * 4, PixelFormat32bppPARGB, pixels);
        Graphics graphics(&band);
        if (band.GetLastStatus() != Ok || graphics.GetLastStatus() != Ok) {
            failed = true;
            return;
        }
        graphics.SetClip(Rect(0, INT(begin), width, INT(end - begin)), CombineModeReplace);
        DrawPatternAndFill(&graphics, size, 1.0, false);
        if (!brushes.empty())
            graphics.FillRectangle(brushes[begin / perBand].get(), rect);
    });
    brushes.clear();
    if (!failed && (imageShown || outcome == TileOutcome::Missing)) {
        Graphics graphics(made);
        if (graphics.GetLastStatus() != Ok)
            failed = true;
        else if (imageShown)
            DrawImageAndTexture(&graphics, size, 1.0, quality);
        else
            CUtilities::FillPng(&graphics, kBrokenLink, rect);
    }
    if (failed) {
        delete made;
        return false;
    }
    bitmap = made;
    return true;
}

bool CCanvas::RenderCanvas(Graphics* graphics, wxSize size, PreviewQuality quality)
{
    if (bitmap == nullptr && !PreRenderCanvas(size, 1.0, 1.0, quality))
        return false;
    Rect clip;
    graphics->GetClipBounds(&clip);
    // An unclipped graphics reports a huge rectangle: keep to the canvas.
    const bool strip = stripOf.GetWidth() > 0;
    const INT W = strip ? stripOf.GetWidth() : INT(bitmap->GetWidth());
    const INT H = strip ? stripOf.GetHeight() : INT(bitmap->GetHeight());
    const INT x0 = std::max(clip.X, 0), y0 = std::max(clip.Y, 0);
    const INT x1 = std::min<long long>(W, (long long)clip.X + clip.Width);
    const INT y1 = std::min<long long>(H, (long long)clip.Y + clip.Height);
    if (x1 <= x0 || y1 <= y0)
        return true;
    graphics->SetCompositingMode(CompositingModeSourceCopy);
    if (!strip) {
        clip = Rect(x0, y0, x1 - x0, y1 - y0);
        graphics->DrawImage(bitmap, clip, clip.X, clip.Y, clip.Width, clip.Height, UnitPixel);
    } else {
        // The strip's rows stand for every row of the map: copied down the clip bounds, a strip's
        // height at a time, each pixel from a pixel of the same value.
        const INT rows = INT(bitmap->GetHeight());
        for (INT y = y0; y < y1; y += rows) {
            const INT h = std::min(rows, y1 - y);
            graphics->DrawImage(bitmap, Rect(x0, y, x1 - x0, h), x0, 0, x1 - x0, h, UnitPixel);
        }
    }
    graphics->SetCompositingMode(CompositingModeSourceOver);
    return true;
}
