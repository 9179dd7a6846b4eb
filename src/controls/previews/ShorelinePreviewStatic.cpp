#include "controls/previews/ShorelinePreviewStatic.h"
#include <wx/dcclient.h>
#include "controls/previews/PreviewPaint.h"
#include "gdiplus/Gdiplus.h"
#include "properties/overland/LandmassProperties.h"
#include "view/Canvas.h"

using namespace Gdiplus;

wxBEGIN_EVENT_TABLE(CShorelinePreviewStatic, wxWindow)
    EVT_PAINT(CShorelinePreviewStatic::OnPaint)
    EVT_ERASE_BACKGROUND(CShorelinePreviewStatic::OnEraseBkgnd)
wxEND_EVENT_TABLE()

namespace {

// The island's coast: a start point and 16 cubic segments, the last ending on the start.
const PointF kIsland[49] = {
    {87.0f, 35.0f},
    {86.8f, 35.3f}, {82.2f, 43.5f}, {81.8f, 44.1f},
    {81.4f, 44.6f}, {75.3f, 50.9f}, {74.7f, 51.3f},
    {74.1f, 51.6f}, {63.8f, 53.5f}, {63.2f, 53.9f},
    {62.7f, 54.3f}, {58.1f, 62.6f}, {58.0f, 63.0f},
    {58.4f, 63.1f}, {70.4f, 68.0f}, {71.3f, 68.6f},
    {72.1f, 69.1f}, {81.6f, 78.6f}, {82.4f, 79.1f},
    {83.2f, 79.7f}, {94.7f, 84.6f}, {95.7f, 84.9f},
    {96.6f, 85.1f}, {110.4f, 85.9f}, {111.0f, 86.0f},
    {111.3f, 85.6f}, {119.8f, 76.5f}, {120.7f, 75.9f},
    {121.5f, 75.3f}, {135.0f, 69.9f}, {135.5f, 69.2f},
    {136.0f, 68.4f}, {135.6f, 53.9f}, {135.7f, 52.9f},
    {135.9f, 52.0f}, {140.8f, 40.4f}, {141.0f, 40.0f},
    {140.5f, 39.9f}, {128.3f, 38.8f}, {127.4f, 38.8f},
    {126.5f, 38.8f}, {114.7f, 39.5f}, {113.8f, 39.3f},
    {112.9f, 39.1f}, {101.6f, 33.3f}, {100.7f, 33.1f},
    {99.8f, 33.0f}, {87.4f, 34.9f}, {87.0f, 35.0f},
};

} // namespace

CShorelinePreviewStatic::CShorelinePreviewStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                 const wxSize& size, long style)
    : wxWindow(parent, id, pos, size, style)
{
}

// The members go in reverse order: the canvas record, the island, then the shoreline, whose
// destructor stops and joins its worker.
CShorelinePreviewStatic::~CShorelinePreviewStatic() = default;

void CShorelinePreviewStatic::CreateTempLandmass()
{
    GraphicsPath coast;
    coast.AddBeziers(kIsland, 49);
    coast.CloseFigure();
    m_island.SetBothItemPaths(&coast, &coast);
    m_island.SetImageLists(nullptr, m_images);

    CLandmassProperties record;
    record.m_opacity = 100;
    record.m_outline.Set(true, 3, static_cast<OutlineStyle>(0), Color(0), 100, wxString(), wxString());
    record.m_shadow.SetShow(false);
    record.m_texture.SetShow(false);
    record.m_image.SetShow(false);
    m_island.SetProperties(&record);
}

void CShorelinePreviewStatic::SetAllShorelineOptions(std::vector<CShorelineOptions> rings)
{
    m_shoreline.SetAllShorelineOptions(rings);
}

void CShorelinePreviewStatic::SetPreviewParameters(std::vector<CShorelineOptions> rings)
{
    for (CShorelineOptions& ring : rings)
        ring.m_edge.SetShow(true);
    std::vector<CShorelineOptions> current = m_shoreline.GetAllShorelineOptions();
    if (rings.size() == current.size()) {
        // Every ring that differs is taken: a call that changes two rings shows both.
        // Whole copies (edge and library): the rings' own assignment is flag-guarded.
        std::vector<CShorelineOptions> merged;
        bool changed = false;
        for (size_t i = 0; i < rings.size(); ++i) {
            const bool differs = rings[i] != current[i];
            merged.push_back(differs ? rings[i] : current[i]);
            changed = changed || differs;
        }
        if (!changed)
            return;
        m_shoreline.SetAllShorelineOptions(merged);
    } else {
        m_shoreline.SetAllShorelineOptions(rings);
    }
    Refresh(false);
}

void CShorelinePreviewStatic::SetCanvasProperties(CCanvasProperties properties)
{
    m_canvas.m_fill = properties.m_fill;
    m_canvas.m_texture = properties.m_texture;
    m_canvas.m_image = properties.m_image;
}

void CShorelinePreviewStatic::SetImageLists(CTileImageList* images)
{
    m_images = images;
    m_shoreline.SetImageList(images);
}

void CShorelinePreviewStatic::DrawPreview(Graphics* graphics, wxSize size)
{
    const int w = size.GetWidth(), h = size.GetHeight();
    if (w <= 0 || h <= 0)
        return;
    const wxPoint origin = GetClientAreaOrigin();
    const PointF centroid = m_island.FindCentroid(nullptr);
    Matrix move;
    move.Translate(static_cast<REAL>(w / 2 + origin.x - centroid.X), static_cast<REAL>(h / 2 + origin.y - centroid.Y));
    m_island.Transform(&move, false);

    CUtilities::SetGraphicsQuality(graphics, PREVIEW_QUALITY_2);
    graphics->SetClip(RectF(0.0f, 0.0f, static_cast<REAL>(w), static_cast<REAL>(h)), CombineModeReplace);

    CCanvas canvas;
    canvas.SetImageLists(m_images);
    CCanvasProperties record = m_canvas;
    canvas.SetProperties(&record);
    canvas.DrawCanvas(graphics, size, 1.0, 1.0, PREVIEW_QUALITY_2, false);

    // The shoreline leaves the first landmass of a list out (a map's base landmass, which spans
    // the canvas); the island goes second so that it gets its rings.
    const std::vector<CLandmassItem*> landmasses{nullptr, &m_island};
    m_shoreline.PreRenderShoreline(size, landmasses, 1.0, PREVIEW_QUALITY_2, RectF(), false);
    m_shoreline.RenderShorelines(graphics, size);

    m_island.Draw(graphics, false, false, 1.0);
}

void CShorelinePreviewStatic::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    PaintPreviewImage(dc, GetClientSize(), [this](Graphics* g, wxSize s) { DrawPreview(g, s); });
}

void CShorelinePreviewStatic::OnEraseBkgnd(wxEraseEvent&)
{
    // never erased: the paint covers the whole client area in one copy
}
