#pragma once
// CTextOnPath: a line of text laid out along a path, one glyph outline per character, each glyph
// turned to follow the path. The layout keeps, in map coordinates, the glyph paths, one caret
// line per placed character (a short segment across the text at the character's start, one em
// to either side) and one measured box per character. Path labels draw and edit their text with
// it; items draw automatic labels along their outlines with it.
//
// A plain value type held by its owner; it owns its glyph paths. Setters take effect at the
// next BuildTextOnPath. Used on the user-interface thread only.

#include <string>
#include <vector>
#include <wx/string.h>
#include "gdiplus/GdiplusTypes.h"
#include "geometry/LineF.h"

namespace Gdiplus {
class Font;
class Graphics;
class GraphicsPath;
class Matrix;
}

// Where the text sits along the path. Any other value starts at the first point with the start
// point (0, 0).
enum TextPathAlign : int {
    TEXT_PATH_ALIGN_START = 0,  // from the start of the path
    TEXT_PATH_ALIGN_CENTER = 1, // centred on the path
    TEXT_PATH_ALIGN_END = 2     // ending at the end of the path
};

// Where the text sits across the path, for a path running left to right (y down). Any other
// value gives empty glyph paths.
enum TextPathPosition : int {
    TEXT_PATH_POSITION_ABOVE = 0,  // top of the text box one em above the path
    TEXT_PATH_POSITION_ACROSS = 1, // top of the text box two thirds of an em above the path
    TEXT_PATH_POSITION_BELOW = 2   // top of the text box on the path
};

class CTextOnPath
{
public:
    // Empty text and face, opaque black fill and outline, outline width 1 and off, font size 0,
    // layout size 1, centred across the path, regular style.
    CTextOnPath();
    ~CTextOnPath();
    CTextOnPath(const CTextOnPath& other);
    // Copies every field; the glyph paths become copies of the source's.
    CTextOnPath& operator=(const CTextOnPath& other);

    void SetText(const wxString& text) { m_text = text; }
    const wxString& GetText() const { return m_text; }
    // Stores the face, colour and size, and the style: the requested one if the family has it,
    // else the first of bold, italic and regular it has, else (or when the family cannot tell)
    // the requested one.
    void SetFont(const wxString& faceName, int style, const Gdiplus::Color& fillColor, double size);
    void SetOutlineParameters(bool outline, const Gdiplus::Color& outlineColor, double outlineWidth);
    void SetPostionFlip(bool flip) { m_positionFlip = flip; }
    void SetRepeatAfterLength(bool repeat) { m_repeatAfterLength = repeat; }
    void SetTextPathAlignTop(TextPathAlign align) { m_alignment = align; }
    void SetTextPathPathPosition(TextPathPosition position) { m_position = position; }

    // Lays the text out along the path (map coordinates), then scales the glyphs and caret lines
    // by size about the origin. Characters that do not fit on the path are left out.
    void BuildTextOnPath(Gdiplus::GraphicsPath* path, double size);
    // Places the characters of text on the run of count points, one point per map unit, starting
    // where the alignment says; returns the index after the last character's advance.
    int BuildTextOnPoints(const wxString& text, const Gdiplus::PointF* points, int count, Gdiplus::Font* font);

    // Fills every glyph (transformed by matrix when one is given) with the fill colour and, when
    // the outline is on, outlines it with a pen of scale x outline width.
    void DrawTextOnPath(Gdiplus::Graphics* graphics, const Gdiplus::Matrix* matrix, double scale) const;
    // Union of the glyphs' bounds, glyphs of zero width left out; (0, 0, 0, 0) without glyphs.
    Gdiplus::RectF GetBounds() const;
    // The caret line at the index, transformed by matrix when one is given; both ends (0, 0)
    // for an index that has no caret line. The graphics and the path are not consulted.
    void GetCursorLine(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath* path, const Gdiplus::Matrix* matrix,
                       int index, Gdiplus::PointF* a, Gdiplus::PointF* b) const;
    // The caret index for the point, taken relative to the origin's top-left corner and divided
    // by the layout size (origin with a width) or multiplied by it (empty origin); -1 without
    // glyphs.
    int GetCharFromPoint(const Gdiplus::RectF& origin, const Gdiplus::PointF& point) const;
    // Frees the glyphs, clears the caret lines and boxes, and empties the text.
    void Reset();
    // Transforms every glyph path (caret lines and boxes stay as they are).
    void TransformTextPath(const Gdiplus::Matrix* matrix);
    // Appends every glyph path to path as separate figures.
    void GetTextPath(Gdiplus::GraphicsPath* path) const;

    // The results of the last layout.
    const std::vector<Gdiplus::GraphicsPath*>& GetGlyphPaths() const { return m_glyphPaths; }
    const std::vector<LineF>& GetCursorLines() const { return m_cursorLines; }
    const std::vector<Gdiplus::RectF>& GetCharacterBoxes() const;
    double GetTextWidth() const;
    double GetLayoutSize() const { return m_layoutSize; }
    int GetFontStyle() const { return m_fontStyle; }
    double GetFontSize() const { return m_fontSize; }
    const wxString& GetFaceName() const { return m_faceName; }

private:
    void FreeGlyphPaths();
    void CopyFrom(const CTextOnPath& other);
    // Measures the boxes of a layout along no points (a point label's), which are measured only
    // once they are asked for: nothing is placed then, and nothing else reads them.
    void MeasurePending() const;

    // What a layout along no points measures, as it was when laid out.
    struct PendingMeasure {
        bool pending = false;
        std::u16string units;
        std::vector<int> lengths;
        wxString face;
        double size = 0.0;
        int style = 0;
    };

    wxString m_text;
    wxString m_faceName;
    Gdiplus::Color m_fillColor;
    Gdiplus::Color m_outlineColor;
    double m_outlineWidth = 1.0;
    double m_fontSize = 0.0;
    double m_layoutSize = 1.0;
    mutable double m_textWidth = 0.0; // measured advances of the text, sentinel excluded
    bool m_outline = false;
    bool m_positionFlip = false;     // read right-to-left paths from their far end
    bool m_repeatAfterLength = false; // one copy of the text per 800 map units
    TextPathAlign m_alignment = TEXT_PATH_ALIGN_CENTER;
    TextPathPosition m_position = TEXT_PATH_POSITION_ACROSS;
    int m_fontStyle = 0;             // FontStyleRegular
    std::vector<Gdiplus::GraphicsPath*> m_glyphPaths; // owned, in placement order
    std::vector<LineF> m_cursorLines;                 // one per placed character
    mutable std::vector<Gdiplus::RectF> m_characterBoxes; // one per character of the laid-out text
    mutable PendingMeasure m_measure;
};
