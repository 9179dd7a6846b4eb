#pragma once
// A top-level window's default font and colours come from the toolkit's theme, which is looked
// up again (a style lookup) each time they are asked for, and every paint context made for a
// window without its own font and colours asks for them. The answer changes only with the theme:
// kept once asked for, until the window's system colours or resolution change.
#include <optional>
#include <wx/window.h>

class CThemeAttributes
{
public:
    // Forgets the answer whenever the window is told of a change of the system's colours or of
    // its resolution (the events go on to the window's other handlers).
    void Watch(wxWindow* window)
    {
        window->Bind(wxEVT_SYS_COLOUR_CHANGED, [this](wxSysColourChangedEvent& event) {
            Forget();
            event.Skip();
        });
        window->Bind(wxEVT_DPI_CHANGED, [this](wxDPIChangedEvent& event) {
            Forget();
            event.Skip();
        });
    }

    // The next Get looks the answer up again.
    void Forget() { m_attributes.reset(); }

    // The kept answer, else lookup()'s, kept.
    template <class Lookup>
    const wxVisualAttributes& Get(Lookup lookup) const
    {
        if (!m_attributes)
            m_attributes = lookup();
        return *m_attributes;
    }

    bool IsKept() const { return m_attributes.has_value(); }

private:
    mutable std::optional<wxVisualAttributes> m_attributes;
};
