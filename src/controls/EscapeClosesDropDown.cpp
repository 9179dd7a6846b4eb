#include "controls/EscapeClosesDropDown.h"
#include <vector>
#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/window.h>

namespace {

struct DropDown
{
    wxWindow* control;
    std::function<bool()> isOpen;
    std::function<void()> close;
};

// The key can arrive anywhere: a drop-down of its own window inside a modal dialog hands its keys
// to the dialog's focused control, which need not be the control that opened it. So the key is
// looked at before any window sees it, by one filter for the whole program.
class EscapeFilter : public wxEventFilter
{
public:
    std::vector<DropDown> dropDowns;

    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() != wxEVT_CHAR_HOOK)
            return Event_Skip;
        const auto& key = static_cast<wxKeyEvent&>(event);
        if (key.GetKeyCode() != WXK_ESCAPE || key.GetModifiers() != wxMOD_NONE)
            return Event_Skip;
        for (const DropDown& dropDown : dropDowns)
            if (dropDown.isOpen()) {
                // a copy: closing may register or remove controls
                const std::function<void()> close = dropDown.close;
                close();
                return Event_Processed;
            }
        return Event_Skip;
    }
};

EscapeFilter* Filter()
{
    static EscapeFilter* filter = [] {
        auto* made = new EscapeFilter;
        wxEvtHandler::AddFilter(made);
        return made;
    }();
    return filter;
}

} // namespace

void EscapeClosesDropDown(wxWindow* control, std::function<bool()> isOpen, std::function<void()> close)
{
    EscapeFilter* filter = Filter();
    filter->dropDowns.push_back({control, std::move(isOpen), std::move(close)});
    control->Bind(wxEVT_DESTROY, [control, filter](wxWindowDestroyEvent& event) {
        event.Skip();
        if (event.GetEventObject() != control)
            return;
        std::erase_if(filter->dropDowns, [control](const DropDown& d) { return d.control == control; });
    });
}
