#include "app/AppMessages.h"

#include <utility>
#include <vector>
#include <wx/weakref.h>
#include <wx/msgdlg.h>
#include <wx/app.h>
#include <wx/progdlg.h>
#include <wx/control.h>
#include <wx/dcscreen.h>
#include <wx/settings.h>
#include <algorithm>
#include "app/WxMyApp.h"
#include "archive/AppServices.h"
#include "app/VizOdirazaDoc.h"
#include "dialogs/presets/SavePresetDlg.h"
#include "frame/MainFrameEvents.h"
#include "frame/MainFrameWx.h"
#include "items/core/AppData.h"
#include "items/landmass/LandmassItem.h"
#include "view/VLTView.h"

namespace {

int g_toldAfterwardsDepth = 0;
std::vector<std::pair<wxString, long>> g_waitingMessages;

// Widest a line of a message box's text may be, in pixels of the box's font: the box wraps its
// text near 60 characters, and a longer run without blanks widens the box. A path wraps after
// its slashes; a folder's name wider than a line, or a path of more lines than these, would take
// the box past the screen's edge (a path can be 4,000 characters long).
constexpr int kWidestLine = 420;
constexpr int kMostPathLines = 3;

// Whether a run without blanks can be wrapped by the box within the lines allowed: each piece
// between slashes fits on a line, and all of it on the lines allowed.
bool WrapsWithin(const wxString& word, const wxDC& dc, int widest)
{
    if (dc.GetTextExtent(word).x > widest * kMostPathLines)
        return false;
    size_t from = 0;
    while (from <= word.length()) {
        size_t slash = word.find('/', from);
        if (slash == wxString::npos)
            slash = word.length();
        if (dc.GetTextExtent(word.Mid(from, slash + 1 - from)).x > widest)
            return false;
        from = slash + 1;
    }
    return true;
}

// The message with every run without blanks that the box cannot wrap within a few lines
// shortened in its middle to one line: its start (the folders near the root) and its end (the
// file's name) stay, as file managers show names too long for their place.
wxString FittedToBox(const wxString& message)
{
    wxScreenDC dc;
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    const int widest = std::min(kWidestLine, std::max(160, wxGetDisplaySize().x / 3));
    wxString fitted;
    size_t start = 0;
    while (start < message.length()) {
        size_t end = start;
        while (end < message.length() && !wxIsspace(message[end]))
            ++end;
        const wxString word = message.Mid(start, end - start);
        if (!word.empty() && dc.GetTextExtent(word).x > widest && !WrapsWithin(word, dc, widest))
            fitted << wxControl::Ellipsize(word, dc, wxELLIPSIZE_MIDDLE, widest, wxELLIPSIZE_FLAGS_NONE);
        else
            fitted << word;
        while (end < message.length() && wxIsspace(message[end]))
            fitted << message[end++];
        start = end;
    }
    return fitted;
}

int ShowNow(const wxString& message, long style);

void TellWaitingMessages()
{
    std::vector<std::pair<wxString, long>> waiting;
    waiting.swap(g_waitingMessages);
    for (const auto& [message, style] : waiting)
        ShowNow(message, style);
}

} // namespace

CToldAfterwards::CToldAfterwards()
{
    ++g_toldAfterwardsDepth;
}

CToldAfterwards::~CToldAfterwards()
{
    if (--g_toldAfterwardsDepth == 0)
        TellWaitingMessages();
}

int ShowAppMessage(const wxString& message, long style)
{
    if (g_toldAfterwardsDepth > 0) {
        if ((style & (wxYES_NO | wxCANCEL)) == 0) {
            g_waitingMessages.emplace_back(message, style);
            return wxOK;
        }
        // what was told before the question is read before it
        TellWaitingMessages();
    }
    return ShowNow(message, style);
}

namespace {
int ShowNow(const wxString& message, long style)
{
    // A window kept on top of all others (the splash screen while the main frame is made) would
    // hide the message and its buttons: it steps aside until the message is answered.
    std::vector<wxWeakRef<wxWindow>> aside;
    for (wxWindow* window : wxTopLevelWindows)
        if (window->IsShown() && window->HasFlag(wxSTAY_ON_TOP)) {
            aside.emplace_back(window);
            window->Hide();
        }
    wxMessageDialog dialog(nullptr, FittedToBox(message), "Veltrana", style);
    const int answer = dialog.ShowModal();
    for (const wxWeakRef<wxWindow>& window : aside)
        if (window)
            window->Show();
    switch (answer) {
    case wxID_YES: return wxYES;
    case wxID_NO: return wxNO;
    case wxID_CANCEL: return wxCANCEL;
    default: return wxOK;
    }
}
} // namespace

namespace {
class CInterfaceServices : public CAppServices
{
public:
    bool HasMainFrame() const override { return Frame() != nullptr; }
    CVersionInformation GetAppVersion() const override
    {
        return Frame() ? Frame()->GetVersionInformation() : CVersionInformation();
    }
    void SetPaletteLists(const std::vector<std::vector<Gdiplus::Color>>& palettes,
                         const std::vector<wxString>& names) override
    {
        if (CMainFrameWx* frame = Frame())
            frame->SetColorPalettes(palettes, names);
    }
    std::vector<std::vector<Gdiplus::Color>> GetPaletteColors() const override
    {
        return Frame() ? Frame()->GetPaletteColors() : std::vector<std::vector<Gdiplus::Color>>();
    }
    std::vector<wxString> GetPaletteNames() const override
    {
        return Frame() ? Frame()->GetPaletteNames() : std::vector<wxString>();
    }
    bool IsDragging() const override
    {
        CVLTView* view = CurrentView();
        return view != nullptr && view->GetAppData()->m_bDragging;
    }
    double GetZoomLevel() const override
    {
        CVLTView* view = CurrentView();
        return view != nullptr ? view->GetZoom() : 1.0;
    }
    void UpdateProgress(wxProgressDialog* dialog, int percent) override
    {
        if (dialog != nullptr)
            dialog->Update(percent);
    }
    void CallOnInterfaceThread(std::function<void()> call) override
    {
        if (wxAppConsole* app = wxAppConsole::GetInstance())
            app->CallAfter(std::move(call));
    }
    bool AskPresetName(ItemType, const wxString& extension, wxString& themeName, wxString& presetName) override
    {
        const CAppSettings settings = Frame() ? Frame()->GetAppSettings() : CAppSettings();
        CSavePresetDlg dialog(settings.appTheme, settings.appColor, nullptr, wxID_ANY, _("New Preset"),
                              wxDefaultPosition, wxSize(400, 300), wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
        dialog.SetFileExtension(extension);
        if (dialog.ShowModal() != wxID_OK)
            return false;
        themeName = dialog.GetThemeName();
        presetName = dialog.GetPresetName();
        return true;
    }
    void PostPresetSaved(ItemType type, const wxString& themeName, const wxString& presetName) override
    {
        wxCommandEvent event = MakeRecordEvent(UWM_PRESET_SAVED, std::make_pair(themeName, presetName), 0);
        event.SetExtraLong(long(type));
        PostRecordEvent(Frame(), event);
    }
    void PostItemSelection(bool layersUpdated) override
    {
        if (CMainFrameWx* frame = Frame()) {
            wxCommandEvent event(UWM_ITEM_SELECTION, 0);
            event.SetInt(layersUpdated ? 1 : 0);
            static_cast<wxEvtHandler*>(frame)->AddPendingEvent(event);
        }
    }
    wxString GetViewCurrentColorPalette() const override
    {
        CVLTView* view = CurrentView();
        return view != nullptr ? view->GetCurrentColorPalette() : wxString("My Palette");
    }
    void SetViewCurrentColorPalette(const wxString& name) override
    {
        if (CVLTView* view = CurrentView())
            view->SetCurrentColorPalette(name);
    }
    bool GetChildParentage(CItem* item, CLayersItem* entry) const override
    {
        CMainFrameWx* frame = Frame();
        if (frame == nullptr || entry == nullptr)
            return false;
        *entry = frame->GetChildParentage(item);
        return true;
    }
    void PostLayersDeleteItem(CLayersItem* entry) override
    {
        std::unique_ptr<CLayersItem> owned(entry);
        if (owned) {
            wxCommandEvent event = MakeRecordEvent(UWM_LAYERS_DELETE_ITEM, *owned);
            PostRecordEvent(Frame(), event);
        }
    }
    void PostLayersDeleteMultipleItems(std::vector<CLayersItem>* entries) override
    {
        std::unique_ptr<std::vector<CLayersItem>> owned(entries);
        if (owned) {
            wxCommandEvent event = MakeRecordEvent(UWM_LAYERS_DELETE_MULTIPLEITEMS, std::move(*owned));
            PostRecordEvent(Frame(), event);
        }
    }
    void PostLayersAddChildren(CLayersItem* entry) override
    {
        std::unique_ptr<CLayersItem> owned(entry);
        if (owned) {
            wxCommandEvent event = MakeRecordEvent(UWM_LAYERS_ADD_CHILDREN, *owned);
            PostRecordEvent(Frame(), event);
        }
    }
    // The list of the kind in the landmass of the current view's map that holds the item.
    std::vector<CItem*>* GetItemArray(CItem* item, ItemType type) override
    {
        CVLTView* view = CurrentView();
        if (view == nullptr || view->GetDoc() == nullptr)
            return nullptr;
        for (CLandmassItem* landmass : view->GetDoc()->DocVarsGetPointer()->m_landmasses)
            if (std::vector<CItem*>* list = landmass->GetItemArray(item, type))
                return list;
        return nullptr;
    }
    void ShowMessage(const wxString& message) override { ShowAppMessage(message, wxOK | wxICON_ERROR); }
    int AskQuestion(const wxString& message, long style) override { return ShowAppMessage(message, style); }
    // The item that holds the item in the current view.
    CItem* GetItemParent(CItem* item) override
    {
        CVLTView* view = CurrentView();
        if (view == nullptr)
            view = dynamic_cast<CVLTView*>(CVLTView::GetView());
        return view != nullptr ? view->GetItemParent(item) : nullptr;
    }
    // The current view no longer follows an item the model frees.
    void ForgetItem(CItem* item) override
    {
        CVLTView* view = CurrentView();
        if (view != nullptr && view->GetFollowItem() == item)
            view->SetFollowItem(nullptr);
    }

private:
    static CVLTView* CurrentView()
    {
        return CVLTView::m_pActiveView != nullptr ? CVLTView::m_pActiveView : g_pCurrentView;
    }
    static CMainFrameWx* Frame()
    {
        CWxMyApp* app = GetVltApp();
        return app != nullptr ? app->GetMainFrame() : nullptr;
    }
};
}

void InstallAppServices()
{
    static CInterfaceServices services;
    SetAppServices(&services);
}
