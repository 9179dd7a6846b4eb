#pragma once
// CLineStyleCombo: a read-only drop-down list whose rows show drawn samples in place of their
// strings: the dash styles of a line or railroad track styles; the row index is the style. A
// negative SetSelection shows an empty control until the user picks a row.
#include <wx/odcombo.h>
#include "controls/EscapeClosesDropDown.h"
#include "controls/ThemeKept.h"

class CLineStyleCombo : public TThemeKept<wxOwnerDrawnComboBox>
{
public:
    using TThemeKept<wxOwnerDrawnComboBox>::TThemeKept;

    // The kind of sample the rows draw; any value above LINES_TYPE_DASH draws none.
    enum LinesType : unsigned char {
        LINES_TYPE_RAILROAD = 0,  // railroad track of the style
        LINES_TYPE_DASH = 1       // a line of the GDI+ dash style
    };

    void SetLinesType(LinesType type) { m_linesType = type; }
    LinesType GetLinesType() const { return m_linesType; }
    // A negative index shows an empty control over item 0; an empty list selects nothing.
    void SetSelection(int n) override;
    bool HasNoSelection() const { return m_noSelection; }

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;

private:
    // A pick clears the empty look; the event goes on to the owner.
    void OnSelectionChanged(wxCommandEvent& event);

    bool m_noSelection = false;
    LinesType m_linesType = LINES_TYPE_DASH;
    // Escape over the open list closes the list, not the dialog around the control.
    bool m_escapeClosesList =
        (EscapeClosesDropDown(this, [this] { return IsPopupShown(); }, [this] { Dismiss(); }), true);

    wxDECLARE_EVENT_TABLE();
};
