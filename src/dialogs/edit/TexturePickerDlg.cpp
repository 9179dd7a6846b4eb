#include "dialogs/edit/TexturePickerDlg.h"

#include <algorithm>
#include <wx/choice.h>
#include <wx/display.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include "frame/MainFrameEvents.h"
#include "windows/PreviewImageList.h"

#ifdef __WXGTK__
// The toolkit calls made here, declared as GLib and GTK declare them.
extern "C" void g_object_get(void* object, const char* firstProperty, ...);
extern "C" void gtk_window_set_modal(void* window, int modal);
#endif

wxIMPLEMENT_DYNAMIC_CLASS(CTexturePickerDlg, wxDialog);

// the list at its least: two columns of thumbnails, two rows high
const wxSize CTexturePickerDlg::kListSize(190, 240);

bool CTexturePickerDlg::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                               const wxSize& size, long style)
{
    // The choice's and the list's own command events stay inside the picker.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, title, pos, size, style, "dialog"))
        return false;
    // the list may widen as far as the picker's asked width, less its margins
    m_widest = size.x - 10;
    CreateControls();
    GetSizer()->Fit(this);
    GetSizer()->SetSizeHints(this);
    Bind(wxEVT_ACTIVATE, &CTexturePickerDlg::OnActivate, this);
    // Escape leaves the picker without a pick; having no Cancel button, the toolkit would ignore it.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() != WXK_ESCAPE || IsSetListOpen()) {
            event.Skip();
            return;
        }
        if (IsModal())
            EndModal(0);
        else
            Hide();
    });
    return true;
}

void CTexturePickerDlg::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    m_setChoice = new wxChoice(this, ID_TEXTURESET_CHOICE);
    sizer->Add(m_setChoice, 0, wxEXPAND | wxALL, 5);
    m_textureList = new wxListCtrl(this, ID_TEXTURE_LIST, wxDefaultPosition, kListSize, wxLC_ICON);
    sizer->Add(m_textureList, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    if (m_lists != nullptr)
        for (CPreviewImageList* set : *m_lists)
            m_setChoice->Append(set != nullptr ? set->GetCategory() : wxString());

    m_setChoice->Bind(wxEVT_CHOICE, &CTexturePickerDlg::OnTexturesetComboSelected, this);
    m_textureList->Bind(wxEVT_LIST_ITEM_SELECTED, &CTexturePickerDlg::OnTextureListSelected, this);
}

void CTexturePickerDlg::SetCurrentCategoryIndex(int set)
{
    m_shownSet = set;
    m_currentSet = set;
    ShowSet(set);
}

void CTexturePickerDlg::ShowSet(int set)
{
    // A set outside the choice shows no entry (the choice would assert on it).
    m_setChoice->SetSelection(set >= 0 && set < int(m_setChoice->GetCount()) ? set : wxNOT_FOUND);
    LoadTextureList();
}

void CTexturePickerDlg::SetCurrentSelection(int texture)
{
    m_currentTexture = texture;
    HighlightCurrent();
}

void CTexturePickerDlg::HighlightCurrent()
{
    // A texture outside the shown list selects nothing.
    if (m_currentTexture < 0 || m_currentTexture >= m_textureList->GetItemCount())
        return;
    ScrollToShow(m_currentTexture);
    m_textureList->SetItemState(m_currentTexture, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

void CTexturePickerDlg::LoadTextureList()
{
    m_textureList->Freeze();
    m_textureList->DeleteAllItems();
    wxImageList* images = nullptr;
    if (m_lists != nullptr && m_shownSet >= 0 && m_shownSet < int(m_lists->size()) &&
        (*m_lists)[std::size_t(m_shownSet)] != nullptr) {
        CPreviewImageList* set = (*m_lists)[std::size_t(m_shownSet)];
        images = set->GetImageList();
        if (images != nullptr) {
            const std::vector<wxString>& names = set->GetImageNames();
            for (int i = 0; i < images->GetImageCount(); ++i) {
                wxListItem item;
                item.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_IMAGE);
                item.SetId(i);
                item.SetText(std::size_t(i) < names.size() ? names[std::size_t(i)] : wxString());
                item.SetImage(i);
                m_textureList->InsertItem(item);
            }
        }
    }
    // The preview list keeps its image list; none is left attached for an empty list.
    m_textureList->SetImageList(images, wxIMAGE_LIST_NORMAL);
    FitListToColumns();
    m_textureList->Thaw();
}

namespace {

// The items of the list as drawn (see DrawnItems), with the list's scroll step and scrolled width.
// cut[x] tells whether a view edge at x would cut an item: one is drawn left of x and reaches x.
struct DrawnColumns
{
    DrawnColumns(std::vector<std::pair<int, int>> items, int scrollStep, int scrolledWidth)
        : drawn(std::move(items)), step(scrollStep), scrolled(std::max(0, scrolledWidth))
    {
        int end = 0;
        for (const auto& item : drawn)
            end = std::max(end, item.second + 2);
        cut.assign(std::size_t(std::max(end, scrolled) + 1), false);
        for (const auto& [first, last] : drawn)
            for (int x = std::max(0, first + 1); x <= last; ++x)
                cut[std::size_t(x)] = true;
    }

    bool CutsAt(int x) const { return x >= 0 && x < int(cut.size()) && cut[std::size_t(x)]; }

    // The first scroll step from which the texture shows whole in a view width wide with no item
    // cut at either edge; -1 when no step the list scrolls to does. The list scrolls as far as
    // its scrolled width less the whole steps its view holds.
    int CleanStep(int texture, int width) const
    {
        if (step <= 0 || width <= 0 || texture < 0 || texture >= int(drawn.size()))
            return -1;
        const int lastStep = std::max(0, scrolled / step - width / step);
        const auto [first, last] = drawn[std::size_t(texture)];
        // the steps at which the texture lies inside the view
        const int from = std::max(0, (last + 1 - width + step - 1) / step);
        for (int at = from; at <= lastStep && at * step <= first; ++at) {
            const int view = at * step;
            if (last < view + width && !CutsAt(view) && !CutsAt(view + width))
                return at;
        }
        return -1;
    }

    std::vector<std::pair<int, int>> drawn;
    int step;
    int scrolled;
    std::vector<bool> cut;
};

} // namespace

// The list lays the thumbnails out in columns and scrolls sideways for more: at its least width a
// set of three columns could show its last one only with the first cut at the left edge. The list
// widens to show every column whole, up to the width the owners ask of the picker. A set wider than
// that scrolls, in steps of the list's own that do not follow its columns: the list takes the
// greatest width at which every texture can be shown from a step with no column cut at either edge.
void CTexturePickerDlg::FitListToColumns()
{
    int end = 0;
    int start = 0;
    for (int i = 0; i < m_textureList->GetItemCount(); ++i) {
        wxRect item;
        if (!m_textureList->GetItemRect(i, item))
            return;
        end = std::max(end, item.GetRight() + 1);
        start = i == 0 ? item.x : std::min(start, item.x);
    }
    int step = 0;
    m_textureList->GetScrollPixelsPerUnit(&step, nullptr);
    const int origin = m_textureList->GetViewStart().x * step;
    // the same margin after the last column as before the first
    const int needed = end + origin + std::max(0, start + origin);
    const int widest = std::max(kListSize.x, m_widest);
    int width = std::clamp(needed, kListSize.x, widest);
    if (needed > widest) {
        const DrawnColumns columns(DrawnItems(), step, m_textureList->GetTargetWindow()->GetVirtualSize().x);
        const int count = int(columns.drawn.size());
        for (int candidate = widest; count == m_textureList->GetItemCount() && candidate >= kListSize.x; --candidate) {
            bool clean = true;
            for (int i = 0; clean && i < count; ++i)
                clean = columns.CleanStep(i, candidate) >= 0;
            if (clean) {
                width = candidate;
                break;
            }
        }
    }
    if (width == m_textureList->GetMinSize().x)
        return;
    m_textureList->SetMinSize(wxSize(width, kListSize.y));
    GetSizer()->SetSizeHints(this);
    GetSizer()->Fit(this);
    // widened while open (another set chosen), the picker keeps within its screen's work area
    if (!IsShown())
        return;
    const int display = wxDisplay::GetFromWindow(this);
    const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea();
    const wxPoint at = GetPosition();
    const int x = std::max(area.x, std::min(at.x, area.x + area.width - GetSize().x));
    if (x != at.x)
        Move(x, at.y);
}

std::vector<std::pair<int, int>> CTexturePickerDlg::DrawnItems() const
{
    int step = 0;
    m_textureList->GetScrollPixelsPerUnit(&step, nullptr);
    const int origin = m_textureList->GetViewStart().x * step;
    wxImageList* images = m_textureList->GetImageList(wxIMAGE_LIST_NORMAL);
    std::vector<std::pair<int, int>> drawn;
    for (int i = 0; i < m_textureList->GetItemCount() && step > 0; ++i) {
        wxRect icon;
        wxRect label;
        if (!m_textureList->GetItemRect(i, icon, wxLIST_RECT_ICON) || !m_textureList->GetItemRect(i, label, wxLIST_RECT_LABEL))
            break;
        // the thumbnail is drawn at the corner of its area, which is wider than it
        if (images != nullptr && images->GetImageCount() > 0)
            icon.width = std::min(icon.width, images->GetSize().x);
        int left = icon.x;
        int right = icon.GetRight();
        if (label.width > 0) {
            left = std::min(left, label.x);
            right = std::max(right, label.GetRight());
        }
        drawn.emplace_back(left + origin, right + origin);
    }
    return drawn;
}

// The list scrolls sideways by a fixed step and, asked to show an item, stops at the first step
// that shows it whole, which may leave the thumbnail or name of a column cut at an edge. The
// texture is shown from the first step at which it shows whole and nothing is cut at either edge;
// when no step does both, from the list's own choice.
void CTexturePickerDlg::ScrollToShow(int texture)
{
    int step = 0;
    m_textureList->GetScrollPixelsPerUnit(&step, nullptr);
    const DrawnColumns columns(DrawnItems(), step, m_textureList->GetTargetWindow()->GetVirtualSize().x);
    const int at = int(columns.drawn.size()) == m_textureList->GetItemCount()
                       ? columns.CleanStep(texture, m_textureList->GetClientSize().x)
                       : -1;
    if (at >= 0)
        m_textureList->Scroll(at, -1);
    else
        m_textureList->EnsureVisible(texture);
}

void CTexturePickerDlg::CheckCategories()
{
    const std::size_t count = m_lists != nullptr ? m_lists->size() : 0;
    bool same = m_setChoice->GetCount() == count;
    for (std::size_t i = 0; same && i < count; ++i) {
        const CPreviewImageList* set = (*m_lists)[i];
        same = m_setChoice->GetString(unsigned(i)) == (set != nullptr ? set->GetCategory() : wxString());
    }
    if (same)
        return;
    m_setChoice->Clear();
    for (std::size_t i = 0; i < count; ++i)
        m_setChoice->Append((*m_lists)[i] != nullptr ? (*m_lists)[i]->GetCategory() : wxString());
    // The shown set keeps its index, whatever set it names now.
    m_currentSet = m_shownSet;
    ShowSet(m_shownSet);
    HighlightCurrent();
}

wxPoint CTexturePickerDlg::PlaceAt(const wxRect& anchor, const wxRect& workArea, const wxSize& picker)
{
    // At the anchor's left edge, moved left as far as needed to end inside the work area (never
    // past its left edge).
    const int x = std::max(workArea.x, std::min(anchor.x, workArea.x + workArea.width - picker.x));
    const int anchorEnd = anchor.y + anchor.height;
    const int workEnd = workArea.y + workArea.height;
    if (anchorEnd + picker.y - 1 < workEnd - 1)
        return wxPoint(x, anchorEnd - 1);
    return wxPoint(x, anchor.y - picker.y);
}

bool CTexturePickerDlg::Show(const wxRect& anchor, bool modal)
{
    CheckCategories();
    int display = wxDisplay::GetFromPoint(anchor.GetTopLeft());
    if (display == wxNOT_FOUND)
        display = wxDisplay::GetFromWindow(GetParent() != nullptr ? GetParent() : this);
    const wxRect workArea = wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea();
    const wxPoint at = PlaceAt(anchor, workArea, wxSize(GetSize().x, GetClientSize().y));
    const bool first = m_shows == 0;
    ++m_shows;
    m_modal = modal;
    if (first || modal)
        Move(at);
    if (modal)
        return ShowModal() != 0;
#ifdef __WXGTK__
    // Over a modal dialog the toolkit gives the pointer and the keys to that dialog's window
    // alone: the picker, opened from it without blocking, takes the input while it is shown (the
    // toolkit gives it back to the dialog when the picker hides).
    const auto* owner = dynamic_cast<const wxDialog*>(wxGetTopLevelParent(GetParent()));
    if (GetHandle() != nullptr)
        gtk_window_set_modal(GetHandle(), owner != nullptr && owner->IsModal() ? 1 : 0);
#endif
    const bool shown = wxDialog::Show(true);
    // A window manager maps a window shown again where it last was, whatever position was
    // asked for while it was hidden: the picker is moved once it is on the screen.
    Move(at);
    return shown;
}

void CTexturePickerDlg::ChooseTexture(int texture, int set)
{
    if (set != m_shownSet) {
        m_shownSet = set;
        ShowSet(set);
    }
    Pick(texture);
}

void CTexturePickerDlg::OnTexturesetComboSelected(wxCommandEvent&)
{
    SetCursor(wxCursor(wxCURSOR_WAIT));
    m_shownSet = m_setChoice->GetSelection();
    LoadTextureList();
    m_textureList->SetFocus();
    SetCursor(wxCursor(wxCURSOR_ARROW));
}

void CTexturePickerDlg::OnTextureListSelected(wxListEvent& event)
{
    Pick(int(event.GetIndex()));
}

void CTexturePickerDlg::Pick(int texture)
{
    if (texture < 0 || m_shownSet < 0)
        return;
    // The owner's own texture (also the highlight SetCurrentSelection gives it) is no pick.
    if (texture == m_currentTexture && m_shownSet == m_currentSet)
        return;
    m_currentTexture = texture;
    wxCommandEvent picked(UWM_TEXTURE_SELECTION, 0);
    picked.SetEventObject(this);
    picked.SetInt(texture * 65536 + m_shownSet);
    if (wxWindow* parent = GetParent())
        parent->GetEventHandler()->AddPendingEvent(picked);
    Hide();
}

void CTexturePickerDlg::OnActivate(wxActivateEvent& event)
{
    event.Skip();
    if (event.GetActive()) {
        // The picker made active puts the keyboard in the thumbnails, so that the arrows move
        // through them and Escape reaches it: with no focused control it would hear no key.
        if (!IsDescendant(wxWindow::FindFocus()))
            m_textureList->SetFocus();
        return;
    }
    // The set choice's open list takes the keyboard from the picker while the user works in it,
    // which is no leaving of the picker: it hides once the activation has gone elsewhere.
    CallAfter([this] {
        if (IsShown() && !IsActive() && !IsSetListOpen())
            Hide();
    });
}

bool CTexturePickerDlg::IsSetListOpen() const
{
#ifdef __WXGTK__
    int open = 0;
    if (m_setChoice != nullptr && m_setChoice->GetHandle() != nullptr)
        g_object_get(m_setChoice->GetHandle(), "popup-shown", &open, nullptr);
    return open != 0;
#else
    return false;
#endif
}

bool CTexturePickerDlg::SetBackgroundColour(const wxColour& colour)
{
    if (m_setChoice != nullptr)
        m_setChoice->SetBackgroundColour(colour);
    if (m_textureList != nullptr)
        m_textureList->SetBackgroundColour(colour);
    return wxDialog::SetBackgroundColour(colour);
}

bool CTexturePickerDlg::SetForegroundColour(const wxColour& colour)
{
    if (m_setChoice != nullptr)
        m_setChoice->SetForegroundColour(colour);
    return wxDialog::SetForegroundColour(colour);
}
