#pragma once
// wxFontChoice: a read-only drop-down list of the font families, each name in the open list drawn
// in its own typeface (through GDI+, as maps draw text), the chosen name in the closed control in
// the control's own font. SetSelection with a negative index shows an empty control, for a
// selection of items that do not share one font, until the user picks a name. The owner constructs it as the toolkit's
// owner-drawn combo box and fills it once with LoadFontNames.
#include <wx/arrstr.h>
#include <wx/odcombo.h>
#include "controls/EscapeClosesDropDown.h"
#include "controls/ThemeKept.h"

class wxFontChoice : public TThemeKept<wxOwnerDrawnComboBox>
{
public:
    using TThemeKept<wxOwnerDrawnComboBox>::TThemeKept;

    // Lists the family names sorted by character code, without the leading run of names that
    // begin with "@" (vertical-writing variants). An empty listing leaves the list empty.
    void LoadFontNames();
    // Passed to the family listing; set before LoadFontNames.
    void SetTrueTypeOnly(bool trueTypeOnly) { m_trueTypeOnly = trueTypeOnly; }

    // A negative index shows an empty control over item 0; an empty list selects nothing.
    void SetSelection(int n) override;
    // Selects the name found case-insensitively, else the family the name is drawn in (an alias or
    // a name missing from the list), else the first name.
    void SelectFont(const wxString& name);
    // The selected item's name (item 0's while the control shows nothing); empty when nothing is
    // selected.
    wxString GetSelectedFont() const;
    bool HasNoSelection() const { return m_noSelection; }
    const wxArrayString& GetFontNames() const { return m_fontNames; }

protected:
    // The family names as the toolkit's enumeration (with the TrueType-only flag) gives them.
    virtual wxArrayString QueryFaceNames() const;
    wxCoord OnMeasureItem(size_t item) const override;
    void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;

private:
    // A pick from the list ends the empty look (as in the line style combo); the event goes on
    // to the owner.
    void OnSelectionChanged(wxCommandEvent& event);

    bool m_trueTypeOnly = false;
    bool m_noSelection = false;
    wxArrayString m_fontNames;
    // Escape over the open list closes the list, not the dialog around the control.
    bool m_escapeClosesList =
        (EscapeClosesDropDown(this, [this] { return IsPopupShown(); }, [this] { Dismiss(); }), true);

    wxDECLARE_EVENT_TABLE();
};
