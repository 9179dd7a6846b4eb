// Texture and image fills: textures of the texture library over areas, resource images as
// missing-artwork fills and hints, and the colour matrix every tinted image is drawn through.
#include "geometry/Utilities.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <sys/stat.h>
#include "geometry/VisibleClip.h"
#include "archive/GlobalFunctions.h"
#include "items/art/TileImage.h"
#include "items/art/TileImageList.h"
#include "properties/PropertyTexture.h"

using namespace Gdiplus;

namespace {

const wchar_t* const kBrokenLinkImage = L"/Item Hints/link-broken-4x.png";
// Background of missing artwork: translucent red.
const Color kMissingArtColor(180, 255, 0, 0);

// The tiling image attributes of the texture brushes: wrap mode 0, border opaque black.
void SetTiling(ImageAttributes& attributes)
{
    attributes.SetWrapMode(WrapModeTile, Color(255, 0, 0, 0), 0);
}

// Resource images are program data, drawn again on every paint (the hints of a selection): each
// file is read once and kept, together with what identifies the file read (device, inode, length,
// modification time), so that a file that comes, goes or is replaced later is read afresh. A
// file that cannot be read is not kept. Drawing a bitmap makes the library keep state in it (the
// surface of its first draw, which a later texture brush of it would take up and round otherwise
// than a fresh bitmap's), so a thread draws only copies of its own, one for image draws and one
// for texture fills, each taken once from the kept image under the lock; nothing kept is handed
// to callers.
enum class ResourceUse { Draw, Texture };

struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t length = 0;
    timespec modified{};
    bool operator==(const FileStamp& other) const
    {
        return device == other.device && inode == other.inode && length == other.length &&
               modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
    }
};

struct KeptImage {
    FileStamp stamp;
    std::unique_ptr<Bitmap> image;
};

using KeptImages = std::map<wxString, KeptImage>;

// The stamp of a regular file; false when there is none.
bool StampOf(const wxString& path, FileStamp& stamp)
{
    struct stat now {};
    if (::stat(path.fn_str(), &now) != 0 || !S_ISREG(now.st_mode))
        return false;
    stamp.device = now.st_dev;
    stamp.inode = now.st_ino;
    stamp.length = now.st_size;
    stamp.modified = now.st_mtim;
    return true;
}

// The calling thread's copy of the resource image for the use; null when it cannot be loaded.
Bitmap* LoadResource(const wxString& file, ResourceUse use)
{
    const wxString path = GetApplicationPath() + file;
    FileStamp stamp;
    if (!StampOf(path, stamp))
        return nullptr;
    thread_local KeptImages drawCopies, textureCopies;
    KeptImages& copies = use == ResourceUse::Draw ? drawCopies : textureCopies;
    auto mine = copies.find(path);
    if (mine != copies.end() && mine->second.stamp == stamp)
        return mine->second.image.get();

    static std::mutex lock;
    static KeptImages read;
    std::unique_ptr<Bitmap> copy;
    {
        std::lock_guard<std::mutex> guard(lock);
        KeptImage& kept = read[path];
        if (kept.image == nullptr || !(kept.stamp == stamp)) {
            auto image = std::make_unique<Bitmap>(ToGdiplusString(path).c_str());
            if (image->GetLastStatus() != Ok) {
                read.erase(path);
                return nullptr;
            }
            kept.stamp = stamp;
            kept.image = std::move(image);
        }
        std::unique_ptr<Image> clone(kept.image->Clone());
        if (clone == nullptr || clone->GetLastStatus() != Ok || dynamic_cast<Bitmap*>(clone.get()) == nullptr)
            return nullptr;
        copy.reset(static_cast<Bitmap*>(clone.release()));
    }
    KeptImage& entry = copies[path];
    entry.stamp = stamp;
    entry.image = std::move(copy);
    return entry.image.get();
}

// The missing-artwork fill of any shape: red background, then the image tiled from the origin.
template <typename FillShape>
void FillMissing(Graphics* graphics, const wxString& file, FillShape fill)
{
    if (!graphics)
        return;
    Bitmap* image = LoadResource(file, ResourceUse::Texture);
    if (image == nullptr)
        return;
    ImageAttributes attributes;
    SetTiling(attributes);
    TextureBrush texture(image, RectF(0.0f, 0.0f, REAL(image->GetWidth()), REAL(image->GetHeight())), &attributes);
    SolidBrush background(kMissingArtColor);
    fill(static_cast<const Brush*>(&background));
    fill(static_cast<const Brush*>(&texture));
}

// The cells a texture brush repeats: width x height pixels each, drawn by draw onto a graphics
// whose origin is the cell's top-left corner.
struct TextureGrid {
    INT width, height;
    std::function<void(Graphics*)> draw;
};

// A cell bitmap at most this large is made whole and repeated by the brush; a fill that would
// need a larger one makes only the part of the grid it shows, in chunks of the fill when even
// that is larger (64 MB a bitmap).
constexpr double kMaxWindowPixels = double(1 << 24);
constexpr double kChunkSide = 2048.0;
constexpr double kMaxWindowCells = 65536.0;
// Pixels around what a fill shows that its brush may sample (filtering).
constexpr double kWindowMargin = 2.0;

// Makes the window (x, y, width, height) of the endless grid of cells, in grid pixels (each
// cell drawn where the whole grid has it, clipped to its own cells, so the window holds the
// grid's very pixels), and fills the rectangle of the graphics with it through the brush
// transform shifted to the window. false when the window's bitmap cannot be made.
bool FillWithWindow(Graphics* graphics, const TextureGrid& grid, const Matrix& transform, PreviewQuality quality,
                    const Rect& window, const RectF& area)
{
    Bitmap bitmap(window.Width, window.Height, PixelFormat32bppPARGB);
    if (bitmap.GetLastStatus() != Ok)
        return false;
    {
        Graphics cells(&bitmap);
        if (cells.GetLastStatus() != Ok)
            return false;
        CUtilities::SetGraphicsQuality(&cells, quality);
        const auto first = [](INT from, INT size) { return INT(std::floor(double(from) / size)); };
        const INT row0 = first(window.Y, grid.height), column0 = first(window.X, grid.width);
        // a window over very many cells (a long, thin texture) is not worth drawing cell by cell
        const double count = (double(first(window.GetBottom(), grid.height)) - row0 + 1) *
                             (double(first(window.GetRight(), grid.width)) - column0 + 1);
        if (count > kMaxWindowCells)
            return false;
        for (INT row = row0; double(row) * grid.height < window.GetBottom(); ++row) {
            for (INT column = column0; double(column) * grid.width < window.GetRight(); ++column) {
                const double x = double(column) * grid.width - window.X;
                const double y = double(row) * grid.height - window.Y;
                const RectF cell(REAL(x), REAL(y), REAL(grid.width), REAL(grid.height));
                cells.ResetTransform();
                cells.SetClip(cell);
                cells.SetClip(RectF(0.0f, 0.0f, REAL(window.Width), REAL(window.Height)), CombineModeIntersect);
                cells.TranslateTransform(REAL(x), REAL(y));
                grid.draw(&cells);
            }
        }
    }
    ImageAttributes attributes;
    SetTiling(attributes);
    TextureBrush brush(&bitmap, RectF(0.0f, 0.0f, REAL(window.Width), REAL(window.Height)), &attributes);
    // composed by the library in double: the brush samples the grid where the whole-cell brush would
    std::unique_ptr<Matrix> shifted(transform.Clone());
    if (!shifted)
        return false;
    shifted->Translate(REAL(window.X), REAL(window.Y));
    brush.SetTransform(shifted.get());
    graphics->FillRectangle(&brush, area);
    return true;
}

// The window of the grid (in grid pixels, with the filtering margin) that the rectangle of the
// graphics shows through the brush transform; false when it is not finite.
bool WindowFor(const Matrix& transform, const RectF& area, Rect& window)
{
    std::unique_ptr<Matrix> inverse(transform.Clone());
    if (!inverse || inverse->Invert() != Ok)
        return false;
    PointF corners[4] = {PointF(area.X, area.Y), PointF(area.GetRight(), area.Y),
                         PointF(area.GetRight(), area.GetBottom()), PointF(area.X, area.GetBottom())};
    inverse->TransformPoints(corners, 4);
    double x0 = corners[0].X, x1 = x0, y0 = corners[0].Y, y1 = y0;
    for (const PointF& c : corners) {
        x0 = std::min(x0, double(c.X));
        x1 = std::max(x1, double(c.X));
        y0 = std::min(y0, double(c.Y));
        y1 = std::max(y1, double(c.Y));
    }
    x0 = std::floor(x0 - kWindowMargin);
    y0 = std::floor(y0 - kWindowMargin);
    x1 = std::ceil(x1 + kWindowMargin);
    y1 = std::ceil(y1 + kWindowMargin);
    const double limit = double(INT_MAX) / 4;
    if (!(x0 > -limit && y0 > -limit && x1 < limit && y1 < limit))
        return false;
    window = Rect(INT(x0), INT(y0), INT(x1 - x0), INT(y1 - y0));
    return true;
}

bool WindowFits(const Rect& window)
{
    // a pixel short of the limit: an image of the full largest side is not drawn by every path
    return window.Width < kMaxBitmapSide && window.Height < kMaxBitmapSide &&
           double(window.Width) * window.Height <= kMaxWindowPixels;
}

// Fills the rectangle of the graphics with the grid repeated through the brush transform. A cell
// no larger than the part of the grid the fill shows is made once and repeated by the brush; a
// larger one (a large texture at a high zoom) is made only where the fill's visible part lies.
void FillWithGrid(Graphics* graphics, const TextureGrid& grid, const Matrix& transform, PreviewQuality quality,
                  const Rect& fill)
{
    if (fill.Width <= 0 || fill.Height <= 0)
        return;
    double x0 = fill.X, y0 = fill.Y, x1 = fill.GetRight(), y1 = fill.GetBottom();
    CutToVisibleClip(graphics, x0, y0, x1, y1);
    if (!(x0 < x1) || !(y0 < y1))
        return;
    const RectF shown(REAL(x0), REAL(y0), REAL(x1 - x0), REAL(y1 - y0));
    const Rect cell(0, 0, grid.width, grid.height);
    Rect window;
    const bool windowed = WindowFor(transform, shown, window);
    const double cellPixels = double(grid.width) * grid.height;
    if (WindowFits(cell) && (!windowed || cellPixels <= double(window.Width) * window.Height)) {
        FillWithWindow(graphics, grid, transform, quality, cell, RectF(REAL(fill.X), REAL(fill.Y),
                                                                       REAL(fill.Width), REAL(fill.Height)));
        return;
    }
    if (!windowed)
        return;
    if (WindowFits(window)) {
        FillWithWindow(graphics, grid, transform, quality, window, shown);
        return;
    }
    // even the visible part needs too large a bitmap: in chunks, each with its own window
    for (double top = y0; top < y1; top += kChunkSide) {
        for (double left = x0; left < x1; left += kChunkSide) {
            const RectF chunk(REAL(left), REAL(top), REAL(std::min(kChunkSide, x1 - left)),
                              REAL(std::min(kChunkSide, y1 - top)));
            Rect part;
            if (WindowFor(transform, chunk, part) && WindowFits(part))
                FillWithWindow(graphics, grid, transform, quality, part, chunk);
        }
    }
}

} // namespace

int CUtilities::GetOpacityPercent(double opacity)
{
    if (!std::isfinite(opacity))
        return 0;
    const double percent = std::trunc(opacity * 100.0);
    if (percent <= double(INT32_MIN))
        return INT32_MIN;
    if (percent >= double(INT32_MAX))
        return INT32_MAX;
    return int(percent);
}

void CUtilities::GetColorBlendMatrix(BlendMode mode, const Color& color, int opacity, int strength,
                                     ColorMatrix* matrix)
{
    if (!matrix || int(mode) < 0 || int(mode) > 4)
        return;
    const float channels[3] = {color.GetR() / 255.0f, color.GetG() / 255.0f, color.GetB() / 255.0f};
    const float o = float(opacity) / 100.0f;
    const float k = float(strength) / 100.0f;
    for (auto& row : matrix->m)
        std::fill(std::begin(row), std::end(row), 0.0f);
    matrix->m[3][3] = o;
    matrix->m[4][4] = 1.0f;
    for (int i = 0; i < 3; ++i) {
        const float c = channels[i];
        switch (mode) {
        case BLEND_MODE_MULTIPLY:
            matrix->m[i][i] = std::min(1.0f, c + (1.0f - c) * (1.0f - k));
            break;
        case BLEND_MODE_ADDITIVE:
            matrix->m[i][i] = 1.0f;
            matrix->m[4][i] = c * k;
            break;
        case BLEND_MODE_ALPHA:
            matrix->m[i][i] = std::min(1.0f, 1.0f - k);
            matrix->m[4][i] = c * k;
            break;
        case BLEND_MODE_3:
            matrix->m[i][i] = c > 0.5f ? 2.0f * c : c;
            break;
        case BLEND_MODE_4:
            matrix->m[i][i] = 1.0f;
            break;
        }
    }
}

void CUtilities::FillWithTexture(Graphics* graphics, CTileImageList* library, const RectF& target,
                                 CPropertyTexture texture, PreviewQuality quality, const PointF& origin, double zoom,
                                 const PointF& pivot, const RectF& pivotFrame, bool localOrigin)
{
    if (!library || !graphics)
        return;
    const REAL W = target.Width, H = target.Height;
    const double s = texture.GetScale() / 100.0 * zoom;
    const double angle = texture.GetAngle();
    if (!std::isfinite(W) || !std::isfinite(H) || !std::isfinite(s) || !std::isfinite(angle) ||
        !std::isfinite(origin.X) || !std::isfinite(origin.Y) || !std::isfinite(pivot.X) || !std::isfinite(pivot.Y))
        return;
    const double opacity = texture.GetOpacity() / 100.0;

    // The library may not free the tile while it is drawn.
    std::shared_lock<std::shared_mutex> use(library->GetUseLock());
    CTileImage* tile = nullptr;
    if (!library->LoadTileImage(texture.GetTextureName(), texture.GetCategoryName(), wxString(), &tile) || !tile) {
        FillPng(graphics, kBrokenLinkImage, RectF(0.0f, 0.0f, W, H));
        return;
    }
    std::unique_lock<std::recursive_mutex> tileLock(tile->GetLock());
    const double tw = tile->GetWidth(), th = tile->GetHeight();

    const REAL dW = W * 1.4142135623730951f;
    const REAL dH = H * 1.4142135623730951f;
    const bool section = angle == 0.0 && dW <= tw * s && dH <= th * s;
    const double D = std::max(dW, dH);
    // the cell the brush repeats: the scaled section or the scaled tile
    const double cw = section ? D : tw * s, ch = section ? D : th * s;
    // a texture scaled below a pixel, or beyond any integer, has nothing to tile
    if (!(cw >= 1.0 && ch >= 1.0 && cw < double(INT_MAX) && ch < double(INT_MAX)))
        return;
    const TextureGrid grid{INT(cw), INT(ch), [&](Graphics* cell) {
                               if (section)
                                   tile->DrawSection(cell, D, D, D / s, D / s, texture.GetColor(), opacity,
                                                     texture.GetBlendMode());
                               else
                                   tile->Draw(cell, cw, ch, texture.GetColor(), opacity, texture.GetBlendMode(), 0.0,
                                              0.0);
                           }};

    const REAL px = pivot.X - pivotFrame.X, py = pivot.Y - pivotFrame.Y;
    Matrix transform;
    transform.Translate(px, py);
    transform.Rotate(REAL(angle));
    transform.Translate(-px, -py);
    if (!section) {
        if (localOrigin)
            transform.Translate(origin.X, origin.Y);
        else
            transform.Translate(origin.X - target.X, origin.Y - target.Y);
    }
    FillWithGrid(graphics, grid, transform, quality, Rect(0, 0, int(W), int(H)));
}

void CUtilities::FillPng(Graphics* graphics, const wxString& file, const RectF& rect)
{
    FillMissing(graphics, file, [&](const Brush* brush) { graphics->FillRectangle(brush, rect); });
}

void CUtilities::FillPng(Graphics* graphics, const wxString& file, GraphicsPath* path)
{
    if (!path)
        return;
    FillMissing(graphics, file, [&](const Brush* brush) { graphics->FillPath(brush, path); });
}

void CUtilities::FillPng(Graphics* graphics, const wxString& file, Region* region)
{
    if (!region)
        return;
    FillMissing(graphics, file, [&](const Brush* brush) { graphics->FillRegion(brush, region); });
}

void CUtilities::DrawPng(Graphics* graphics, const wxString& file, const PointF& point, bool centred, double scale)
{
    if (!graphics)
        return;
    Bitmap* image = LoadResource(file, ResourceUse::Draw);
    if (image == nullptr)
        return;
    const double w = image->GetWidth(), h = image->GetHeight();
    PointF corner = point;
    if (centred)
        corner = PointF(REAL(point.X - w * scale * 0.5), REAL(point.Y - h * scale * 0.5));
    graphics->DrawImage(image, RectF(corner.X, corner.Y, REAL(w * scale), REAL(h * scale)), 0.0f, 0.0f, REAL(w),
                        REAL(h), UnitPixel);
}

void CUtilities::DrawImageTransformed(Graphics* graphics, Image* image, const RectF* source, const Matrix* matrix,
                                      const ImageAttributes* attributes)
{
    if (!graphics || !image)
        return;
    const RectF whole(0.0f, 0.0f, REAL(image->GetWidth()), REAL(image->GetHeight()));
    const RectF& from = source ? *source : whole;
    // The library has no transformed image draw of its own: the matrix is put in front of the
    // world transform for this one draw.
    const GraphicsState state = graphics->Save();
    if (matrix)
        graphics->MultiplyTransform(matrix, MatrixOrderPrepend);
    graphics->DrawImage(image, from, from.X, from.Y, from.Width, from.Height, UnitPixel, attributes);
    graphics->Restore(state);
}
