#pragma once
// The feature list dialogs' fixture: a temporary data folder whose Features folder holds a small
// catalogue of one-colour pictures (so that a thumbnail tells which picture it shows), the
// feature library and the panel's catalogue and thumbnails built from it as the program builds
// them, and the FeatureLists folder. Also: the thumbnails' colours, the rows of a list, real
// clicks on rows, and a driver for a dialog that another dialog opens.
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <wx/colour.h>
#include <wx/modalhook.h>

#include "dialogs/DialogTestSupport.h"
#include "archive/AppServices.h"
#include "archive/art/FeatureCatalogue.h"
#include "items/art/TileImageList.h"
#include "panels/annotation/FeatureThumbnails.h"

class wxImageList;
class wxListCtrl;
class CFeatureBrowserDlg;
class CFeatureFillListEditDlg;
class CFeatureListManagerDlg;

CFeatureListEntry Entry(const wxString& artSet, const wxString& category, const wxString& fileName);

// The colour at the middle of each thumbnail of the list, as "r,g,b" ("" for a transparent one).
std::vector<std::string> Colours(wxImageList* list);
std::string ColourOf(const wxColour& colour);
// The labels of the list's rows, and the rows that are selected.
std::vector<std::string> Rows(wxListCtrl* list);
std::vector<long> SelectedRows(wxListCtrl* list);
// Real clicks on rows: the first alone, the others added with Ctrl held.
void ClickRows(wxListCtrl* list, const std::vector<long>& rows);
// Makes the notebook page current as a click on its tab does.
void ShowPage(CFeatureBrowserDlg& dialog, int page);
// Types the text into the search field (empty: deletes what it holds) and presses "Search".
void Search(CFeatureBrowserDlg& dialog, const wxString& text);

// Runs the driver inside the modal loop of every dialog of type D that is shown while it lives.
template <class D> class NestedDialogs : public wxModalDialogHook
{
public:
    explicit NestedDialogs(std::function<void(D&)> driver) : m_driver(std::move(driver)) { Register(); }
    ~NestedDialogs() override { Unregister(); }
    int runs = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* nested = dynamic_cast<D*>(dialog)) {
            ++runs;
            nested->CallAfter([this, nested] {
                PumpUntil([nested] { return nested->IsShownOnScreen(); });
                Pump(100);
                m_driver(*nested);
            });
        }
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    std::function<void(D&)> m_driver;
};

// Records what the archive tells the user.
struct RecordedMessages : CAppServices
{
    std::vector<wxString> messages;
    void ShowMessage(const wxString& message) override { messages.push_back(message); }
};

class FeatureListDialogTest : public DialogTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The picture's colour: every picture of the catalogue has its own.
    static std::string ColourOfPicture(const std::string& relative);
    wxString ListsFolder() const;
    wxString ListPath(const wxString& fileName) const { return ListsFolder() + fileName; }
    void WriteList(const wxString& fileName, const std::vector<CFeatureListEntry>& entries);
    std::vector<CFeatureListEntry> ReadList(const wxString& fileName);
    std::string FileText(const wxString& fileName);
    void WriteFile(const wxString& fileName, const std::string& text);
    // Hands the catalogue to the dialog as the feature panel does.
    void GiveCatalogue(CFeatureListManagerDlg& dialog, UISize size = UI_SIZE_SMALL);
    void GiveCatalogue(CFeatureFillListEditDlg& dialog, std::vector<CFeatureListEntry> fill);
    // The broken-link thumbnail's middle colour at the small edge.
    static std::string BrokenLinkColour();

    CTileImageList m_library;
    std::unique_ptr<CFeatureCatalogue> m_catalogue;
    CFeatureThumbnails m_thumbnails;
    RecordedMessages m_messages;

private:
    wxString m_previousUserPath;
};
