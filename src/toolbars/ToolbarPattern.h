#pragma once
// What every settings bar of the tool options window shares: its button images by interface
// size and colour temperature, how they go onto the buttons, and which fields of the bar's record
// an embedded shape or pen panel reports.
#include <functional>
#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include "archive/settings/AppSettings.h"
#include "archive/GlobalFunctions.h"

class CMapShapePanel;
class CPenPreviewStatic;
class CToolSettings;
class wxBitmapToggleButton;
class wxAnyButton;
class wxChoice;
class wxPanel;
class wxWindow;

// "/Toolbar Buttons/" + ("Blue" for the cool temperature, else "Orange") + "/" + name + ("", "MD",
// "LG" by size). Empty for a size outside the three.
wxString ToolbarImageName(UISize size, AppColorTemp temperature, const wxString& name);

// Loads the named images for the size and temperature into images, in order; a missing image
// gives a transparent one of the button size, so its button shows no picture. For a size outside
// the three nothing is loaded and the images stay as they were (false).
bool LoadToolbarImages(UISize size, AppColorTemp temperature, const char* const names[], int count,
                       wxBitmap images[]);

// Puts each image on its button as the normal image (at the left), then a disabled image made
// from it (brightness 255), fits each button, fits the bar to its sizer and repaints it.
void PutImagesOnButtons(wxWindow* bar, wxAnyButton* const buttons[], const wxBitmap images[], int count);

// The fields an embedded shape panel edits (sides, proportions, fixed size, from centre) and the
// fields an embedded pen panel edits (amplitude, factor, "Auto", "Auto Segment", tension).
void TakeShapePanelFields(CToolSettings& record, const CToolSettings& report);
void TakePenPanelFields(CToolSettings& record, const CToolSettings& report);

// The shape controls of a bar that draws either freehand with a pen or as a rectangle, ellipse or
// polygon: the four shape toggles (by shape kind: rectangle, ellipse, polygon, freeshape), the pen
// label, choice and preview (null on a bar without one), and the embedded shape panel with the
// three map values it converts sizes with.
struct ShapeDrawControls {
    wxBitmapToggleButton* shapes[4];
    wxWindow* penLabel;
    wxChoice* penChoice;
    CPenPreviewStatic* penPreview;
    CMapShapePanel* shapePanel;
    double resolution;
    double worldUnitValue;
    double mapUnit;
};

// Queues the request to finish the item being drawn with the tool on the main frame (the tool
// type of the creation tools as integer, the tool as extra long); nothing without a main frame.
void PostFinishItem(ToolSubType tool);

// Gives the shape panel the whole record and the map values, and lets it show them.
void FeedShapePanel(const ShapeDrawControls& controls, const CToolSettings& record);

// A rectangle (0), ellipse (1) or polygon (2) chosen on the bar of the tool. Leaving freehand
// drawing queues the finish request first, so the item being drawn ends with the settings it was
// begun with; between two primitives nothing is queued. The record takes the shape and the shape
// pen, the other three toggles are released (the clicked one keeps the click's state), the pen
// controls hide and the shape panel shows the record. The caller sends the record.
void ChoosePrimitiveShape(CToolSettings& record, int shapeKind, ToolSubType tool, const ShapeDrawControls& controls);

// Appends the five map pens in their enum order (fractal, Bezier curve, Bezier fractal, line,
// freehand), so an entry's index is its pen.
void AppendMapPenEntries(wxChoice* choice);

// Selects the choice's entry at index; an index the choice does not have leaves the selection.
void SelectEntry(wxChoice* choice, int index);

// Colours the bar for the theme: its background, then its embedded panels (colourPanels, which
// may be empty), then every child (dark background and light text for the dark theme, the
// toolkit's colours otherwise), and repaints it.
void ColourToolbar(wxWindow* bar, AppColorTheme theme, const std::function<void()>& colourPanels);

// Creates bar as a panel named "panel" with no extra style, lets createControls fill it, and fits
// the bar to its sizer. False (and nothing filled) when the panel cannot be created.
bool CreateToolbarPanel(wxPanel* bar, wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                        long style, const std::function<void()>& createControls);
