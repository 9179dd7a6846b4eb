// CItem: the common attributes every item carries (selection time, name, theme, view context,
// tool settings, the end of a drag) and the common record that opens every item's record in map
// files and undo snapshots.
#include <cstdint>

#include <wx/intl.h>
#include <wx/time.h>

#include "items/core/Item.h"
#include "archive/settings/Theme.h"
#include "archive/files/XMLArchive.h"
#include "gdiplus/BitmapSlots.h"
#include "geometry/Angles.h"
#include "properties/ItemProperties.h"

using namespace Gdiplus;

namespace {

const PointF kUnsetPoint(-1.0f, -1.0f);
const RectF kEmptyRect(0.0f, 0.0f, 0.0f, 0.0f);
const RectF kStaleBounds(-1.0f, -1.0f, 0.0f, 0.0f);

// The kinds whose look a theme sets: 1 to 30, 32 and 33. Guidelines, features, links and the
// tool items keep their own.
bool IsThemedKind(ItemType type)
{
    const int kind = static_cast<int>(type);
    return (kind >= ITEM_CANVAS && kind <= 30) || kind == 32 || kind == 33;
}

// A bitmap slot as the number stored in snapshots, and back.
unsigned long long SlotToNumber(Bitmap** slot)
{
    return static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(slot));
}

// The slot a snapshot names: the item's own, or one the program handed out and has not freed;
// any other number (a snapshot the program did not write) reads as no slot.
Bitmap** NumberToSlot(unsigned long long value, Bitmap** current)
{
    if (value == SlotToNumber(current))
        return current;
    Bitmap** slot = reinterpret_cast<Bitmap**>(static_cast<std::uintptr_t>(value));
    return Gdiplus::IsLiveBitmapSlot(slot) ? slot : nullptr;
}

// How a failed save names the item it was storing: its name and its kind.
wxString StoredItemName(const void* stored)
{
    auto* item = const_cast<CItem*>(static_cast<const CItem*>(stored));
    const wxString kind = GetLabelFromType(item->GetItemType());
    const CItemProperties* record = item->GetProperties();
    const wxString name = record != nullptr ? record->m_name.GetName() : wxString();
    if (name.empty())
        return kind.empty() ? wxString(_("without a name")) : wxString::Format(_("without a name (%s)"), kind);
    return kind.empty() ? wxString::Format("\"%s\"", name) : wxString::Format("\"%s\" (%s)", name, kind);
}

} // namespace

// ---------------------------------------------------------------- attributes

std::int64_t CItem::UpdatedSelectedTickCount()
{
    selectedTickCount = selected ? static_cast<std::int64_t>(wxGetLocalTimeMillis().GetValue()) : 0;
    return selectedTickCount;
}

void CItem::SetName(const wxString& name)
{
    if (CItemProperties* record = GetProperties())
        record->m_name.SetName(name);
}

void CItem::SetNote(const CNotesProperties& note, int index)
{
    if (index >= 0 && static_cast<size_t>(index) < notes.size())
        notes[static_cast<size_t>(index)] = note;
}

void CItem::ApplyTheme(CTheme* theme)
{
    CItemProperties* record = GetProperties();
    if (record == nullptr || theme == nullptr || !IsThemedKind(itemType))
        return;
    const wxString name = record->m_name.GetName();
    CItemProperties* themed = theme->GetItemThemeProperty(itemType);
    if (themed == nullptr)
        return;
    SetProperties(themed);
    // The item's name survives every theme change.
    if (CItemProperties* after = GetProperties())
        after->m_name.SetName(name);
}

void CItem::SetAppData(const CAppData& data)
{
    // A copy the item already holds: nothing to refresh, nothing written (a move hands each
    // selected item its landmass's copy, which it mostly holds already).
    if (SameAppData(data, appData))
        return;
    if (data.m_nToolSubType != appData.m_nToolSubType) {
        RecomputeBoundingBox();
        selectedSegment = -1;
    }
    WriteAppData() = data;
}

void CItem::SetToolSettings(CToolSettings* settings)
{
    // A change of pen drops the Bezier being drawn and the freehand points collected; the
    // freehand pen starts from the item's last point.
    CToolSettings* own = GetToolSettings();
    if (own == nullptr || settings == nullptr || own->PenType == settings->PenType)
        return;
    for (int i = 0; i < 4; ++i)
        bezierPoints[i] = kUnsetPoint;
    freehandCount = 0;
    if (settings->PenType == PEN_FREEHAND)
        freehandPoints[0] = GetLastPoint();
}

RectF CItem::FinishDragging(ToolSubType, unsigned char* dragKind, std::vector<CItem*>*, std::vector<CItem*>*, int,
                            bool)
{
    if (dragKind != nullptr) {
        if (*dragKind != 0)
            moving = *dragKind;
        else
            *dragKind = moving;
    }
    // A plain move keeps the picture, unless a move by whole pixels across the map's left or top
    // edge left it a pixel off in its box.
    const auto moved = [this] {
        if (!PictureOffInItsBox())
            return kEmptyRect;
        PreRenderItem(false, wxString(), kEmptyRect);
        return GetRotatedBounds();
    };
    // The tool that decides is the one in the item's own view context.
    switch (appData.m_nToolSubType) {
    case TOOL_TRANSFORM:
        if ((moving & (2 | 4 | 8)) == 0)
            return moved();
        break;
    case TOOL_BOX_SELECT:
    case TOOL_SELECT:
        if ((moving & 8) == 0)
            return moved();
        break;
    default:
        return kEmptyRect;
    }
    PreRenderItem(false, wxString(), kEmptyRect);
    ClearPointAndSegmentSelection();
    return GetRotatedBounds();
}

// ---------------------------------------------------------------- the common record

void CItem::Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity)
{
    if (ar.IsStoring()) {
        ar.NoteStoredItem(this, &StoredItemName);
        if (identity) {
            // Twice: the container reads the first copy ahead to find the item it reloads.
            ar.AddAttribute(XMLAttributeVLT::ID, itemID);
            ar.AddAttribute(XMLAttributeVLT::ID, itemID);
            ar.AddAttribute(XMLAttributeVLT::Pointer, SlotToNumber(renderBitmap));
            ar.AddAttribute(XMLAttributeVLT::Pointer, SlotToNumber(secondRenderBitmap));
        }
        ar.AddAttribute(XMLAttributeVLT::Show, visible);
        ar.AddAttribute(XMLAttributeVLT::ShowAutoLabel, showAutoLabel);
        ar.AddAttribute(XMLAttributeVLT::Locked, locked);
        ar.AddAttribute(XMLAttributeVLT::LockedProperties, propertiesLocked);
        ar.AddAttribute(XMLAttributeVLT::GroupId, groupNumber);
        ar.AddAttribute(XMLAttributeVLT::Angle, rotationAngle);
        ar.AddChildrenCount(static_cast<int>(notes.size()));
        for (CNotesProperties& note : notes)
            note.Serialize(ar, fileVersionMajor, fileVersionMinor, identity);
        return;
    }

    readNumber = reads.fetch_add(1, std::memory_order_relaxed) + 1;
    notes.clear();
    if (identity) {
        // The container has read the first id copy already.
        ar.LoadAttribute(XMLAttributeVLT::ID, itemID);
        unsigned long long render = SlotToNumber(renderBitmap);
        unsigned long long combined = SlotToNumber(secondRenderBitmap);
        ar.LoadAttribute(XMLAttributeVLT::Pointer, render);
        ar.LoadAttribute(XMLAttributeVLT::Pointer, combined);
        renderBitmap = NumberToSlot(render, renderBitmap);
        secondRenderBitmap = NumberToSlot(combined, secondRenderBitmap);
    }
    ar.LoadAttribute(XMLAttributeVLT::Show, visible);
    ar.LoadAttribute(XMLAttributeVLT::ShowAutoLabel, showAutoLabel);
    ar.LoadAttribute(XMLAttributeVLT::Locked, locked);
    ar.LoadAttribute(XMLAttributeVLT::LockedProperties, propertiesLocked);
    ar.LoadAttribute(XMLAttributeVLT::GroupId, groupNumber);
    ar.LoadAttribute(XMLAttributeVLT::Angle, rotationAngle);
    rotationAngle = NormalizeAngle(rotationAngle);
    int count = 0;
    ar.LoadChildrenCount(count);
    // One note at a time while the data lasts: the count alone never sizes anything.
    // A note starts with its title and text; a count beyond the notes held is damage, not notes.
    int i = 0;
    for (; i < count && ar.HoldsMore({"Text0", "Text0"}); ++i) {
        CNotesProperties note;
        note.Serialize(ar, fileVersionMajor, fileVersionMinor, identity);
        if (!ar.IsOk())
            break;
        notes.push_back(note);
    }
    ar.ExpectCounted(static_cast<std::size_t>(i), count);
    geometryDirty = true;
    cachedBounds = kStaleBounds;
    boundingBox.SetValid(false);
}
