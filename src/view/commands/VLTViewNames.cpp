// Default names of new items (one counter per kind, raised past the numbers a map already
// uses), the double click that opens links, the note editor of the selected item, the map
// theme given to every item, and two lookups.
#include <limits>
#include "app/VizOdirazaDoc.h"
#include "archive/files/ItemType.h"
#include "dialogs/notes/NotesEditDlg.h"
#include "frame/EventRecord.h"
#include "frame/MainFrameEvents.h"
#include "gdiplus/Gdiplus.h"
#include "items/annotation/LinkItem.h"
#include "items/landmass/LandmassItem.h"
#include "properties/ItemProperties.h"
#include "view/VLTView.h"
#include "view/ViewHost.h"

using namespace Gdiplus;

namespace {

// The group counter's slot among the item counters.
constexpr int kGroupCounter = 35;

// The text read as an integer the way wxAtoi reads it (leading blanks, a sign, the digits up to
// the first other character; 0 without digits), saturating at the limits of int instead of
// overflowing.
int SaturatedNumber(const wxString& text)
{
    size_t i = 0;
    while (i < text.length() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.length() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    long long value = 0;
    const long long limit = negative ? -(long long)std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    for (; i < text.length() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<long long>(value * 10 + (text[i] - '0'), limit);
    return int(negative ? -value : value);
}

// Whether the name starts with the prefix; *number: what follows it and one separating character.
bool NumberAfter(const wxString& name, const wxString& prefix, int* number)
{
    const size_t n = prefix.length();
    if (name.length() < n || name.Left(n) != prefix)
        return false;
    *number = name.length() > n + 1 ? SaturatedNumber(name.Right(name.length() - n - 1)) : 0;
    return true;
}

} // namespace

void CVLTView::GetDefaultName(const wxString& name, ItemType kind)
{
    if (kind < 0 || kind >= kGroupCounter)
        return;
    int number = 0;
    if (NumberAfter(name, GetLabelFromType(kind), &number))
        m_itemCounters[kind] = std::max(m_itemCounters[kind], number);
    else if (kind == ITEM_FEATURE && NumberAfter(name, "Group", &number))
        m_itemCounters[kGroupCounter] = std::max(m_itemCounters[kGroupCounter], number);
}

namespace {

// One more, without passing the largest int.
void Raise(int& counter)
{
    if (counter < std::numeric_limits<int>::max())
        ++counter;
}

wxString NameOf(CItem* item)
{
    CItemProperties* properties = item->GetProperties();
    return properties != nullptr ? properties->m_name.GetName() : wxString();
}

} // namespace

void CVLTView::SetDefaultItemNames()
{
    auto* list = Landmasses();
    if (list == nullptr)
        return;
    for (int k = ITEM_LANDMASS; k <= ITEM_FEATURE; ++k) {
        const ItemType kind = ItemType(k);
        for (CLandmassItem* landmass : *list) {
            if (kind == ITEM_LANDMASS) {
                GetDefaultName(NameOf(landmass), kind);
                continue;
            }
            if (std::vector<CItem*>* items = landmass->GetItemArrayForItem(kind))
                for (CItem* item : *items)
                    GetDefaultName(NameOf(item), kind);
            if (k > 11) {
                std::vector<CParentItem*> parents;
                landmass->GetAllParentsVector(&parents);
                for (size_t p = parents.size(); p-- > 0;)
                    if (std::vector<CItem*>* items = parents[p]->GetItemArrayForItem(kind))
                        for (CItem* item : *items)
                            GetDefaultName(NameOf(item), kind);
            }
        }
        Raise(m_itemCounters[k]);
    }
    Raise(m_itemCounters[kGroupCounter]);
}

int CVLTView::GetTotalNumberOfItem(ItemType kind, bool group) const
{
    if (group)
        return m_itemCounters[kGroupCounter];
    return kind >= 0 && kind < kGroupCounter ? m_itemCounters[kind] : 0;
}

// ---------------------------------------------------------------- links

namespace {

// The last link of the list under the point; null when none.
CLinkItem* LinkUnder(std::vector<CItem*>* links, PointF point, const CAppData& data)
{
    if (links == nullptr)
        return nullptr;
    for (size_t i = links->size(); i-- > 0;)
        if ((*links)[i]->ContainsPoint(point, data))
            return dynamic_cast<CLinkItem*>((*links)[i]);
    return nullptr;
}

} // namespace

void CVLTView::OnLButtonDblClk(wxMouseEvent& event)
{
    event.Skip();
    const CAppData data = *GetAppData();
    if (data.m_nToolType != TOOL_TYPE_EDIT || (data.m_nToolSubType != TOOL_SELECT && data.m_nToolSubType != TOOL_TRANSFORM))
        return;
    auto* list = Landmasses();
    if (list == nullptr)
        return;
    const PointF point = ViewToMapCoordinates(PointF(float(event.GetX()), float(event.GetY())));
    CLinkItem* link = nullptr;
    for (size_t i = list->size(); i-- > 0 && link == nullptr;) {
        CLandmassItem* landmass = (*list)[i];
        link = LinkUnder(landmass->GetItemArrayForItem(ITEM_LINK), point, data);
        if (link != nullptr)
            break;
        std::vector<CParentItem*> parents;
        landmass->GetAllParentsVector(&parents);
        bool ended = false;
        for (size_t p = parents.size(); p-- > 0;) {
            std::vector<CItem*>* links = parents[p]->GetItemArrayForItem(ITEM_LINK);
            if (links != nullptr && parents[p]->ContainsPoint(point, data)) {
                link = LinkUnder(links, point, data);
                ended = true;
                break;
            }
        }
        if (ended)
            break;
    }
    if (link == nullptr)
        return;
    CLinkProperties record;
    record = link->GetLinkProperties();
    PostToFrame(UWM_OPEN_LINK, 0, new TEventRecord<CLinkProperties>(record));
}

// ---------------------------------------------------------------- notes, themes and lookups

void CVLTView::OpenNotesEditDlg(bool edit, int index)
{
    CItem* item = GetFirstSelectedItem();
    if (item == nullptr)
        return;
    std::vector<CNotesProperties> notes = item->GetNotesArray();
    const CAppSettings& settings = GetViewHost().appSettings;
    CNotesEditDlg dialog(settings.appTheme, settings.appColor, nullptr, 8999, _("Item Note"), wxDefaultPosition,
                         wxSize(400, 300));
    bool written = false;
    if (edit && index >= 0 && index < int(notes.size())) {
        const CNotesProperties& before = notes[size_t(index)];
        dialog.SetNoteProperties(before);
        if (dialog.ShowModal() == wxID_OK) {
            const CNotesProperties after = dialog.GetNoteProperties();
            written = after.m_title != before.m_title || after.m_text != before.m_text ||
                      after.m_noteType != before.m_noteType || after.m_alignH != before.m_alignH ||
                      after.m_font != before.m_font;
            item->SetNote(after, index);
        }
    } else if (!edit) {
        CNotesProperties note;
        note.m_title = wxString::Format(_("Untitled %d"), int(notes.size()) + 1);
        dialog.SetNoteProperties(note);
        if (dialog.ShowModal() == wxID_OK) {
            item->AddNote(dialog.GetNoteProperties());
            written = true;
        }
    }
    // A note written is a change of the map like a note deleted: its own undo step, so that the
    // map shows itself changed and undoing a later edit does not read the map back without it.
    if (written && m_pDoc != nullptr)
        m_pDoc->DocVarsUpdate(item->GetItemType(), UNDO_ACTION_NOTES_CHANGE, RectF(), GetVectorSelectedIDs());
    wxCommandEvent reopen(wxEVT_MENU, 8068);
    OnMenuItemnoteClick(reopen);
}

void CVLTView::ApplyNewThemeToItems()
{
    if (m_pDocVars == nullptr)
        return;
    for (CLandmassItem* landmass : m_pDocVars->m_landmasses) {
        CTheme theme = m_pDocVars->m_theme;
        landmass->ApplyTheme(&theme);
    }
}

std::vector<CItem*>* CVLTView::GetItemArray(CItem* item, ItemType kind)
{
    if (auto* list = Landmasses())
        for (CLandmassItem* landmass : *list)
            if (std::vector<CItem*>* found = landmass->GetItemArray(item, kind))
                return found;
    return nullptr;
}

int CVLTView::GetLandmassPosition(CItem* landmass)
{
    if (auto* list = Landmasses())
        for (size_t i = 0; i < list->size(); ++i)
            if ((*list)[i] == landmass)
                return int(i);
    return 0;
}
