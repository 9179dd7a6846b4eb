// CFeatureItem: model, records, storage and fill placement.
#include "items/annotation/FeatureItem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <memory>

#include "archive/files/XMLArchive.h"
#include "items/art/TileImage.h"
#include "items/art/TileImageList.h"
#include "items/annotation/FeatureScatterIndex.h"
#include "items/core/FactoryRecord.h"
#include "items/core/ItemRecord.h"
#include "items/core/Prefetch.h"

using namespace Gdiplus;

namespace {

const PointF kUnset(-1.0f, -1.0f);

// One axis at exactly -1 is enough to count as unset; the other axis is not looked at.
bool IsUnset(PointF p)
{
    return p.X == -1.0f || p.Y == -1.0f;
}

// A recorded art size that the item's box can be made of: positive and finite on both axes. Maps
// written without the art library record none, and files from elsewhere may hold 0 on one axis.
bool SizeKnown(PointF size)
{
    return std::isfinite(size.X) && std::isfinite(size.Y) && size.X > 0.0f && size.Y > 0.0f;
}

// Returns false and leaves out untouched on an empty path. AddPoint relies on that, since it fills
// out with the starting point beforehand.
bool LastPathPoint(GraphicsPath* path, PointF& out)
{
    const int count = path->GetPointCount();
    if (count <= 0)
        return false;
    std::vector<PointF> points(static_cast<size_t>(count));
    path->GetPathPoints(points.data(), count);
    out = points.back();
    return true;
}

// A uniform value between a and b from the shared generator.
float Uniform(double a, double b)
{
    const double r = static_cast<double>(std::rand()) / 2147483647.0;
    return static_cast<float>(a + (b - a) * r);
}

// The grid walk in GenerateFeaturesInPath advances by this step. A zero or NaN step would never
// reach the edge of the bounds, and a negative one would walk away from it.
bool StepUsable(PointF step)
{
    return std::isfinite(step.X) && std::isfinite(step.Y) && step.X > 0.0f && step.Y > 0.0f;
}

}  // namespace

// ---------------------------------------------------------------- construction and copies

CFeatureItem::CFeatureItem()
    : imageList(nullptr)
    , dimensions(0.0f, 0.0f)
    , position(0.0f, 0.0f)
    , properties(FactoryRecord<CFeatureProperties>())
    , featureType(FEATURE_TYPE_SINGLE)
    , featurePath(MadeForRead() ? nullptr : new GraphicsPath())
{
    // For an item made for reading, featurePath is still null at this point; Serialize hands its
    // address to SerializeReadPath. Other methods use the path directly, so it has to be set
    // before they run.
    itemType = ITEM_FEATURE;
    pathType = PATH_KIND_POINT;
    lightBlockingCapable = true;
    segmentEditable = false;
    startingPoint = kUnset;
    boundingBox.SetCornerHandlesOnly(true);
}

// Clones the path, because each item deletes its own; the image list is shared and not owned. The
// source must already hold a path. The tool settings are not taken over and start at their
// defaults.
CFeatureItem::CFeatureItem(const CFeatureItem& source)
    : CItem(source)
    , imageList(source.imageList)
    , dimensions(source.dimensions)
    , artMissing(source.artMissing)
    , readWithoutLibrary(source.readWithoutLibrary)
    , artDrawn(source.artDrawn)
    , artMargins{source.artMargins[0], source.artMargins[1], source.artMargins[2], source.artMargins[3]}
    , position(source.position)
    , properties(source.properties)
    , featureType(source.featureType)
    , featurePath(source.featurePath->Clone())
    , placementPoints(source.placementPoints)
    , placementAngles(source.placementAngles)
    , placementProperties(source.placementProperties)
{
    itemType = ITEM_FEATURE;
    lightBlockingCapable = true;
    selected = source.selected;
    startingPoint = source.startingPoint;
}

// Keeps this item's own path object and refills it, so the pointer stays the same and ownership
// doesn't change hands. Both items must hold a path.
CFeatureItem& CFeatureItem::operator=(const CFeatureItem& source)
{
    if (this == &source)
        return *this;
    CItem::operator=(source);
    selected = source.selected;
    dimensions = source.dimensions;
    artMissing = source.artMissing;
    readWithoutLibrary = source.readWithoutLibrary;
    artDrawn = source.artDrawn;
    std::copy(std::begin(source.artMargins), std::end(source.artMargins), std::begin(artMargins));
    position = source.position;
    properties = source.properties;  // an item's own record keeps every bit set
    startingPoint = source.startingPoint;
    featureType = source.featureType;
    featurePath->Reset();
    featurePath->AddPath(source.featurePath, FALSE);
    imageList = source.imageList;
    placementPoints = source.placementPoints;
    placementAngles = source.placementAngles;
    // Built by the copy constructor: the records' assignment copies flagged values only.
    std::vector<CFeatureProperties> records(source.placementProperties);
    // The swap brings in the finished copies whole; the old records are destroyed with the local
    // vector.
    placementProperties.swap(records);
    // Tool settings belong to the drawing in progress, so the target goes back to the defaults,
    // whatever the source holds.
    toolSettings = CFeatureToolSettings();
    return *this;
}

CFeatureItem::~CFeatureItem()
{
    delete featurePath;
}

// Goes through the default constructor and the assignment, so a change to what operator= copies
// also changes clones. The caller owns the returned item.
CItem* CFeatureItem::Clone()
{
    auto* copy = new CFeatureItem();
    *copy = *this;
    return copy;
}

// Sets the type together with the path kind and the handles that depend on it, so the type should
// be changed through here. Returns true for the types placed at a point, false for those drawn as
// a path.
bool CFeatureItem::SetFeatureType(FeatureType type)
{
    featureType = type;
    segmentEditable = false;
    if (type == FEATURE_TYPE_PATH || type == FEATURE_TYPE_FILL) {
        pathType = type == FEATURE_TYPE_FILL ? PATH_KIND_CLOSED : PATH_KIND_OPEN;
        boundingBox.SetCornerHandlesOnly(false);
        return false;
    }
    pathType = PATH_KIND_POINT;
    boundingBox.SetCornerHandlesOnly(true);
    return true;
}

void CFeatureItem::SetToolSettings(CToolSettings* settings)
{
    if (settings == nullptr)
        return;
    // A change of pen drops a half-made curve, whose control points mean nothing to the next pen.
    // A freehand stroke begins at the last point, so it joins what is already drawn.
    if (settings->PenType != toolSettings.PenType) {
        for (PointF& p : bezierPoints)
            p = kUnset;
        freehandCount = 0;
        if (settings->PenType == PEN_FREEHAND)
            freehandPoints[0] = GetLastPoint();
    }
    // The cast is unchecked: the caller must pass feature tool settings, not those of another
    // tool.
    toolSettings = *static_cast<CFeatureToolSettings*>(settings);
}

// Notes the size of the drawn art along with the box, so that ArtOffTheBox compares the current
// image and scale. Call it after a change of position, dimensions, angle or scale.
void CFeatureItem::RefreshBox(double width)
{
    NoteArtDrawn();
    boundingBox.Set(GetBounds(true), GetTightBounds(true), rotationAngle, FindCentroid(nullptr), width);
}

// The three lists run in parallel, one entry per placement, so they are emptied together.
void CFeatureItem::ClearPlacements()
{
    placementPoints.clear();
    placementAngles.clear();
    placementProperties.clear();
}

// ---------------------------------------------------------------- geometry

PointF CFeatureItem::FindCentroid(GraphicsPath* path)
{
    const auto scale = static_cast<float>(properties.m_scale);
    switch (featureType) {
    case FEATURE_TYPE_SINGLE:
        return PointF(position.X + dimensions.X * scale / 2.0f, position.Y + dimensions.Y * scale / 2.0f);
    case FEATURE_TYPE_COMBINED:
        return PointF(position.X + dimensions.X / 2.0f, position.Y + dimensions.Y / 2.0f);
    default:
        return CItem::FindCentroid(path != nullptr ? path : featurePath);
    }
}

// The same reach that GetBounds adds horizontally on each side: art 40 wide at scale 0.5 gives 20
// for a path and 10 for a fill.
double CFeatureItem::GetPenWidth()
{
    if (featureType == FEATURE_TYPE_FILL)
        return dimensions.X * properties.m_scale * 0.5;
    if (featureType == FEATURE_TYPE_PATH)
        return dimensions.X * properties.m_scale;
    return 0.0;
}

// The meaning of the flag depends on the type. A single feature is never turned here, whatever the
// flag says; GetRotatedBounds does that. A combined one is turned unless unrotated is asked for. A
// path or fill is stored already turned, so unrotated turns a copy back.
RectF CFeatureItem::GetBounds(bool unrotated)
{
    const double scale = properties.m_scale;
    const float shadow = properties.m_stroke.GetShow() ? static_cast<float>(properties.m_stroke.GetSize()) : 0.0f;
    if (featureType == FEATURE_TYPE_SINGLE) {
        // Corner and sides are rounded separately: x 10.6 and a scaled side of 20.3 give 10 and
        // 21. ArtOffTheBox repeats the rounding of the sides, so the two must change together.
        RectF box(std::floor(position.X), std::floor(position.Y),
                  static_cast<REAL>(std::ceil(ScaledSide(dimensions.X, scale))),
                  static_cast<REAL>(std::ceil(ScaledSide(dimensions.Y, scale))));
        box.Inflate(shadow, shadow);
        return box;
    }
    if (featureType == FEATURE_TYPE_COMBINED) {
        RectF box(std::floor(position.X), std::floor(position.Y), std::ceil(dimensions.X), std::ceil(dimensions.Y));
        if (!unrotated && rotationAngle != 0.0) {
            GraphicsPath turned;
            turned.AddRectangle(box);
            Matrix turn;
            turn.RotateAt(static_cast<REAL>(rotationAngle), FindCentroid(nullptr));
            turned.Transform(&turn);
            RectF r;
            turned.GetBounds(&r);
            const float x = std::floor(r.X), y = std::floor(r.Y);
            box = RectF(x, y, std::ceil(r.X + r.Width - x), std::ceil(r.Y + r.Height - y));
        }
        // The shadow margin is added after the turn, so it stays the same on all four sides at any
        // angle.
        box.Inflate(shadow, shadow);
        return box;
    }
    // Flattening makes the bounds follow the curve and not its control points. It is done on a
    // copy, since it would replace the curves of the stored path by line segments.
    std::unique_ptr<GraphicsPath> copy(featurePath->Clone());
    copy->Flatten(nullptr, 0.25f);
    if (unrotated && rotationAngle != 0.0) {
        Matrix back;
        back.RotateAt(static_cast<REAL>(-rotationAngle), FindCentroid(nullptr));
        copy->Transform(&back);
    }
    RectF r;
    copy->GetBounds(&r);
    // The art is centred on points of the path and reaches past it. A path grows by the full
    // scaled size on each side, a fill by half: 20 and 10 for art of 20 at scale 1.
    double growX = dimensions.X * scale, growY = dimensions.Y * scale;
    if (featureType == FEATURE_TYPE_FILL) {
        growX /= 2.0;
        growY /= 2.0;
    }
    const double left = r.X - growX, top = r.Y - growY;
    // Truncation goes toward zero: 12.7 gives 12 and -12.7 gives -12. Stored fill placements count
    // from this corner, so another rounding would shift the features of existing fills.
    const double x = std::trunc(left), y = std::trunc(top);
    return RectF(static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(std::ceil(r.Width + 2 * growX)),
                 static_cast<REAL>(std::ceil(r.Height + 2 * growY)));
}

namespace {
// The whole pixels covering a rectangle turned by the angle (degrees) about the pivot.
RectF TurnedWhole(const RectF& rect, double angle, PointF pivot)
{
    GraphicsPath turned;
    turned.AddRectangle(rect);
    Matrix turn;
    turn.RotateAt(static_cast<REAL>(angle), pivot);
    turned.Transform(&turn);
    RectF r;
    turned.GetBounds(&r);
    // The far side is measured from the rounded corner, so the result covers the whole shape: an
    // extent from 3.4 to 10.2 gives x 3 and width 8, ending at 11.
    const float x = std::floor(r.X), y = std::floor(r.Y);
    return RectF(x, y, std::ceil(r.X + r.Width - x), std::ceil(r.Y + r.Height - y));
}
} // namespace

// Only a single feature still needs turning; for the other types GetBounds(false) has the angle in
// it already.
RectF CFeatureItem::GetRotatedBounds()
{
    if (featureType != FEATURE_TYPE_SINGLE)
        return GetBounds(false);
    const RectF box = GetBounds(false);
    if (rotationAngle == 0.0)
        return box;
    return TurnedWhole(box, rotationAngle, FindCentroid(nullptr));
}

void CFeatureItem::NoteArtDrawn()
{
    // Cleared first, so each early return leaves zero, which ArtOffTheBox reads as no art noted.
    artDrawn = PointF(0.0f, 0.0f);
    if (featureType != FEATURE_TYPE_SINGLE)
        return;
    CTileImage* image = LookUp(properties.m_image);
    if (image == nullptr)
        return;
    // the size of the bitmap the art is drawn into at scale 1
    const double w = std::ceil(static_cast<float>(image->GetWidth() * properties.m_scale));
    const double h = std::ceil(static_cast<float>(image->GetHeight() * properties.m_scale));
    // Rejects an overflowed or NaN product and a bitmap of less than one pixel, so artDrawn is
    // either zero on both axes or a usable size.
    if (std::isfinite(w) && std::isfinite(h) && w >= 1.0 && h >= 1.0)
        artDrawn = PointF(static_cast<REAL>(w), static_cast<REAL>(h));
}

// True when the art found now rounds to another size than the recorded dimensions, for example a
// box recorded at 64 whose image is 80 wide. Both sides are whole numbers, so the exact comparison
// of floats holds.
bool CFeatureItem::ArtOffTheBox()
{
    if (featureType != FEATURE_TYPE_SINGLE || !(artDrawn.X > 0.0f))
        return false;
    const double scale = properties.m_scale;
    // the box's sides as GetBounds takes them
    return artDrawn.X != static_cast<REAL>(std::ceil(ScaledSide(dimensions.X, scale))) ||
           artDrawn.Y != static_cast<REAL>(std::ceil(ScaledSide(dimensions.Y, scale)));
}

// The box extended to hold art larger than it, still unturned and from the same corner. Smaller
// art never shrinks it. A 64 wide item with a shadow of 3 has a box of 70; art of 80 makes it 86.
RectF CFeatureItem::PictureBounds()
{
    RectF box = GetBounds(false);
    if (!ArtOffTheBox())
        return box;
    // the art is drawn inside the shadow's margin from the box's corner (see DrawSingleFeature)
    const float margin = 2.0f * (properties.m_stroke.GetShow() ? static_cast<float>(properties.m_stroke.GetSize()) : 0.0f);
    box.Width = std::max(box.Width, artDrawn.X + margin);
    box.Height = std::max(box.Height, artDrawn.Y + margin);
    return box;
}

// The centre the picture turns about: the middle of the art when its size differs from the box,
// the middle of the box otherwise. With the box at x 7, a shadow of 3 and art of 80, the pivot
// lies at x 50. The caller passes the box from GetBounds(false).
PointF CFeatureItem::PicturePivot(const RectF& box)
{
    if (!ArtOffTheBox())
        return PointF(box.X + box.Width / 2.0f, box.Y + box.Height / 2.0f);
    const float margin = properties.m_stroke.GetShow() ? static_cast<float>(properties.m_stroke.GetSize()) : 0.0f;
    return PointF(box.X + margin + artDrawn.X / 2.0f, box.Y + margin + artDrawn.Y / 2.0f);
}

// A single feature never reports margins, as its overhang is worked out from artDrawn instead.
bool CFeatureItem::HasArtMargins() const
{
    return featureType != FEATURE_TYPE_SINGLE &&
           std::any_of(std::begin(artMargins), std::end(artMargins), [](int m) { return m != 0; });
}

RectF CFeatureItem::MarginPicture()
{
    const RectF b = GetBounds(false);
    if (!HasArtMargins())
        return b;
    // The margins are kept in the order left, top, right, bottom. Moving the corner out by the
    // left one means the width has to grow by left plus right.
    return RectF(b.X - static_cast<REAL>(artMargins[0]), b.Y - static_cast<REAL>(artMargins[1]),
                 b.Width + static_cast<REAL>(artMargins[0] + artMargins[2]),
                 b.Height + static_cast<REAL>(artMargins[1] + artMargins[3]));
}

// Measures how far the drawn art passes the bounds on each side. The margins are zeroed first, so
// a single feature or a failed ArtReach leaves none behind from an earlier measurement.
void CFeatureItem::NoteArtMargins()
{
    std::fill(std::begin(artMargins), std::end(artMargins), 0);
    RectF reach;
    if (featureType == FEATURE_TYPE_SINGLE || !ArtReach(&reach))
        return;
    const RectF b = GetBounds(false);
    // whole pixels, and no further than any picture could be drawn
    const auto past = [](double d) {
        // Art that stays inside the bounds gives a negative distance and so a margin of 0; 7.6
        // past the edge gives 8. The finite check and the cap also keep the cast to int in range.
        return std::isfinite(d) && d > 0.0 ? static_cast<int>(std::min(std::ceil(d), 16384.0)) : 0;
    };
    artMargins[0] = past(double(b.X) - reach.X);
    artMargins[1] = past(double(b.Y) - reach.Y);
    artMargins[2] = past((double(reach.X) + reach.Width) - (double(b.X) + b.Width));
    artMargins[3] = past((double(reach.Y) + reach.Height) - (double(b.Y) + b.Height));
}

// The area of the picture, which can pass the bounds. Other types use the noted margins, a single
// feature the real size of its art; when neither differs from the box, the base class decides.
RectF CFeatureItem::GetDangle()
{
    if (featureType != FEATURE_TYPE_SINGLE)
        return HasArtMargins() ? MarginPicture() : CItem::GetDangle();
    if (!ArtOffTheBox())
        return CItem::GetDangle();
    const RectF box = GetBounds(false);
    const RectF picture = PictureBounds();
    if (rotationAngle == 0.0)
        return picture;
    return TurnedWhole(picture, rotationAngle, PicturePivot(box));
}

RectF CFeatureItem::GetBoundsWithDangle()
{
    const RectF bounds = GetBounds(false);
    const RectF dangle = GetDangle();
    // An empty dangle is left out of the union, since its corner, say at the origin, would
    // otherwise stretch the result out to it.
    if (dangle.Width == 0.0f || dangle.Height == 0.0f)
        return bounds;
    RectF both;
    RectF::Union(both, bounds, dangle);
    return both;
}

// Hands over addresses only and changes nothing in the item. Apart from visible, these are fields
// the bounds calculation reads, so one newly read by GetBounds belongs in this list as well.
void CFeatureItem::FetchBounds() const
{
    for (const void* at : {static_cast<const void*>(&featureType), static_cast<const void*>(&rotationAngle),
                           static_cast<const void*>(&visible), static_cast<const void*>(&position),
                           static_cast<const void*>(&dimensions), static_cast<const void*>(&properties.m_scale),
                           static_cast<const void*>(&properties.m_stroke)})
        PrefetchBytes(at, 1);
}

// For a path or fill the point is where the centroid goes, whether or not centred is set. For the
// other types it is the centre or the top left corner, as the flag says.
void CFeatureItem::SetPosition(PointF point, bool centred)
{
    if (featureType == FEATURE_TYPE_PATH || featureType == FEATURE_TYPE_FILL) {
        // A translation: the placements, relative to the bounds, stay.
        const PointF c = FindCentroid(nullptr);
        Matrix move;
        move.Translate(point.X - c.X, point.Y - c.Y);
        Transform(&move, false);
        position = point;
        return;
    }
    if (featureType == FEATURE_TYPE_COMBINED) {
        if (centred) {
            Matrix move;
            // Moves the group's centre onto the point: at (10, 10) with 40 by 20, the target (100,
            // 100) gives a move of (70, 80).
            move.Translate(point.X - position.X - dimensions.X / 2.0f, point.Y - position.Y - dimensions.Y / 2.0f);
            Transform(&move, false);
            startingPoint = point;
        } else {
            startingPoint = point;
            position = point;
        }
        return;
    }
    if (centred) {
        const RectF r = GetRotatedBounds();
        position = PointF(point.X - r.Width / 2.0f, point.Y - r.Height / 2.0f);
    } else {
        position = point;
    }
    startingPoint = position;
    RefreshBox(1.0);
}

// ---------------------------------------------------------------- records

CTileImage* CFeatureItem::LookUp(const CFeatureListEntry& entry)
{
    if (imageList == nullptr)
        return nullptr;
    CTileImage* image = nullptr;
    if (!imageList->LoadTileImage(entry.fileName, entry.category, entry.artSet, &image) || image == nullptr)
        return nullptr;
    // a file that could not be read is missing artwork: drawn and hit as the stand-in
    if (!(image->GetWidth() > 0.0) || !(image->GetHeight() > 0.0))
        return nullptr;
    return image;
}

// Never returns an empty size: without usable art the answer is the square of MissingArtSide.
PointF CFeatureItem::ArtworkSize(CTileImage* image)
{
    if (image != nullptr && image->GetWidth() > 0.0 && image->GetHeight() > 0.0)
        return PointF(static_cast<REAL>(image->GetWidth()), static_cast<REAL>(image->GetHeight()));
    return PointF(static_cast<REAL>(MissingArtSide), static_cast<REAL>(MissingArtSide));
}

// The list is borrowed, not owned, and has to outlive its use by the item.
void CFeatureItem::SetImageList(CTileImageList* list)
{
    imageList = list;
    // an item read before its owner handed it the library: its size comes from the art now
    if (readWithoutLibrary && list != nullptr) {
        // Cleared before the size is taken, so this catching up happens once per read, not at each
        // later change of library.
        readWithoutLibrary = false;
        TakeArtSizeWhenUnknown();
    }
    // Done even when the recorded size stays, because the new library may hold the image at
    // another size.
    NoteArtDrawn();
}

void CFeatureItem::TakeArtSizeWhenUnknown()
{
    // A recorded size is kept as the map holds it, whatever the art's own size: the map is saved
    // back, and read again, with the size it was made with.
    if (SizeKnown(dimensions) || imageList == nullptr)
        return;
    PointF size;
    // Dimensions are only replaced by a usable size, so missing art leaves the item as it was
    // read, to be tried again.
    if (!ArtSizeOfKind(&size) || !SizeKnown(size))
        return;
    // The corner (single, combined) or the path stays: the art is drawn from there, as export and
    // print draw it.
    dimensions = size;
    artMissing = false;
    // The box and GetPenWidth both read the dimensions, so the new size must be in place before
    // this.
    RefreshBox(featureType == FEATURE_TYPE_SINGLE ? 1.0 : GetPenWidth());
    PreRenderItem(false, wxString(), RectF(0, 0, 0, 0));
}

// Gives the size in the form dimensions has for each type: the plain art size for a single feature
// or path, which the bounds scale later, the scaled cell for a fill, and the full extent for a
// combined one. Returns false when no image was found.
bool CFeatureItem::ArtSizeOfKind(PointF* size)
{
    const auto scale = static_cast<float>(properties.m_scale);
    switch (featureType) {
    case FEATURE_TYPE_SINGLE:
    case FEATURE_TYPE_PATH:
        return LookUpSize(properties.m_image, size);
    case FEATURE_TYPE_FILL: {
        // the largest scaled cell of the images placed, as placing them makes it
        std::vector<CFeatureListEntry> entries;
        if (!properties.GetMultipleImage())
            entries.push_back(properties.m_image);
        else if (!placementProperties.empty())
            for (const CFeatureProperties& placed : placementProperties)
                entries.push_back(placed.m_image);
        else
            entries = properties.GetFillImageArray();
        bool found = false;
        *size = PointF(0, 0);
        for (const CFeatureListEntry& entry : entries) {
            PointF art;
            if (!LookUpSize(entry, &art))
                continue;
            // Each axis takes its own maximum, so the cell may match no single image: 30 by 10 and
            // 20 by 40 at scale 2 give 60 by 80.
            size->X = std::max(size->X, art.X * scale);
            size->Y = std::max(size->Y, art.Y * scale);
            found = true;
        }
        return found;
    }
    case FEATURE_TYPE_COMBINED: {
        // from the group's corner to the far sides of its members' turned image boxes
        const size_t count = std::min({placementPoints.size(), placementAngles.size(), placementProperties.size()});
        bool found = false;
        // Starting from the corner keeps the size from going negative; parts of members left of or
        // above the corner add nothing.
        float right = position.X, bottom = position.Y;
        for (size_t i = 0; i < count; ++i) {
            PointF art;
            if (!LookUpSize(placementProperties[i].m_image, &art))
                continue;
            const auto memberScale = static_cast<float>(placementProperties[i].m_scale);
            const RectF box(placementPoints[i].X, placementPoints[i].Y, art.X * memberScale, art.Y * memberScale);
            GraphicsPath turned;
            turned.AddRectangle(box);
            Matrix turn;
            turn.RotateAt(static_cast<REAL>(placementAngles[i]),
                          PointF(box.X + box.Width / 2.0f, box.Y + box.Height / 2.0f));
            turned.Transform(&turn);
            RectF r;
            turned.GetBounds(&r);
            // With the group at (10, 10), a 40 by 20 member at (20, 20) turned 90 degrees spans x
            // 30 to 50 and y 10 to 50, so the group becomes 40 by 40.
            right = std::max(right, r.X + r.Width);
            bottom = std::max(bottom, r.Y + r.Height);
            found = true;
        }
        *size = PointF(right - position.X, bottom - position.Y);
        return found;
    }
    default:
        return false;
    }
}

// On failure size is left unwritten, so each caller has to supply its own fallback.
bool CFeatureItem::LookUpSize(const CFeatureListEntry& entry, PointF* size)
{
    CTileImage* image = LookUp(entry);
    if (image == nullptr)
        return false;
    *size = PointF(static_cast<REAL>(image->GetWidth()), static_cast<REAL>(image->GetHeight()));
    return true;
}

// Applies a record and returns whether anything was taken over. The order matters: refusals come
// first, then the shortcut for a changed name, then size, placements and position, and the redraw
// last.
bool CFeatureItem::SetProperties(CItemProperties* record)
{
    if (record == nullptr || record->GetItemType() != ITEM_FEATURE)
        return false;
    const CFeatureProperties copy = *static_cast<CFeatureProperties*>(record);
    // Project rule: a properties-locked item refuses every record, found artwork or not.
    if (propertiesLocked)
        return false;
    // An item showing the missing-art square counts as unknown, so applying the same record again
    // looks for its art once more instead of returning early.
    const bool known = SizeKnown(dimensions) && !artMissing;
    if (copy == properties && known)
        return false;
    // A new name changes neither size nor picture, so the box and the rendering are left alone.
    if (known && properties.IsOnlyNameDif(&copy)) {
        properties = copy;
        properties.ResetFlags();
        return true;
    }
    // Taken while the old size and scale still hold; it is what the position is corrected against
    // below.
    const PointF before = FindCentroid(nullptr);
    const double oldScale = properties.m_scale;
    bool reloaded = false;
    // The size is read again when the record really brings another image file, or when it was
    // never known and there is a library to ask.
    if ((copy.m_image.fileName != properties.m_image.fileName &&
         (copy.m_flags & CFeatureProperties::FLAG_IMAGE) != 0) ||
        (!known && imageList != nullptr)) {
        PointF size;
        if (LookUpSize(copy.m_image, &size)) {
            dimensions = size;
            artMissing = false;
        } else if (imageList != nullptr && featureType == FEATURE_TYPE_SINGLE) {
            // a single feature stands in as the missing-art square; fills and paths place nothing
            dimensions = ArtworkSize(nullptr);
            artMissing = true;
        }
        reloaded = true;
    }
    if (featureType == FEATURE_TYPE_FILL) {
        const bool multi = copy.GetMultipleImage();
        // Anything that changes the grid or the choice of images empties the points.
        // EnsurePlacements takes empty points as the sign to lay out the fill again, and that run
        // replaces the angles and records too.
        if (copy.m_fillSpacing != properties.m_fillSpacing || copy.m_scale != properties.m_scale ||
            copy.m_fillType != properties.m_fillType || copy.m_image != properties.m_image ||
            multi != properties.GetMultipleImage() || copy.GetMultipleMode() != properties.GetMultipleMode() ||
            (multi && copy.GetFillImageArray() != properties.GetFillImageArray()))
            placementPoints.clear();
    }
    properties = copy;
    // Compares the scale now held by the item, not the one in the incoming record, so what the
    // assignment really took over decides.
    if (reloaded || properties.m_scale != oldScale) {
        const PointF after = FindCentroid(nullptr);
        // Keeps the centre in place. A 100 by 100 single feature at (0, 0) going from scale 1 to 2
        // would move its centre from (50, 50) to (100, 100), so the corner becomes (-50, -50). For
        // a path or fill the centroid comes from the path, and the shift is zero.
        position = PointF(position.X + before.X - after.X, position.Y + before.Y - after.Y);
    }
    properties.ResetFlags();
    RefreshBox(1.0);
    PreRenderItem(false, wxString(), RectF(0, 0, 0, 0));
    return true;
}

// Adds one entry to each list, which keeps them in step. The record must be a feature record and
// not null; it is copied, so the caller keeps its own.
void CFeatureItem::AddToCombined(PointF point, double angle, CItemProperties* record)
{
    placementPoints.push_back(point);
    placementAngles.push_back(angle);
    placementProperties.push_back(*static_cast<CFeatureProperties*>(record));
}

// Hands out the item's live lists, not copies; a null argument skips that list. Whoever edits them
// must keep all three at the same length, and should not hold the pointers longer than the item
// lives.
void CFeatureItem::GetCombinedArrays(std::vector<PointF>** points, std::vector<double>** angles,
                                     std::vector<CFeatureProperties>** records)
{
    if (points != nullptr)
        *points = &placementPoints;
    if (angles != nullptr)
        *angles = &placementAngles;
    if (records != nullptr)
        *records = &placementProperties;
}

// ---------------------------------------------------------------- drawing a path or fill

void CFeatureItem::AddPoint(PointF point)
{
    if (IsUnset(startingPoint)) {
        startingPoint = point;
        return;
    }
    // The start stands in for the last point while the path has no segment yet.
    PointF last = startingPoint;
    if (GetNumberPoints() != 1)
        LastPathPoint(featurePath, last);
    // A point within half a unit on both axes is a repeat and is dropped: after (10, 10), the
    // point (10.4, 10.5) is ignored and (10.4, 10.6) is taken.
    if (std::fabs(point.X - last.X) <= 0.5f && std::fabs(point.Y - last.Y) <= 0.5f)
        return;
    if (!IsOverStartPoint(point))
        clickPath->AddLine(last, point);
    if (toolSettings.PenType == PEN_LINE) {
        // Points prepared as a preview go into the path in place of the straight line, so the
        // result matches what was previewed.
        if (previewPoints.empty()) {
            featurePath->AddLine(last, point);
        } else {
            featurePath->AddLines(previewPoints.data(), static_cast<INT>(previewPoints.size()));
        }
    } else if (toolSettings.PenType == PEN_BEZIER) {
        // With three of the four points on the new one, the curve starts out as a straight
        // segment. It isn't added to featurePath here.
        bezierPoints[0] = last;
        bezierPoints[1] = point;
        bezierPoints[2] = point;
        bezierPoints[3] = point;
    }
}

// Finishes the drawing: closes a fill, gives the item its ID, then renders it. The path has to be
// complete before the box is refreshed, because the bounds come from it.
void CFeatureItem::CreateFeature(Bitmap** slot)
{
    if (featureType == FEATURE_TYPE_FILL) {
        PointF last;
        // Only a gap of more than half a unit on some axis gets a closing segment; a fill that
        // ends on its start would otherwise gain a segment of almost no length.
        if (LastPathPoint(featurePath, last) && !IsUnset(startingPoint) &&
            (std::fabs(last.X - startingPoint.X) > 0.5f || std::fabs(last.Y - startingPoint.Y) > 0.5f)) {
            if (toolSettings.PenType == PEN_BEZIER) {
                // A straight segment back to the start, finished as the pen finishes its curves.
                bezierPoints[0] = last;
                bezierPoints[1] = startingPoint;
                bezierPoints[2] = startingPoint;
                bezierPoints[3] = startingPoint;
                FinishBezier(startingPoint);
            } else if (!previewPoints.empty()) {
                // A copy, so the preview list itself doesn't gain the starting point.
                std::vector<PointF> points(previewPoints);
                points.push_back(startingPoint);
                featurePath->AddLines(points.data(), static_cast<INT>(points.size()));
            } else {
                featurePath->AddLine(last, startingPoint);
            }
        }
        // Done even when the ends already meet, so the figure is marked closed and its start and
        // end are joined as a corner.
        featurePath->CloseFigure();
    }
    itemID = GetNewUniqueID();
    // The bitmap slot stays the caller's; without one the item keeps the slot it has.
    if (slot != nullptr)
        renderBitmap = slot;
    previewPoint = kUnset;
    RefreshBox(GetPenWidth());
    PreRenderItem(false, wxString(), RectF(0, 0, 0, 0));
}

// Returns the item to the state before its first point. With keepAngle the box isn't refreshed
// either and stays as it was.
void CFeatureItem::Reset(bool keepAngle)
{
    startingPoint = kUnset;
    featurePath->Reset();
    clickPath->Reset();
    for (PointF& p : bezierPoints)
        p = kUnset;
    // Only lets go of the slot; the bitmap isn't freed here.
    renderBitmap = nullptr;
    boundingBox.SetCornerHandlesOnly(false);
    ClearPlacements();
    if (!keepAngle) {
        rotationAngle = 0.0;
        RefreshBox(GetPenWidth());
    }
}

// ---------------------------------------------------------------- storage

void CFeatureItem::Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity)
{
    ar.StartObjectGroup(ITEM_FEATURE);
    CItem::Serialize(ar, fileVersionMajor, fileVersionMinor, identity);
    SerializeReadPath(ar, &featurePath);
    SerializeReadPath(ar, &clickPath);
    // Used for storing only: while loading, the type here is still the one from before the read,
    // so the decision is made again below as stored.
    const bool withPlacements = featureType == FEATURE_TYPE_FILL || featureType == FEATURE_TYPE_COMBINED;
    if (ar.IsStoring()) {
        ar.AddAttribute(XMLAttributeVLT::Dimensions, dimensions);
        ar.AddAttribute(XMLAttributeVLT::Position, position);
        ar.AddAttribute(XMLAttributeVLT::Type, static_cast<int>(featureType));
        properties.Serialize(ar);
        if (withPlacements) {
            // Writes complete entries only, so the announced count always matches the entries that
            // follow.
            const size_t count = std::min({placementPoints.size(), placementAngles.size(), placementProperties.size()});
            ar.AddChildrenCount(static_cast<int>(count));
            for (size_t i = 0; i < count; ++i) {
                ar.AddAttribute(XMLAttributeVLT::Position, placementPoints[i]);
                ar.AddAttribute(XMLAttributeVLT::Angle, placementAngles[i]);
                placementProperties[i].Serialize(ar);
            }
        }
        ar.EndObjectGroup();
        return;
    }
    ar.LoadAttribute(XMLAttributeVLT::Dimensions, dimensions);
    ar.LoadAttribute(XMLAttributeVLT::Position, position);
    int type = 0;
    ar.LoadAttribute(XMLAttributeVLT::Type, type);
    // A type outside the known range becomes a single feature, so that no switch in this class
    // meets a value it doesn't know.
    featureType = type >= FEATURE_TYPE_SINGLE && type <= FEATURE_TYPE_COMBINED ? static_cast<FeatureType>(type)
                                                                               : FEATURE_TYPE_SINGLE;
    // Brings the path kind and the handles in line with the type just read.
    SetFeatureType(featureType);
    properties.Serialize(ar);
    // Fills carry their placements only after file version 0.21: a 0.21 file has none to read,
    // 0.22 and 1.0 do. A fill left without points gets them from EnsurePlacements.
    const bool stored = featureType == FEATURE_TYPE_COMBINED ||
                        (featureType == FEATURE_TYPE_FILL && (fileVersionMajor > 0 || fileVersionMinor > 21));
    if (stored) {
        ClearPlacements();
        int count = 0;
        ar.LoadChildrenCount(count);
        int i = 0;
        // The count from the file isn't relied on alone: the loop also ends when the archive holds
        // no further entry, so an inflated count can't grow the lists.
        for (; i < count && ar.HoldsMore({GetXMLAttributeName(XMLAttributeVLT::Position), GetXMLAttributeName(XMLAttributeVLT::Angle)}); ++i) {
            PointF point;
            double angle = 0.0;
            CFeatureProperties record;
            ar.LoadAttribute(XMLAttributeVLT::Position, point);
            ar.LoadAttribute(XMLAttributeVLT::Angle, angle);
            record.Serialize(ar);
            // Checked before anything is added, so a broken entry leaves the three lists at equal
            // length and i counts only whole entries.
            if (!ar.IsOk())
                break;
            placementPoints.push_back(point);
            placementAngles.push_back(angle);
            placementProperties.push_back(record);
        }
        ar.ExpectCounted(static_cast<std::size_t>(i), count);
    }
    RefreshBox(GetPenWidth());
    // Remembered for SetImageList, which takes the art size later; without a library the next call
    // returns at once.
    readWithoutLibrary = imageList == nullptr;
    TakeArtSizeWhenUnknown();
    ar.EndObjectGroup();
}

// ---------------------------------------------------------------- fill placement

bool CFeatureItem::IsScatterRandomPointValid(GraphicsPath* outline, PointF p, PointF size,
                                             std::vector<PointF>* accepted)
{
    if (outline == nullptr || !outline->IsVisible(p, nullptr))
        return false;
    if (accepted == nullptr || accepted->empty())
        return true;
    for (const PointF& q : *accepted)
        if (ScatterBoxesOverlap(p, q, size))
            return false;
    return true;
}

// Called after a feature has been placed: moves entry and index on to the next image and sets the
// cell and step for it.
void CFeatureItem::GetUpdatedMultiImage(CFeatureListEntry* entry, PointF* cell, PointF* step, double factor,
                                        std::vector<CFeatureListEntry>* list, int* index)
{
    const auto scale = static_cast<float>(properties.m_scale);
    const auto f = static_cast<float>(factor);
    PointF size;
    if (!LookUpSize(*entry, &size))
        size = dimensions;
    *cell = PointF(size.X * scale, size.Y * scale);
    // Dimensions grow to the largest cell met so far and never shrink during a run, since the
    // margin of the fill's bounds is made from them.
    dimensions.X = std::max(dimensions.X, cell->X);
    dimensions.Y = std::max(dimensions.Y, cell->Y);
    *step = PointF(cell->X * f, cell->Y * f);
    const int count = static_cast<int>(list->size());
    if (count > 1) {
        if (properties.GetMultipleMode() == FEATURE_LIST_MODE_IN_ORDER) {
            *index += 1;
        } else {
            // Draws again until the image differs from the last, so none comes twice in a row. The
            // count above 1 is what lets this loop end.
            int next = *index;
            while (next == *index)
                next = std::rand() % count;
            *index = next;
        }
    }
    // Wraps the in-order sequence: with three images the index runs 0, 1, 2, 0. It also brings an
    // empty list back to 0.
    if (*index >= count)
        *index = 0;
    if (count > 0)
        *entry = (*list)[static_cast<size_t>(*index)];
    if (!LookUpSize(*entry, &size))
        size = dimensions;
    *cell = PointF(size.X * scale, size.Y * scale);
    // The step has to suit both the image just placed and the next one: cells of 40 and 60 at
    // factor 1 give a step of 60.
    step->X = std::max(step->X, cell->X * f);
    step->Y = std::max(step->Y, cell->Y * f);
}

// Walks a grid outward from the outline's centroid in four quadrants, collects the accepted
// points, then stores them sorted. The results use the outline's coordinates, which
// EnsurePlacements has moved to the corner of the bounds.
void CFeatureItem::GenerateFeaturesInPath(GraphicsPath* outline)
{
    std::vector<CFeatureListEntry> list = properties.GetFillImageArray();
    const bool multi = properties.GetMultipleImage();
    CFeatureListEntry current = multi ? (list.empty() ? CFeatureListEntry() : list.front()) : properties.m_image;
    int listIndex = 0;
    const auto scale = static_cast<float>(properties.m_scale);
    PointF size;
    if (!LookUpSize(current, &size))
        size = dimensions;
    PointF cell(size.X * scale, size.Y * scale);
    // Starts from the first image's cell, dropping the maximum of an earlier run; with several
    // images GetUpdatedMultiImage raises it again.
    dimensions = cell;

    const PointF c = CItem::FindCentroid(outline);
    // Flattened for the bounds only; the visibility tests use the outline itself.
    std::unique_ptr<GraphicsPath> flat(outline->Clone());
    flat->Flatten(nullptr, 0.25f);
    RectF bounds;
    flat->GetBounds(&bounds);
    const float left = bounds.X, top = bounds.Y, right = bounds.X + bounds.Width, bottom = bounds.Y + bounds.Height;

    // The spacing is a percentage of the cell: 150 makes a 40 wide cell step by 60.
    const double factor = properties.m_fillSpacing / 100.0;
    PointF step(static_cast<REAL>(cell.X * factor), static_cast<REAL>(cell.Y * factor));
    // Fixed from the first step, so odd rows are shifted equally even when the step changes with
    // the images.
    const float brickShift = step.X / 2.0f;
    const FeatureFillType fill = properties.m_fillType;

    std::vector<PointF> accepted;
    std::vector<CFeatureListEntry> entries;
    CScatterIndex index(step);
    bool stopped = false;

    // One grid point: the candidate by the fill type, accepted or not.
    auto visit = [&](float x, float y, bool shifted) {
        PointF candidate;
        if (fill == FEATURE_FILL_TYPE_TILE || fill == FEATURE_FILL_TYPE_BRICK) {
            // The shift comes before the visibility test, so the place where the feature will
            // stand is what must lie inside the outline.
            candidate = PointF(shifted && fill == FEATURE_FILL_TYPE_BRICK ? x + brickShift : x, y);
            if (!outline->IsVisible(candidate, nullptr))
                return;
        } else if (fill == FEATURE_FILL_TYPE_SCATTER) {
            const float cx = Uniform(static_cast<double>(x) - cell.X, static_cast<double>(x) + cell.X);
            const float cy = Uniform(static_cast<double>(y) - cell.Y, static_cast<double>(y) + cell.Y);
            candidate = PointF(cx, cy);
            // Each grid point gets one try. A rejected candidate isn't drawn again, so a scatter
            // fill usually holds fewer features than the grid has points.
            if (!outline->IsVisible(candidate, nullptr) || index.Overlaps(candidate, step, accepted))
                return;
        } else {
            return;
        }
        // The number passed is the position the candidate is about to take in accepted, so this
        // has to come before the push.
        index.Add(candidate, accepted.size());
        accepted.push_back(candidate);
        if (multi && !list.empty()) {
            // Stored before current moves on, so entries and accepted stay matched by index.
            entries.push_back(current);
            GetUpdatedMultiImage(&current, &cell, &step, factor, &list, &listIndex);
        }
    };

    // A quadrant: rows from y0 by dirY, columns from the row's start by dirX; firstOdd says
    // whether the first row has an odd row number (brick shift).
    auto quadrant = [&](int dirY, int dirX, bool firstOdd) {
        // Once the step is unusable the remaining quadrants are skipped too, as they share it.
        if (stopped || !StepUsable(step)) {
            stopped = true;
            return;
        }
        bool odd = firstOdd;
        // Forward walks start on the centroid, backward ones a step away, so the centre row and
        // column are visited once: from x 100 with step 30, one side takes 100, 130 and the other
        // 70, 40.
        for (float y = dirY > 0 ? c.Y : c.Y - step.Y; dirY > 0 ? y < bottom : y > top;) {
            for (float x = dirX > 0 ? c.X : c.X - step.X; dirX > 0 ? x < right : x > left;) {
                visit(x, y, odd);
                // Placing a feature may have changed the step through GetUpdatedMultiImage, so it
                // is checked again before it is used to advance.
                if (!StepUsable(step)) {
                    stopped = true;
                    return;
                }
                x = dirX > 0 ? x + step.X : x - step.X;
            }
            if (!StepUsable(step)) {
                stopped = true;
                return;
            }
            y = dirY > 0 ? y + step.Y : y - step.Y;
            odd = !odd;
        }
    };
    // The centre row counts as even and the first row above it as odd, so both halves of a row get
    // the same brick shift. The order of the calls also sets which image of a list lands where.
    quadrant(+1, +1, false);
    quadrant(+1, -1, false);
    quadrant(-1, -1, true);
    quadrant(-1, +1, true);

    ClearPlacements();
    if (accepted.empty() || (multi && entries.empty())) {
        // A fill too small for any grid point still gets one feature at its centroid. That also
        // keeps the points from staying empty, which would make EnsurePlacements lay the fill out
        // on every call.
        placementPoints.push_back(c);
        placementAngles.push_back(0.0);
        CFeatureProperties record;
        if (multi)
            record.m_image = current;
        placementProperties.push_back(record);
        return;
    }
    // Stable order by y, then x.
    std::vector<size_t> order(accepted.size());
    // Sorting indices instead of points lets each point find its own image in entries afterwards.
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const PointF& p = accepted[a];
        const PointF& q = accepted[b];
        return p.Y < q.Y || (p.Y == q.Y && p.X < q.X);
    });
    placementPoints.reserve(order.size());
    placementAngles.reserve(order.size());
    placementProperties.reserve(order.size());
    const CFeatureProperties defaults;  // built once: the constructor reads the factory defaults
    for (size_t i : order) {
        placementPoints.push_back(accepted[i]);
        placementAngles.push_back(0.0);
        CFeatureProperties record(defaults);
        // With one image the records keep the defaults, and readers take the image from the item's
        // own properties, as GetPerimeterPath does.
        if (multi)
            record.m_image = entries[i];
        placementProperties.push_back(record);
    }
}

// Lays a fill out on demand. Existing points, read from a file or made earlier, are kept, so a
// scatter fill doesn't change its look from call to call.
void CFeatureItem::EnsurePlacements()
{
    if (featureType != FEATURE_TYPE_FILL || !placementPoints.empty())
        return;
    const RectF bounds = GetBounds(false);
    std::unique_ptr<GraphicsPath> outline(featurePath->Clone());
    Matrix move;
    // Moving the outline to the corner of the bounds makes the placements relative to it, so a
    // moved fill keeps them. Whoever uses them adds the corner back.
    move.Translate(-bounds.X, -bounds.Y);
    outline->Transform(&move);
    GenerateFeaturesInPath(outline.get());
}
