#pragma once
// CPenPreviewStatic: the small window of the drawing tools' bars and the pen panel that shows a
// sample stroke of the current pen: a straight line, a curve, a fractal line or a fractal line
// along a curve, with the factor, amplitude and tension of the tool's settings record.
#include <vector>
#include <wx/window.h>
#include "geometry/FractalClass.h"
#include "geometry/Utilities.h"
#include "items/toolsettings/ToolSettings.h"

namespace Gdiplus { class Graphics; class GraphicsPath; }

class CPenPreviewStatic : public wxWindow, public CFractalClass, public CUtilities
{
public:
    // More passes than this add nothing a preview can show; larger factors draw with this many.
    static constexpr int kMaxFactor = 12;

    CPenPreviewStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = 0);
    ~CPenPreviewStatic() override;

    // Copies the record (automatic amplitude: 75 for the Bezier fractal pen, 150 for the others)
    // and repaints.
    void SetPreviewParameters(CToolSettings settings);
    const CToolSettings& GetPreviewSettings() const { return m_settings; }

    // The record as the preview draws it: with the automatic amplitude its amplitude replaced.
    static CToolSettings WithPreviewAmplitude(CToolSettings settings);
    // The fractal offsets of a sample: (0, 0) split factor times without randomness, the
    // amplitude halved each pass (2^factor + 1 values).
    static std::vector<double> FractalValues(int factor);
    // Rebuilds the sample stroke (and the guide of the Bezier fractal pen) for a window of the
    // size; an unknown pen leaves the stroke as it was.
    static void BuildSample(Gdiplus::GraphicsPath* stroke, Gdiplus::GraphicsPath* guide,
                            const CToolSettings& settings, wxSize size);

    // One paint's picture: the background, the guide of pen 2 in red, the stroke 2 px wide.
    void DrawPreview(Gdiplus::Graphics* graphics, wxSize size);
    Gdiplus::GraphicsPath* GetStrokePath() const { return m_stroke; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnEraseBkgnd(wxEraseEvent& event);

    Gdiplus::GraphicsPath* m_stroke = nullptr;
    Gdiplus::GraphicsPath* m_guide = nullptr;
    CToolSettings m_settings;

    wxDECLARE_EVENT_TABLE();
};
