#pragma once
// CFeatureItem: placed artwork from the feature library, of one of four kinds: a single image
// (a box item), images repeated along an open path, images scattered inside a closed path (a
// fill), or a combined set of single images each with its own position, angle and record.
//
// Fill and combined features hold three parallel placement lists: for a fill, the centre of
// each scattered image relative to the top-left corner of the item's bounds (a cache: emptied
// lists are generated anew), for a combined set the top-left corner of each member's image box
// in map units, its angle and its record.
#include <vector>

#include "items/toolsettings/DrawToolSettings.h"
#include "items/core/Item.h"
#include "properties/annotation/FeatureProperties.h"
#include "properties/PropertyEnums.h"

class CTileImage;
class CTileImageList;

class CFeatureItem : public CItem
{
public:
    // A single feature (kind 34, box item) with the feature defaults, no size and no start point.
    CFeatureItem();
    // Copies everything but the tool settings, which a copy holds at their defaults.
    CFeatureItem(const CFeatureItem& source);
    CFeatureItem& operator=(const CFeatureItem& source);
    ~CFeatureItem() override;

    CItem* Clone() override;
    // Path and fill: moves the centroid onto the point. Combined: centred, the box's centre onto
    // the point; otherwise its corner. Single: the box's corner (centred: the rotated box's
    // centre) onto the point.
    void SetPosition(Gdiplus::PointF point, bool flag) override;
    CItemProperties* GetProperties() override { return &properties; }
    CFeatureProperties GetFeatureProperties() const { return properties; }
    // Applies a feature record; false when nothing was applied. A properties-locked item refuses
    // every record; an unlocked one whose artwork was never found retries the lookup even for an
    // unchanged record.
    bool SetProperties(CItemProperties* record) override;
    CToolSettings* GetToolSettings() override { return &toolSettings; }
    void SetToolSettings(CToolSettings* settings) override;
    void AddPoint(Gdiplus::PointF point) override;

    Gdiplus::RectF GetBounds(bool unrotated) override;
    Gdiplus::RectF GetRotatedBounds() override;
    // A single feature whose art is drawn at another size than its box (a map that records
    // another size than its art's): the rectangle its cached picture covers where the window
    // composes it, turned with the item; empty otherwise. The box, the hit area and the recorded
    // size stay as they are; what is drawn and redrawn of the feature covers its whole art.
    Gdiplus::RectF GetDangle() override;
    Gdiplus::RectF GetBoundsWithDangle() override;
    // Asks for the memory GetRotatedBounds of a single feature reads (see Prefetch.h).
    void FetchBounds() const;
    Gdiplus::PointF FindCentroid(Gdiplus::GraphicsPath* path) override;
    double GetPenWidth() override;
    Gdiplus::GraphicsPath* GetItemPath() override { return featurePath; }
    // Transforms: single and combined features are box items (their art is moved, turned and
    // scaled here); path and fill features use the base's, a fill losing its placements to any
    // change that is not a pure translation. Each returns the rectangle to redraw.
    Gdiplus::RectF Transform(Gdiplus::Matrix* matrix, bool render) override;
    // As Transform, also scaling the art by the matrix's factor when it is a pure scaling; a
    // factor of 0 or less, or not finite, leaves the scales as they are.
    Gdiplus::RectF TransformWithScale(Gdiplus::Matrix* matrix, bool render) override;
    Gdiplus::RectF Rotate(Gdiplus::PointF from, Gdiplus::PointF to, bool dragging) override;
    Gdiplus::RectF Rotate(double degrees, Gdiplus::PointF pivot, bool dragging, bool aroundPivot) override;
    // A corner drag: Scale kept within [0.05, 8], the opposite corner fixed.
    Gdiplus::RectF Scale(Gdiplus::PointF from, Gdiplus::PointF to, bool keepProportions, bool dragging,
                         bool withChildren) override;
    Gdiplus::RectF Flip(bool horizontal, bool vertical) override;
    Gdiplus::RectF Flip(bool horizontal, bool vertical, Gdiplus::PointF pivot) override;
    Gdiplus::RectF MovePoints(Gdiplus::PointF from, Gdiplus::PointF to, bool dragging) override;
    void SetBothItemPaths(Gdiplus::GraphicsPath* itemPath, Gdiplus::GraphicsPath* clickPath) override;
    bool DeleteNode(Gdiplus::PointF point, Gdiplus::RectF* dirty) override;
    bool AddNode(Gdiplus::PointF point) override;
    // Grows the rectangle for the automatic label below the box, and for the art drawn past it.
    void AddAutoLabelRect(Gdiplus::RectF* rect) override;
    // The cursor over a single feature's box: a scale cursor turned with the item, 1 inside, 0 else.
    int ProcessTransformEditMouseOver(Gdiplus::PointF point, bool* overRotate) override;
    bool ProcessTransformEditLDown(Gdiplus::PointF point) override;
    void SetSelected(bool select, Gdiplus::PointF point, CAppData appData) override;
    // RepeatedDeselectPass of a single feature, whose deselect is its own: its placement and
    // size are noted with its state.
    int RepeatedDeselectPassOfSingle(std::uint64_t context);
    bool AreBoundsOverlapping(Gdiplus::RectF rect);
    // Single: the image centre reprojected (left where it is when outside the valid range);
    // fills lose their placements; the rest as the base.
    void TransformProjection(CBaseProjection* from, CBaseProjection* to) override;
    // The base's box; path and fill features also show their outline in white (not while their
    // points are edited).
    void DrawSelectionBox(Gdiplus::Graphics* graphics, PointEditPointType kind, double scale) override;
    // Stores the view context; a change of tool refreshes the box.
    void SetAppData(const CAppData& appData) override;

    // Whether the context's mouse point hits the feature: opaque art for an unselected single
    // feature, the box once selected, image boxes along a path, the base's test for a fill.
    bool ContainsPoint(CAppData appData) override;
    // Outer kind: the outlines of the opaque art where it is drawn; any other kind the item path.
    void GetPerimeterPath(Gdiplus::GraphicsPath* out, PerimeterPath kind) override;
    // The name centred below the unrotated art box (single and combined), the base's for a fill.
    void DrawAutoLabel(Gdiplus::Graphics* graphics, wxString face, Gdiplus::Color colour, double size,
                       double opacity, double scale) override;
    // Appends one outline of the art placed with its top-left corner at the point (flipped,
    // scaled, and turned for a single feature); what out already holds is left as it is. An
    // outline wholly at negative x or y is left out.
    void AddImageOutlineToPerimeterPath(Gdiplus::GraphicsPath* out, CTileImage* image, Gdiplus::PointF corner);
    // By kind: the single image, the images along the path, the fill or the combined members.
    void Draw(Gdiplus::Graphics* graphics, bool live, bool ownBitmap, double scale) override;
    // Single features are cached unrotated and turned here, about the centre of their art (the
    // centre of their bounds when the art is missing or of the box's size).
    void RenderItem(Gdiplus::Graphics* graphics) override;
    // A single feature's cached picture holds its box and the art drawn from the box's corner at
    // the art's own size, also where that reaches past the box.
    void PreRenderItem(bool live, wxString name, Gdiplus::RectF rect) override;
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity) override;

    // Stores the kind: path and fill get the open and closed path kinds (false), the box kinds
    // the point kind with corner handles only (true).
    bool SetFeatureType(FeatureType type);
    FeatureType GetFeatureType() const { return featureType; }
    // Stores the art library; a feature read without it that records no size takes its art's.
    void SetImageList(CTileImageList* list);
    CTileImageList* GetImageList() const { return imageList; }
    void SetSize(Gdiplus::PointF size) { dimensions = size; }
    // Artwork that cannot be found or has no pixels stands in as a square of this side, drawn
    // with the missing-art hint, so that the item can be seen, selected and moved.
    static constexpr double MissingArtSide = 64.0;
    // The image's size in pixels, or the stand-in square when the image is null or has no pixels.
    static Gdiplus::PointF ArtworkSize(CTileImage* image);
    Gdiplus::PointF GetSize() const { return dimensions; }
    // A side of the single kind's box in pixels (its size times the scale), taken at single
    // precision before it is cut or raised to whole pixels: a scale read back from a map's text
    // form differs from the one saved in its last digits, which must not move the box by a pixel.
    static double ScaledSide(double side, double scale) { return static_cast<float>(side * scale); }
    Gdiplus::PointF GetPosition() const { return position; }

    // Combined members: appends a position, an angle (degrees) and a copy of the record.
    void AddToCombined(Gdiplus::PointF point, double angle, CItemProperties* record);
    // The item's own placement lists (not copies).
    void GetCombinedArrays(std::vector<Gdiplus::PointF>** points, std::vector<double>** angles,
                           std::vector<CFeatureProperties>** records);

    // Finishes an item being created: closes a fill outline, a new id, the bitmap slot, the box
    // and the cached bitmap.
    void CreateFeature(Gdiplus::Bitmap** slot);
    // Empties the item for the next placement; without keepAngle also its angle.
    void Reset(bool keepAngle);

    // Drawing by kind; prerender is set when drawing into the item's own bitmap at scale 1.
    void DrawSingleFeature(Gdiplus::Graphics* graphics, bool prerender, double scale);
    // One image of the artwork centred on the point (scaled unless the item has its bitmap slot).
    void DrawFeatureAtPoint(Gdiplus::Graphics* graphics, Gdiplus::PointF point, double scale);
    void DrawPathFeature(Gdiplus::Graphics* graphics, bool prerender, double scale);
    void DrawFillFeature(Gdiplus::Graphics* graphics, bool prerender, double scale);
    void DrawCombinedFeature(Gdiplus::Graphics* graphics, bool prerender, double scale);
    // The segment being drawn, from the last placed point to the pointer, added to work at
    // scale s for the line and Bezier pens (the Bezier with its guides); nothing while the
    // pointer is within half a pixel of that point.
    void AddPointerSegment(Gdiplus::GraphicsPath* work, Gdiplus::Graphics* g, double s);
    // The image places of a path: every vertex (consecutive duplicates once) and, per cubic
    // segment, its start and its points at t = 1/4 and 3/4; the last point always. A point
    // followed by fewer than three points is a plain point.
    static void GetPathFeaturePoints(Gdiplus::GraphicsPath* path, std::vector<Gdiplus::PointF>* out);
    // The same over points and their types (as a path holds them).
    static void GetPathFeaturePoints(const std::vector<Gdiplus::PointF>& points, const std::vector<unsigned char>& types,
                                     std::vector<Gdiplus::PointF>* out);

    // Fill placement: replaces the three placement lists by a walk over the outline from its
    // centroid (tiles, bricks or scatter), and sets the size to the (largest) scaled cell.
    void GenerateFeaturesInPath(Gdiplus::GraphicsPath* outline);
    // Generates the placements when there are none, in map units relative to the corner of the
    // item's bounds (the space the cached bitmap is drawn in at scale 1).
    void EnsurePlacements();
    // True when the candidate lies inside the outline and its box (size, centred) overlaps none
    // of the accepted points' boxes of the same size with a positive area.
    static bool IsScatterRandomPointValid(Gdiplus::GraphicsPath* outline, Gdiplus::PointF candidate,
                                          Gdiplus::PointF size, std::vector<Gdiplus::PointF>* accepted);
    // After a multi-image placement: the step to the next placement and the next list entry.
    void GetUpdatedMultiImage(CFeatureListEntry* entry, Gdiplus::PointF* cell, Gdiplus::PointF* step,
                              double factor, std::vector<CFeatureListEntry>* list, int* index);

    CTileImageList* imageList;               // borrowed
    Gdiplus::PointF dimensions;              // width (X) and height (Y) of the artwork
    bool artMissing = false;                 // dimensions are the stand-in square: look the art up again
    bool readWithoutLibrary = false;         // read from a map before the library was handed over
    // A single feature's art as drawn at scale 1 (its own size times Scale, whole pixels), noted
    // whenever its box is refreshed or its picture drawn; (0, 0) when the art is not found.
    Gdiplus::PointF artDrawn{0.0f, 0.0f};
    // How far, in whole pixels, the art of a path, fill or combined feature reaches past its
    // bounds on each side (left, top, right, bottom), noted when its picture is drawn: its
    // picture is then drawn that much larger and composed from that much further out.
    int artMargins[4] = {0, 0, 0, 0};
    Gdiplus::PointF position;
    CFeatureProperties properties;
    CFeatureToolSettings toolSettings;
    FeatureType featureType;
    Gdiplus::GraphicsPath* featurePath;      // owned
    std::vector<Gdiplus::PointF> placementPoints;
    std::vector<double> placementAngles;
    std::vector<CFeatureProperties> placementProperties;

private:
    // What a single feature's deselect reads beyond the item's state: its bounds and centre.
    struct DeselectInputs {
        FeatureType type;
        Gdiplus::PointF position, dimensions;
        double scale;
        bool stroke;
        int strokeSize;
        bool operator==(const DeselectInputs&) const = default;
    };
    DeselectInputs ReadDeselectInputs() const
    {
        return {featureType, position, dimensions, properties.m_scale, properties.m_stroke.GetShow(),
                properties.m_stroke.GetSize()};
    }
    DeselectInputs deselectInputs{};
    // The artwork of the entry in the library, or null (also for an image that has no pixels).
    CTileImage* LookUp(const CFeatureListEntry& entry);
    // The artwork's size in pixels (a vector image's own size); false when not found.
    bool LookUpSize(const CFeatureListEntry& entry, Gdiplus::PointF* size);
    void RefreshBox(double width);
    // Notes artDrawn from the library.
    void NoteArtDrawn();
    // Single kind: the unrotated rectangle of its cached picture, the box grown right and down to
    // the art drawn from its corner; the box itself when the art is not found.
    Gdiplus::RectF PictureBounds();
    // Whether the art is found and drawn at another size than the box holds.
    bool ArtOffTheBox();
    // The point the cached picture turns about: the centre of the art drawn from the box's corner
    // (as the export turns it), or of the box.
    Gdiplus::PointF PicturePivot(const Gdiplus::RectF& box);
    // The rectangle (map units) the images of a path, fill or combined feature cover where its
    // picture draws them; false when it draws none.
    bool ArtReach(Gdiplus::RectF* reach);
    // Notes artMargins from ArtReach and the bounds (zero for a single feature).
    void NoteArtMargins();
    bool HasArtMargins() const;
    // The bounds grown by artMargins.
    Gdiplus::RectF MarginPicture();
    void ClearPlacements();
    // A feature read from a map whose recorded size is none on an axis (or not a size) takes the
    // size of its art once the art is found, so that its box, its cached picture and its hit area
    // hold the art its drawing puts on the map: a single or path feature its image's size, a fill
    // its largest scaled cell, a combined feature the box from its corner over its members. Its
    // place stays. A recorded size is kept as read.
    void TakeArtSizeWhenUnknown();
    // That size by kind; false when no art of it is found.
    bool ArtSizeOfKind(Gdiplus::PointF* size);
};
