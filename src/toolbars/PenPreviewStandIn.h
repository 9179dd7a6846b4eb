#pragma once
// TODO: stand-in for the pen preview of the custom controls (a sample stroke drawn through the
// map's own pen code); replace it by that control and delete these files. It keeps the record as
// the preview does (an automatic amplitude reads 75 for the Bezier fractal pen, 150 for the
// others) and draws a plain sample: a straight zigzag for the line pen, a curve for the others.
#include <wx/window.h>
#include "items/core/ToolSettings.h"

class CPenPreviewStatic : public wxWindow
{
public:
    CPenPreviewStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = 0);

    void SetPreviewParameters(CToolSettings settings);
    const CToolSettings& GetPreviewParameters() const { return m_settings; }

private:
    void OnPaint(wxPaintEvent& event);

    CToolSettings m_settings;
};
