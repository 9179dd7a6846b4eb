// CLabelItem: data, kinds, setters, guide path building and storage.
#include "items/annotation/LabelItem.h"

#include <algorithm>
#include <cmath>

#include "archive/GlobalFunctions.h"
#include "archive/files/XMLArchive.h"
#include "items/core/FactoryRecord.h"
#include "items/core/ItemRecord.h"
#include "items/core/ReadBoxes.h"
#include "properties/PropertySolidFill.h"

using namespace Gdiplus;

namespace {

// Marks a position or starting point that has not been placed yet; AddPoint and IsValid test for
// the same -1 values.
const PointF kUnset(-1.0f, -1.0f);
const RectF kEmptyRect(0.0f, 0.0f, 0.0f, 0.0f);

// The colour's RGB with the alpha given.
Color WithAlpha(const Color& colour, int alpha)
{
    return Color(static_cast<BYTE>(alpha), colour.GetR(), colour.GetG(), colour.GetB());
}

} // namespace

CLabelItem::CLabelItem()
    : position(kUnset)
    , selectionPosition(0)
    , selectionAnchor(0)
    , labelType(LABEL_TYPE_POINT)
    , properties(FactoryRecord<CLabelProperties>())
    , labelPath(MadeForRead() ? nullptr : new GraphicsPath(FillModeAlternate))
    , editing(false)
    , selectionDragging(false)
    , labelPathFinished(false)
    , blinkState(false)
{
    itemType = ITEM_LABEL;
    ApplyKindSettings();
    startingPoint = kUnset;
}

// The path pointer must be null before CopyLabel runs, because CopyLabel deletes the old path
// first.
CLabelItem::CLabelItem(const CLabelItem& source)
    : CItem(source)
    , labelPath(nullptr)
    , blinkState(false)
{
    CopyLabel(source);
}

CLabelItem& CLabelItem::operator=(const CLabelItem& source)
{
    if (this != &source) {
        CItem::operator=(source);
        CopyLabel(source);
    }
    return *this;
}

// Copies the label's own part for both the copy constructor and the assignment, which deal with
// the base part beforehand. The source must hold a path, since it is dereferenced for cloning.
void CLabelItem::CopyLabel(const CLabelItem& source)
{
    itemType = ITEM_LABEL;
    labelType = source.labelType;
    labelPathFinished = source.labelPathFinished;
    startingPoint = source.startingPoint;
    selected = source.selected;
    position = source.position;
    text = source.text;
    previousText = text;  // a copy has nothing to undo
    editing = source.editing;
    properties = source.properties;
    toolSettings = source.toolSettings;
    selectionPosition = source.selectionPosition;
    selectionAnchor = source.selectionAnchor;
    selectionDragging = source.selectionDragging;
    textOnPath = source.textOnPath;
    // the measured text box goes with the text and font it was measured from
    textBoxMemo = source.textBoxMemo;
    // a copy's picture is its own to draw
    pictureFraction = PointF(std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN());
    // The old path goes before the source's is cloned, so a label copied onto itself would lose
    // its path; the self test in the assignment prevents that.
    delete labelPath;
    labelPath = source.labelPath->Clone();
    ApplyKindSettings();
}

CLabelItem::~CLabelItem()
{
    delete labelPath;
}

CItem* CLabelItem::Clone()
{
    auto* copy = new CLabelItem();
    *copy = *this;
    return copy;
}

// Derives the path kind, segment editing and handle style from labelType. Call it after every
// change of labelType, or the selection box and editing keep the settings of the former kind.
void CLabelItem::ApplyKindSettings()
{
    const bool path = labelType == LABEL_TYPE_PATH;
    pathType = path ? PATH_KIND_OPEN : PATH_KIND_POINT;
    segmentEditable = path;
    boundingBox.SetCornerHandlesOnly(!path);
}

void CLabelItem::RefreshSelectionBox(double last)
{
    boundingBox.Set(GetBounds(true), GetTightBounds(true), rotationAngle, FindCentroid(nullptr), last);
}

// Pushes text, font and colour into textOnPath and lays the text along labelPath. A hidden font
// colour becomes alpha 0 instead of skipping the layout, so the text is still laid out.
void CLabelItem::RebuildTextLayout()
{
    textOnPath.SetText(text);
    const int alpha = properties.GetFontColorShow() ? AlphaOfOpacity(properties.GetOpacity()) : 0;
    textOnPath.SetFont(properties.m_font.GetFace(), GetFontStyle(), WithAlpha(properties.m_font.GetColor(), alpha),
                       properties.m_font.GetSize());
    textOnPath.BuildTextOnPath(labelPath, 1.0);
}

// Translates the record's alignment, outline and side of the path into textOnPath settings. The
// rebuild comes last so that the layout is made with the new settings.
void CLabelItem::UpdatePathStyle()
{
    const AlignH align = properties.GetAlignment();
    textOnPath.SetTextPathAlignTop(align == ALIGN_H_LEFT     ? TEXT_PATH_ALIGN_START
                                   : align == ALIGN_H_CENTER ? TEXT_PATH_ALIGN_CENTER
                                                             : TEXT_PATH_ALIGN_END);
    const CPropertyOutline& outline = properties.m_textOutline;
    // Both opacities are percentages, hence the divisor 100 * 100. Opacity 50 with outline opacity
    // 80 gives 50 * 80 * 255 / 10000 = 102.
    const int alpha = static_cast<int>(
        std::clamp(double(properties.GetOpacity()) * outline.GetOpacity() * 255.0 / 10000.0, 0.0, 255.0));
    textOnPath.SetOutlineParameters(outline.GetShow(), WithAlpha(outline.GetColor(), alpha),
                                    static_cast<double>(outline.GetSize()));
    const AlignV across = properties.GetPathPosition();
    textOnPath.SetTextPathPathPosition(across == ALIGN_V_ABOVE    ? TEXT_PATH_POSITION_ABOVE
                                       : across == ALIGN_V_CENTER ? TEXT_PATH_POSITION_ACROSS
                                                                  : TEXT_PATH_POSITION_BELOW);
    RebuildTextLayout();
}

// For a point label the given point is the vertical middle of the text, and position becomes the
// top. Text 100 wide and 40 high placed at (200, 100) ends at (200, 80), or at (150, 80) when
// centred horizontally. A path label is moved so that its centroid lands on the point.
void CLabelItem::SetPosition(PointF point, bool centreHorizontally)
{
    position = point;
    if (labelType == LABEL_TYPE_PATH) {
        const PointF c = FindCentroid(nullptr);
        Matrix move;
        move.Translate(point.X - c.X, point.Y - c.Y);
        Transform(&move, false);
        return;
    }
    const RectF r = GetTextRectangle();
    position.Y -= r.Height * 0.5f;
    if (centreHorizontally)
        position.X -= r.Width * 0.5f;
    startingPoint = position;
    RefreshSelectionBox(1.0);
}

// This is not the inverse of SetPosition. A path label reports the top left of its bounds, not its
// centroid, and a point label reports the already shifted top, so passing the result back moves
// the label.
PointF CLabelItem::GetPosition()
{
    if (labelType == LABEL_TYPE_PATH) {
        const RectF b = GetBounds(false);
        return PointF(b.X, b.Y);
    }
    return position;
}

bool CLabelItem::IsValid()
{
    // AddPoint does not set position, so a path label drawn point by point passes this test by
    // having at least two points.
    if (position.X == -1.0f && position.Y == -1.0f && GetNumberPoints() < 2)
        return false;
    return labelType == LABEL_TYPE_POINT || labelPathFinished;
}

// Keeps one step of undo by swapping: with text B and previous text A, passing previousText leaves
// text A and previous B, so a second such call restores B. The caret moves to the end and any text
// selection collapses.
void CLabelItem::SetText(const wxString& value)
{
    const wxString replacement = value;  // value may be previousText itself (undo)
    previousText = text;
    text = replacement;
    selectionPosition = selectionAnchor = static_cast<int>(text.length());
    RebuildTextLayout();
}

// Returns the label to an empty, unplaced point label for reuse. The properties and tool settings
// stay, and SetToolSettings can turn it into a path label again. Both paths are emptied in place,
// so both must exist.
void CLabelItem::Reset()
{
    position = kUnset;
    startingPoint = kUnset;
    text.clear();
    previousText.clear();
    editing = false;
    selectionDragging = false;
    selectionPosition = selectionAnchor = 0;
    renderBitmap = nullptr;
    labelPath->Reset();
    clickPath->Reset();
    for (int i = 0; i < 4; ++i)
        bezierPoints[i] = kUnset;
    freehandCount = 0;
    labelType = LABEL_TYPE_POINT;
    ApplyKindSettings();
    labelPathFinished = false;
    textOnPath.Reset();
    rotationAngle = 0.0;
}

CItem* CLabelItem::PointFollow(PointF, ItemType, CItem*)
{
    return nullptr;
}

CItem* CLabelItem::PointFollowComplex(PointF, PointF, ItemType, FollowType*)
{
    return nullptr;
}

CItemProperties* CLabelItem::GetProperties()
{
    return &properties;
}

double CLabelItem::GetPenWidth()
{
    return properties.m_font.GetSize();
}

// The label keeps ownership. The pointer is dead once the label is destroyed or assigned to, as
// CopyLabel replaces the path.
GraphicsPath* CLabelItem::GetItemPath()
{
    return labelPath;
}

CToolSettings* CLabelItem::GetToolSettings()
{
    return &toolSettings;
}

// False means that nothing changed: wrong kind, equal record or locked properties. After a change
// the path style comes first, then the selection box, then the new picture.
bool CLabelItem::SetProperties(CItemProperties* record)
{
    // A dynamic_cast of a null pointer gives null, so it may stand before the null test.
    const auto* label = dynamic_cast<CLabelProperties*>(record);
    if (record == nullptr || record->GetItemType() != ITEM_LABEL || label == nullptr)
        return false;
    const CLabelProperties copy(*label);
    if (copy == properties || propertiesLocked)
        return false;
    properties = copy;
    // The flags are reset after the assignment, since the assigned record brings its own.
    properties.ResetFlags();
    if (labelType == LABEL_TYPE_PATH)
        UpdatePathStyle();
    RefreshSelectionBox(1.0);
    PreRenderItem(false, wxString(), kEmptyRect);
    return true;
}

void CLabelItem::SetToolSettings(CToolSettings* settings)
{
    if (settings == nullptr)
        return;
    // Resets the segment in progress when the pen changes.
    CItem::SetToolSettings(settings);
    // Records of every tool travel as their first part; a label is handed the label tool's.
    toolSettings = *static_cast<CLabelToolSettings*>(settings);
    // A kind other than path falls back to point, so labelType holds one of the two known values.
    labelType = toolSettings.LabelKind == LABEL_TYPE_PATH ? LABEL_TYPE_PATH : LABEL_TYPE_POINT;
    ApplyKindSettings();
    if (labelType == LABEL_TYPE_PATH)
        UpdatePathStyle();
}

void CLabelItem::SetAppData(const CAppData& data)
{
    if (SameAppData(data, appData))
        return;
    // The new data is stored last because this comparison needs the former tool subtype. The
    // selected segment is dropped only when the subtype changes.
    if (data.m_nToolSubType != appData.m_nToolSubType) {
        RefreshSelectionBox(labelType == LABEL_TYPE_PATH ? GetPenWidth() : 1.0);
        if (labelType == LABEL_TYPE_PATH)
            selectedSegment = -1;
    }
    WriteAppData() = data;
}

// Applies a selection change along one of three routes: a label that is hidden or not selectable,
// a point label, or a path label. The first forces the label unselected whatever was asked for.
// Each route stores the new context and ends in NoteLabelDeselect, which records whether the same
// deselect could later be answered from memory.
void CLabelItem::SetSelected(bool select, PointF point, CAppData data)
{
    // a point label's transform hit tests read the context it held before this call
    const bool origin = !select && point.X == 0.0f && point.Y == 0.0f;
    // Has to be worked out before WriteAppData overwrites the context it compares.
    const bool contextKept = origin && labelType == LABEL_TYPE_POINT && SameAppData(appData, data);
    selectionDragging = false;
    const int end = static_cast<int>(text.length());
    if (!IsItemTypeSelectable(data.IsSelectByType(), data.GetSelectionMask(), ITEM_LABEL) || !visible) {
        selected = false;
        WriteAppData() = data;
        ClearPointAndSegmentSelection();
        NoteLabelDeselect(select, point, false, contextKept);
        return;
    }
    if (labelType == LABEL_TYPE_POINT) {
        const bool measured = data.m_nToolSubType == TOOL_TRANSFORM;
        if (measured)
            ProcessTransformEditLDown(point);
        if (!select) {
            editing = false;
            selectionPosition = selectionAnchor = end;
        }
        selected = select;
        WriteAppData() = data;
        NoteLabelDeselect(select, point, measured, contextKept);
        return;
    }
    // The box is refreshed only on the change from unselected to selected, so the test must come
    // before selected is overwritten.
    if (!selected && select)
        RefreshSelectionBox(GetPenWidth());
    moving = 0;
    selected = select;
    WriteAppData() = data;
    if (data.m_nToolSubType == TOOL_POINTS_EDIT) {
        ProcessWireframeEditSelect(point);
    } else if (data.m_nToolSubType == TOOL_TRANSFORM) {
        ClearPointAndSegmentSelection();
        ProcessTransformEditLDown(point);
        ProcessWireframeEditSelect(point);
    }
    if (!select) {
        editing = false;
        selectionPosition = selectionAnchor = end;
        // Clearing after the hit tests above drops any point or segment they picked, so a
        // deselected label keeps none.
        ClearPointAndSegmentSelection();
    }
    NoteLabelDeselect(select, point, false, false);
}

// Remembers the state a deselect depended on, so RepeatedDeselectPassOfPoint can tell whether it
// still holds. Only point labels are noted, and a measured pass only when the context was the same
// before and after it.
void CLabelItem::NoteLabelDeselect(bool select, PointF point, bool measured, bool contextKept)
{
    NoteDeselect(select, point, false, false);
    deselectNoted = deselectMemo.valid && labelType == LABEL_TYPE_POINT && (!measured || contextKept);
    if (deselectNoted)
        deselectInputs = ReadDeselectInputs(measured);
}

// Gathers the values that decide a deselect's outcome, for comparison by equality. An unmeasured
// pass did not read the bounds, so it stops after the text and caret fields.
CLabelItem::DeselectInputs CLabelItem::ReadDeselectInputs(bool measured) const
{
    // Zeroed at the start, so fields skipped below compare equal. With the background hidden, for
    // example, a change of its shape does not spoil the match.
    DeselectInputs in{};
    in.type = labelType;
    in.textLength = static_cast<int>(text.length());
    in.selectionPosition = selectionPosition;
    in.selectionAnchor = selectionAnchor;
    in.editing = editing;
    in.selectionDragging = selectionDragging;
    in.measured = measured;
    if (!measured)
        return in;
    // what the bounds read: the text box (from the origin; the position moves it), and the
    // record's fields that grow it
    in.position = position;
    in.boxX = textBoxMemo.box.X;
    in.boxY = textBoxMemo.box.Y;
    in.boxWidth = textBoxMemo.box.Width;
    in.boxHeight = textBoxMemo.box.Height;
    const CPropertyFont& font = properties.m_font;
    // One bit per style: bold and underlined give 1 | 4 = 5.
    in.style = (font.GetBold() ? 1 : 0) | (font.GetItalic() ? 2 : 0) | (font.GetUnderlined() ? 4 : 0);
    in.fontSize = font.GetSize();
    in.align = static_cast<int>(properties.GetAlignment());
    in.backgroundShow = properties.GetBackgroundFill().GetShow();
    if (in.backgroundShow) {
        in.backgroundShape = static_cast<int>(properties.GetBackgroundShape());
        const CPropertyOutline outline = properties.GetBackgroundOutline();
        in.backgroundOutlineShow = outline.GetShow();
        in.backgroundOutlineSize = outline.GetSize();
    }
    in.strokeShow = properties.m_stroke.GetShow();
    in.strokeSize = properties.m_stroke.GetSize();
    return in;
}

// Returns 0 when the remembered deselect cannot stand in for a new one: nothing noted, another
// kind, a stale text box or any changed input. Otherwise the base memo answers for the given
// context.
int CLabelItem::RepeatedDeselectPassOfPoint(std::uint64_t context)
{
    if (!deselectNoted || labelType != LABEL_TYPE_POINT)
        return 0;
    // the box the bounds take is the memo's, measured from the label as it stands
    if (deselectInputs.measured && !TextBoxMemoHolds())
        return 0;
    if (!(ReadDeselectInputs(deselectInputs.measured) == deselectInputs))
        return 0;
    return RepeatedDeselectPassOfMemo(context);
}

// Adds one point to the guide path. The first call only sets the start; later calls extend
// labelPath according to the pen type, while clickPath collects straight lines between the ends.
void CLabelItem::AddPoint(PointF p)
{
    if (startingPoint.X == -1.0f || startingPoint.Y == -1.0f) {
        startingPoint = p;
        freehandPoints[0] = p;
        ReRollFractalArray(toolSettings.FractalFactor, FRACTAL_ROLL_NEW);
        return;
    }
    // The new piece starts at the end of the path, or at the starting point while the path is
    // still empty.
    PointF last = startingPoint;
    if (GetNumberPoints() != 1 && labelPath->GetPointCount() > 0)
        labelPath->GetLastPoint(&last);
    // Skips a point within half a unit of the last on both axes. From (10, 10), the point (10.4,
    // 10.5) is ignored and (10.6, 10) is taken.
    if (std::fabs(p.X - last.X) <= 0.5f && std::fabs(p.Y - last.Y) <= 0.5f)
        return;

    // Four buffered points after the start complete one curve. The third is replaced by the
    // midpoint of the second and fourth, so (10, 0) and (20, 10) join at (15, 5). That joint
    // starts the next curve with the fourth point as its first control point, which keeps the
    // direction unbroken across the joint. The count restarts at 1, so three more points finish
    // the next curve.
    if (toolSettings.PenType == PEN_FREEHAND) {
        freehandPoints[++freehandCount] = p;
        if (freehandCount >= 4) {
            const PointF b2 = freehandPoints[2];
            const PointF b4 = freehandPoints[4];
            freehandPoints[3] = PointF((b2.X + b4.X) * 0.5f, (b2.Y + b4.Y) * 0.5f);
            labelPath->AddBezier(freehandPoints[0], freehandPoints[1], freehandPoints[2], freehandPoints[3]);
            freehandPoints[0] = freehandPoints[3];
            freehandPoints[1] = b4;
            freehandCount = 1;
            // The end was read before the curve was added, so this line spans exactly the new
            // curve.
            clickPath->AddLine(last, freehandPoints[0]);
        }
        return;
    }
    clickPath->AddLine(last, p);
    switch (toolSettings.PenType) {
    case PEN_FRACTAL:
        if (!previewPoints.empty()) {
            AddFractalSegments(labelPath, toolSettings, 1.0);
        } else if (toolSettings.AutoSegment) {
            const double length = std::hypot(double(p.X) - last.X, double(p.Y) - last.Y);
            // Pieces are at most 100 long: a length of 250 gives 3 pieces and 4 preview points.
            const int n = std::max(1, static_cast<int>(std::ceil(length / 100.0)));
            previewPoints.clear();
            previewPoints.push_back(last);
            for (int i = 1; i <= n; ++i) {
                const double t = double(i) / n;
                // The final point is p itself, not an interpolated value, so rounding cannot leave
                // a gap at the end.
                previewPoints.push_back(i == n ? p
                                               : PointF(static_cast<REAL>(last.X + (p.X - last.X) * t),
                                                        static_cast<REAL>(last.Y + (p.Y - last.Y) * t)));
            }
            AddFractalSegments(labelPath, toolSettings, 1.0);
        } else {
            // The outer list is tested first, so the index is not used on an empty list.
            if (fractalSets.empty() || fractalSets[fractalSetIndex].empty())
                ReRollFractalArray(toolSettings.FractalFactor, FRACTAL_ROLL_NEW);
            AddFractalSegment(labelPath, last, p, toolSettings, 0, 1.0);
        }
        // Rolled after the segment is added, so the next segment starts from a new roll.
        ReRollFractalArray(toolSettings.FractalFactor, FRACTAL_ROLL_NEW);
        break;
    case PEN_BEZIER:
    case PEN_BEZIER_FRACTAL:
        bezierPoints[0] = last;
        // The other three control points start together at p. Nothing is added to labelPath here;
        // the curve waits in bezierPoints.
        bezierPoints[1] = bezierPoints[2] = bezierPoints[3] = p;
        break;
    case PEN_LINE:
        labelPath->AddLine(last, p);
        break;
    default:
        break;
    }
}

// The base part and both paths go through the same calls for reading and writing. Storing then
// returns early, and the rest restores the state that is derived and not stored.
void CLabelItem::Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity)
{
    CItem::Serialize(ar, fileVersionMajor, fileVersionMinor, identity);
    SerializeReadPath(ar, &labelPath);
    SerializeReadPath(ar, &clickPath);
    if (ar.IsStoring()) {
        ar.AddAttribute(XMLAttributeVLT::Text, text, 0);
        ar.AddAttribute(XMLAttributeVLT::Type, labelType);
        ar.AddAttribute(XMLAttributeVLT::Position, position);
        properties.Serialize(ar);
        return;
    }
    // Read through an int so that an unknown stored value is never held as a label kind.
    int type = labelType;
    ar.LoadAttribute(XMLAttributeVLT::Text, text, 0);
    ar.LoadAttribute(XMLAttributeVLT::Type, type);
    // A kind outside the two known ones loads as a point label.
    labelType = type == LABEL_TYPE_PATH ? LABEL_TYPE_PATH : LABEL_TYPE_POINT;
    PointF loaded = position;
    ar.LoadAttribute(XMLAttributeVLT::Position, loaded);
    position = loaded;
    // A placed point label starts where it stands, as placing it leaves it: a label read from a
    // map is the one that was saved, and the label tool shows its copy being edited by that mark.
    if (labelType == LABEL_TYPE_POINT && !(position.X == kUnset.X && position.Y == kUnset.Y))
        startingPoint = position;
    properties.Serialize(ar);
    previousText = text;
    selectionPosition = selectionAnchor = static_cast<int>(text.length());

    textOnPath.SetText(text);
    ApplyKindSettings();
    // A path label counts as valid only when finished, and one read from a map is no longer being
    // drawn.
    labelPathFinished = true;
    // a map's long list of point labels has their boxes set apart while its read goes on
    const auto setBox = [](CItem* item) {
        auto* label = static_cast<CLabelItem*>(item);
        label->RefreshSelectionBox(label->GetPenWidth());
    };
    // The order matters: Later is asked only for a point label read without identity from an
    // archive still in order. When any condition fails or Later declines, the box is set at once,
    // as it is for path labels.
    if (!(labelType == LABEL_TYPE_POINT && !identity && ar.IsOk() && readboxes::Later(this, setBox)))
        setBox(this);
    // Runs last because the layout needs the path, text and properties that were loaded above.
    if (labelType == LABEL_TYPE_PATH)
        UpdatePathStyle();
}
