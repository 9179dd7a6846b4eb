#include "app/AppMessages.h"

#include <wx/msgdlg.h>
#include <wx/app.h>
#include "app/WxMyApp.h"
#include "archive/AppServices.h"
#include "frame/MainFrameWx.h"
#include "view/VLTView.h"

int ShowAppMessage(const wxString& message, long style)
{
    wxMessageDialog dialog(nullptr, message, "Veltrana", style);
    const int answer = dialog.ShowModal();
    switch (answer) {
    case wxID_YES: return wxYES;
    case wxID_NO: return wxNO;
    case wxID_CANCEL: return wxCANCEL;
    default: return wxOK;
    }
}

namespace {
class CInterfaceServices : public CAppServices
{
public:
    // TODO: the dragging flag, the current view's palette name and the events to the main frame
    // once the view and the frame's commands exist.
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
    wxString GetViewCurrentColorPalette() const override { return Frame() ? "My Palette" : wxString(); }
    void ShowMessage(const wxString& message) override { ShowAppMessage(message, wxOK | wxICON_ERROR); }
    int AskQuestion(const wxString& message, long style) override { return ShowAppMessage(message, style); }
    // The item that holds the item in the current view.
    CItem* GetItemParent(CItem* item) override
    {
        CVLTView* view = CVLTView::m_pActiveView != nullptr ? CVLTView::m_pActiveView : g_pCurrentView;
        if (view == nullptr)
            view = dynamic_cast<CVLTView*>(CVLTView::GetView());
        return view != nullptr ? view->GetItemParent(item) : nullptr;
    }
    // The current view no longer follows an item the model frees.
    void ForgetItem(CItem* item) override
    {
        CVLTView* view = CVLTView::m_pActiveView != nullptr ? CVLTView::m_pActiveView : g_pCurrentView;
        if (view != nullptr && view->GetFollowItem() == item)
            view->SetFollowItem(nullptr);
    }

private:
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
