#include "dialogs/art/FillListEditorDlg.h"

#include <wx/button.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/wupdlock.h>

namespace {

constexpr long kFillListStyle = wxLC_ICON | wxLC_EDIT_LABELS | wxSIMPLE_BORDER;

} // namespace

CFeatureFillListEditDlg::CFeatureFillListEditDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id,
                                                 const wxString& title, const wxPoint& pos, const wxSize& size,
                                                 long style)
    : CFeatureBrowserDlg(theme)
{
    wxDialog::Create(parent, id, title, pos, size, style);
    CreateControls();
    GetSizer()->SetSizeHints(this);
    Centre();
}

void CFeatureFillListEditDlg::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(row, 0, wxGROW | wxALL, 5);
    row->Add(CreateBrowserNotebook(this), 0, wxALIGN_BOTTOM, 0);

    auto* box = new wxStaticBox(this, wxID_ANY, _("Cycle List"));
    auto* group = new wxStaticBoxSizer(box, wxVERTICAL);
    row->Add(group, 0, wxALIGN_BOTTOM | wxALL, 5);
    m_fillListCtrl = new wxListCtrl(box, wxID_ANY, wxDefaultPosition, wxSize(300, 400), kFillListStyle);
    group->Add(m_fillListCtrl, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_removeButton = new wxButton(box, wxID_ANY, _("Remove from List"), wxDefaultPosition, wxSize(200, -1));
    group->Add(m_removeButton, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    m_closeButton = new wxButton(this, wxID_ANY, _("Close"));
    AddMainButtonId(m_closeButton->GetId());   // stays below the scrolled controls on a small screen
    sizer->Add(m_closeButton, 0, wxALIGN_RIGHT | wxALL, 5);

    Bind(wxEVT_INIT_DIALOG, &CFeatureFillListEditDlg::OnInitDialog, this);
    for (wxButton* add : {m_addButton, m_searchAddButton})
        add->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAddButtonClick(); });
    m_removeButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemoveButtonClick(); });
    m_closeButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_OK); });

    ApplyBrowserColours();
}

void CFeatureFillListEditDlg::SetFeatureInfo(CTileImageList* library, CategoryImageListGrid* thumbnails,
                                             const FeatureDetailsGrid* details,
                                             const CategoryNameGrid* categoryNames, std::vector<wxString> setNames,
                                             std::vector<CFeatureListEntry> fillList, UISize size)
{
    m_fillListCtrl->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
    SetBrowserInfo(library, thumbnails, details, categoryNames, std::move(setNames), size);
    m_fillList = std::move(fillList);
}

void CFeatureFillListEditDlg::OnInitDialog(wxInitDialogEvent& event)
{
    event.Skip();
    LoadFillListCtrl();
    InitBrowserPages();
}

void CFeatureFillListEditDlg::LoadFillListCtrl()
{
    const wxBitmap broken = BrokenLinkThumb();
    SetCursor(wxCursor(wxCURSOR_WAIT));
    {
        wxWindowUpdateLocker frozen(m_fillListCtrl);
        m_fillListCtrl->DeleteAllItems();
        m_fillListCtrl->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
        m_userImageList->RemoveAll();
        for (size_t i = 0; i < m_fillList.size(); ++i) {
            m_fillListCtrl->InsertItem(long(i), wxEmptyString, int(i));
            FeaturePosition at;
            if (m_catalogue->GetFeatureIndexes(m_library, m_fillList[i], &at)) {
                LoadThumbsIfNeeded(at.set, at.category);
                AppendThumbCopy(*m_userImageList, at.set, at.category, at.picture);
            } else {
                m_userImageList->Add(broken);
            }
        }
        m_fillListCtrl->SetImageList(m_userImageList, wxIMAGE_LIST_NORMAL);
    }
    SetCursor(wxCursor(wxCURSOR_ARROW));
}

void CFeatureFillListEditDlg::OnAddButtonClick()
{
    wxListCtrl* page = m_currentPage == 1 ? m_searchListCtrl : m_selectListCtrl;
    for (long row : SelectedRows(page)) {
        CFeatureListEntry entry;
        // never compared with what the list holds: a fill may show one artwork several times
        if (EntryOfSelectedRow(int(row), &entry))
            m_fillList.push_back(entry);
        page->SetItemState(row, 0, wxLIST_STATE_SELECTED);
    }
    LoadFillListCtrl();
    if (m_fillListCtrl->GetItemCount() > 0)
        SelectRow(m_fillListCtrl, 0);
}

void CFeatureFillListEditDlg::OnRemoveButtonClick()
{
    if (SelectedRows(m_fillListCtrl).empty())
        return;
    for (long row = m_fillListCtrl->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = m_fillListCtrl->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
        if (row < static_cast<long>(m_fillList.size()))
            m_fillList.erase(m_fillList.begin() + row);
        m_fillListCtrl->DeleteItem(row);
    }
    LoadFillListCtrl();
    if (m_fillListCtrl->GetItemCount() > 0)
        SelectRow(m_fillListCtrl, 0);
}
