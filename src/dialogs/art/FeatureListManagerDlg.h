#pragma once
// TODO: stand-in for the feature list manager dialog, which the "Feature lists" work replaces with
// the dialog that creates, edits and writes the feature list files. This one only takes the
// catalogue it is given and closes when its button is pressed.
#include <vector>
#include <wx/dialog.h>

#include "archive/AppSettings.h"
#include "archive/FeatureCatalogue.h"
#include "panels/annotation/FeatureThumbnails.h"

class CTileImageList;

class CFeatureListManagerDlg : public wxDialog
{
public:
    CFeatureListManagerDlg(AppColorTheme theme, wxWindow* parent, int id, const wxString& title,
                           const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                           long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);

    // The feature panel's catalogue, read while the dialog is shown.
    void SetFeatureInfo(CTileImageList* library, CategoryImageListGrid* thumbnails, const FeatureDetailsGrid* details,
                        const CategoryNameGrid* categoryNames, std::vector<wxString> setNames, UISize thumbSize);

    CTileImageList* m_library = nullptr;
    CategoryImageListGrid* m_thumbnails = nullptr;
    const FeatureDetailsGrid* m_details = nullptr;
    const CategoryNameGrid* m_categoryNames = nullptr;
    std::vector<wxString> m_setNames;
    UISize m_thumbSize = UI_SIZE_SMALL;
    AppColorTheme m_theme = APP_THEME_LIGHT;
};
