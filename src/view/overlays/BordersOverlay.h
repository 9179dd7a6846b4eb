#pragma once
// CBordersOverlay: the map's border layer: the border options, the two artwork libraries it
// draws from (borrowed), its visibility and four pre-rendered strips (top, bottom, left, right)
// that the screen update copies into the map. The drawing itself (line styles, frame band,
// corners) serves the strips, print and export, and the options dialog's preview.
#include <memory>
#include <wx/gdicmn.h>
#include "gdiplus/GdiplusTypes.h"
#include "properties/map/BorderOptions.h"

class CTileImageList;
class CXMLArchive;
namespace Gdiplus {
class Bitmap;
class Graphics;
}

// The frame band of a border drawn ahead into a clear layer (a margin of clear pixels round the
// map's scaled size), for one size, scale and record. Composed in the frame's turn on a target that
// maps it pixel for pixel, the layer gives the pixels the band gives drawn there: the band's one
// picture laid over clear pixels is that picture.
struct PreparedBorderFrame {
    static constexpr int kMargin = 2;
    CBorderOptions options;
    CTileImageList* borders = nullptr;
    wxSize size;
    double scale = 0.0;
    std::unique_ptr<Gdiplus::Bitmap> layer;
    PreparedBorderFrame();
    ~PreparedBorderFrame();
};

class CBordersOverlay
{
public:
    CBordersOverlay() = default;
    ~CBordersOverlay();
    CBordersOverlay(const CBordersOverlay&) = delete;
    CBordersOverlay& operator=(const CBordersOverlay&) = delete;

    void SetBorderOverlayOptions(CBorderOptions options) { this->options = options; }
    CBorderOptions GetBorderOverlayOptions() const { return options; }
    void SetVisible(bool value) { visible = value; }
    bool GetVisible() const { return visible; }
    // The border artwork library first, the texture library second.
    void SetImageList(CTileImageList* borders, CTileImageList* textures);

    // Depth of the band from its outer edge in map pixels: the line's, the frame image's (32
    // pixels for a missing one) and the corner image's width, whichever is deepest.
    double GetBorderThickness() const;
    // Depth of the strips the screen copies: the band's, or deeper where the line's thin rules
    // (its outline, the dashed style's two edges) reach in past it.
    double GetStripDepth() const;
    // Rebuilds the four strips for a map of that size; the second double scales the margins.
    // A strip too large to make is left null.
    void PreRenderBorders(wxSize size, double, double marginScale);
    // Copies the four strips into the graphics in map pixels, pre-rendering first when any is
    // missing.
    void RenderBorders(Gdiplus::Graphics* graphics, wxSize size);
    // Draws the border of a map of `size` map pixels at the scale: at the margin offsets when
    // output, else from the graphics' origin. The first double is not used.
    // A frame prepared for the same size, scale, record and library stands in for the frame band
    // where the graphics maps it pixel for pixel.
    void DrawBordersOverlay(Gdiplus::Graphics* graphics, wxSize size, double, double scale, bool output,
                            const PreparedBorderFrame* prepared = nullptr);
    // The frame band as DrawBordersOverlay draws it for output at the scale, into a layer; null
    // when the record shows no frame or the layer cannot be made. Reads only its arguments and the
    // library (under the library's locks), so any thread may make it.
    static std::unique_ptr<PreparedBorderFrame> PrepareFrame(const CBorderOptions& options, CTileImageList* borders,
                                                             wxSize size, double scale);
    // One line of a style: the rectangle stroked with the band width, textured or plain, and its
    // two edges outlined when the outline is shown.
    void DrawGeneratedBorder(Gdiplus::Graphics* graphics, Gdiplus::RectF rect, double width, double scale);

    // Group "Border": the options, then "Show".
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor);

    // Top, bottom, left, right.
    Gdiplus::Bitmap* GetStrip(int which) const { return strips[which]; }

private:
    void DeleteStrips();
    void DrawDash(Gdiplus::Graphics* graphics, double s, int Wz, int Hz, int MX, int MY, int OX, int OY, double z);
    void DrawFrame(Gdiplus::Graphics* graphics, int Wz, int Hz, int MX, int MY, int OX, int OY, double z);
    void DrawCorners(Gdiplus::Graphics* graphics, int Wz, int Hz, int MX, int MY, int OX, int OY, double z);
    // The two edges of a band of width w along the rectangle, stroked 2 z wide inside each edge.
    void DrawBandEdges(Gdiplus::Graphics* graphics, Gdiplus::RectF rect, double width, double z,
                       const Gdiplus::Color& color);

    CBorderOptions options;
    CTileImageList* borderLibrary = nullptr;
    CTileImageList* textureLibrary = nullptr;
    bool visible = false;
    Gdiplus::Bitmap* strips[4] = {nullptr, nullptr, nullptr, nullptr};
};
