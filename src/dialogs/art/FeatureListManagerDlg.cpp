#include "dialogs/art/FeatureListManagerDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>

CFeatureListManagerDlg::CFeatureListManagerDlg(AppColorTheme theme, wxWindow* parent, int id, const wxString& title,
                                               const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style), m_theme(theme)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxButton(this, wxID_OK, _("Close")), 0, wxALL | wxALIGN_RIGHT, 5);
    SetSizer(sizer);
}

void CFeatureListManagerDlg::SetFeatureInfo(CTileImageList* library, CategoryImageListGrid* thumbnails,
                                            const FeatureDetailsGrid* details, const CategoryNameGrid* categoryNames,
                                            std::vector<wxString> setNames, UISize thumbSize)
{
    m_library = library;
    m_thumbnails = thumbnails;
    m_details = details;
    m_categoryNames = categoryNames;
    m_setNames = std::move(setNames);
    m_thumbSize = thumbSize;
}
