// CFeatureItem drawing: single images, images along a path, fills and combined members. Every
// image is rasterised once into an off-screen bitmap at its final pixel size, flipped there, and
// drawn once through its colour matrix.
#include "items/annotation/FeatureItem.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

#include "geometry/Utilities.h"
#include "items/art/TileImage.h"
#include "items/art/TileImageList.h"
#include "items/core/CachedBitmapSize.h"
#include "items/core/DeferredPreRender.h"

using namespace Gdiplus;

namespace {

const wxString kBrokenLink = "/Item Hints/link-broken-4x.png";
// The alpha 0xB4 is 180 of 255, so the map shows through the red at about 30 percent.
const ARGB kMissingColour = 0xB4FF0000;
// Larger images are skipped rather than allocated.
constexpr double kMaxSide = 16384.0;

// A coordinate of -1 marks an unset point, and one such coordinate is enough: (-1, 50) counts as
// unset.
bool IsSet(PointF p)
{
    return p.X != -1.0f && p.Y != -1.0f;
}

// A bitmap of ceil(w) x ceil(h), or null when either is below one pixel, not finite, too large or
// the allocation fails.
std::unique_ptr<Bitmap> MakeBitmap(double w, double h, PixelFormat format)
{
    // Must come before the range tests, because every comparison with NaN is false and a NaN size
    // would pass them and reach the integer casts.
    if (!std::isfinite(w) || !std::isfinite(h))
        return nullptr;
    // The limits apply to the rounded-up size: 0.4 gives a one-pixel side, 0 gives null, and
    // 16384.2 rounds to 16385 and is refused.
    const double cw = std::ceil(w), ch = std::ceil(h);
    if (cw < 1.0 || ch < 1.0 || cw > kMaxSide || ch > kMaxSide)
        return nullptr;
    auto bitmap = std::make_unique<Bitmap>(static_cast<INT>(cw), static_cast<INT>(ch), format);
    if (bitmap->GetLastStatus() != Ok || bitmap->GetWidth() == 0)
        return nullptr;
    return bitmap;
}

// The artwork drawn plain at (0, 0, w, h), then mirrored.
std::unique_ptr<Bitmap> RenderArt(CTileImage* image, double w, double h, bool flipH, bool flipV, int quality,
                                  PixelFormat format)
{
    auto bitmap = MakeBitmap(w, h, format);
    if (!bitmap)
        return nullptr;
    {
        // The block ends the Graphics before the flips, since GDI+ should not rework a bitmap that
        // a Graphics still draws on.
        Graphics graphics(bitmap.get());
        CUtilities::SetGraphicsQuality(&graphics, quality);
        image->Draw(&graphics, w, h, Color(0xFF000000), 1.0, BLEND_MODE_4, 0.0, 0.0);
    }
    // The flip mirrors the whole bitmap, rounding included. Art 10.4 wide sits in 11 pixels, so
    // the partly covered column moves from the right edge to the left.
    if (flipH)
        bitmap->RotateFlip(RotateNoneFlipX);
    if (flipV)
        bitmap->RotateFlip(RotateNoneFlipY);
    return bitmap;
}

// The translucent red box with the broken-link image of missing artwork, over whole pixels.
std::unique_ptr<Bitmap> MissingArt(double w, double h, int quality, bool iconRule)
{
    auto bitmap = MakeBitmap(w, h, PixelFormat32bppPARGB);
    if (!bitmap)
        return nullptr;
    Graphics graphics(bitmap.get());
    CUtilities::SetGraphicsQuality(&graphics, quality);
    // The box is cut to whole pixels although the bitmap is rounded up: a width of 40.7 makes a
    // 41-pixel bitmap with 40 pixels filled, so no half-covered edge appears.
    const auto W = static_cast<REAL>(std::trunc(w)), H = static_cast<REAL>(std::trunc(h));
    SolidBrush red{Color(kMissingColour)};
    graphics.FillRectangle(&red, RectF(0, 0, W, H));
    const double smaller = std::min(W, H);
    // With the rule on, the icon shrinks with boxes whose smaller side is under 32: a 16 x 40 box
    // gives 0.5. Otherwise it keeps its full size and may be cut by the bitmap's edge.
    const double icon = iconRule && smaller < 32.0 ? smaller / 32.0 : 1.0;
    CUtilities::DrawPng(&graphics, kBrokenLink, PointF(W / 2.0f, H / 2.0f), true, icon);
    return bitmap;
}

// The colour treatment of a record: plain with the opacity, or the ink blend.
void SetColourMatrix(const CFeatureProperties& record, ImageAttributes& attributes)
{
    // Starts as the identity, so an uncoloured record changes only the alpha entry; an opacity of
    // 50 sets it to 0.5.
    ColorMatrix matrix = {{{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 1, 0}, {0, 0, 0, 0, 1}}};
    if (record.m_colorize)
        CUtilities::GetColorBlendMatrix(record.GetInkBlendMode(), record.m_color, record.m_opacity,
                                        record.GetInkOpacity(), &matrix);
    else
        matrix.m[3][3] = static_cast<REAL>(record.m_opacity / 100.0);
    attributes.SetColorMatrix(&matrix, ColorMatrixFlagsDefault, ColorAdjustTypeBitmap);
}

void DrawWhole(Graphics* g, Bitmap* bitmap, PointF at, ImageAttributes* attributes)
{
    // Source and destination have the same size in pixels, so the bitmap's resolution has no
    // influence and scaling can come only from the graphics' transform.
    const auto w = static_cast<REAL>(bitmap->GetWidth()), h = static_cast<REAL>(bitmap->GetHeight());
    g->DrawImage(bitmap, RectF(at.X, at.Y, w, h), 0.0f, 0.0f, w, h, UnitPixel, attributes);
}

// Draws the bitmap moved to `at` and turned by degrees about the pivot.
void DrawTurnedAbout(Graphics* g, Bitmap* bitmap, PointF at, double degrees, PointF pivot, ImageAttributes* attributes)
{
    Matrix saved;
    g->GetTransform(&saved);
    Matrix m;
    // GDI+ matrices prepend by default, so the call written last acts first: the bitmap is moved
    // to its place and then turned. The pivot is therefore given in the coordinates after the
    // move.
    m.RotateAt(static_cast<REAL>(degrees), pivot);
    m.Translate(at.X, at.Y);
    g->MultiplyTransform(&m);
    DrawWhole(g, bitmap, PointF(0, 0), attributes);
    // Puts back the caller's transform, which the multiplication above changed; the next image
    // would otherwise inherit this turn.
    g->SetTransform(&saved);
}

// Draws the bitmap moved to `at` and turned by degrees about at + (integer halves of its size).
void DrawTurned(Graphics* g, Bitmap* bitmap, PointF at, double degrees, ImageAttributes* attributes)
{
    // Integer division is intended: a 33-pixel bitmap turns about 16, not 16.5. TurnedCover uses
    // the same floor and must change together with this.
    const auto halfW = static_cast<REAL>(bitmap->GetWidth() / 2), halfH = static_cast<REAL>(bitmap->GetHeight() / 2);
    DrawTurnedAbout(g, bitmap, at, degrees, PointF(at.X + halfW, at.Y + halfH), attributes);
}

// The whole pixels a w x h bitmap drawn at `at` covers, turned by degrees about at + (integer
// halves of its pixel size), as DrawTurned draws it.
RectF TurnedCover(PointF at, double w, double h, double degrees)
{
    const double cw = std::ceil(w), ch = std::ceil(h);
    RectF r(at.X, at.Y, static_cast<REAL>(cw), static_cast<REAL>(ch));
    // The turned box is the upright rectangle around the rotated corners. A 10 x 10 image at (0,
    // 0) turned by 45 degrees reaches from about -2.1 to 12.1 on both axes.
    if (degrees != 0.0) {
        GraphicsPath turned;
        turned.AddRectangle(r);
        Matrix m;
        m.RotateAt(static_cast<REAL>(degrees), PointF(at.X + static_cast<REAL>(std::floor(cw / 2)),
                                                      at.Y + static_cast<REAL>(std::floor(ch / 2))));
        turned.Transform(&m);
        turned.GetBounds(&r);
    }
    return r;
}

void Cover(RectF& reach, bool& any, const RectF& r)
{
    // Written as "not greater than zero", and with the finite tests first, so a bad or empty
    // rectangle is left out instead of spoiling the union.
    if (!std::isfinite(r.X) || !std::isfinite(r.Y) || !std::isfinite(r.Width) || !std::isfinite(r.Height) ||
        !(r.Width > 0.0f) || !(r.Height > 0.0f))
        return;
    // The first rectangle replaces reach, because its value on entry is the caller's and must not
    // count towards the union.
    if (!any) {
        reach = r;
        any = true;
        return;
    }
    RectF::Union(reach, reach, r);
}

}  // namespace

// Gathers the box around all images of a path, fill or combined feature in map units, repeating
// the placement arithmetic of the drawing methods at scale 1. A change in how those place, size or
// turn an image has to be made here too, or the picture gets cut. Returns false, with reach
// untouched, when no image covers anything and for a single feature.
bool CFeatureItem::ArtReach(RectF* reach)
{
    bool any = false;
    const double scale = properties.m_scale;
    switch (featureType) {
    case FEATURE_TYPE_PATH: {
        // an image centred at every place along the path (DrawFeatureAtPoint)
        std::vector<PointF> points;
        GetPathFeaturePoints(featurePath, &points);
        if (points.empty() && IsSet(startingPoint))
            points.push_back(startingPoint);
        CTileImage* image = LookUp(properties.m_image);
        const double w = (image != nullptr ? image->GetWidth() : dimensions.X) * scale;
        const double h = (image != nullptr ? image->GetHeight() : dimensions.Y) * scale;
        for (const PointF& q : points) {
            const PointF c(static_cast<REAL>(q.X - w / 2), static_cast<REAL>(q.Y - h / 2));
            // Real artwork stands upright on a path, and only the missing-art box is turned by
            // rotationAngle, so the angle counts only without an image.
            Cover(*reach, any, TurnedCover(c, w, h, image != nullptr ? 0.0 : rotationAngle));
        }
        break;
    }
    case FEATURE_TYPE_FILL: {
        // an image centred at every placement, relative to the bounds' corner (DrawFillFeature)
        EnsurePlacements();
        const RectF b = GetBounds(false);
        const bool multi = properties.GetMultipleImage();
        PointF size;
        if (!multi && !LookUpSize(properties.m_image, &size))
            size = dimensions;
        // With several images each placement has its own size; otherwise the size found before the
        // loop serves them all. A placement without a record falls back to an empty entry.
        for (size_t i = 0; i < placementPoints.size(); ++i) {
            if (multi) {
                const CFeatureListEntry entry =
                    i < placementProperties.size() ? placementProperties[i].m_image : CFeatureListEntry();
                if (!LookUpSize(entry, &size))
                    size = dimensions;
            }
            const double w = size.X * scale, h = size.Y * scale;
            const double x = double(b.X) + placementPoints[i].X - w / 2, y = double(b.Y) + placementPoints[i].Y - h / 2;
            Cover(*reach, any,
                  RectF(static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(w), static_cast<REAL>(h)));
        }
        break;
    }
    case FEATURE_TYPE_COMBINED: {
        // every member from its corner, turned about its own box (DrawCombinedFeature)
        const size_t count = std::min({placementPoints.size(), placementAngles.size(), placementProperties.size()});
        for (size_t i = 0; i < count; ++i) {
            const CFeatureProperties& member = placementProperties[i];
            // A member whose artwork is missing is drawn as a 32 x 32 box that ignores the
            // member's own scale, so the scale is taken over only when the size was found.
            PointF size(32.0f, 32.0f);
            double memberScale = 1.0;
            if (LookUpSize(member.m_image, &size))
                memberScale = member.m_scale;
            Cover(*reach, any,
                  TurnedCover(placementPoints[i], size.X * memberScale, size.Y * memberScale, placementAngles[i]));
        }
        break;
    }
    default:
        break;
    }
    return any;
}

// Passes the call to the drawing method of the feature's type. ownBitmap tells that method it
// draws into the feature's own picture, with coordinates counted from the bounds' corner;
// otherwise it draws at map coordinates multiplied by scale. The unnamed flag has no effect.
void CFeatureItem::Draw(Graphics* graphics, bool, bool ownBitmap, double scale)
{
    if (graphics == nullptr)
        return;
    switch (featureType) {
    case FEATURE_TYPE_SINGLE:
        DrawSingleFeature(graphics, ownBitmap, scale);
        break;
    case FEATURE_TYPE_PATH:
        DrawPathFeature(graphics, ownBitmap, scale);
        break;
    case FEATURE_TYPE_FILL:
        DrawFillFeature(graphics, ownBitmap, scale);
        break;
    case FEATURE_TYPE_COMBINED:
        DrawCombinedFeature(graphics, ownBitmap, scale);
        break;
    default:
        break;
    }
}

// Puts the cached picture on the map, making it first when there is none. A single feature's
// picture holds upright art that is turned here. Other types go to the base class unless their
// images reach past the bounds, in which case the larger picture is placed from its own corner.
void CFeatureItem::RenderItem(Graphics* graphics)
{
    if (featureType != FEATURE_TYPE_SINGLE) {
        if (graphics == nullptr || renderBitmap == nullptr || !visible || !HasArtMargins()) {
            CItem::RenderItem(graphics);
            return;
        }
        // the art reaches past the bounds: the picture drawn whole, from that much further out
        // (drawn again when a move by whole pixels across the map's left or top edge set it a
        // pixel off in its box, as for every item)
        const RectF b = GetBounds(false);
        // Left alone during a drag, so that moving the feature does not redraw the picture at
        // every step.
        if (*renderBitmap != nullptr && !appData.m_bDragging && PictureOffInItsBox(&b)) {
            delete *renderBitmap;
            *renderBitmap = nullptr;
        }
        if (*renderBitmap == nullptr)
            PreRenderItem(false, wxString(), RectF(0, 0, 0, 0));
        // Read again after the rendering call, which may have filled the slot or left it empty;
        // with no picture nothing is drawn this time.
        Bitmap* bitmap = *renderBitmap;
        if (bitmap == nullptr)
            return;
        // Asked a second time because PreRenderItem may have cleared the margins when the large
        // picture could not be made. What is cached then has the size of the bounds, and the base
        // class places it.
        if (!HasArtMargins()) {
            CItem::RenderItem(graphics);
            return;
        }
        const RectF picture = MarginPicture();
        const auto w = static_cast<REAL>(bitmap->GetWidth()), h = static_cast<REAL>(bitmap->GetHeight());
        graphics->DrawImage(bitmap, RectF(picture.X, picture.Y, w, h), 0.0f, 0.0f, w, h, UnitPixel);
        return;
    }
    if (graphics == nullptr || renderBitmap == nullptr || !visible)
        return;
    const RectF b = GetBounds(false);
    if (*renderBitmap == nullptr)
        PreRenderItem(false, wxString(), RectF(0, 0, 0, 0));
    Bitmap* bitmap = *renderBitmap;
    if (bitmap == nullptr)
        return;
    const auto w = static_cast<REAL>(bitmap->GetWidth()), h = static_cast<REAL>(bitmap->GetHeight());
    Matrix saved;
    graphics->GetTransform(&saved);
    Matrix m;
    // The picture is first moved to the bounds' corner and then turned about the pivot, which is
    // why the pivot is in map coordinates. Turning at drawing time lets the cached picture stay
    // upright.
    m.RotateAt(static_cast<REAL>(rotationAngle), PicturePivot(b));
    m.Translate(b.X, b.Y);
    graphics->MultiplyTransform(&m);
    graphics->DrawImage(bitmap, RectF(0, 0, w, h), 0.0f, 0.0f, w, h, UnitPixel);
    graphics->SetTransform(&saved);
}

// Fills the cached bitmap, with a picture larger than the bounds when the art needs it. Without a
// bitmap slot, or while deferred rendering is active, the base class takes over. The corner marks
// are written only after a large picture has been drawn, so a failed attempt leaves the earlier
// marks in place.
void CFeatureItem::PreRenderItem(bool live, wxString name, RectF rect)
{
    if (renderBitmap == nullptr || CDeferredPreRenders::Active() != nullptr) {
        CItem::PreRenderItem(live, name, rect);
        return;
    }
    if (featureType != FEATURE_TYPE_SINGLE) {
        // (a fill's placements first: making them sets the size its bounds are grown by)
        NoteArtMargins();
        if (!HasArtMargins()) {
            CItem::PreRenderItem(live, name, rect);
            return;
        }
        // The images reach past the bounds: the picture, larger than the bounds, is drawn whole
        // (cut at the bounds when no picture so large can be made).
        const RectF box = GetBounds(false);
        INT width = 0, height = 0;
        // The size is tested before drawing. When it is refused the margins go back to zero, which
        // must happen before the base call so that HasArtMargins agrees with the bounds-sized
        // picture made instead.
        if (!CachedBitmapSize(MarginPicture(), width, height)) {
            std::fill(std::begin(artMargins), std::end(artMargins), 0);
            CItem::PreRenderItem(live, name, rect);
            return;
        }
        // Here, too, the margins are cleared, so RenderItem does not place a picture by margins
        // that no drawing matches.
        if (!DrawWholePicture(live, MarginPicture(), artMargins[0], artMargins[1], true)) {
            std::fill(std::begin(artMargins), std::end(artMargins), 0);
            return;
        }
        pictureCorner = DrawingMark();
        pictureBoxCorner = PointF(box.X, box.Y);
        return;
    }
    NoteArtDrawn();
    const RectF box = GetBounds(false);
    const RectF picture = PictureBounds();
    // An exact comparison is enough to choose the path: equal sizes mean that nothing reaches
    // outside, and any difference calls for the larger picture.
    if (picture.Width == box.Width && picture.Height == box.Height) {
        CItem::PreRenderItem(live, name, rect);
        return;
    }
    // The art reaches past the box: the picture, larger than the box, is drawn whole.
    if (!DrawWholePicture(live, picture, 0, 0, true))
        return;
    pictureCorner = DrawingMark();
    pictureBoxCorner = PointF(box.X, box.Y);
}

// Draws the feature's one image, or the red box when its artwork is missing. Into its own picture
// it draws upright, since RenderItem turns that picture later; drawn directly, it applies the
// place, the scale and the turn itself. The shadow goes down before the art so that it lies
// beneath it.
void CFeatureItem::DrawSingleFeature(Graphics* g, bool prerender, double s)
{
    CTileImage* image = LookUp(properties.m_image);
    const double scale = properties.m_scale;
    if (image == nullptr) {
        // A placed feature (one with a cached bitmap) drawn for an export or a print shows the box
        // its cached bitmap shows in the window; the feature under the mouse shows nothing.
        if (!prerender && renderBitmap == nullptr)
            return;
        auto missing = MissingArt(std::trunc(ScaledSide(dimensions.X, scale)),
                                  std::trunc(ScaledSide(dimensions.Y, scale)), appData.m_previewQuality, true);
        if (!missing)
            return;
        if (prerender) {
            DrawWhole(g, missing.get(), PointF(0, 0), nullptr);
            return;
        }
        // as the window composes the cached bitmap (RenderItem), at the drawing's scale
        const RectF b = GetBounds(false);
        Matrix saved;
        g->GetTransform(&saved);
        Matrix m;
        // Read from the last call to the first: the box is moved to the bounds' corner, turned
        // about their centre, then scaled. At scale 2 an unturned box with its corner at 100 lands
        // at 200.
        m.Scale(static_cast<REAL>(s), static_cast<REAL>(s));
        m.RotateAt(static_cast<REAL>(rotationAngle), PointF(b.X + b.Width / 2.0f, b.Y + b.Height / 2.0f));
        m.Translate(b.X, b.Y);
        g->MultiplyTransform(&m);
        DrawWhole(g, missing.get(), PointF(0, 0), nullptr);
        g->SetTransform(&saved);
        return;
    }
    const double iw = image->GetWidth(), ih = image->GetHeight();
    const bool shadow = properties.m_stroke.GetShow();
    // With a shadow on, the art is set in by the stroke size from the corner on both axes: size 4
    // at scale 2 moves it 8 pixels. Without a shadow the offset is zero.
    const auto m = static_cast<REAL>(shadow ? properties.m_stroke.GetSize() * s : 0.0);
    const RectF b = GetBounds(false);
    const double w = static_cast<float>(iw * scale) * s, h = static_cast<float>(ih * scale) * s;
    const bool slot = renderBitmap != nullptr;

    // The feature under the mouse has no bitmap slot and goes without the shadow, which spares the
    // outline trace and the shadow drawing on each mouse move.
    if (shadow && slot) {
        GraphicsPath* outline = image->GetOutlinePath();
        if (outline != nullptr) {
            // The outline belongs to the tile image and is shared by every feature that uses it,
            // so the flips and transforms below are done on a copy.
            std::unique_ptr<GraphicsPath> path(outline->Clone());
            // Mirrored about the image's centre in image pixels, before any scaling, so the shadow
            // matches the art that is flipped further down.
            CUtilities::FlipPath(path.get(), PointF(static_cast<REAL>(iw / 2), static_cast<REAL>(ih / 2)),
                                 properties.m_flipH, properties.m_flipV);
            Matrix t;
            RectF area = b;
            if (prerender) {
                t.Translate(-position.X, -position.Y);
                t.Scale(static_cast<REAL>(scale * s), static_cast<REAL>(scale * s));
            } else {
                t.Translate(static_cast<REAL>(position.X * s), static_cast<REAL>(position.Y * s));
                t.RotateAt(static_cast<REAL>(rotationAngle),
                           PointF(static_cast<REAL>(iw / 2 * scale * s), static_cast<REAL>(ih / 2 * scale * s)));
                t.Scale(static_cast<REAL>(scale * s), static_cast<REAL>(scale * s));
                area.Inflate(b.Width / 2.0f, b.Height / 2.0f);
            }
            path->Transform(&t);
            const auto offset = static_cast<REAL>(-3.0 * properties.m_stroke.GetSize() * s);
            CUtilities::DrawShadow(g, path.get(), nullptr, properties.m_stroke, SHADOW_TYPE_OUTER, area, s, prerender,
                                   PointF(offset, offset), false, true, false);
        }
    }

    // -1 stands for "no slot" and selects the fixed settings below; a placed feature follows the
    // user's preview quality instead.
    const int quality = slot ? static_cast<int>(appData.m_previewQuality) : -1;
    auto art = MakeBitmap(w, h, PixelFormat32bppPARGB);
    if (!art)
        return;
    {
        // The block closes the Graphics before the bitmap is flipped, as in RenderArt.
        Graphics graphics(art.get());
        if (quality < 0) {
            graphics.SetCompositingQuality(CompositingQualityHighSpeed);
            graphics.SetSmoothingMode(SmoothingModeHighQuality);
            graphics.SetInterpolationMode(InterpolationModeHighQuality);
        } else {
            CUtilities::SetGraphicsQuality(&graphics, quality);
        }
        image->Draw(&graphics, w, h, Color(0xFF000000), 1.0, BLEND_MODE_4, 0.0, 0.0);
    }
    if (properties.m_flipH)
        art->RotateFlip(RotateNoneFlipX);
    if (properties.m_flipV)
        art->RotateFlip(RotateNoneFlipY);
    ImageAttributes attributes;
    SetColourMatrix(properties, attributes);
    // No turn is applied here: RenderItem turns the cached picture when it shows it, and turning
    // the art now would rotate it twice.
    if (prerender) {
        DrawWhole(g, art.get(), PointF(m, m), &attributes);
        return;
    }
    // Turned about the point the window turns the cached picture about (RenderItem), at this
    // scale: the art's own centre, also where its size is odd (integer halves would set it half a
    // pixel off what the window shows).
    const PointF pivot = PicturePivot(b);
    // Both the corner and the pivot are multiplied by the scale, because the art was already
    // rasterised at its final size and the graphics' transform does not enlarge it.
    DrawTurnedAbout(g, art.get(), PointF(static_cast<REAL>(b.X * s) + m, static_cast<REAL>(b.Y * s) + m),
                    rotationAngle, PointF(static_cast<REAL>(pivot.X * s), static_cast<REAL>(pivot.Y * s)),
                    &attributes);
}

// Draws one image of a path centred on q. Artwork is drawn upright through the record's colours,
// while the box for missing artwork is turned by rotationAngle and keeps its own colour. ArtReach
// follows the same rule.
void CFeatureItem::DrawFeatureAtPoint(Graphics* g, PointF q, double s)
{
    CTileImage* image = LookUp(properties.m_image);
    const double scale = properties.m_scale;
    const bool slot = renderBitmap != nullptr;
    const double iw = image != nullptr ? image->GetWidth() : dimensions.X;
    const double ih = image != nullptr ? image->GetHeight() : dimensions.Y;
    const double w = iw * scale * s, h = ih * scale * s;
    // With a bitmap slot the path's points arrive already scaled, so q is only centred; without
    // one q is in map units and is scaled here. For q.X = 50, s = 2 and w = 40 the left edge is 30
    // in the first case and 80 in the second.
    const PointF c = slot ? PointF(static_cast<REAL>(q.X - w / 2), static_cast<REAL>(q.Y - h / 2))
                          : PointF(static_cast<REAL>(q.X * s - w / 2), static_cast<REAL>(q.Y * s - h / 2));
    if (image != nullptr) {
        auto art = RenderArt(image, w, h, properties.m_flipH, properties.m_flipV, appData.m_previewQuality,
                             PixelFormat32bppARGB);
        if (!art)
            return;
        ImageAttributes attributes;
        SetColourMatrix(properties, attributes);
        DrawWhole(g, art.get(), c, &attributes);
        return;
    }
    auto missing = MissingArt(w, h, appData.m_previewQuality, true);
    if (missing)
        DrawTurned(g, missing.get(), c, rotationAngle, nullptr);
}

// Copies the path's points and types into arrays and leaves the choice of places to the overload
// below. An empty path adds nothing.
void CFeatureItem::GetPathFeaturePoints(GraphicsPath* path, std::vector<PointF>* out)
{
    if (path == nullptr || out == nullptr)
        return;
    const int n = path->GetPointCount();
    if (n <= 0)
        return;
    std::vector<PointF> p(static_cast<size_t>(n));
    std::vector<BYTE> t(static_cast<size_t>(n));
    path->GetPathPoints(p.data(), n);
    path->GetPathTypes(t.data(), n);
    GetPathFeaturePoints(p, t, out);
}

// Chooses where images stand along a path: at its points, and for each curve also at two places on
// it instead of at its control points. Results are appended, so out is not cleared first. Arrays
// of unequal length are read up to the shorter one.
void CFeatureItem::GetPathFeaturePoints(const std::vector<PointF>& p, const std::vector<unsigned char>& t,
                                        std::vector<PointF>* out)
{
    if (out == nullptr)
        return;
    const int n = static_cast<int>(std::min(p.size(), t.size()));
    // The mask strips flags such as the figure-closing one, which share the byte with the type; a
    // closing line would otherwise not compare equal to a line.
    auto kind = [&](int i) { return t[static_cast<size_t>(i)] & PathPointTypePathTypeMask; };
    auto at = [&](int i) { return p[static_cast<size_t>(i)]; };
    int i = 0;
    while (i < n) {
        const PointF a = at(i);
        // The last point is always taken, so an open path gets an image at its end and a one-point
        // path gets exactly one.
        if (i == n - 1) {
            out->push_back(a);
            break;
        }
        if (kind(i + 1) == PathPointTypeLine || kind(i + 1) == PathPointTypeStart) {
            // A point equal to its successor is dropped so that two images do not lie on each
            // other: (0,0), (0,0), (10,0) gives (0,0) and (10,0). A point that ends a curve is
            // kept even then.
            const bool start = kind(i) != PathPointTypeBezier;
            if (!start || !(a.X == at(i + 1).X && a.Y == at(i + 1).Y))
                out->push_back(a);
            ++i;
            continue;
        }
        if (i + 3 > n - 1) {
            // Fewer than three points follow: a plain point.
            out->push_back(a);
            ++i;
            continue;
        }
        // The weights are the cubic Bezier formula at a quarter and three quarters of its
        // parameter. With X values 0, 16, 48 and 64 the two added places are at 14.5 and 49.5. The
        // end point is not added here.
        const PointF b = at(i + 1), c = at(i + 2), d = at(i + 3);
        out->push_back(a);
        out->push_back(PointF(27.0f / 64 * a.X + 27.0f / 64 * b.X + 9.0f / 64 * c.X + 1.0f / 64 * d.X,
                              27.0f / 64 * a.Y + 27.0f / 64 * b.Y + 9.0f / 64 * c.Y + 1.0f / 64 * d.Y));
        out->push_back(PointF(1.0f / 64 * a.X + 9.0f / 64 * b.X + 27.0f / 64 * c.X + 27.0f / 64 * d.X,
                              1.0f / 64 * a.Y + 9.0f / 64 * b.Y + 27.0f / 64 * c.Y + 27.0f / 64 * d.Y));
        // Steps onto the curve's end point, which the next round adds as the start of the
        // following segment or as the last point, so it appears once.
        i += 3;
    }
}

// Extends the working path from the last placed point to the pointer, as a curve or as lines
// depending on the pen type. The working path must already be scaled by s, because the points
// added here are scaled too.
void CFeatureItem::AddPointerSegment(GraphicsPath* work, Graphics* g, double s)
{
    PointF last = startingPoint;
    // With a single placed point the path is not consulted and the segment starts at
    // startingPoint.
    if (GetNumberPoints() != 1 && featurePath->GetPointCount() > 0) {
        std::vector<PointF> all(static_cast<size_t>(featurePath->GetPointCount()));
        featurePath->GetPathPoints(all.data(), static_cast<INT>(all.size()));
        last = all.back();
    }
    // A pointer within half a unit of the last point on both axes adds nothing, which avoids a
    // segment of practically no length.
    if (!(std::fabs(previewPoint.X - last.X) > 0.5f || std::fabs(previewPoint.Y - last.Y) > 0.5f))
        return;
    const PointF scaledLast(static_cast<REAL>(last.X * s), static_cast<REAL>(last.Y * s));
    if (toolSettings.PenType == PEN_BEZIER) {
        AddBezierSegment(work, scaledLast, s);
        DrawBezierGuides(previewPoint, g, s);
    } else if (toolSettings.PenType == PEN_LINE) {
        if (!previewPoints.empty())
            AddLineSegments(work, &previewPoints, s);
        else
            work->AddLine(scaledLast,
                          PointF(static_cast<REAL>(previewPoint.X * s), static_cast<REAL>(previewPoint.Y * s)));
    }
}

// Draws images along the path. With a bitmap slot they stand at the points of the transformed
// working path. Without one, while the path is being laid out, the white line and the segment
// towards the pointer are drawn as well, and previewBounds is kept up to date.
void CFeatureItem::DrawPathFeature(Graphics* g, bool prerender, double s)
{
    // The images are skipped during a drag unless the drag is a point edit, where the changing
    // path has to stay visible.
    if (appData.m_bDragging && appData.GetTool() != TOOL_POINTS_EDIT)
        return;
    Pen pen(Color(0xFFFFFFFF), static_cast<REAL>(5.0 * s));
    pen.SetLineJoin(LineJoinRound);
    pen.SetStartCap(LineCapFlat);
    pen.SetEndCap(LineCapFlat);
    pen.SetDashCap(DashCapRound);
    // Scaling, moving and the pointer segment all change the path, so they are applied to a copy
    // and the feature's own path stays in map units.
    std::unique_ptr<GraphicsPath> work(featurePath->Clone());
    Matrix scaling;
    scaling.Scale(static_cast<REAL>(s), static_cast<REAL>(s));
    work->Transform(&scaling);
    if (prerender) {
        const RectF b = GetBounds(false);
        Matrix move;
        move.Translate(-b.X, -b.Y);
        work->Transform(&move);
    }
    std::vector<PointF> points;
    const bool slot = renderBitmap != nullptr;
    if (!slot) {
        // A ready preview segment takes precedence over one built from the pointer, so the two are
        // not both added.
        if (previewSegment != nullptr && previewSegment->GetPointCount() > 0) {
            std::unique_ptr<GraphicsPath> preview(previewSegment->Clone());
            preview->Transform(&scaling);
            work->AddPath(preview.get(), TRUE);
        } else if (IsSet(previewPoint) && IsSet(startingPoint)) {
            AddPointerSegment(work.get(), g, s);
        }
        if (IsSet(previewPoint)) {
            RectF r;
            work->GetBounds(&r);
            previewBounds = r;
        } else {
            previewBounds = RectF(0, 0, 0, 0);
        }
        g->DrawPath(&pen, work.get());
        // Taken from the feature's own path in map units, because DrawFeatureAtPoint scales the
        // place itself when there is no slot. Points of the working path would be scaled twice,
        // and the other branch uses them for the opposite reason.
        GetPathFeaturePoints(featurePath, &points);
    } else {
        GetPathFeaturePoints(work.get(), &points);
    }
    if (points.empty()) {
        if (IsSet(startingPoint))
            DrawFeatureAtPoint(g, startingPoint, s);
        if (IsSet(previewPoint))
            DrawFeatureAtPoint(g, previewPoint, s);
    } else {
        for (const PointF& p : points)
            DrawFeatureAtPoint(g, p, s);
        // Shows an image at the pointer as well, since the places above come from the stored path
        // and leave out the segment still being drawn.
        if (!slot && IsSet(previewPoint))
            DrawFeatureAtPoint(g, previewPoint, s);
    }
    // Drawn after the images so that the line being edited lies on top of them, and thinner than
    // during layout.
    if (slot && appData.GetTool() == TOOL_POINTS_EDIT && selected) {
        pen.SetWidth(static_cast<REAL>(2.0 * s));
        g->DrawPath(&pen, work.get());
    }
}

// Draws a filled area in one of three ways. While it is being laid out, without a bitmap slot,
// only the outline and the starting point appear; during point editing, only the outline;
// otherwise an image is drawn at every placement. The placements are relative to the bounds'
// corner.
void CFeatureItem::DrawFillFeature(Graphics* g, bool prerender, double s)
{
    if (appData.m_bDragging && appData.GetTool() != TOOL_POINTS_EDIT)
        return;
    Pen pen(Color(0xFFFFFFFF), static_cast<REAL>(5.0 * s));
    pen.SetLineJoin(LineJoinRound);
    pen.SetStartCap(LineCapFlat);
    pen.SetEndCap(LineCapFlat);
    pen.SetDashCap(DashCapRound);
    const RectF b = GetBounds(false);
    std::unique_ptr<GraphicsPath> work(featurePath->Clone());
    Matrix scaling;
    scaling.Scale(static_cast<REAL>(s), static_cast<REAL>(s));
    work->Transform(&scaling);
    if (prerender) {
        Matrix move;
        move.Translate(-b.X, -b.Y);
        work->Transform(&move);
    }
    if (renderBitmap == nullptr) {
        if (IsSet(previewPoint) && IsSet(startingPoint))
            AddPointerSegment(work.get(), g, s);
        if (IsSet(startingPoint)) {
            RectF r;
            work->GetBounds(&r);
            previewBounds = r;
        } else {
            previewBounds = RectF(0, 0, 0, 0);
        }
        g->DrawPath(&pen, work.get());
        if (IsSet(startingPoint))
            DrawStartingPoint(g, startingPoint, s);
        return;
    }
    // Returning before the placements are made keeps point editing quick, as a changing outline
    // does not have the area filled again at each step.
    if (appData.GetTool() == TOOL_POINTS_EDIT) {
        g->DrawPath(&pen, work.get());
        return;
    }
    // Placements are always made in map units relative to the bounds' corner, whatever this
    // drawing's scale.
    EnsurePlacements();
    const double scale = properties.m_scale;
    const bool multi = properties.GetMultipleImage();
    std::unique_ptr<Bitmap> shared;
    ImageAttributes sharedAttributes;
    bool sharedMissing = false;
    double sharedW = 0, sharedH = 0;
    // One image for the whole fill is rasterised once and reused for every placement. With several
    // images this stays empty and each placement renders its own inside the loop.
    if (!multi) {
        CTileImage* image = LookUp(properties.m_image);
        sharedW = (image != nullptr ? image->GetWidth() : dimensions.X) * scale;
        sharedH = (image != nullptr ? image->GetHeight() : dimensions.Y) * scale;
        if (image != nullptr) {
            shared = RenderArt(image, sharedW * s, sharedH * s, properties.m_flipH, properties.m_flipV,
                               appData.m_previewQuality, PixelFormat32bppPARGB);
            SetColourMatrix(properties, sharedAttributes);
        } else {
            shared = MissingArt(sharedW * s, sharedH * s, appData.m_previewQuality, false);
            sharedMissing = true;
        }
    }
    // Drawn straight (an export, a print), the images are placed from the bounds' corner through
    // the graphics' transform, as the window's picture places them from its own corner: added to
    // each place first, the corner would round the place to the coarser steps of a larger float,
    // and an image could be sampled a level apart from the window's.
    GraphicsState straight = 0;
    if (!prerender) {
        // The saved state is restored after the loop under the same condition; the two must stay
        // paired or the shift would carry over to whatever is drawn next.
        straight = g->Save();
        g->TranslateTransform(static_cast<REAL>(b.X * s), static_cast<REAL>(b.Y * s));
    }
    for (size_t i = 0; i < placementPoints.size(); ++i) {
        const PointF p(static_cast<REAL>(placementPoints[i].X * s), static_cast<REAL>(placementPoints[i].Y * s));
        Bitmap* art = shared.get();
        // The missing-art box gets no attributes, so it keeps its own red and does not take on the
        // record's opacity or ink.
        ImageAttributes* attributes = sharedMissing ? nullptr : &sharedAttributes;
        double w = sharedW, h = sharedH;
        std::unique_ptr<Bitmap> own;
        ImageAttributes ownAttributes;
        if (multi) {
            const CFeatureListEntry entry =
                i < placementProperties.size() ? placementProperties[i].m_image : CFeatureListEntry();
            CTileImage* image = LookUp(entry);
            w = (image != nullptr ? image->GetWidth() : dimensions.X) * scale;
            h = (image != nullptr ? image->GetHeight() : dimensions.Y) * scale;
            if (image != nullptr) {
                own = RenderArt(image, w * s, h * s, properties.m_flipH, properties.m_flipV, appData.m_previewQuality,
                                PixelFormat32bppPARGB);
                SetColourMatrix(properties, ownAttributes);
                attributes = &ownAttributes;
            } else {
                own = MissingArt(w * s, h * s, appData.m_previewQuality, false);
                attributes = nullptr;
            }
            art = own.get();
        }
        // The bitmap is null when the scaled image is empty, too large or cannot be allocated;
        // that placement is left out and the others are still drawn.
        if (art == nullptr)
            continue;
        const auto ws = static_cast<REAL>(w * s), hs = static_cast<REAL>(h * s);
        // Centred on the placement and copied at the unrounded size, though the bitmap was rounded
        // up. An image 10.4 wide has an 11-pixel bitmap, of which 10.4 go to 10.4, so the art is
        // not stretched. With p.X = 100 and a width of 40 the left edge is 80.
        g->DrawImage(art, RectF(p.X - ws / 2.0f, p.Y - hs / 2.0f, ws, hs), 0.0f, 0.0f, ws, hs, UnitPixel, attributes);
    }
    if (!prerender)
        g->Restore(straight);
}

// Draws the members in list order, each with its own image, scale, colours, angle and shadow, so
// later members lie over earlier ones. A member is placed by its corner and turned about its own
// centre, not about that of the whole feature.
void CFeatureItem::DrawCombinedFeature(Graphics* g, bool prerender, double s)
{
    const RectF b = GetBounds(false);
    const PointF corner(static_cast<REAL>(b.X * s), static_cast<REAL>(b.Y * s));
    // The three lists are read in step, and the shortest sets the number of members drawn, so no
    // index runs past an end.
    const size_t count = std::min({placementPoints.size(), placementAngles.size(), placementProperties.size()});
    for (size_t i = 0; i < count; ++i) {
        const CFeatureProperties& member = placementProperties[i];
        const double angle = placementAngles[i];
        CTileImage* image = LookUp(member.m_image);
        if (image == nullptr) {
            // the member's red square: in the cached bitmap, and for an export or a print of a
            // placed feature as the window shows it; not on the feature under the mouse
            if (!prerender && renderBitmap == nullptr)
                continue;
            auto missing = MissingArt(32, 32, appData.m_previewQuality, false);
            if (!missing)
                continue;
            if (prerender) {
                // Into the feature's own picture the place is counted from the bounds' corner: a
                // member at 130 in bounds starting at 100 goes to 30 at scale 1.
                const PointF at(static_cast<REAL>((placementPoints[i].X - b.X) * s),
                                static_cast<REAL>((placementPoints[i].Y - b.Y) * s));
                DrawTurned(g, missing.get(), at, angle, nullptr);
                continue;
            }
            Matrix saved;
            g->GetTransform(&saved);
            // The box is always made at 32 x 32, so for direct drawing the graphics' transform
            // does the scaling and the place stays in map units. Real artwork below is rasterised
            // at the final size instead and needs no such transform.
            g->ScaleTransform(static_cast<REAL>(s), static_cast<REAL>(s));
            DrawTurned(g, missing.get(), placementPoints[i], angle, nullptr);
            g->SetTransform(&saved);
            continue;
        }
        const double iw = image->GetWidth(), ih = image->GetHeight();
        const double w = iw * member.m_scale * s, h = ih * member.m_scale * s;
        const PointF p(static_cast<REAL>(placementPoints[i].X * s), static_cast<REAL>(placementPoints[i].Y * s));
        // Each shadow is drawn just before its member's art, so it can fall on the members drawn
        // earlier but not on its own art.
        if (member.m_stroke.GetShow()) {
            GraphicsPath* outline = image->GetOutlinePath();
            if (outline != nullptr) {
                // A copy again, because the outline is shared with every other user of the same
                // tile image.
                std::unique_ptr<GraphicsPath> path(outline->Clone());
                CUtilities::FlipPath(path.get(), PointF(static_cast<REAL>(iw / 2), static_cast<REAL>(ih / 2)),
                                     member.m_flipH, member.m_flipV);
                const PointF to = prerender ? PointF(p.X - 2 * corner.X, p.Y - 2 * corner.Y) : p;
                Matrix t;
                t.Translate(to.X, to.Y);
                // Acts between the other two: the outline is scaled, turned about the middle of
                // the scaled member, and only then moved into place.
                t.RotateAt(static_cast<REAL>(angle), PointF(static_cast<REAL>(w / 2), static_cast<REAL>(h / 2)));
                t.Scale(static_cast<REAL>(member.m_scale * s), static_cast<REAL>(member.m_scale * s));
                path->Transform(&t);
                const REAL m = std::max(b.Width, b.Height);
                const auto offset = static_cast<REAL>(-member.m_stroke.GetSize() * s);
                CUtilities::DrawShadow(g, path.get(), nullptr, member.m_stroke, SHADOW_TYPE_OUTER,
                                       RectF(b.X, b.Y, m, m), s, prerender, PointF(offset, offset), false, true,
                                       false);
            }
        }
        auto art = RenderArt(image, w, h, member.m_flipH, member.m_flipV, appData.m_previewQuality,
                             PixelFormat32bppPARGB);
        // A member whose bitmap cannot be made is passed over, and the remaining members are still
        // drawn.
        if (!art)
            continue;
        ImageAttributes attributes;
        SetColourMatrix(member, attributes);
        // The corner is already multiplied by the scale, as p is, so the two can be subtracted
        // directly.
        const PointF at = prerender ? PointF(p.X - corner.X, p.Y - corner.Y) : p;
        DrawTurned(g, art.get(), at, angle, &attributes);
    }
}
