#include "dialogs/common/ScreenFit.h"

#include <algorithm>
#include <memory>
#include <vector>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>

namespace {

// The size of the title bar and borders that the window manager gives the dialog. The toolkit
// learns it only once the dialog has shown (it then keeps the client size and grows the window):
// until then those of the dialog's frame stand in for it, so that the dialog with its decorations
// fits the work area.
wxSize Decorations(wxDialog* dialog)
{
    const wxSize told = dialog->GetSize() - dialog->GetClientSize();
    if (told.x > 0 || told.y > 0)
        return told;
    wxWindow* owner = dialog->GetParent() != nullptr ? wxGetTopLevelParent(dialog->GetParent())
                                                     : (wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr);
    GdkWindow* window = owner != nullptr && owner != dialog && owner->IsShown() && owner->m_widget != nullptr
                            ? gtk_widget_get_window(owner->m_widget)
                            : nullptr;
    if (window == nullptr)
        return told;
    GdkRectangle outer;
    gdk_window_get_frame_extents(window, &outer);
    return wxSize(std::max(0, outer.width - gdk_window_get_width(window)),
                  std::max(0, outer.height - gdk_window_get_height(window)));
}

// The toolkit's scrolling adaptation, measured against the work area of the dialog's screen, also
// after the dialog's init step (which fills its lists once it is shown), with the dialog's default,
// affirmative and escape buttons counted among the closing buttons whatever their ids, and the
// adapted dialog placed inside the work area.
class CScreenFitAdapter : public wxStandardDialogLayoutAdapter
{
public:
    bool CanDoLayoutAdaptation(wxDialog* dialog) override
    {
        if (dialog->GetSizer() == nullptr)
            return false;
        wxSize window, area;
        if (MustScroll(dialog, window, area) != 0)
            return true;
        if (!dialog->IsShown())
            dialog->CallAfter([dialog] {
                if (dialog->IsShown() && dialog->CanDoLayoutAdaptation())
                    dialog->DoLayoutAdaptation();
            });
        return false;
    }

    bool IsStandardButton(wxDialog* dialog, wxButton* button) override
    {
        const int id = button->GetId();
        return wxStandardDialogLayoutAdapter::IsStandardButton(dialog, button) || dialog->GetDefaultItem() == button ||
               (id != wxID_ANY && (id == dialog->GetAffirmativeId() || id == dialog->GetEscapeId()));
    }

    // As the toolkit finds the button row, remembering how the row was aligned where it stood.
    wxSizer* FindButtonSizer(bool standard, wxDialog* dialog, wxSizer* sizer, int& border, int accumulated) override
    {
        for (wxSizerItemList::compatibility_iterator node = sizer->GetChildren().GetFirst(); node;
             node = node->GetNext()) {
            wxSizerItem* item = node->GetData();
            wxSizer* child = item->GetSizer();
            if (child == nullptr)
                continue;
            const int inner = accumulated + ((item->GetFlag() & wxALL) != 0 ? item->GetBorder() : 0);
            auto* box = wxDynamicCast(child, wxBoxSizer);
            const bool row = standard ? wxDynamicCast(child, wxStdDialogButtonSizer) != nullptr
                                      : box != nullptr && IsOrdinaryButtonSizer(dialog, box);
            if (row) {
                // (a row that spread over the dialog's width keeps its stretching space)
                m_rowAlignment = item->GetFlag() & (wxALIGN_RIGHT | wxALIGN_CENTRE_HORIZONTAL | wxEXPAND);
                sizer->Detach(child);
                border = inner;
                return child;
            }
            if (wxSizer* found = FindButtonSizer(standard, dialog, child, border, inner))
                return found;
        }
        return nullptr;
    }

    // The toolkit's button sizer places only buttons of the standard ids: a closing button of
    // another id (a "Close" of its own) goes into the row as it is, moved to its end once the row
    // is made.
    bool FindLooseButtons(wxDialog* dialog, wxStdDialogButtonSizer* row, wxSizer* sizer, int& count) override
    {
        for (wxSizerItemList::compatibility_iterator node = sizer->GetChildren().GetFirst(); node;) {
            wxSizerItemList::compatibility_iterator next = node->GetNext();
            wxSizerItem* item = node->GetData();
            auto* button = wxDynamicCast(item->GetWindow(), wxButton);
            if (button != nullptr && IsStandardButton(dialog, button)) {
                sizer->Detach(button);
                if (wxStandardDialogLayoutAdapter::IsStandardButton(dialog, button) &&
                    !dialog->IsMainButtonId(button->GetId())) {
                    row->AddButton(button);
                } else {
                    row->Add(button);
                    m_ownButtons.push_back(button);
                }
                ++count;
            } else if (item->GetSizer() != nullptr) {
                FindLooseButtons(dialog, row, item->GetSizer(), count);
            }
            node = next;
        }
        return true;
    }

    int MustScroll(wxDialog* dialog, wxSize& windowSize, wxSize& displaySize) override
    {
        windowSize = dialog->GetSize();
        windowSize.IncTo(dialog->ClientToWindowSize(dialog->GetSizer()->GetMinSize()));
        displaySize = ScreenAreaOf(dialog).GetSize();
        int flags = 0;
        if (windowSize.x > displaySize.x)
            flags |= wxHORIZONTAL;
        if (windowSize.y > displaySize.y)
            flags |= wxVERTICAL;
        return flags;
    }

    bool FitWithScrolling(wxDialog* dialog, wxWindowList& windows) override
    {
        wxScrolledWindow* scrolled =
            windows.GetCount() == 1 ? wxDynamicCast(windows.GetFirst()->GetData(), wxScrolledWindow) : nullptr;
        return scrolled != nullptr && FitWithScrolling(dialog, scrolled);
    }

    // The adapted dialog's sizer holds the scrolled window, then the button row when there is one.
    bool FitWithScrolling(wxDialog* dialog, wxScrolledWindow* scrolled) override
    {
        wxSizer* sizer = dialog->GetSizer();
        if (sizer == nullptr || scrolled->GetSizer() == nullptr)
            return false;
        if (wxSizer* row = sizer->GetItemCount() > 1 ? sizer->GetItem(size_t(1))->GetSizer() : nullptr)
            for (wxButton* button : m_ownButtons)
                if (row->Detach(button))
                    row->Add(button, 0, wxALIGN_CENTRE | wxLEFT | wxRIGHT, button->FromDIP(6));
        m_ownButtons.clear();
        // a row of the dialog's own stays aligned as it was (the toolkit's standard row spreads)
        if (sizer->GetItemCount() > 1 && sizer->GetItem(size_t(1))->GetSizer() != nullptr &&
            wxDynamicCast(sizer->GetItem(size_t(1))->GetSizer(), wxStdDialogButtonSizer) == nullptr) {
            wxSizerItem* row = sizer->GetItem(size_t(1));
            row->SetFlag((row->GetFlag() & ~wxEXPAND) | m_rowAlignment);
        }
        m_rowAlignment = 0;
        // the scrolled window, made last, goes before the buttons again: Tab and the first focus
        // follow the order the dialog was built in
        for (wxWindow* child : dialog->GetChildren())
            if (child != scrolled && !child->IsTopLevel()) {
                scrolled->MoveBeforeInTabOrder(child);
                break;
            }
        SizeToWorkArea(dialog, scrolled);
        // A window manager tells the size of its title bar and borders only once the dialog has
        // shown, and the toolkit then keeps the client size and grows the window: a dialog that
        // reaches past the work area by as much gives its scrolled view up by as much.
        auto done = std::make_shared<bool>(false);
        dialog->Bind(wxEVT_SIZE, [dialog, scrolled, done](wxSizeEvent& event) {
            event.Skip();
            const wxSize told = dialog->GetSize() - dialog->GetClientSize();
            if (*done || !dialog->IsShown() || (told.x <= 0 && told.y <= 0))
                return;
            dialog->CallAfter([dialog, scrolled, done] {
                const wxRect area = ScreenAreaOf(dialog);
                const wxRect at = dialog->GetScreenRect();
                const wxSize over(std::max(0, at.width - area.width), std::max(0, at.height - area.height));
                if (*done || (over.x == 0 && over.y == 0))
                    return;
                *done = true;
                scrolled->SetMinSize(scrolled->GetMinSize() - over);
                dialog->SetMinSize(wxDefaultSize);
                dialog->GetSizer()->SetSizeHints(dialog);
                wxPoint to = dialog->GetPosition();
                const wxSize size = dialog->GetSize();
                to.x = std::clamp(to.x, area.x, std::max(area.x, area.GetRight() + 1 - size.x));
                to.y = std::clamp(to.y, area.y, std::max(area.y, area.GetBottom() + 1 - size.y));
                dialog->Move(to);
            });
        });
        return true;
    }

private:
    // The scrolled window's view and the dialog's size and least size for the work area, as
    // large as the content and the closing buttons need and no larger than the area holds; the
    // dialog is moved inside the area, as near to where it was as that allows.
    static void SizeToWorkArea(wxDialog* dialog, wxScrolledWindow* scrolled)
    {
        wxSizer* sizer = dialog->GetSizer();
        const wxRect area = ScreenAreaOf(dialog);
        const wxSize content = scrolled->GetSizer()->GetMinSize();
        sizer->GetMinSize();   // lays out the button row's item
        const wxSize buttons =
            sizer->GetItemCount() > 1 ? sizer->GetItem(size_t(1))->GetMinSizeWithBorder() : wxSize(0, 0);
        const wxSize frame = Decorations(dialog);
        const int bar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, scrolled);
        const int barHeight = wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, scrolled);

        // what the dialog needs without scrolling, and what it has room for around the content
        const wxSize whole(std::max(content.x, buttons.x) + frame.x, content.y + buttons.y + frame.y);
        const wxSize room(area.width - frame.x, area.height - frame.y - buttons.y);
        bool vertical = whole.y > area.height;
        bool horizontal = whole.x > area.width;
        // a scroll bar one way takes room the other way
        if (vertical && content.x + bar > room.x)
            horizontal = true;
        if (horizontal && content.y + barHeight > room.y)
            vertical = true;
        scrolled->SetScrollRate(horizontal ? 10 : 0, vertical ? 10 : 0);

        const wxSize view(horizontal ? room.x : std::max(content.x + (vertical ? bar : 0), buttons.x),
                          vertical ? room.y : content.y + (horizontal ? barHeight : 0));
        scrolled->SetMinSize(view);
        // the toolkit counts the decorations only once it knows them
        const wxSize client(std::max(view.x, buttons.x), view.y + buttons.y);
        const wxSize set = dialog->ClientToWindowSize(client);
        dialog->SetMinSize(set);
        dialog->SetSize(set);
        dialog->SetSizeHints(set, dialog->GetMaxSize());
        const wxSize size = client + frame;
        // inside the work area, as near to where it was as that allows
        wxPoint at = dialog->GetPosition();
        at.x = std::clamp(at.x, area.x, std::max(area.x, area.GetRight() + 1 - size.x));
        at.y = std::clamp(at.y, area.y, std::max(area.y, area.GetBottom() + 1 - size.y));
        dialog->Move(at);
        dialog->Layout();
    }

    std::vector<wxButton*> m_ownButtons;
    int m_rowAlignment = 0;
};

} // namespace

void FitDialogsToTheirScreen()
{
    if (dynamic_cast<CScreenFitAdapter*>(wxDialog::GetLayoutAdapter()) == nullptr)
        delete wxDialog::SetLayoutAdapter(new CScreenFitAdapter);
    wxDialog::EnableLayoutAdaptation(true);
}

wxRect ScreenAreaOf(const wxWindow* dialog)
{
    const wxWindow* on = dialog->GetParent() != nullptr ? dialog->GetParent() : dialog;
    const int index = wxDisplay::GetFromWindow(on);
    return wxDisplay(index == wxNOT_FOUND ? 0u : unsigned(index)).GetClientArea();
}
