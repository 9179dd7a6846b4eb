#include "frame/WindowPlacement.h"

#include <algorithm>
#include <wx/app.h>
#include <wx/aui/floatpane.h>
#include <wx/dialog.h>
#include <wx/dirdlg.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/toplevel.h>

namespace {

// A floating pane's frame: the docking manager may make it long before it shows (while the main
// frame is not yet shown or has another size), so it takes its place as it shows.
class CPlacedFloatingFrame : public wxAuiFloatingFrame
{
public:
    using wxAuiFloatingFrame::wxAuiFloatingFrame;

    bool Show(bool show = true) override
    {
        if (show && !IsShown())
            PlaceOverFrame(this);
        return wxAuiFloatingFrame::Show(show);
    }
};

} // namespace

wxRect FramePlacementArea(const wxWindow* frame)
{
    if (frame == nullptr || !frame->IsShown())
        return wxRect();
    const wxSize client = frame->GetClientSize();
    if (client.x <= 0 || client.y <= 0)
        return wxRect();
    return wxRect(frame->ClientToScreen(wxPoint(0, 0)), client);
}

wxPoint PlaceInArea(const wxRect& area, const wxSize& size, const wxPoint& wanted)
{
    if (area.IsEmpty())
        return wanted;
    // the toolkit's "no place" and the screen's origin both mean: centred
    if (wanted == wxDefaultPosition || wanted == wxPoint(0, 0)) {
        const wxPoint centred(area.x + (area.width - size.x) / 2, area.y + (area.height - size.y) / 2);
        return wxPoint(std::max(centred.x, area.x), std::max(centred.y, area.y));
    }
    // a place asked for is kept as far as the area allows, its top and left edges inside it
    const auto within = [](int at, int length, int start, int span) {
        return std::max(start, std::min(at, start + span - length));
    };
    return wxPoint(within(wanted.x, size.x, area.x, area.width), within(wanted.y, size.y, area.y, area.height));
}

wxWindow* OwningFrame(const wxWindow* window)
{
    if (window == nullptr)
        return nullptr;
    if (wxWindow* parent = window->GetParent())
        return wxGetTopLevelParent(parent);
    wxWindow* top = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
    return top != window ? top : nullptr;
}

void PlaceOverFrame(wxTopLevelWindow* window)
{
    if (window == nullptr)
        return;
    const wxRect area = FramePlacementArea(OwningFrame(window));
    if (area.IsEmpty()) {
        if (!wxRect(wxDisplay(window).GetClientArea()).Contains(window->GetRect()) ||
            window->GetPosition() == wxPoint(0, 0))
            window->CentreOnScreen();
        return;
    }
    const wxPoint place = PlaceInArea(area, window->GetSize(), window->GetPosition());
    if (place != window->GetPosition())
        window->Move(place);
}

int CDialogPlacementHook::Enter(wxDialog* dialog)
{
    // the toolkit's native dialogs are made and placed over their parent only as they show
    if (dynamic_cast<wxMessageDialogBase*>(dialog) == nullptr && dynamic_cast<wxFileDialogBase*>(dialog) == nullptr &&
        dynamic_cast<wxDirDialogBase*>(dialog) == nullptr)
        PlaceOverFrame(dialog);
    return wxID_NONE;
}

wxAuiFloatingFrame* CFrameAuiManager::CreateFloatingFrame(wxWindow* parent, const wxAuiPaneInfo& pane)
{
    return new CPlacedFloatingFrame(parent, this, pane);
}
