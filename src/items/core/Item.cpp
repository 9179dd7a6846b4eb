// CItem: construction, copies, destruction and the plain accessors.
#include "items/core/Item.h"
#include "items/core/DeferredPreRender.h"

#include <atomic>
#include <cstring>
#include <type_traits>

#include "geometry/Angles.h"
#include "properties/ItemProperties.h"

using namespace Gdiplus;

int g_lastItemID = 0;

bool CItem::prevSelect = false;
bool CItem::prevSelectOpenPath = false;

namespace {

const PointF kUnsetPoint(-1.0f, -1.0f);
const RectF kStaleBounds(-1.0f, -1.0f, 0.0f, 0.0f);

// A new path holding copies of the source's figures (an empty path for none).
GraphicsPath* CopyPath(GraphicsPath* source)
{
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
    static const CAppData fresh;
    return fresh;
}

void NoteItemMade()
{
    appDataWrites.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

std::uint64_t CItem::GetAppDataWrites()
{
    return appDataWrites.load(std::memory_order_relaxed);
}

bool CItem::SameAppData(const CAppData& a, const CAppData& b)
{
    // A plain record of numbers, flags and enumerations: equal bytes are an equal copy. Bytes
    // that differ where the fields are equal (a negative zero) only cost a write that changes
    // nothing.
    static_assert(std::is_trivially_copyable_v<CAppData>);
    CAppData x, y;
    std::memset(static_cast<void*>(&x), 0, sizeof(CAppData));
    std::memset(static_cast<void*>(&y), 0, sizeof(CAppData));
    x = a;
    y = b;
    return std::memcmp(static_cast<const void*>(&x), static_cast<const void*>(&y), sizeof(CAppData)) == 0;
}

CAppData& CItem::WriteAppData()
{
    if (handDownDepth == 0 && itemType != ITEM_LANDMASS)
        appDataWrites.fetch_add(1, std::memory_order_relaxed);
    ++appDataSerial;
    return heldAppData;
}

CItem::HandDownScope::HandDownScope()
{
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

bool CItem::MadeForRead()
{
    return pathsFromRead > 0 && leavePathsToTheRead.load(std::memory_order_relaxed);
}

void CItem::LeavePathsToTheRead(bool on)
{
    leavePathsToTheRead.store(on, std::memory_order_relaxed);
}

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
    , previewSegment(new GraphicsPath())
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
{
    heldAppData = source.heldAppData;
    NoteItemMade();
    boundingBox = source.boundingBox;
    boundingBox.SetCornerHandlesOnly(pathType == PATH_KIND_POINT);
    for (PointF& p : bezierPoints)
        p = kUnsetPoint;
    for (PointF& p : freehandPoints)
        p = PointF(0.0f, 0.0f);
}

CItem& CItem::operator=(const CItem& source)
{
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
    rotationAngle = source.rotationAngle;
    boundingBox = source.boundingBox;
    scaleType = source.scaleType;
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
    boundingBox.SetCornerHandlesOnly(pathType == PATH_KIND_POINT);
}

CItem::~CItem()
{
    if (CDeferredPreRenders* batch = CDeferredPreRenders::Active())
        batch->Forget(this);
    delete clickPath;
    delete previewSegment;
}

int CItem::GetNewUniqueID()
{
    return ++g_lastItemID;
}

bool CItem::IsLightBlocking()
{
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

void CItem::SetPreviewSegment(GraphicsPath* path)
{
    previewSegment->Reset();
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
    prevSelect = false;
    prevSelectOpenPath = false;
}

// ---------------------------------------------------------------- accessor slots

CItem* CItem::Clone()
{
    return nullptr;
}

bool CItem::IsBaseLandmass()
{
    return false;
}

void CItem::SetPosition(PointF, bool) {}

void CItem::SetPreviewPoint(PointF point)
{
    previewPoint = point;
    previewPoints.clear();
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
    return clickPath;
}

void CItem::SetTextureImageList(CTileImageList* list)
{
    textureImageList = list;
}

PointF CItem::GetSelectedPoint()
{
    return selectedPoint;
}

void CItem::Lock(bool lock)
{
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
    return locked;
}

bool CItem::GetChildLockPropertiesStatus()
{
    return propertiesLocked;
}

CAppData CItem::GetAppData()
{
    return appData;
}
