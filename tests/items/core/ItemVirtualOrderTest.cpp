// The order of the item's and the parent's virtual operations is part of their interface:
// views, documents and parents reach every kind through these tables, so an operation inserted
// in the middle, or two swapped, must fail here. Each row names an operation by its full
// signature and the position it must hold.
#include <cstddef>
#include <cstring>

#include <gtest/gtest.h>

#include "items/core/parent/ParentItem.h"
#include "properties/annotation/FeatureProperties.h"
#include "properties/annotation/LabelProperties.h"
#include "properties/annotation/LinkProperties.h"

namespace {

// One row of the expected layout, filled by position from a braced list, so the field order here
// must match the rows below. The first two members state what is expected and how to report it,
// and the third holds what the compiler really did, worked out when the array is initialised. The
// loops in both tests compare the first with the third.
struct Slot {
    // Counts operations from zero after the destructor, so it is always two less than the matching
    // index: slot 0 belongs at index 2, slot 161 at index 163. The numbering runs on from the
    // item's table into the parent's, which starts at 162 rather than at zero again.
    int slot;
    // Used in the failure message and nowhere else. Overloads share a name, as the two Rotate rows
    // 3 and 4 do, so the message prints the slot number as well. The compiler does not compare
    // this text with the member named beside it, so both have to be changed together when a row is
    // edited. It points at a string literal and owns nothing.
    const char* name;
    // Has the same type that VirtualIndex returns. Braced initialisation rejects a narrowing from
    // a long computed at run time, so making this an int would stop the rows from compiling. The
    // value -1 can never pass for a real position, because the smallest expected index is 2.
    long index;  // position in the table of virtual functions, -1 when not virtual
};

// The position of a virtual member function in its class's table (Itanium C++ ABI, as used by
// GCC and Clang: a pointer to a virtual member holds 1 + the byte offset of its entry, or on ARM
// the offset with the virtual flag in the adjustment).
template <typename MemberFunction>
long VirtualIndex(MemberFunction function)
{
    // The two-word layout read below is an assumption about the ABI, and this stops the build
    // where it does not hold. On a 64-bit target the pointer is 16 bytes, two words of 8; on a
    // 32-bit one it is 8 bytes, two words of 4. The condition depends on the template argument, so
    // it is checked only when the function is instantiated, and a compiler that skips the tests
    // below can still parse the template.
    static_assert(sizeof(MemberFunction) == 2 * sizeof(std::ptrdiff_t));
    // The first word holds the function address or the table offset, the second the adjustment
    // applied to the object pointer. Signed words of pointer size match both halves. The size of
    // that adjustment plays no part in the result: one branch below ignores the second word and
    // the other looks only at its lowest bit.
    std::ptrdiff_t raw[2];
    // C++ offers no cast from a pointer to member to an integer, and reading it through a pointer
    // of another type would break the aliasing rules, so the bytes are copied instead. The
    // assertion above makes both sizes equal, so the copy fills the two words exactly and reads
    // nothing past the parameter.
    std::memcpy(raw, &function, sizeof raw);
#if defined(__arm__) || defined(__aarch64__)
    // On ARM the lowest bit of a code address may already mean Thumb code, so the flag cannot live
    // in the first word. The ABI stores the adjustment doubled and uses the freed low bit of the
    // second word: 1 for virtual, 0 for an ordinary member. A null pointer to member has the bit
    // clear too and also gives -1.
    if ((raw[1] & 1) == 0)
        return -1;
    // The first word is the plain byte offset here, with no 1 to take off. With 8-byte pointers,
    // SetSelected in slot 26 sits at index 28, so the word holds 224 and 224 / 8 gives 28. The
    // size is cast to a signed type so that the division stays signed instead of turning the
    // offset into an unsigned value.
    return static_cast<long>(raw[0] / static_cast<std::ptrdiff_t>(sizeof(void*)));
#else
    // Entries are pointer-sized, so their byte offsets are even and adding 1 always makes the word
    // odd for a virtual member. An ordinary member stores its code address, which the ABI expects
    // to be even, and a null pointer to member stores 0. Both of these leave through the -1
    // return, before an address could be mistaken for an offset.
    if ((raw[0] & 1) == 0)
        return -1;
    // The 1 has to come off before the division to get back the true byte offset. Clone, the first
    // operation, sits at index 2: with 8-byte pointers the word holds 17, and (17 - 1) / 8 gives
    // 2. With 4-byte pointers it holds 9, and (9 - 1) / 4 gives 2 again, so the expected numbers
    // do not depend on the pointer size.
    return static_cast<long>((raw[0] - 1) / static_cast<std::ptrdiff_t>(sizeof(void*)));
#endif
}

// The virtual destructor is declared first and takes two entries (complete and deleting); the
// numbered operations follow it.
constexpr long kFirstOperation = 2;

} // namespace

#if defined(__GNUC__) && !defined(_MSC_VER)

// Needs no CItem object and calls none of its operations: the positions come from pointers to
// members alone. That lets the test cover the whole list without any drawing surface, document or
// settings. It is compiled only inside the guard above, because VirtualIndex reads a pointer
// layout that belongs to this family of compilers.
TEST(ItemVirtualOrder, ItemOperationsHoldTheirSlots)
{
    // The cast in each row does two jobs. It picks one overload where a name has several, as with
    // the two forms of Flip or Draw, and it refuses to compile when the return type, a parameter
    // or constness no longer matches. A member that merely stops being virtual still compiles, but
    // then its row holds -1 and fails at run time. An operation put in the middle of the class
    // needs a row here and new numbers for the rows after it, in this table and in the parent's.
    const Slot slots[] = {
        {0, "Clone", VirtualIndex(static_cast<CItem* (CItem::*)()>(&CItem::Clone))},
        {1, "IsBaseLandmass", VirtualIndex(static_cast<bool (CItem::*)()>(&CItem::IsBaseLandmass))},
        {2, "SetPosition", VirtualIndex(static_cast<void (CItem::*)(Gdiplus::PointF, bool)>(&CItem::SetPosition))},
        {3, "Rotate", VirtualIndex(static_cast<Gdiplus::RectF (CItem::*)(Gdiplus::PointF, Gdiplus::PointF, bool)>(&CItem::Rotate))},
        {4, "Rotate", VirtualIndex(static_cast<Gdiplus::RectF (CItem::*)(double, Gdiplus::PointF, bool, bool)>(&CItem::Rotate))},
        {5, "Flip", VirtualIndex(static_cast<Gdiplus::RectF (CItem::*)(bool, bool)>(&CItem::Flip))},
        {6, "Flip", VirtualIndex(static_cast<Gdiplus::RectF (CItem::*)(bool, bool, Gdiplus::PointF)>(&CItem::Flip))},
        {7, "Scale", VirtualIndex(static_cast<Gdiplus::RectF (CItem::*)(Gdiplus::PointF, Gdiplus::PointF, bool, bool, bool)>(&CItem::Scale))},
        {8, "ProcessTransformTool", VirtualIndex(static_cast<Gdiplus::RectF (CItem::*)(Gdiplus::PointF, Gdiplus::PointF, bool, bool, bool, CItem*)>(&CItem::ProcessTransformTool))},
        {9, "ProcessTransformTool", VirtualIndex(static_cast<Gdiplus::RectF (CItem::*)(Gdiplus::PointF, Gdiplus::PointF, bool, bool, bool, bool, CItem*)>(&CItem::ProcessTransformTool))},
        {10, "MovePoints", VirtualIndex(static_cast<Gdiplus::RectF (CItem::*)(Gdiplus::PointF, Gdiplus::PointF, bool)>(&CItem::MovePoints))},
        {11, "SetPreviewPoint", VirtualIndex(static_cast<void (CItem::*)(Gdiplus::PointF)>(&CItem::SetPreviewPoint))},
        {12, "SetPreviewPoint", VirtualIndex(static_cast<void (CItem::*)(std::vector<Gdiplus::PointF>*)>(&CItem::SetPreviewPoint))},
        {13, "MoveSegmentSubpath", VirtualIndex(static_cast<void (CItem::*)(Gdiplus::GraphicsPath*, Gdiplus::GraphicsPath*, CSelectedSegment, Gdiplus::PointF, Gdiplus::PointF, bool)>(&CItem::MoveSegmentSubpath))},
        {14, "MoveSegment", VirtualIndex(static_cast<Gdiplus::RectF (CItem::*)(Gdiplus::PointF, Gdiplus::PointF, bool)>(&CItem::MoveSegment))},
        {15, "NewPath", VirtualIndex(static_cast<void (CItem::*)()>(&CItem::NewPath))},
        {16, "PointFollow", VirtualIndex(static_cast<CItem* (CItem::*)(Gdiplus::PointF, ItemType, CItem*)>(&CItem::PointFollow))},
        {17, "PointFollowComplex", VirtualIndex(static_cast<CItem* (CItem::*)(Gdiplus::PointF, Gdiplus::PointF, ItemType, FollowType*)>(&CItem::PointFollowComplex))},
        {18, "AddAutoLabelRect", VirtualIndex(static_cast<void (CItem::*)(Gdiplus::RectF*)>(&CItem::AddAutoLabelRect))},
        {19, "ReFracterize", VirtualIndex(static_cast<bool (CItem::*)(CPointEditToolSettings, Gdiplus::RectF*)>(&CItem::ReFracterize))},
        {20, "IncreaseFracterzation", VirtualIndex(static_cast<bool (CItem::*)(CPointEditToolSettings, Gdiplus::RectF*)>(&CItem::IncreaseFracterzation))},
        {21, "RemoveFractalization", VirtualIndex(static_cast<bool (CItem::*)(CPointEditToolSettings, Gdiplus::RectF*)>(&CItem::RemoveFractalization))},
        {22, "ClearSelectionList", VirtualIndex(static_cast<void (CItem::*)()>(&CItem::ClearSelectionList))},
        {23, "GetAllChildrenVector", VirtualIndex(static_cast<void (CItem::*)(std::vector<CItem*>*)>(&CItem::GetAllChildrenVector))},
        {24, "FinalizeShapePath", VirtualIndex(static_cast<void (CItem::*)()>(&CItem::FinalizeShapePath))},
        {25, "AddSubpath", VirtualIndex(static_cast<bool (CItem::*)(Gdiplus::GraphicsPath*, Gdiplus::GraphicsPath*, Gdiplus::GraphicsPath*, Gdiplus::GraphicsPath*, bool, bool, bool, bool*, bool*)>(&CItem::AddSubpath))},
        {26, "SetSelected", VirtualIndex(static_cast<void (CItem::*)(bool, Gdiplus::PointF, CAppData)>(&CItem::SetSelected))},
        {27, "SetSelectedOpenPath", VirtualIndex(static_cast<void (CItem::*)(bool, Gdiplus::PointF, CAppData)>(&CItem::SetSelectedOpenPath))},
        {28, "DeleteSegmentSelected", VirtualIndex(static_cast<void (CItem::*)()>(&CItem::DeleteSegmentSelected))},
        {29, "GetSelectedItemProperties", VirtualIndex(static_cast<CItemProperties* (CItem::*)(std::vector<int>*)>(&CItem::GetSelectedItemProperties))},
        {30, "GetProperties", VirtualIndex(static_cast<CItemProperties* (CItem::*)()>(&CItem::GetProperties))},
        {31, "ProcessTransformEditMouseOver", VirtualIndex(static_cast<int (CItem::*)(Gdiplus::PointF, bool*)>(&CItem::ProcessTransformEditMouseOver))},
        {32, "AddPoint", VirtualIndex(static_cast<void (CItem::*)(Gdiplus::PointF)>(&CItem::AddPoint))},
        {33, "Draw", VirtualIndex(static_cast<void (CItem::*)(Gdiplus::Graphics*, bool, bool, double)>(&CItem::Draw))},
        {34, "Draw", VirtualIndex(static_cast<void (CItem::*)(SvgGraphics*, double)>(&CItem::Draw))},
        {35, "ContainsPoint", VirtualIndex(static_cast<bool (CItem::*)(CAppData)>(&CItem::ContainsPoint))},
        {36, "ContainsPoint", VirtualIndex(static_cast<bool (CItem::*)(Gdiplus::PointF, CAppData)>(&CItem::ContainsPoint))},
        {37, "Contains", VirtualIndex(static_cast<bool (CItem::*)(Gdiplus::RectF)>(&CItem::Contains))},
        {38, "Contains", VirtualIndex(static_cast<bool (CItem::*)(Gdiplus::PointF)>(&CItem::Contains))},
        {39, "IsSelected", VirtualIndex(static_cast<bool (CItem::*)()>(&CItem::IsSelected))},
        {40, "GetLastPoint", VirtualIndex(static_cast<Gdiplus::PointF (CItem::*)()>(&CItem::GetLastPoint))},
        {41, "RenderItem", VirtualIndex(static_cast<void (CItem::*)(Gdiplus::Graphics*)>(&CItem::RenderItem))},
        {42, "ReRenderAll", VirtualIndex(static_cast<void (CItem::*)(Gdiplus::RectF, std::vector<int>*, UndoRedoAction, UndoRedoTarget)>(&CItem::ReRenderAll))},
        {43, "Transform", VirtualIndex(static_cast<Gdiplus::RectF (CItem::*)(Gdiplus::Matrix*, bool)>(&CItem::Transform))},
        {44, "Transform", VirtualIndex(static_cast<Gdiplus::RectF (CItem::*)(Gdiplus::Matrix*, bool, bool, bool)>(&CItem::Transform))},
        {45, "TransformChildren", VirtualIndex(static_cast<Gdiplus::RectF (CItem::*)(Gdiplus::Matrix*, bool, bool)>(&CItem::TransformChildren))},
        {46, "TransformWithScale", VirtualIndex(static_cast<Gdiplus::RectF (CItem::*)(Gdiplus::Matrix*, bool)>(&CItem::TransformWithScale))},
        {47, "SimplifyItemPath", VirtualIndex(static_cast<bool (CItem::*)(double, int&, int&, Gdiplus::RectF*)>(&CItem::SimplifyItemPath))},
        {48, "GetNumberPoints", VirtualIndex(static_cast<int (CItem::*)()>(&CItem::GetNumberPoints))},
        {49, "GetStartingPoint", VirtualIndex(static_cast<Gdiplus::PointF (CItem::*)()>(&CItem::GetStartingPoint))},
        {50, "SetStartingPoint", VirtualIndex(static_cast<void (CItem::*)(Gdiplus::PointF)>(&CItem::SetStartingPoint))},
        {51, "Merge", VirtualIndex(static_cast<bool (CItem::*)(CItem*, BooleanPathOperation, wxProgressDialog*)>(&CItem::Merge))},
        {52, "MoveChildren", VirtualIndex(static_cast<void (CItem::*)(CItem*)>(&CItem::MoveChildren))},
        {53, "MergePath", VirtualIndex(static_cast<bool (CItem::*)(Gdiplus::GraphicsPath*, Gdiplus::GraphicsPath*, BooleanPathOperation, wxProgressDialog*)>(&CItem::MergePath))},
        {54, "MergeOpenPath", VirtualIndex(static_cast<void (CItem::*)(Gdiplus::GraphicsPath*, Gdiplus::GraphicsPath*, std::vector<int>, std::vector<int>, double)>(&CItem::MergeOpenPath))},
        {55, "GetCorePoint", VirtualIndex(static_cast<Gdiplus::PointF (CItem::*)(Gdiplus::PointF)>(&CItem::GetCorePoint))},
        {56, "GetPerimeterPoint", VirtualIndex(static_cast<Gdiplus::PointF (CItem::*)(Gdiplus::PointF)>(&CItem::GetPerimeterPoint))},
        {57, "DrawSelectionBox", VirtualIndex(static_cast<void (CItem::*)(Gdiplus::Graphics*, PointEditPointType, double)>(&CItem::DrawSelectionBox))},
        {58, "DrawItemPoints", VirtualIndex(static_cast<Gdiplus::RectF (CItem::*)(Gdiplus::Graphics*, PointEditPointType, double)>(&CItem::DrawItemPoints))},
        {59, "GetBounds", VirtualIndex(static_cast<Gdiplus::RectF (CItem::*)(bool)>(&CItem::GetBounds))},
        {60, "GetRotatedBounds", VirtualIndex(static_cast<Gdiplus::RectF (CItem::*)()>(&CItem::GetRotatedBounds))},
        {61, "GetTightBounds", VirtualIndex(static_cast<Gdiplus::RectF (CItem::*)(bool)>(&CItem::GetTightBounds))},
        {62, "GetBoundsWithDangle", VirtualIndex(static_cast<Gdiplus::RectF (CItem::*)()>(&CItem::GetBoundsWithDangle))},
        {63, "GetDangle", VirtualIndex(static_cast<Gdiplus::RectF (CItem::*)()>(&CItem::GetDangle))},
        {64, "GetPenWidth", VirtualIndex(static_cast<double (CItem::*)()>(&CItem::GetPenWidth))},
        {65, "GetPathStartWidths", VirtualIndex(static_cast<std::vector<int> (CItem::*)()>(&CItem::GetPathStartWidths))},
        {66, "GetPathEndWidths", VirtualIndex(static_cast<std::vector<int> (CItem::*)()>(&CItem::GetPathEndWidths))},
        {67, "SetPathStartWidths", VirtualIndex(static_cast<void (CItem::*)(std::vector<int>)>(&CItem::SetPathStartWidths))},
        {68, "SetPathEndWidths", VirtualIndex(static_cast<void (CItem::*)(std::vector<int>)>(&CItem::SetPathEndWidths))},
        {69, "IsDoorWide", VirtualIndex(static_cast<bool (CItem::*)()>(&CItem::IsDoorWide))},
        {70, "GetPerimeterPath", VirtualIndex(static_cast<void (CItem::*)(Gdiplus::GraphicsPath*, PerimeterPath)>(&CItem::GetPerimeterPath))},
        {71, "GetItemPath", VirtualIndex(static_cast<Gdiplus::GraphicsPath* (CItem::*)()>(&CItem::GetItemPath))},
        {72, "GetItemClickPath", VirtualIndex(static_cast<Gdiplus::GraphicsPath* (CItem::*)()>(&CItem::GetItemClickPath))},
        {73, "SetBothItemPaths", VirtualIndex(static_cast<void (CItem::*)(Gdiplus::GraphicsPath*, Gdiplus::GraphicsPath*)>(&CItem::SetBothItemPaths))},
        {74, "FindCentroid", VirtualIndex(static_cast<Gdiplus::PointF (CItem::*)(Gdiplus::GraphicsPath*)>(&CItem::FindCentroid))},
        {75, "SetTextureImageList", VirtualIndex(static_cast<void (CItem::*)(CTileImageList*)>(&CItem::SetTextureImageList))},
        {76, "AssignRenderBitmap", VirtualIndex(static_cast<int (CItem::*)(Gdiplus::Bitmap**)>(&CItem::AssignRenderBitmap))},
        {77, "IsOverStartPoint", VirtualIndex(static_cast<bool (CItem::*)(Gdiplus::PointF)>(&CItem::IsOverStartPoint))},
        {78, "PreRenderItem", VirtualIndex(static_cast<void (CItem::*)(bool, wxString, Gdiplus::RectF)>(&CItem::PreRenderItem))},
        {79, "PreRenderCombined", VirtualIndex(static_cast<void (CItem::*)(bool, wxString, Gdiplus::RectF, bool)>(&CItem::PreRenderCombined))},
        {80, "ProcessTransformEditLDown", VirtualIndex(static_cast<bool (CItem::*)(Gdiplus::PointF)>(&CItem::ProcessTransformEditLDown))},
        {81, "ProcessWireframeEditSelect", VirtualIndex(static_cast<bool (CItem::*)(Gdiplus::PointF)>(&CItem::ProcessWireframeEditSelect))},
        {82, "GetSelectedPoint", VirtualIndex(static_cast<Gdiplus::PointF (CItem::*)()>(&CItem::GetSelectedPoint))},
        {83, "TransformProjection", VirtualIndex(static_cast<void (CItem::*)(CBaseProjection*, CBaseProjection*)>(&CItem::TransformProjection))},
        {84, "MoveBezier", VirtualIndex(static_cast<void (CItem::*)(Gdiplus::PointF)>(&CItem::MoveBezier))},
        {85, "GetPathSegment", VirtualIndex(static_cast<void (CItem::*)(Gdiplus::GraphicsPath*, Gdiplus::GraphicsPath*, Gdiplus::PointF, Gdiplus::PointF, Gdiplus::GraphicsPath*, Gdiplus::GraphicsPath*)>(&CItem::GetPathSegment))},
        {86, "GetChildrenCount", VirtualIndex(static_cast<int (CItem::*)()>(&CItem::GetChildrenCount))},
        {87, "AreAllChildrenVisible", VirtualIndex(static_cast<bool (CItem::*)()>(&CItem::AreAllChildrenVisible))},
        {88, "IsChildSelected", VirtualIndex(static_cast<bool (CItem::*)()>(&CItem::IsChildSelected))},
        {89, "IsGrandchildSelected", VirtualIndex(static_cast<bool (CItem::*)()>(&CItem::IsGrandchildSelected))},
        {90, "GetFirstSelectedChild", VirtualIndex(static_cast<CItem* (CItem::*)()>(&CItem::GetFirstSelectedChild))},
        {91, "GetNextSelectedChild", VirtualIndex(static_cast<CItem* (CItem::*)(CItem*)>(&CItem::GetNextSelectedChild))},
        {92, "GetLastSelectedChild", VirtualIndex(static_cast<CItem* (CItem::*)()>(&CItem::GetLastSelectedChild))},
        {93, "GetSelectedChildType", VirtualIndex(static_cast<ItemType (CItem::*)()>(&CItem::GetSelectedChildType))},
        {94, "GetSelectionPath", VirtualIndex(static_cast<void (CItem::*)(Gdiplus::GraphicsPath*)>(&CItem::GetSelectionPath))},
        {95, "GetSelectionRect", VirtualIndex(static_cast<Gdiplus::RectF (CItem::*)(bool)>(&CItem::GetSelectionRect))},
        {96, "IsMultiSelection", VirtualIndex(static_cast<bool (CItem::*)()>(&CItem::IsMultiSelection))},
        {97, "IsMultitypeSelection", VirtualIndex(static_cast<bool (CItem::*)()>(&CItem::IsMultitypeSelection))},
        {98, "SelectChildren", VirtualIndex(static_cast<bool (CItem::*)(Gdiplus::RectF, Gdiplus::PointF, bool)>(&CItem::SelectChildren))},
        {99, "DeselectAllChildren", VirtualIndex(static_cast<void (CItem::*)(CItem*)>(&CItem::DeselectAllChildren))},
        {100, "DrawChildren", VirtualIndex(static_cast<bool (CItem::*)(SvgGraphics*, double, unsigned long long, bool, bool)>(&CItem::DrawChildren))},
        {101, "DrawChildren", VirtualIndex(static_cast<bool (CItem::*)(Gdiplus::Graphics*, double, unsigned long long, bool, bool)>(&CItem::DrawChildren))},
        {102, "GetIndexFromList", VirtualIndex(static_cast<int (CItem::*)(CItem*)>(&CItem::GetIndexFromList))},
        {103, "GroupChildren", VirtualIndex(static_cast<void (CItem::*)(int)>(&CItem::GroupChildren))},
        {104, "UngroupChildren", VirtualIndex(static_cast<void (CItem::*)(int)>(&CItem::UngroupChildren))},
        {105, "SelectGroupedChildren", VirtualIndex(static_cast<void (CItem::*)(int)>(&CItem::SelectGroupedChildren))},
        {106, "IsChildGroupSelected", VirtualIndex(static_cast<bool (CItem::*)()>(&CItem::IsChildGroupSelected))},
        {107, "IsChildGroupLocked", VirtualIndex(static_cast<bool (CItem::*)()>(&CItem::IsChildGroupLocked))},
        {108, "ChildPointsEdit", VirtualIndex(static_cast<Gdiplus::RectF (CItem::*)(Gdiplus::PointF, Gdiplus::PointF, bool)>(&CItem::ChildPointsEdit))},
        {109, "EditMerge", VirtualIndex(static_cast<ItemType (CItem::*)(Gdiplus::RectF*, BooleanPathOperation, int, wxProgressDialog*)>(&CItem::EditMerge))},
        {110, "FinishDragging", VirtualIndex(static_cast<Gdiplus::RectF (CItem::*)(ToolSubType, unsigned char*, std::vector<CItem*>*, std::vector<CItem*>*, int, bool)>(&CItem::FinishDragging))},
        {111, "AlignChildrenLeft", VirtualIndex(static_cast<Gdiplus::RectF (CItem::*)(Gdiplus::RectF)>(&CItem::AlignChildrenLeft))},
        {112, "AlignChildrenHCenter", VirtualIndex(static_cast<Gdiplus::RectF (CItem::*)(Gdiplus::RectF)>(&CItem::AlignChildrenHCenter))},
        {113, "AlignChildrenRight", VirtualIndex(static_cast<Gdiplus::RectF (CItem::*)(Gdiplus::RectF)>(&CItem::AlignChildrenRight))},
        {114, "AlignChildrenTop", VirtualIndex(static_cast<Gdiplus::RectF (CItem::*)(Gdiplus::RectF)>(&CItem::AlignChildrenTop))},
        {115, "AlignChildrenVCenter", VirtualIndex(static_cast<Gdiplus::RectF (CItem::*)(Gdiplus::RectF)>(&CItem::AlignChildrenVCenter))},
        {116, "AlignChildrenBottom", VirtualIndex(static_cast<Gdiplus::RectF (CItem::*)(Gdiplus::RectF)>(&CItem::AlignChildrenBottom))},
        {117, "CenterChildren", VirtualIndex(static_cast<void (CItem::*)(Gdiplus::PointF, bool)>(&CItem::CenterChildren))},
        {118, "CenterChildrenByBounds", VirtualIndex(static_cast<void (CItem::*)(Gdiplus::PointF, bool)>(&CItem::CenterChildrenByBounds))},
        {119, "IsChildInFront", VirtualIndex(static_cast<bool (CItem::*)()>(&CItem::IsChildInFront))},
        {120, "BringChildtoFront", VirtualIndex(static_cast<Gdiplus::RectF (CItem::*)()>(&CItem::BringChildtoFront))},
        {121, "BringChildForward", VirtualIndex(static_cast<Gdiplus::RectF (CItem::*)()>(&CItem::BringChildForward))},
        {122, "SendChildBackward", VirtualIndex(static_cast<Gdiplus::RectF (CItem::*)()>(&CItem::SendChildBackward))},
        {123, "IsChildInBack", VirtualIndex(static_cast<bool (CItem::*)()>(&CItem::IsChildInBack))},
        {124, "SendChildtoBack", VirtualIndex(static_cast<Gdiplus::RectF (CItem::*)()>(&CItem::SendChildtoBack))},
        {125, "SetChildVisibility", VirtualIndex(static_cast<Gdiplus::RectF (CItem::*)(CLayersItem, int*)>(&CItem::SetChildVisibility))},
        {126, "ChangeChildGroupVisibility", VirtualIndex(static_cast<Gdiplus::RectF (CItem::*)(int, bool, CLayersItem, std::vector<CLayersItem>*)>(&CItem::ChangeChildGroupVisibility))},
        {127, "SetSelectedFromLayers", VirtualIndex(static_cast<bool (CItem::*)(CLayersItem)>(&CItem::SetSelectedFromLayers))},
        {128, "SetSelectedTypeFromLayers", VirtualIndex(static_cast<void (CItem::*)(CLayersItem)>(&CItem::SetSelectedTypeFromLayers))},
        {129, "FindChildFromLayer", VirtualIndex(static_cast<CItem* (CItem::*)(CLayersItem)>(&CItem::FindChildFromLayer))},
        {130, "ChangeOrderOfChildren", VirtualIndex(static_cast<Gdiplus::RectF (CItem::*)(int, ItemType, int)>(&CItem::ChangeOrderOfChildren))},
        {131, "GetSelectedChildArrayPosition", VirtualIndex(static_cast<int (CItem::*)(CItem*)>(&CItem::GetSelectedChildArrayPosition))},
        {132, "GetSelectedPath", VirtualIndex(static_cast<int (CItem::*)(Gdiplus::PointF)>(&CItem::GetSelectedPath))},
        {133, "ApplyTheme", VirtualIndex(static_cast<void (CItem::*)(CTheme*)>(&CItem::ApplyTheme))},
        {134, "IsOverNode", VirtualIndex(static_cast<bool (CItem::*)(Gdiplus::PointF)>(&CItem::IsOverNode))},
        {135, "GetAllChildrenNotes", VirtualIndex(static_cast<wxString (CItem::*)()>(&CItem::GetAllChildrenNotes))},
        {136, "DrawAutoLabel", VirtualIndex(static_cast<void (CItem::*)(Gdiplus::Graphics*, wxString, Gdiplus::Color, double, double, double)>(&CItem::DrawAutoLabel))},
        {137, "Lock", VirtualIndex(static_cast<void (CItem::*)(bool)>(&CItem::Lock))},
        {138, "LockProperties", VirtualIndex(static_cast<void (CItem::*)(bool)>(&CItem::LockProperties))},
        {139, "GetChildLockStatus", VirtualIndex(static_cast<bool (CItem::*)()>(&CItem::GetChildLockStatus))},
        {140, "GetChildLockPropertiesStatus", VirtualIndex(static_cast<bool (CItem::*)()>(&CItem::GetChildLockPropertiesStatus))},
        {141, "Serialize", VirtualIndex(static_cast<void (CItem::*)(CXMLArchive&, int, int, bool)>(&CItem::Serialize))},
        {142, "AddItem", VirtualIndex(static_cast<CItem* (CItem::*)(CItem*, CAppData, Gdiplus::RectF*, int)>(&CItem::AddItem))},
        {143, "AddItemActual", VirtualIndex(static_cast<bool (CItem::*)(CItem*)>(&CItem::AddItemActual))},
        {144, "CopyChildren", VirtualIndex(static_cast<void (CItem::*)(std::vector<CItem*>*)>(&CItem::CopyChildren))},
        {145, "DeleteSelectedChildren", VirtualIndex(static_cast<Gdiplus::RectF (CItem::*)(CLayersItem, std::vector<CLayersItem>*)>(&CItem::DeleteSelectedChildren))},
        {146, "Intersects", VirtualIndex(static_cast<bool (CItem::*)(Gdiplus::RectF)>(&CItem::Intersects))},
        {147, "DeleteNode", VirtualIndex(static_cast<bool (CItem::*)(Gdiplus::PointF, Gdiplus::RectF*)>(&CItem::DeleteNode))},
        {148, "AddNode", VirtualIndex(static_cast<bool (CItem::*)(Gdiplus::PointF)>(&CItem::AddNode))},
        {149, "MakeLine", VirtualIndex(static_cast<bool (CItem::*)(Gdiplus::PointF, Gdiplus::RectF*)>(&CItem::MakeLine))},
        {150, "MakeLineSubPath", VirtualIndex(static_cast<bool (CItem::*)(Gdiplus::PointF, Gdiplus::GraphicsPath*)>(&CItem::MakeLineSubPath))},
        {151, "MakeCurve", VirtualIndex(static_cast<bool (CItem::*)(Gdiplus::PointF)>(&CItem::MakeCurve))},
        {152, "MakeCurveSubPath", VirtualIndex(static_cast<bool (CItem::*)(Gdiplus::PointF, Gdiplus::GraphicsPath*)>(&CItem::MakeCurveSubPath))},
        {153, "CreateBranch", VirtualIndex(static_cast<bool (CItem::*)(Gdiplus::PointF)>(&CItem::CreateBranch))},
        {154, "JoinBranch", VirtualIndex(static_cast<bool (CItem::*)(Gdiplus::PointF)>(&CItem::JoinBranch))},
        {155, "DeleteBranch", VirtualIndex(static_cast<bool (CItem::*)(Gdiplus::PointF, Gdiplus::RectF*)>(&CItem::DeleteBranch))},
        {156, "GetToolSettings", VirtualIndex(static_cast<CToolSettings* (CItem::*)()>(&CItem::GetToolSettings))},
        {157, "SetToolSettings", VirtualIndex(static_cast<void (CItem::*)(CToolSettings*)>(&CItem::SetToolSettings))},
        {158, "SetProperties", VirtualIndex(static_cast<bool (CItem::*)(CItemProperties*)>(&CItem::SetProperties))},
        {159, "SelectNode", VirtualIndex(static_cast<void (CItem::*)(PointEditPointType, Gdiplus::PointF)>(&CItem::SelectNode))},
        {160, "SetAppData", VirtualIndex(static_cast<void (CItem::*)(const CAppData&)>(&CItem::SetAppData))},
        {161, "GetAppData", VirtualIndex(static_cast<CAppData (CItem::*)()>(&CItem::GetAppData))},
    };
    // Slots 0 to 161 make 162 rows, so a row dropped from the list or pasted in twice is caught
    // even if the remaining ones are right. The count is about this array and not about the class:
    // an operation added after GetAppData leaves it unchanged and shows up in the next test, where
    // the parent's operations move. ASSERT ends the test at once, since comparing an incomplete
    // list would mislead. The unsigned literal avoids a comparison of mixed signs.
    ASSERT_EQ(sizeof(slots) / sizeof(slots[0]), 162u);
    // EXPECT lets the loop go on after a mismatch, so the pattern of failures shows what happened.
    // Two swapped operations fail in exactly two rows. One operation inserted before SetSelected
    // pushes slots 26 to 161 up by one, which gives 136 failures, and the first of them marks the
    // place of the insertion. Row 26 would then report index 29 where 28 is expected.
    for (const Slot& s : slots)
        EXPECT_EQ(s.index, kFirstOperation + s.slot) << "slot " << s.slot << " " << s.name;
}

// The parent's own operations come right behind the last inherited one, so their positions depend
// on the length of the item's table as well as on their own order. This test therefore also fixes
// where the item's table ends: one more virtual operation at the end of CItem leaves the item's
// rows passing, but moves all the rows here by one.
TEST(ItemVirtualOrder, ParentOperationsFollowTheItemsInTheirOrder)
{
    // A pointer to a member of CItem converts to a pointer to a member of CParentItem, so these
    // casts still compile if an operation moves up into the base class, and only the index tells.
    // If AddLabel moved to the end of CItem, it would land at index 164 instead of 166, while
    // GetAllParentsVector and GetItemArrayForItem would each slip back by one to 165 and 166. The
    // rows from AddFeature on would stay where they are.
    const Slot slots[] = {
        {162, "GetAllParentsVector", VirtualIndex(static_cast<void (CParentItem::*)(std::vector<CParentItem*>*)>(&CParentItem::GetAllParentsVector))},
        {163, "GetItemArrayForItem", VirtualIndex(static_cast<std::vector<CItem*>* (CParentItem::*)(ItemType)>(&CParentItem::GetItemArrayForItem))},
        {164, "AddLabel", VirtualIndex(static_cast<CItem* (CParentItem::*)(CItem*, CAppData, Gdiplus::RectF*)>(&CParentItem::AddLabel))},
        {165, "AddFeature", VirtualIndex(static_cast<CItem* (CParentItem::*)(CItem*, CAppData, Gdiplus::RectF*, FeaturePlacement, bool)>(&CParentItem::AddFeature))},
        {166, "AddLink", VirtualIndex(static_cast<CItem* (CParentItem::*)(CItem*, CAppData, Gdiplus::RectF*)>(&CParentItem::AddLink))},
        {167, "AddWall", VirtualIndex(static_cast<CItem* (CParentItem::*)(CItem*, CAppData, Gdiplus::RectF*, int, int)>(&CParentItem::AddWall))},
        {168, "AddPool", VirtualIndex(static_cast<CItem* (CParentItem::*)(CItem*, CAppData, Gdiplus::RectF*)>(&CParentItem::AddPool))},
        {169, "AddStructure", VirtualIndex(static_cast<CItem* (CParentItem::*)(CItem*, CAppData, Gdiplus::RectF*)>(&CParentItem::AddStructure))},
        {170, "AddZone", VirtualIndex(static_cast<CItem* (CParentItem::*)(CItem*, CAppData, Gdiplus::RectF*)>(&CParentItem::AddZone))},
        {171, "AddPath", VirtualIndex(static_cast<CItem* (CParentItem::*)(CItem*, CAppData, Gdiplus::RectF*, int, int)>(&CParentItem::AddPath))},
        {172, "AddStream", VirtualIndex(static_cast<CItem* (CParentItem::*)(CItem*, CAppData, Gdiplus::RectF*, int, int)>(&CParentItem::AddStream))},
        {173, "AddStairs", VirtualIndex(static_cast<CItem* (CParentItem::*)(CItem*, CAppData, Gdiplus::RectF*)>(&CParentItem::AddStairs))},
        {174, "AddDoorWin", VirtualIndex(static_cast<CItem* (CParentItem::*)(CItem*, CAppData, Gdiplus::RectF*)>(&CParentItem::AddDoorWin))},
        {175, "AddWallTower", VirtualIndex(static_cast<CItem* (CParentItem::*)(CItem*, CAppData, Gdiplus::RectF*)>(&CParentItem::AddWallTower))},
        {176, "AddLightSource", VirtualIndex(static_cast<CItem* (CParentItem::*)(CItem*, CAppData, Gdiplus::RectF*)>(&CParentItem::AddLightSource))},
        {177, "AddRegion", VirtualIndex(static_cast<CItem* (CParentItem::*)(CItem*, CAppData, Gdiplus::RectF*)>(&CParentItem::AddRegion))},
        {178, "AddContourRegion", VirtualIndex(static_cast<CItem* (CParentItem::*)(CItem*, CAppData, Gdiplus::RectF*)>(&CParentItem::AddContourRegion))},
        {179, "AddLake", VirtualIndex(static_cast<CItem* (CParentItem::*)(CItem*, CAppData, Gdiplus::RectF*)>(&CParentItem::AddLake))},
        {180, "AddRiver", VirtualIndex(static_cast<CItem* (CParentItem::*)(CItem*, CAppData, Gdiplus::RectF*, int)>(&CParentItem::AddRiver))},
        {181, "AddRoad", VirtualIndex(static_cast<CItem* (CParentItem::*)(CItem*, CAppData, Gdiplus::RectF*, int)>(&CParentItem::AddRoad))},
        {182, "AddRailroad", VirtualIndex(static_cast<CItem* (CParentItem::*)(CItem*, CAppData, Gdiplus::RectF*, int)>(&CParentItem::AddRailroad))},
        {183, "AddTravelroute", VirtualIndex(static_cast<CItem* (CParentItem::*)(CItem*, CAppData, Gdiplus::RectF*, int)>(&CParentItem::AddTravelroute))},
        {184, "AddBoundary", VirtualIndex(static_cast<CItem* (CParentItem::*)(CItem*, CAppData, Gdiplus::RectF*)>(&CParentItem::AddBoundary))},
        {185, "AddShape", VirtualIndex(static_cast<CItem* (CParentItem::*)(CItem*, CAppData, Gdiplus::RectF*)>(&CParentItem::AddShape))},
        {186, "AddLine", VirtualIndex(static_cast<CItem* (CParentItem::*)(CItem*, CAppData, Gdiplus::RectF*, int)>(&CParentItem::AddLine))},
        {187, "Drag", VirtualIndex(static_cast<Gdiplus::RectF (CParentItem::*)(Gdiplus::PointF, Gdiplus::PointF)>(&CParentItem::Drag))},
        {188, "SetChildProperties", VirtualIndex(static_cast<bool (CParentItem::*)(CItemProperties*, ItemType, Gdiplus::RectF*, bool*, std::vector<int>*)>(&CParentItem::SetChildProperties))},
        {189, "SetFeatureProperties", VirtualIndex(static_cast<bool (CParentItem::*)(CFeatureProperties, Gdiplus::RectF*, bool*, std::vector<int>*)>(&CParentItem::SetFeatureProperties))},
        {190, "SetLabelProperties", VirtualIndex(static_cast<bool (CParentItem::*)(CLabelProperties, Gdiplus::RectF*, std::vector<int>*)>(&CParentItem::SetLabelProperties))},
        {191, "SetLinkProperties", VirtualIndex(static_cast<bool (CParentItem::*)(CLinkProperties, Gdiplus::RectF*, bool*, std::vector<int>*)>(&CParentItem::SetLinkProperties))},
    };
    // Slots 162 to 191 make 30 rows. As with the item's list, the number guards the array and not
    // the class, so an operation added behind SetLinkProperties needs a row with slot 192 and a
    // count of 31 to be held in place as well.
    ASSERT_EQ(sizeof(slots) / sizeof(slots[0]), 30u);
    // The same offset of 2 applies as for the item, because the destructor's two entries stand
    // once at the head of the table and the parent's destructor reuses them. GetAllParentsVector
    // is thus expected at index 164 and SetLinkProperties at 193. When these rows fail by one
    // common distance, the cause lies in the length of the item's table; when only some fail, it
    // lies in the order of the parent's operations.
    for (const Slot& s : slots)
        EXPECT_EQ(s.index, kFirstOperation + s.slot) << "slot " << s.slot << " " << s.name;
    // An override keeps the item's slot.
    EXPECT_EQ(VirtualIndex(static_cast<void (CParentItem::*)(bool, Gdiplus::PointF, CAppData)>(
                  &CParentItem::SetSelected)),
              kFirstOperation + 26);
    // No cast is needed while CParentItem has a single SetAppData, since the template deduces the
    // type; a second overload would make this line ambiguous and stop the build. The expected
    // index is 162, which is slot 160 and not the parent's slot 162. The check holds whether the
    // parent inherits the operation or overrides it. A virtual version with other parameters would
    // not override but take a new entry behind the item's, at index 164 or later, and fail here.
    EXPECT_EQ(VirtualIndex(&CParentItem::SetAppData), kFirstOperation + 160);
}

#endif
