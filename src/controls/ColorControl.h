#pragma once
// A hand-painted colour chooser: a hue/saturation field at lightness 0.5 with a lightness bar
// for the current hue and saturation at its right. Pressing or dragging in either area changes
// the colour and posts wxEVT_COLOR_UPDATED to the parent (the control's id, the control as
// object, the colour as the integer: red in bits 0-7, green 8-15, blue 16-23).
#include <wx/window.h>

wxDECLARE_EVENT(wxEVT_COLOR_UPDATED, wxCommandEvent);

class wxColorControl : public wxWindow
{
public:
    // The areas of the control, from its client origin and client size.
    struct Geometry
    {
        wxRect field;          // the hue/saturation field
        wxRect bar;            // the lightness bar
        wxRect pointerHit;     // the bar's pointer triangle, which a press may catch too
    };

    wxColorControl() = default;
    wxColorControl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = 0);
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);

    // Shows the colour (converted to hue, lightness and saturation); posts nothing.
    void SetColor(const wxColour& colour);
    // Hue, lightness, saturation in [0, 1] to red in bits 0-7, green 8-15, blue 16-23.
    static unsigned int HLStoRGB_ONE(double h, double l, double s);
    // The colour's hue, lightness and saturation in [0, 1].
    static void RGBtoHLS(const wxColour& colour, double& h, double& l, double& s);
    static Geometry ComputeGeometry(const wxPoint& clientOrigin, const wxSize& clientSize, double lightness);

    // Updates the colour from the last mouse point and posts the event.
    void SendCommandEventUpdate();

    double GetHue() const { return m_hue; }
    double GetSaturation() const { return m_saturation; }
    double GetLightness() const { return m_lightness; }
    unsigned int GetColorValue() const { return HLStoRGB_ONE(m_hue, m_lightness, m_saturation); }
    wxPoint GetLastMousePoint() const { return m_lastPoint; }
    bool IsFieldDragging() const { return m_fieldDrag; }
    bool IsBarDragging() const { return m_barDrag; }

private:
    Geometry CurrentGeometry() const;
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnEnterWindow(wxMouseEvent& event);
    void OnLeaveWindow(wxMouseEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);

    double m_hue = 0.0;
    double m_saturation = 0.0;
    double m_lightness = 0.0;
    wxPoint m_lastPoint {-1, -1};
    bool m_fieldDrag = false;
    bool m_barDrag = false;

    wxDECLARE_DYNAMIC_CLASS(wxColorControl);
    wxDECLARE_EVENT_TABLE();
};
