#pragma once
// CLabelItem: user text on the map (item kind 33), either a block of lines laid out at a point
// (kind 0, turned by the item angle about the centre of its box) or glyphs laid along a guide path
// the user draws (kind 1, stored in map coordinates). Both are typed and edited in place: a caret,
// a selection and a one-step text undo live in the item, so that the whole editing model works
// without a window; the view routes keys, mouse, clipboard and the caret timer to it.
//
// Sources: LabelItem.cpp (model, kinds, storage), LabelItemText.cpp (text measuring and editing),
// LabelItemDraw.cpp (drawing), LabelItemTransform.cpp (bounds, hit tests, transforms).
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>
#include <wx/string.h>

#include "geometry/text/TextOnPath.h"
#include "items/core/Item.h"
#include "items/toolsettings/LabelToolSettings.h"
#include "properties/annotation/LabelProperties.h"
#include "properties/PropertyEnums.h"

// Where a caret placement comes from: a button press, a release, or a drag.
enum MouseActionSource : int {
    MOUSE_ACTION_DOWN = 0,
    MOUSE_ACTION_UP = 1,
    MOUSE_ACTION_DRAG = 2
};

class CLabelItem : public CItem
{
public:
    // An empty point label, not placed (position and start point (-1, -1)).
    CLabelItem();
    // Copies the text (a copy has nothing to undo), the editing state and the guide path.
    CLabelItem(const CLabelItem& source);
    CLabelItem& operator=(const CLabelItem& source);
    ~CLabelItem() override;

    // ---------------------------------------------------------------- item operations
    CItem* Clone() override;
    // Point label: the text block centred vertically on the point (and horizontally when asked);
    // path label: the label moved so that its centroid lands on the point.
    void SetPosition(Gdiplus::PointF point, bool centreHorizontally) override;
    Gdiplus::RectF Rotate(Gdiplus::PointF from, Gdiplus::PointF to, bool dragging) override;
    Gdiplus::RectF Rotate(double degrees, Gdiplus::PointF pivot, bool dragging, bool aroundPivot) override;
    Gdiplus::RectF Scale(Gdiplus::PointF from, Gdiplus::PointF to, bool keepProportions, bool dragging,
                         bool flag) override;
    CItem* PointFollow(Gdiplus::PointF point, ItemType type, CItem* item) override;
    CItem* PointFollowComplex(Gdiplus::PointF point, Gdiplus::PointF second, ItemType type,
                              FollowType* follow) override;
    void SetSelected(bool select, Gdiplus::PointF point, CAppData appData) override;
    // RepeatedDeselectPass of a point label, whose deselect is its own: what it reads beyond the
    // item's state (its text box and the record's fields its bounds take) and what it writes of
    // the label's own (editing, the caret) are noted with the state. A path label's deselect is
    // never passed over. Reads the label alone.
    int RepeatedDeselectPassOfPoint(std::uint64_t context);
    CItemProperties* GetProperties() override;
    int ProcessTransformEditMouseOver(Gdiplus::PointF point, bool* overRotate) override;
    // One point of a path label's guide path, drawn with the tool's pen.
    void AddPoint(Gdiplus::PointF point) override;
    void Draw(Gdiplus::Graphics* graphics, bool live, bool preRender, double zoom) override;
    // Whether Draw onto the map (not into the cached picture) strokes any line with a pen: outlined
    // letters, a background or its rim, the stroke round the letters, the caret, a path label's
    // guide and glyphs. Only fills leave the graphics library's line state as it was.
    bool DrawsLines() const;
    // Labels are not written to SVG.
    void Draw(SvgGraphics* graphics, double scale) override;
    bool ContainsPoint(CAppData appData) override;
    void RenderItem(Gdiplus::Graphics* graphics) override;
    // As every item's, with a path label's whole render under the font lock (its bounds lay out
    // its glyphs); a point label takes the lock only around its text layout and measuring, and
    // copies the whole picture of a label alike drawn before (labeltext::KeepPictures).
    void PreRenderItem(bool live, wxString name, Gdiplus::RectF rect) override;
    // As every item's; a move undone or redone by a part of a pixel draws a point label's picture
    // for the fraction its bounds' corner has now.
    void ReRenderAll(Gdiplus::RectF rect, std::vector<int>* ids, UndoRedoAction action, UndoRedoTarget target) override;
    Gdiplus::RectF Transform(Gdiplus::Matrix* matrix, bool preRender) override;
    Gdiplus::RectF TransformWithScale(Gdiplus::Matrix* matrix, bool refresh) override;
    void DrawSelectionBox(Gdiplus::Graphics* graphics, PointEditPointType kind, double zoom) override;
    Gdiplus::RectF GetBounds(bool unrotate) override;
    Gdiplus::RectF GetRotatedBounds() override;
    // Where a label's cached picture lies, unrotated: its bounds grown by whole pixels to hold all
    // its letters draw (a letter's hook or slant past the measured text box, the text outline's
    // half width and mitred points).
    Gdiplus::RectF GetPictureBounds();
    // What the label draws on the map: a point label's picture turned as its bounds are (the
    // rotated bounds when its letters stay within them), a path label's rotated bounds joined with
    // its picture. Every redraw of the label covers this.
    Gdiplus::RectF GetDrawnReach();
    // The drawn reach where the letters reach past the rotated bounds, else empty.
    Gdiplus::RectF GetDangle() override;
    // The bounds joined with the dangle.
    Gdiplus::RectF GetBoundsWithDangle() override;
    // As every item's, covering the drawn reach.
    Gdiplus::RectF FinishDragging(ToolSubType tool, unsigned char* dragKind, std::vector<CItem*>* moved,
                                  std::vector<CItem*>* landmasses, int landmass, bool reparent) override;
    // The font size.
    double GetPenWidth() override;
    // The guide path (empty for a point label).
    Gdiplus::GraphicsPath* GetItemPath() override;
    Gdiplus::PointF FindCentroid(Gdiplus::GraphicsPath* path) override;
    bool ProcessTransformEditLDown(Gdiplus::PointF point) override;
    void TransformProjection(CBaseProjection* from, CBaseProjection* to) override;
    // No object group of its own: the values follow the holding list's count directly.
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity) override;
    CToolSettings* GetToolSettings() override;
    void SetToolSettings(CToolSettings* settings) override;
    bool SetProperties(CItemProperties* properties) override;
    void SetAppData(const CAppData& appData) override;

    // ---------------------------------------------------------------- model
    // Point label: position; path label: the top-left of its bounds.
    Gdiplus::PointF GetPosition();
    // Placed (or two points drawn) and, for a path label, its guide path finished.
    bool IsValid();
    LabelType GetLabelType() const { return labelType; }
    bool IsLabelPathFinished() const { return labelPathFinished; }
    void SetLabelPathFinished() { labelPathFinished = true; }
    wxString GetText() const { return text; }
    // Keeps the old text for undo, puts caret and anchor at the end and lays the text out again.
    void SetText(const wxString& value);
    // Back to the empty temporary label; the record, the tool settings and the blink phase stay.
    void Reset();
    CLabelProperties GetLabelProperties() const { return properties; }
    bool IsValidRenderBitmap() const { return renderBitmap != nullptr; }

    // ---------------------------------------------------------------- text metrics
    // The layout rectangle of the text ("a" when empty) at position; empty when measuring fails.
    Gdiplus::RectF GetTextRectangle();
    // The layout rectangle of s at position measured on graphics (no substitute for an empty s).
    Gdiplus::RectF FindTightRectangle(Gdiplus::Graphics* graphics, const wxString& s);
    // The box of character index - 1 of s: the character just before caret position index;
    // empty for 0 and for an index beyond s.
    Gdiplus::RectF GetCharBounds(Gdiplus::Graphics* graphics, const wxString& s, int index);
    // Bold 1, italic 2, underline 4.
    int GetFontStyle();

    // ---------------------------------------------------------------- editing
    // Starts editing with the caret at the point, or stops; the area to redraw.
    Gdiplus::RectF SetEditing(bool on, Gdiplus::PointF point);
    // Kept for the callers that only switch the flag.
    void SetEditing(bool on) { editing = on; }
    // Caret (and, for a press without extend, anchor) to the character position at the point.
    virtual void SetEditPoint(Gdiplus::PointF point, bool unrotate, MouseActionSource source, bool extend);
    void SelectAll();
    // End 312, Home 313, Left 314, Up 315, Right 316, Down 317, forward Delete 127.
    void Navigate(int key, bool extend);
    // Types one character (Tab, Return, Backspace handled).
    void AddText(wchar_t ch);
    // Pastes a string over the selection.
    void AddText(const wxString& s);
    wxString GetSelectedText() const;
    void UndoRedo();
    bool CanUndoRedo() const { return text != previousText; }
    // Ends editing and deselects; the area to redraw.
    Gdiplus::RectF FinishEditing();
    bool IsEditing() const { return editing; }
    bool IsTextAdded() const { return !text.empty(); }
    int GetSelectionPosition() const { return selectionPosition; }
    int GetSelectionAnchor() const { return selectionAnchor; }
    bool GetBlinkState() const { return blinkState; }
    void SetBlinkState(bool on) { blinkState = on; }

    // ---------------------------------------------------------------- drawing
    // With pictureKey given, draws nothing and sets it to the bytes of every value the cached
    // form's drawing reads (left empty where that drawing measures on the graphics itself).
    void DrawPointLabel(Gdiplus::Graphics* graphics, bool preRender, double zoom, std::string* pictureKey = nullptr);
    void DrawPathLabel(Gdiplus::Graphics* graphics, bool preRender, double zoom);
    // The rectangle the background shape fills, in map units; empty for a path label.
    Gdiplus::RectF GetBackgroundAreaRectangle();
    // The same measured afresh for the text (its "a" for an empty one).
    Gdiplus::RectF MeasureBackgroundArea(const wxString& measured);
    // Makes a newly drawn label final: the owner's bitmap slot, a new id, the box, the picture.
    void CreateLabel(Gdiplus::Bitmap** slot, bool simplify);

    // ---------------------------------------------------------------- fields
    Gdiplus::PointF position;      // layout origin of a point label; (-1, -1) not placed
    wxString text;                 // line feeds separate lines
    wxString previousText;         // the text before the latest change (one-step undo)
    int selectionPosition;         // the caret, 0 .. length of text
    int selectionAnchor;           // the fixed end of the selection
    LabelType labelType;
    CLabelProperties properties;
    CLabelToolSettings toolSettings;
    Gdiplus::GraphicsPath* labelPath;  // owned: the guide path of a path label
    bool editing;
    bool selectionDragging;        // the caret came from a drag; it is not drawn then
    CTextOnPath textOnPath;        // glyph layout of a path label
    bool labelPathFinished;
    bool blinkState;

    // Whether the map form keeps the glyph outlines it laid out last (on by default; off lays
    // every text out afresh).
    static void KeepMapOutlines(bool on);
    // Whether a label keeps its text box measured for its text and font, moved with the label (on
    // by default; off measures the box afresh where the label stands at every ask).
    static void KeepTextBoxes(bool on);
    // Lays out and keeps the glyph outlines the map form at the zoom would draw, without drawing:
    // an export or a print page fills them on worker threads before its drawing. Touches the
    // label alone (the layout goes through the font lock); nothing for a path label or a circle
    // background, whose layout is measured on the target.
    void PrepareMapForm(double zoom);

private:
    // The path kind, segment editing and corner-only box of the kind.
    void ApplyKindSettings();
    // CBoundingMagic::Set with the bounds, tight bounds, angle, centroid and the last value.
    void RefreshSelectionBox(double last);
    // The glyph layout's text, font and colours from the record, laid out along the guide path.
    void RebuildTextLayout();
    // A path label's glyphs laid out along its guide path again when a change asked for it.
    void LayOutPendingText();
    // Transform and TransformWithScale of a path label.
    Gdiplus::RectF TransformPathLabel(Gdiplus::Matrix* matrix, bool preRender);
    // A path label's alignment, outline and position along the path, then the text layout.
    void UpdatePathStyle();
    // The rotated top-left corner of the unrotated bounds (typing keeps it in place).
    Gdiplus::PointF TurnedTopLeft();
    // Moves the label so that the turned top-left corner returns to before.
    void KeepTurnedCorner(Gdiplus::PointF before);
    // Removes the selection; true when there was one.
    bool RemoveSelection();
    // The rotated bounds grown by 4 x zoom + 1.
    Gdiplus::RectF GrownDirty(const Gdiplus::RectF& rect);
    void CopyLabel(const CLabelItem& source);

    // The last measured text box and what it was measured from: measuring makes a font each
    // time, and the bounds are asked for by every partial re-render of the map and every move of a
    // drag. A copy takes the source's (a pasted label is measured no more than its original).
    // What a kept measurement was made from: the text measured, the font and the place.
    struct MeasuredFrom {
        wxString text;
        wxString face;
        double size = 0.0;
        int style = 0;
        int align = 0;
        Gdiplus::PointF position;
    };
    // The label as it stands measuring the given text (copied).
    MeasuredFrom MeasuringNow(const wxString& measured) const;
    // Whether the label as it stands, measuring the given text, is what from names (the text is
    // compared, not copied).
    bool StillMeasuredFrom(const MeasuredFrom& from, const wxString& measured) const;
    // The same but for the place.
    bool SameTextAndFont(const MeasuredFrom& from, const wxString& measured) const;
    // The text box measured from the origin (0, 0) and what it was measured from but the place
    // (from.position is not read): the label's box is it moved by the position.
    struct TextBoxMemo {
        bool valid = false;
        MeasuredFrom from;
        Gdiplus::RectF box;
    };
    TextBoxMemo textBoxMemo;
    // The character boxes of the text as placing the caret measures them on a measuring surface
    // (GetCharBounds of the whole text, one caret position each) and what they were measured
    // from: a click measures every box up to it, and the next click or drag in the same text asks
    // for the same boxes again. Filled as first asked, from there to the end in one layout; a copy
    // starts without them.
    struct CharBoxMemo {
        bool valid = false;
        MeasuredFrom from;
        std::vector<Gdiplus::RectF> boxes;  // by caret position, 0 to the text's length
        std::vector<bool> known;
    };
    CharBoxMemo charBoxMemo;
    // GetCharBounds (surface, text, index) for a measuring surface, through the memo.
    Gdiplus::RectF CaretCharBounds(Gdiplus::Graphics* surface, int index);
    // The boxes of caret positions first to first + count - 1 of s, each as GetCharBounds gives
    // it, from one layout of s; false when the library refuses the run.
    bool MeasureCharBoundsRun(Gdiplus::Graphics* graphics, const wxString& s, int first, int count,
                              Gdiplus::RectF* boxes);
    // The same boxes from the widths of the beginnings of the text's lines, for a text whose
    // characters the library's ranges do not find (after a surrogate pair, after blanks that end
    // a line).
    void MeasureCharBoundsByWidths(Gdiplus::Graphics* graphics, const wxString& s, int first, int count,
                                   Gdiplus::RectF* boxes);
    // What a point label's last deselect read and left beyond the item's state (see
    // RepeatedDeselectPassOfPoint); the text box only where the deselect measured it (the
    // transform tool's hit tests), else zero.
    struct DeselectInputs {
        LabelType type;
        int textLength, selectionPosition, selectionAnchor;
        bool editing, selectionDragging, measured, backgroundShow, backgroundOutlineShow, strokeShow;
        int style, align, backgroundShape, backgroundOutlineSize, strokeSize;
        double fontSize;
        Gdiplus::PointF position;
        float boxX, boxY, boxWidth, boxHeight;
        bool operator==(const DeselectInputs&) const = default;
    };
    DeselectInputs ReadDeselectInputs(bool measured) const;
    // Whether the text box memo holds the box measured from the label as it stands.
    bool TextBoxMemoHolds() const;
    DeselectInputs deselectInputs{};
    bool deselectNoted = false;
    // Notes the deselect just made (after NoteDeselect): measured when it hit-tested the text
    // box, contextKept when the context it held before was the one given (the hit tests read it).
    void NoteLabelDeselect(bool select, Gdiplus::PointF point, bool measured, bool contextKept);
    // The same for the background's rectangle (the text laid out as a path and flattened), which
    // every draw of a label with a background asks for, and the cached form's key once more.
    struct BackgroundMemo {
        bool valid = false;
        wxString text;
        wxString face;
        double size = 0.0;
        int style = 0;
        Gdiplus::PointF position;
        bool stroke = false;
        int strokeSize = 0;
        int shape = 0;
        Gdiplus::RectF box;
    };
    BackgroundMemo backgroundMemo;
    // How far (whole pixels) a label's letters reach past its bounds on each side, and what that
    // was measured from: a point label's layout inputs and its bounds' size; a path label's laid
    // out glyphs (their paths' stamps) and its bounds.
    struct PictureMemo {
        bool valid = false;
        LabelType type = LABEL_TYPE_POINT;
        wxString text;
        wxString face;
        double size = 0.0;
        int style = 0;
        int align = 0;
        int outline = 0;  // the text outline's width, 0 when it is not shown
        double dx = 0.0, dy = 0.0;
        std::vector<std::uint64_t> glyphs;
        Gdiplus::REAL x = 0.0f, y = 0.0f;
        Gdiplus::REAL width = 0.0f, height = 0.0f;
        int margins[4] = {0, 0, 0, 0};  // left, top, right, bottom
    };
    PictureMemo pictureMemo;
    // The fraction of the bounds' corner a point label's picture was last drawn for (not a number
    // before the first): the picture is put down at whole pixels with that fraction drawn in.
    Gdiplus::PointF pictureFraction{std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN()};
    // Whether a point label's picture was drawn for another fraction of the bounds' corner than
    // theirs now (a move by a part of a pixel): put down at whole pixels it would stand off.
    bool PictureForAnotherFraction(const Gdiplus::RectF& bounds) const;
    // The bounds and the picture's margins beyond them (zero for a circle background's letters,
    // placed by measuring on the target).
    void PictureMargins(const Gdiplus::RectF& bounds, int* left, int* top, int* right, int* bottom);
    // The picture's rectangle over the bounds, unrotated; grown (when given) tells whether it
    // reaches past them.
    Gdiplus::RectF PictureOver(const Gdiplus::RectF& bounds, bool* grown);
    // The glyph outlines of the last map-form drawing (not the cached form's) and what they were
    // laid out from: the pages of a print and a second export lay the text out at the same place
    // and size again. A copy starts without them.
    struct MapOutlineMemo {
        std::u16string text;
        wxString face;
        int style = 0;
        Gdiplus::REAL em = 0.0f;
        Gdiplus::PointF origin;
        int alignment = 0;
        std::unique_ptr<const Gdiplus::GraphicsPath> outline;
    };
    MapOutlineMemo mapOutlineMemo;
    // The layout origin's offset from the top-left of the zoomed bounds, but for a circle
    // background's (measured on the target).
    void MapFormOffset(double zoom, double* dx, double* dy) const;
    // The memo's glyph outlines for the map form's text, laid out (through the kept table) when
    // the memo holds another; nullptr when they cannot be made.
    const Gdiplus::GraphicsPath* KeptMapOutline(const std::u16string& text, Gdiplus::REAL em, Gdiplus::PointF origin);
    // The map form's glyph outlines, a copy of the memo's (laid out afresh while it is off).
    std::unique_ptr<Gdiplus::GraphicsPath> MapOutline(const std::u16string& text, Gdiplus::REAL em,
                                                      Gdiplus::PointF origin);
};
