// CItem: construction, copies, destruction and the plain accessors.
#include "items/core/Item.h"
#include "items/core/DeferredPreRender.h"

#include <atomic>
#include <cstring>
#include <type_traits>

#include "geometry/Angles.h"
#include "properties/ItemProperties.h"

using namespace Gdiplus;

// Starts at 0, which is also the itemID of a default-made item. GetNewUniqueID steps it before
// returning it, so from 0 the first number handed out is 1.
int g_lastItemID = 0;

bool CItem::prevSelect = false;
bool CItem::prevSelectOpenPath = false;

namespace {

const PointF kUnsetPoint(-1.0f, -1.0f);
const RectF kStaleBounds(-1.0f, -1.0f, 0.0f, 0.0f);

// A new path holding copies of the source's figures (an empty path for none).
GraphicsPath* CopyPath(GraphicsPath* source)
{
    // A null source is normal: an item made inside a PathsFromRead scope starts without paths. Its
    // copy gets empty ones, and the new path belongs to the caller in either case.
    if (source == nullptr)
        return new GraphicsPath();
    return source->Clone();
}

// Items made and copies of the view context written (GetAppDataWrites). Render threads write
// their items' copies too, hence atomic.
std::atomic<std::uint64_t> appDataWrites{1};
// The depth of parents' hand-downs on this thread.
thread_local int handDownDepth = 0;
// Open PathsFromRead scopes on this thread, and whether they are honoured.
thread_local int pathsFromRead = 0;
std::atomic<bool> leavePathsToTheRead{true};

// The view context every item starts with, made once: copied, it is the same record as one
// made afresh (its values are constants), at a fraction of the cost for each item of a read.
const CAppData& FreshAppData()
{
    // A function's static is initialised once even when several threads arrive together, so render
    // threads can share it.
    static const CAppData fresh;
    return fresh;
}

void NoteItemMade()
{
    // Relaxed order is enough, as the count publishes no other data; each step only has to be
    // counted.
    appDataWrites.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

// Meant to be compared with an earlier reading: an unchanged value says that no item was made and
// no counted write happened in between. Writes by a landmass to its own copy and writes during a
// hand-down are not counted here (see WriteAppData).
std::uint64_t CItem::GetAppDataWrites()
{
    return appDataWrites.load(std::memory_order_relaxed);
}

namespace {

// Two fields hold the same bytes (a negative zero differs from zero: copying it would change
// the item's copy).
template <typename T>
bool SameField(const T& a, const T& b)
{
    static_assert(std::is_trivially_copyable_v<T>);
    // Comparing bytes also makes a NaN equal to an identical NaN, where == would report a change
    // each time. It is meant for single fields; a whole record would bring its padding into the
    // comparison.
    return std::memcmp(static_cast<const void*>(&a), static_cast<const void*>(&b), sizeof(T)) == 0;
}

bool SameToolFields(const CToolSettings& a, const CToolSettings& b)
{
    // Compares the fields that the zoom, scale and point edit settings have in common; SameAppData
    // calls it once for each of the three and then compares what each adds.
    return SameField(a.FocusMap, b.FocusMap) && SameField(a.DrawMode, b.DrawMode)
           && SameField(a.PenType, b.PenType) && SameField(a.FractalAmplitude, b.FractalAmplitude)
           && SameField(a.FractalFactor, b.FractalFactor) && SameField(a.AutoAmplitude, b.AutoAmplitude)
           && SameField(a.AutoSegment, b.AutoSegment) && SameField(a.FractalTension, b.FractalTension)
           && SameField(a.ShapeKind, b.ShapeKind) && SameField(a.PolygonSides, b.PolygonSides)
           && SameField(a.KeepProportions, b.KeepProportions) && SameField(a.ProportionWidth, b.ProportionWidth)
           && SameField(a.ProportionHeight, b.ProportionHeight) && SameField(a.FixedSize, b.FixedSize)
           && SameField(a.FixedWidth, b.FixedWidth) && SameField(a.FixedWidthUnit, b.FixedWidthUnit)
           && SameField(a.FixedHeight, b.FixedHeight) && SameField(a.FixedHeightUnit, b.FixedHeightUnit)
           && SameField(a.FromCenter, b.FromCenter) && SameField(a.Merge, b.Merge)
           && SameField(a.SpareFlag, b.SpareFlag) && SameField(a.Following, b.Following)
           && SameField(a.SnapToEdge, b.SnapToEdge) && SameField(a.FillMinSize, b.FillMinSize)
           && SameField(a.FillDensity, b.FillDensity);
}

// The records' sizes when every field above is listed: a record that grows needs its new field
// compared here.
static_assert(sizeof(CToolSettings) == 88);
static_assert(sizeof(CZoomToolSettings) == 104);
static_assert(sizeof(CScaleToolSettings) == 144);
static_assert(sizeof(CPointEditToolSettings) == 104);
static_assert(sizeof(CAppData) == 408);

} // namespace

// Tells whether writing one context over the other would change anything. The chain stops at the
// first field that differs, and a field left out of it would let a real change pass as equal.
bool CItem::SameAppData(const CAppData& a, const CAppData& b)
{
    // Field by field: the bytes between the fields are whatever the memory a copy was made in
    // held (a trivial copy carries them along), so two equal copies may differ there.
    static_assert(std::is_trivially_copyable_v<CAppData>);
    const CZoomToolSettings &za = a.m_zoomToolSettings, &zb = b.m_zoomToolSettings;
    const CScaleToolSettings &sa = a.m_scaleToolSettings, &sb = b.m_scaleToolSettings;
    const CPointEditToolSettings &pa = a.m_pointEditSettings, &pb = b.m_pointEditSettings;
    return SameField(a.m_bShiftDown, b.m_bShiftDown) && SameField(a.m_bCtrlDown, b.m_bCtrlDown)
           && SameField(a.m_bAltDown, b.m_bAltDown) && SameField(a.m_bSpaceDown, b.m_bSpaceDown)
           && SameField(a.m_bMiddlePan, b.m_bMiddlePan) && SameField(a.m_bLeftDown, b.m_bLeftDown)
           && SameField(a.m_bRightDown, b.m_bRightDown) && SameField(a.m_bDragging, b.m_bDragging)
           && SameField(a.m_dScaleFactor, b.m_dScaleFactor) && SameField(a.m_ptDown.X, b.m_ptDown.X)
           && SameField(a.m_ptDown.Y, b.m_ptDown.Y) && SameField(a.m_ptMouse.X, b.m_ptMouse.X)
           && SameField(a.m_ptMouse.Y, b.m_ptMouse.Y) && SameField(a.m_nToolSubType, b.m_nToolSubType)
           && SameField(a.m_nToolType, b.m_nToolType) && SameField(a.m_nCursorType, b.m_nCursorType)
           && SameField(a.m_previewQuality, b.m_previewQuality)
           // zoom
           && SameToolFields(za, zb) && SameField(za.ZoomFactor, zb.ZoomFactor)
           && SameField(za.ZoomDragging, zb.ZoomDragging)
           // select and transform
           && SameToolFields(sa, sb) && SameField(sa.ItemSelection, sb.ItemSelection)
           && SameField(sa.SelectionItemTypes, sb.SelectionItemTypes)
           && SameField(sa.LockProportions, sb.LockProportions) && SameField(sa.ApplyToChildren, sb.ApplyToChildren)
           && SameField(sa.ApplyToFeatures, sb.ApplyToFeatures) && SameField(sa.ScaleWidths, sb.ScaleWidths)
           && SameField(sa.ClearAngle, sb.ClearAngle) && SameField(sa.RotationAngle, sb.RotationAngle)
           && SameField(sa.SelectionWidth, sb.SelectionWidth) && SameField(sa.SelectionHeight, sb.SelectionHeight)
           && SameField(sa.WidthUnit, sb.WidthUnit) && SameField(sa.HeightUnit, sb.HeightUnit)
           // points edit
           && SameToolFields(pa, pb) && SameField(pa.NodeAction, pb.NodeAction)
           && SameField(pa.PointDisplay, pb.PointDisplay) && SameField(pa.LinkControls, pb.LinkControls)
           && SameField(pa.ShowAllPoints, pb.ShowAllPoints);
}

// Gives write access to the item's own context and notes the write before the caller makes it, so
// it should be called only when something is about to be written. The item's serial goes up at
// each call; the shared count stays still for a landmass and inside a HandDownScope. With 500
// children written in such a scope, each child's serial rises by one and the shared count does not
// move.
CAppData& CItem::WriteAppData()
{
    if (handDownDepth == 0 && itemType != ITEM_LANDMASS)
        appDataWrites.fetch_add(1, std::memory_order_relaxed);
    ++appDataSerial;
    return heldAppData;
}

CItem::HandDownScope::HandDownScope()
{
    // A depth and not a flag, so that the end of an inner scope leaves an outer one in force. The
    // counter belongs to the thread, so a scope has to end on the thread that began it.
    ++handDownDepth;
}

CItem::HandDownScope::~HandDownScope()
{
    --handDownDepth;
}

CItem::PathsFromRead::PathsFromRead()
{
    ++pathsFromRead;
}

CItem::PathsFromRead::~PathsFromRead()
{
    --pathsFromRead;
}

// True only inside a PathsFromRead scope of this thread and while the switch for all threads is
// on. The default constructor then leaves clickPath and previewSegment null, which spares two
// allocations for an item whose paths are to come from the read.
bool CItem::MadeForRead()
{
    return pathsFromRead > 0 && leavePathsToTheRead.load(std::memory_order_relaxed);
}

void CItem::LeavePathsToTheRead(bool on)
{
    leavePathsToTheRead.store(on, std::memory_order_relaxed);
}

// Leaves the item without a kind: itemType is ITEM_NONE and light blocking is off until a derived
// class sets them. appData is tied to this item's own heldAppData, never to another item's.
CItem::CItem()
    : selectedPoint(kUnsetPoint)
    , selectedSegmentStart(-1)
    , selectedSegmentEnd(-1)
    , subpathSegmentStart(-1)
    , subpathSegmentEnd(-1)
    , selectedPointSubpath(-1)
    , moving(0)
    , pathType(PATH_KIND_POINT)
    , itemType(ITEM_NONE)
    , lightBlockingCapable(false)
    , segmentEditable(false)
    , appData(heldAppData)
    , selected(false)
    , rotationAngle(0.0)
    , startingPoint(0.0f, 0.0f)
    , scaleType(SCALE_NONE)
    , textureImageList(nullptr)
    , featureImageList(nullptr)
    , clickPath(MadeForRead() ? nullptr : new GraphicsPath())
    , visible(true)
    , showAutoLabel(true)
    , previewPoint(kUnsetPoint)
    , previewSegment(MadeForRead() ? nullptr : new GraphicsPath())
    , fractalSetIndex(0)
    , newestFractalSet(0)
    , selectedTickCount(0)
    , locked(false)
    , propertiesLocked(false)
    , branchStart(false)
    , branchItem(nullptr)
    , groupNumber(-1)
    , selectedSegment(-1)
    , geometryDirty(true)
    , itemID(0)
    , autoLabelBounds(0.0f, 0.0f, 0.0f, 0.0f)
    , freehandCount(0)
    , rotateHandleHeld(false)
    , rotateHandleHover(false)
    , cachedBounds(kStaleBounds)
    , previewBounds(kStaleBounds)
    , renderBitmap(nullptr)
    , secondRenderBitmap(nullptr)
    , heldAppData(FreshAppData())
{
    NoteItemMade();
    for (PointF& p : bezierPoints)
        p = kUnsetPoint;
    for (PointF& p : freehandPoints)
        p = PointF(0.0f, 0.0f);
}

// Copies what describes the item (paths, rotation, bounds, notes, locks, group) and resets what
// belongs to editing it (selection, previews, branch link). The itemID is copied too, so both
// items share a number until one is given a new one. The kind and the image lists are not taken
// over and have to be set again, while the rendered picture is shared with the source.
CItem::CItem(const CItem& source)
    : CUtilities(source)
    , CFractalClass(source)
    , selectedPoint(kUnsetPoint)
    , selectedSegmentStart(-1)
    , selectedSegmentEnd(-1)
    , subpathSegmentStart(-1)
    , subpathSegmentEnd(-1)
    , selectedPointSubpath(-1)
    , moving(0)
    , pathType(source.pathType)
    , itemType(ITEM_NONE)
    , lightBlockingCapable(false)
    , segmentEditable(source.segmentEditable)
    , appData(heldAppData)
    , selected(false)
    , rotationAngle(source.rotationAngle)
    , startingPoint(0.0f, 0.0f)
    , scaleType(source.scaleType)
    , textureImageList(nullptr)
    , featureImageList(nullptr)
    , clickPath(CopyPath(source.clickPath))
    , visible(source.visible)
    , showAutoLabel(true)
    , previewPoint(0.0f, 0.0f)
    , previewSegment(CopyPath(source.previewSegment))
    , fractalSetIndex(0)
    , newestFractalSet(0)
    , selectedTickCount(0)
    , locked(source.locked)
    , propertiesLocked(source.propertiesLocked)
    , branchStart(false)
    , branchItem(nullptr)
    , groupNumber(source.groupNumber)
    , selectedSegment(-1)
    , geometryDirty(true)
    , notes(source.notes)
    , itemID(source.itemID)
    , autoLabelBounds(source.autoLabelBounds)
    , freehandCount(0)
    , rotateHandleHeld(false)
    , rotateHandleHover(false)
    , cachedBounds(source.cachedBounds)
    , previewBounds(0.0f, 0.0f, 0.0f, 0.0f)
    , renderBitmap(source.renderBitmap)
    , secondRenderBitmap(nullptr)
    , pictureCorner(source.pictureCorner)
    , pictureBoxCorner(source.pictureBoxCorner)
{
    // Assigned directly and not through WriteAppData, because NoteItemMade already steps the
    // shared count for this copy; going through both would count it twice.
    heldAppData = source.heldAppData;
    NoteItemMade();
    boundingBox = source.boundingBox;
    boundingBox.SetCornerHandlesOnly(pathType == PATH_KIND_POINT);
    for (PointF& p : bezierPoints)
        p = kUnsetPoint;
    for (PointF& p : freehandPoints)
        p = PointF(0.0f, 0.0f);
}

// Replaces the content but not the identity as an object: itemType, the selected flag and the
// image lists stay as they were, since neither this method nor CopyCommon touches them.
CItem& CItem::operator=(const CItem& source)
{
    // Without this check, assigning an item to itself would delete clickPath and then copy from
    // the deleted path.
    if (this != &source) {
        delete clickPath;
        clickPath = CopyPath(source.clickPath);
        delete previewSegment;
        previewSegment = CopyPath(source.previewSegment);
        notes = source.notes;
        CopyCommon(source);
    }
    // As with any assignment, also onto itself: selection indexes released, branch link
    // cleared, derived geometry to be rebuilt.
    ClearPointAndSegmentSelection();
    branchStart = false;
    branchItem = nullptr;
    geometryDirty = true;
    return *this;
}

void CItem::CopyCommon(const CItem& source)
{
    deselectMemo.valid = false;
    renderBitmap = source.renderBitmap;
    // (the picture shared is the source's: where it was drawn with it)
    pictureCorner = source.pictureCorner;
    pictureBoxCorner = source.pictureBoxCorner;
    rotationAngle = source.rotationAngle;
    boundingBox = source.boundingBox;
    scaleType = source.scaleType;
    // Goes through WriteAppData so that the change of context shows in the serial and, outside a
    // hand-down, in the shared count.
    WriteAppData() = source.heldAppData;
    cachedBounds = source.cachedBounds;
    pathType = source.pathType;
    segmentEditable = source.segmentEditable;
    itemID = source.itemID;
    autoLabelBounds = source.autoLabelBounds;
    locked = source.locked;
    propertiesLocked = source.propertiesLocked;
    groupNumber = source.groupNumber;
    visible = source.visible;
    // Has to follow the assignments of both boundingBox and pathType: the first overwrites the
    // handle setting and the second decides it.
    boundingBox.SetCornerHandlesOnly(pathType == PATH_KIND_POINT);
}

CItem::~CItem()
{
    // A batch that still held this pointer would call into a deleted item in Flush. Active answers
    // only on the batch's own thread, so elsewhere nothing is forgotten.
    if (CDeferredPreRenders* batch = CDeferredPreRenders::Active())
        batch->Forget(this);
    // The two paths belong to the item; either may be null after a read, and deleting null does
    // nothing. The image lists and the bitmaps are not deleted here.
    delete clickPath;
    delete previewSegment;
}

int CItem::GetNewUniqueID()
{
    return ++g_lastItemID;
}

bool CItem::IsLightBlocking()
{
    // The two flags are tested first, so the record is fetched only for a visible item of a kind
    // that can block light; a kind without a record blocks none.
    if (!visible || !lightBlockingCapable)
        return false;
    CItemProperties* record = GetProperties();
    return record != nullptr && record->IsLightBlocking();
}

void CItem::ClearPointAndSegmentSelection()
{
    selectedPoint = kUnsetPoint;
    selectedSegmentStart = -1;
    selectedSegmentEnd = -1;
    subpathSegmentStart = -1;
    subpathSegmentEnd = -1;
    selectedPointSubpath = -1;
}

// Makes the path at the first request, so the answer is not null even for an item made for a read.
// The item keeps ownership, and callers must not delete the path.
GraphicsPath* CItem::GetPreviewSegment() const
{
    if (previewSegment == nullptr)
        previewSegment = new GraphicsPath();
    return previewSegment;
}

void CItem::SetPreviewSegment(GraphicsPath* path)
{
    // Clearing a preview that was never made is left at that; going on would allocate an empty
    // path just to reset it.
    if (path == nullptr && previewSegment == nullptr)
        return;
    GetPreviewSegment()->Reset();
    // AddPath copies the figures, so the caller keeps its path; FALSE keeps them from being joined
    // to an earlier figure. The path must not be this item's own preview, which the Reset above
    // has just emptied.
    if (path != nullptr)
        previewSegment->AddPath(path, FALSE);
}

std::vector<PointF> CItem::GetRotationCorners() const
{
    std::vector<PointF> corners;
    boundingBox.GetCorners(&corners, rotationAngle);
    return corners;
}

void CItem::CapRotation()
{
    rotationAngle = NormalizeAngle(rotationAngle);
}

void CItem::ResetPreviousSelection()
{
    // Both flags are static, so this clears them for all items at once.
    prevSelect = false;
    prevSelectOpenPath = false;
}

// ---------------------------------------------------------------- accessor slots

CItem* CItem::Clone()
{
    // The base has no copy to offer, so a caller must expect null from an item whose class does
    // not supply its own Clone.
    return nullptr;
}

bool CItem::IsBaseLandmass()
{
    return false;
}

void CItem::SetPosition(PointF, bool) {}

// A single point replaces the whole preview: the list and the drawn segment are emptied with it.
// The overload taking a list changes only the list, and null simply empties it.
void CItem::SetPreviewPoint(PointF point)
{
    previewPoint = point;
    previewPoints.clear();
    if (previewSegment != nullptr)
        previewSegment->Reset();
}

void CItem::SetPreviewPoint(std::vector<PointF>* points)
{
    previewPoints.clear();
    if (points != nullptr)
        previewPoints = *points;
}

bool CItem::IsSelected()
{
    return selected;
}

PointF CItem::GetStartingPoint()
{
    return startingPoint;
}

void CItem::SetStartingPoint(PointF point)
{
    startingPoint = point;
}

GraphicsPath* CItem::GetItemPath()
{
    return nullptr;
}

GraphicsPath* CItem::GetItemClickPath()
{
    // Still the item's own path, and null for an item made for a read until a path is set.
    return clickPath;
}

void CItem::SetTextureImageList(CTileImageList* list)
{
    // Only the pointer is kept and the destructor leaves the list alone, so the list has to
    // outlive its use by the item.
    textureImageList = list;
}

PointF CItem::GetSelectedPoint()
{
    return selectedPoint;
}

void CItem::Lock(bool lock)
{
    // An unselected item ignores the call, for unlocking as well as locking, so a caller can run
    // it over many items and change just the selected ones.
    if (selected)
        locked = lock;
}

void CItem::LockProperties(bool lock)
{
    if (selected)
        propertiesLocked = lock;
}

bool CItem::GetChildLockStatus()
{
    // The base looks at no children and answers with its own flag.
    return locked;
}

bool CItem::GetChildLockPropertiesStatus()
{
    return propertiesLocked;
}

CAppData CItem::GetAppData()
{
    // Returned by value: changing the result does not reach the item. Changes go through
    // WriteAppData, which also keeps the counts right.
    return appData;
}
