#pragma once
// CLegendItem: a framed box on the map that explains its symbols by sample items. Each sample is
// an ordinary item of one of twelve kinds, kept where and as large as it was drawn, and every
// sample but a label gets an automatic text (the name in its own record) drawn to its right.
//
// Sources by topic: LegendItem.cpp (samples, copies, storage), LegendBox.cpp (drawing the box
// with the tool, bounds, records, transforms), LegendDraw.cpp (the box, the samples, the texts
// and the combined bitmap), LegendAdd.cpp (the Add hooks and the text boxes), LegendEditing.cpp
// (deleting, records, visibility, centring and aligning samples).
#include <memory>
#include <vector>

#include "items/toolsettings/LegendToolSettings.h"
#include "items/core/parent/ParentItem.h"
#include "properties/annotation/LegendProperties.h"

struct CLegendSelectionRecords;

class CLegendItem : public CParentItem
{
public:
    // A legend (kind 32, closed) with no samples, an empty box and the Line pen.
    CLegendItem();
    // Deep copies: the samples are copied, and the copy's selection names its own samples.
    CLegendItem(const CLegendItem& source);
    CLegendItem& operator=(const CLegendItem& source);
    // Frees the box path and every sample.
    ~CLegendItem() override;

    CItem* Clone() override;

    // ---------------------------------------------------------------- samples
    // The sample vector of the kind; null for a kind the legend does not hold.
    std::vector<CItem*>* GetItemArrayForItem(ItemType type) override;
    // Every sample in drawing order (labels last); not cleared first.
    void GetAllChildrenVector(std::vector<CItem*>* children) override;
    // A new copy of every selected sample, in drawing order.
    void CopyChildren(std::vector<CItem*>* out) override;
    Gdiplus::GraphicsPath* GetItemPath() override { return boxPath; }
    CItemProperties* GetProperties() override { return &properties; }
    CLegendProperties GetItemProperties() const { return properties; }
    CToolSettings* GetToolSettings() override { return &toolSettings; }
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity) override;

    // ---------------------------------------------------------------- the box (LegendBox.cpp)
    void SetToolSettings(CToolSettings* settings) override;
    void SetImageLists(CTileImageList* artwork, CTileImageList* textures);
    double GetPenWidth() override;
    Gdiplus::RectF GetBounds(bool rotated) override;
    // Any path widened by the border, corners truncated toward zero, one pixel of margin before
    // and two after.
    Gdiplus::RectF GetBounds(Gdiplus::GraphicsPath* path, bool rotated);
    void AddPoint(Gdiplus::PointF point) override;
    void FinalizeShapePath() override;
    void Create(CTileImageList* artwork, CTileImageList* textures, Gdiplus::Bitmap** renderSlot,
                Gdiplus::Bitmap** combinedSlot, bool simplify, double tolerance);
    void Reset();
    void SetPosition(Gdiplus::PointF target, bool flag) override;
    using CParentItem::Transform;
    Gdiplus::RectF Transform(Gdiplus::Matrix* matrix, bool apply, bool second, bool third) override;
    using CParentItem::ProcessTransformTool;
    Gdiplus::RectF ProcessTransformTool(Gdiplus::PointF from, Gdiplus::PointF to, bool keepProportions,
                                        bool dragging, bool skipWater, bool withChildren, CItem* item) override;
    Gdiplus::RectF ChildPointsEdit(Gdiplus::PointF from, Gdiplus::PointF to, bool dragging) override;
    // Turning or flipping selected samples: their texts redrawn where they were as well as where
    // they go.
    Gdiplus::RectF Rotate(Gdiplus::PointF from, Gdiplus::PointF to, bool dragging) override;
    Gdiplus::RectF Rotate(double degrees, Gdiplus::PointF centre, bool dragging, bool aboutCentre) override;
    Gdiplus::RectF Flip(bool horizontal, bool vertical) override;
    Gdiplus::RectF Flip(bool horizontal, bool vertical, Gdiplus::PointF axis) override;
    // Grows the rectangle by the text boxes of the selected samples (texts shown only).
    void AddAllSelectedItemLabelBounds(Gdiplus::RectF* rect);
    template <class Step>
    Gdiplus::RectF WithSampleTexts(Step step);
    bool SetProperties(CItemProperties* record) override;
    bool SetLabelProperties(CLabelProperties record, Gdiplus::RectF* dirty, std::vector<int>* ids) override;

    // ---------------------------------------------------------------- drawing (LegendDraw.cpp)
    void Draw(Gdiplus::Graphics* graphics, bool live, bool ownBitmap, double scale) override;
    void Draw(SvgGraphics* graphics, double scale) override;
    using CParentItem::DrawChildren;
    bool DrawChildren(Gdiplus::Graphics* graphics, double scale, unsigned long long layers, bool flag,
                      bool selectedOnly) override;
    void PreRenderCombined(bool live, wxString name, Gdiplus::RectF rect, bool flag) override;
    void DrawAutoLegendLabels(Gdiplus::Graphics* graphics, double scale);
    int GetFontStyle();

    // ---------------------------------------------------------------- adding (LegendAdd.cpp)
    CItem* AddItem(CItem* item, CAppData appData, Gdiplus::RectF* dirty, int landmass) override;
    CItem* AddLabel(CItem* item, CAppData appData, Gdiplus::RectF* dirty) override;
    CItem* AddFeature(CItem* item, CAppData appData, Gdiplus::RectF* dirty, FeaturePlacement placement,
                      bool flag) override;
    CItem* AddRegion(CItem* item, CAppData appData, Gdiplus::RectF* dirty) override;
    CItem* AddContourRegion(CItem* item, CAppData appData, Gdiplus::RectF* dirty) override;
    CItem* AddLake(CItem* item, CAppData appData, Gdiplus::RectF* dirty) override;
    CItem* AddRiver(CItem* item, CAppData appData, Gdiplus::RectF* dirty, int landmass) override;
    CItem* AddRoad(CItem* item, CAppData appData, Gdiplus::RectF* dirty, int landmass) override;
    CItem* AddRailroad(CItem* item, CAppData appData, Gdiplus::RectF* dirty, int landmass) override;
    CItem* AddTravelroute(CItem* item, CAppData appData, Gdiplus::RectF* dirty, int landmass) override;
    CItem* AddBoundary(CItem* item, CAppData appData, Gdiplus::RectF* dirty) override;
    CItem* AddShape(CItem* item, CAppData appData, Gdiplus::RectF* dirty) override;
    CItem* AddLine(CItem* item, CAppData appData, Gdiplus::RectF* dirty, int landmass) override;
    // The area grown by the 200 x 200 layout box of a sample's text (the box alone when the area
    // is empty); the area unchanged when the texts are hidden.
    Gdiplus::RectF GetItemLabelBounds(Gdiplus::RectF sampleBounds, Gdiplus::RectF area);
    // The rectangle a sample's text occupies as measured, shown or not; (0, 0, 0, 0) when the
    // font cannot be made.
    Gdiplus::RectF GetItemLabelBounds(CItem* sample);

    // ---------------------------------------------------------------- editing (LegendEditing.cpp)
    CItemProperties* GetSelectedItemProperties(std::vector<int>* ids) override;
    Gdiplus::RectF AlignChildrenLeft(Gdiplus::RectF rect) override;
    Gdiplus::RectF AlignChildrenHCenter(Gdiplus::RectF rect) override;
    Gdiplus::RectF AlignChildrenRight(Gdiplus::RectF rect) override;
    Gdiplus::RectF AlignChildrenTop(Gdiplus::RectF rect) override;
    Gdiplus::RectF AlignChildrenVCenter(Gdiplus::RectF rect) override;
    Gdiplus::RectF AlignChildrenBottom(Gdiplus::RectF rect) override;
    void CenterChildren(Gdiplus::PointF point, bool horizontal) override;
    void CenterChildrenByBounds(Gdiplus::PointF point, bool horizontal) override;
    Gdiplus::RectF SetChildVisibility(CLayersItem entry, int* group) override;
    Gdiplus::RectF DeleteSelectedChildren(CLayersItem entry, std::vector<CLayersItem>* records) override;
    bool SetChildProperties(CItemProperties* record, ItemType type, Gdiplus::RectF* dirty, bool* onlyName,
                            std::vector<int>* ids) override;
    bool RiverContainsPoint(Gdiplus::PointF point, CAppData appData, CItemProperties* unused);

    // ---------------------------------------------------------------- fields
    std::vector<CItem*> regionSamples;
    std::vector<CItem*> contourRegionSamples;
    std::vector<CItem*> waterSamples;
    std::vector<CItem*> riverSamples;
    std::vector<CItem*> roadSamples;
    std::vector<CItem*> travelRouteSamples;
    std::vector<CItem*> railroadSamples;
    std::vector<CItem*> boundarySamples;
    std::vector<CItem*> shapeSamples;
    std::vector<CItem*> lineSamples;
    std::vector<CItem*> featureSamples;
    std::vector<CItem*> labelSamples;
    // The merged records of several selected samples, one per kind.
    std::unique_ptr<CLegendSelectionRecords> selectionRecords;
    Gdiplus::GraphicsPath* boxPath;
    CLegendProperties properties;
    CLegendToolSettings toolSettings;

    // The kinds in drawing order, in storage order and in deletion (ascending kind) order.
    static const ItemType kDrawOrder[12];
    static const ItemType kStoreOrder[12];
    static const ItemType kDeleteOrder[12];

private:
    void CopyFrom(const CLegendItem& source);
    void DeleteAllSamples();
    // Destroys a sample taken out of a vector: its bitmaps, its selection entry, the object.
    void DestroySample(CItem* sample);
    void RefreshBox();
    // The 200 x 200 layout box of the text of a sample with these bounds.
    Gdiplus::RectF LabelBox(const Gdiplus::RectF& sampleBounds) const;
    // The route hooks: join into touching samples or store a new one.
    CItem* AddRoute(CItem* item, Gdiplus::RectF* dirty, int landmass);
    // Stores a default-constructed copy of the item in the vector of its kind.
    CItem* StoreCopy(CItem* item);
    // Re-renders the water samples that strictly overlap the river rectangle.
    void RedrawWaterNear(const Gdiplus::RectF& river);
    // Moves every selected sample by its own offset; answers the area re-rendered. The water a
    // moved river touches is found by the area it swept, or by its new bounds.
    template <class Offset>
    Gdiplus::RectF MoveSelected(Offset offset, bool waterBySwept);
    Gdiplus::RectF AlignSamples(Gdiplus::RectF rect, int which);
    void CenterSamples(Gdiplus::PointF point, bool horizontal, bool byBounds);
};
