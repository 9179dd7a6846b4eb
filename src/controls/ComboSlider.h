#pragma once
// The number field of the panels, tool bars and dialogs: a text field with a drop button whose
// drop-down is a slider (wxSliderFrame). Moving the slider writes the number, a blank and the
// units into the field; typing a number moves the slider; every text change reaches the parent
// as one wxEVT_TEXT with the combo's own id and the combo as object.
#include <vector>
#include <wx/weakref.h>
#include <wx/combo.h>
#include "controls/ThemeKept.h"

class wxSliderFrame;
class wxSysColourChangedEvent;

class wxComboSlider : public TThemeKept<wxComboCtrl>
{
public:
    wxComboSlider() = default;   // dynamic creation: no popup
    wxComboSlider(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                  const wxValidator& validator = wxDefaultValidator,
                  const wxString& name = wxASCII_STR(wxComboBoxNameStr));
    ~wxComboSlider() override;

    // The range and the units also widen the field to show its longest whole number with its
    // units (FitToText); a field that shows decimals is fitted to them by its owner.
    void SetRange(int min, int max);
    void SetUnits(const wxString& units);
    const wxString& GetUnits() const { return m_units; }
    int GetMin() const { return m_min; }
    int GetMax() const { return m_max; }
    // Grows the field (its least width too) to show the text whole beside the drop button: this
    // toolkit's entries and buttons are wider than the widths the layouts state allow for. The
    // entry's room for a text is the toolkit's own answer (its padding and frame included).
    void FitToText(const wxString& longest);
    // The width the field needs to show the text whole.
    int WidthForText(const wxString& text);
    // hide false toggles the popup; hide true always closes it and focuses the field.
    void DropHideSlider(bool hide);
    bool IsSliderShown() const { return m_shown; }
    // Makes the popup if it is not made yet (null for a dynamically created combo).
    wxSliderFrame* GetSliderPopup() const;
    // Whether the popup window exists yet: it is made the first time it is shown or asked for.
    bool IsSliderPopupMade() const { return m_popup != nullptr; }

    void SetValue(const wxString& value) override;
    void ChangeValue(const wxString& value) override;
    bool SetBackgroundColour(const wxColour& colour) override;
    bool SetForegroundColour(const wxColour& colour) override;
    void OnButtonClick() override;
    // The combo's own popup calls (Popup, ShowPopup, Dismiss, HidePopup) open and close the
    // slider instead: the toolkit's popup is never made, and its calls would dereference it.
    void ShowPopup() override;
    void HidePopup(bool generateEvent = false) override;

    // The leading base-10 integer of a text after leading blanks (saturated to the int range),
    // 0 when the text does not begin with a number.
    static int ParseLeadingInteger(const wxString& text);
    // Where the popup goes: its right edge 2 pixels inside the combo's, overlapping the combo's
    // last pixel row.
    static wxPoint PopupPosition(const wxPoint& clientScreenOrigin, const wxSize& clientSize, int popupClientWidth);

protected:
    // The toolkit's own popup mechanism never takes part.
    void DoSetPopupControl(wxComboPopup* popup) override;
    // The base class's colours, with the toolkit's combo box colours asked once per theme: each
    // asking makes and destroys a native combo box, and a panel holds dozens of these fields.
    void OnThemeChange() override;

private:
    // A call the popup's slider would have had, kept until the popup is made.
    struct SliderCall {
        bool range;   // SetRange(a, b), else SetPos(a)
        int a;
        int b;
    };
    wxSliderFrame* MakePopup() const;
    void CallSlider(const SliderCall& call);
    void OnSysColourChanged(wxSysColourChangedEvent& event);
    void SetSliderFromText(const wxString& text);
    void OnTextUpdated(wxCommandEvent& event);
    void OnSliderScroll(wxScrollEvent& event);
    void OnHideSlider(wxCommandEvent& event);
    void FitRange();
    // The drop button's width as the field shows it at its best height.
    int DropButtonWidth();
    // While the slider is open, a move of the field's top-level window closes it: left where the
    // field was, it would hang apart from it.
    void WatchTopLevel(bool watch);
    void OnTopLevelMoved(wxMoveEvent& event);

    // The popup (a top-level window with its own slider) is made when first needed: making and
    // destroying one per field was most of the cost of building and closing the panels.
    bool m_hasPopup = false;
    mutable wxSliderFrame* m_popup = nullptr;
    mutable std::vector<SliderCall> m_pendingCalls;
    bool m_popupBackgroundSet = false;
    bool m_popupForegroundSet = false;
    wxColour m_popupBackground;
    wxColour m_popupForeground;
    bool m_shown = false;
    wxWeakRef<wxWindow> m_watchedTop;
    wxString m_units;
    bool m_rangeSet = false;
    int m_min = 0;
    int m_max = 0;

    wxDECLARE_DYNAMIC_CLASS(wxComboSlider);
    wxDECLARE_EVENT_TABLE();
};
