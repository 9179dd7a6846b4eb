/*
 * Builds, colours and fills the settings bars through free functions that keep no state between
 * calls: each works on the bar, record and controls its caller passes. Button images take two
 * steps, LoadToolbarImages filling an array and PutImagesOnButtons placing it, so names, images
 * and buttons must share one index order. Choosing a primitive shape changes the record in place,
 * may queue a finish request, and then feeds the changed record to the shape panel. The two Take
 * functions carry values the other way, from a panel's report into the bar's record.
 */
#include "toolbars/ToolbarPattern.h"

#include <algorithm>
#include <wx/anybutton.h>
#include <wx/choice.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/tglbtn.h>
#include "archive/settings/AppTheme.h"
#include "controls/ResourceImages.h"
#include "controls/previews/PenPreviewStatic.h"
#include "frame/MainFrameWx.h"
#include "frame/SettingsChangeEvent.h"
#include "items/toolsettings/ToolSettings.h"
#include "toolbars/MapShapePanel.h"

wxString ToolbarImageName(UISize size, AppColorTemp temperature, const wxString& name)
{
    // The range test relies on the small and large sizes being the lowest and highest enum values.
    if (size < UI_SIZE_SMALL || size > UI_SIZE_LARGE)
        return wxString();
    return CMainFrameWx::GetToolbarImageName(temperature, size, name);
}

bool LoadToolbarImages(UISize size, AppColorTemp temperature, const char* const names[], int count,
                       wxBitmap images[])
{
    if (size < UI_SIZE_SMALL || size > UI_SIZE_LARGE)
        return false;
    const int edge = size == UI_SIZE_LARGE ? kButtonImageLarge : size == UI_SIZE_MEDIUM ? kButtonImageMedium
                                                                                         : kButtonImageSmall;
    for (int i = 0; i < count; ++i) {
        images[i] = LoadResourceImage(ToolbarImageName(size, temperature, names[i]));
        if (!images[i].IsOk()) {
            // InitAlpha allocates the alpha plane but leaves it opaque, so it is zeroed, one byte
            // per pixel, to make the picture transparent.
            wxImage empty(edge, edge);
            empty.InitAlpha();
            std::fill(empty.GetAlpha(), empty.GetAlpha() + edge * edge, 0);
            images[i] = wxBitmap(empty);
        }
    }
    return true;
}

void PutImagesOnButtons(wxWindow* bar, wxAnyButton* const buttons[], const wxBitmap images[], int count)
{
    // A null button is skipped but still uses up its index, so later images stay matched to their
    // buttons.
    for (int i = 0; i < count; ++i)
        if (buttons[i] != nullptr)
            buttons[i]->SetBitmap(images[i], wxLEFT);
    // The normal images go on first because wxWidgets expects the bitmaps of the other states to
    // match the normal one's size.
    for (int i = 0; i < count; ++i)
        if (buttons[i] != nullptr)
            buttons[i]->SetBitmapDisabled(images[i].ConvertToDisabled(255));
    for (int i = 0; i < count; ++i)
        if (buttons[i] != nullptr) {
            // The best size is cached, so it must be dropped before the button is measured with
            // its new image.
            buttons[i]->InvalidateBestSize();
            buttons[i]->SetSize(buttons[i]->GetBestSize());
        }
    if (bar->GetSizer() != nullptr)
        bar->GetSizer()->Fit(bar);
    bar->Refresh();
}

void TakeShapePanelFields(CToolSettings& record, const CToolSettings& report)
{
    record.PolygonSides = report.PolygonSides;
    record.KeepProportions = report.KeepProportions;
    record.ProportionWidth = report.ProportionWidth;
    record.ProportionHeight = report.ProportionHeight;
    record.FixedSize = report.FixedSize;
    record.FixedWidth = report.FixedWidth;
    record.FixedWidthUnit = report.FixedWidthUnit;
    record.FixedHeight = report.FixedHeight;
    record.FixedHeightUnit = report.FixedHeightUnit;
    record.FromCenter = report.FromCenter;
}

void TakePenPanelFields(CToolSettings& record, const CToolSettings& report)
{
    record.FractalAmplitude = report.FractalAmplitude;
    record.FractalFactor = report.FractalFactor;
    record.AutoAmplitude = report.AutoAmplitude;
    record.AutoSegment = report.AutoSegment;
    record.FractalTension = report.FractalTension;
}

void PostFinishItem(ToolSubType tool)
{
    wxCommandEvent finish(UWM_FORCE_FINISHITEM, 0);
    finish.SetInt(TOOL_TYPE_CREATE);
    finish.SetExtraLong(tool);
    PostToMainFrame(finish);
}

void FeedShapePanel(const ShapeDrawControls& controls, const CToolSettings& record)
{
    controls.shapePanel->SetToolSettings(record);
    controls.shapePanel->SetMapValues(controls.resolution, controls.worldUnitValue, controls.mapUnit);
    controls.shapePanel->UpdateToolBar();
}

void ChoosePrimitiveShape(CToolSettings& record, int shapeKind, ToolSubType tool, const ShapeDrawControls& controls)
{
    // Tested before the assignment below overwrites the old shape. Going from 3 to 1 queues the
    // finish request and releases toggles 0, 2 and 3; going from 1 to 2 queues nothing.
    if (record.ShapeKind == 3)
        PostFinishItem(tool);
    record.ShapeKind = shapeKind;
    record.PenType = PEN_SHAPE;
    for (int kind = 0; kind < 4; ++kind)
        if (kind != shapeKind)
            controls.shapes[kind]->SetValue(false);
    controls.penLabel->Hide();
    controls.penChoice->Hide();
    if (controls.penPreview != nullptr)
        controls.penPreview->Hide();
    FeedShapePanel(controls, record);
    controls.shapePanel->Show();
}

void AppendMapPenEntries(wxChoice* choice)
{
    choice->Append(_("Fractal"));
    choice->Append(wxGetTranslation(wxString::FromUTF8("B\xc3\xa9zier curve")));
    choice->Append(wxGetTranslation(wxString::FromUTF8("B\xc3\xa9zier fractal")));
    choice->Append(_("Line"));
    choice->Append(_("Freehand"));
}

void SelectEntry(wxChoice* choice, int index)
{
    // An index of -1 is ignored here, whereas SetSelection would take it as a request to clear the
    // selection.
    if (index >= 0 && static_cast<unsigned>(index) < choice->GetCount())
        choice->SetSelection(index);
}

bool CreateToolbarPanel(wxPanel* bar, wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                        long style, const std::function<void()>& createControls)
{
    bar->SetExtraStyle(0);
    if (!bar->wxPanel::Create(parent, id, pos, size, style, "panel"))
        return false;
    // Called without a test, so an empty function would throw; ColourToolbar accepts one.
    createControls();
    if (bar->GetSizer())
        bar->GetSizer()->Fit(bar);
    return true;
}

void ColourToolbar(wxWindow* bar, AppColorTheme theme, const std::function<void()>& colourPanels)
{
    const bool dark = theme == APP_THEME_DARK;
    bar->SetBackgroundColour(dark ? g_darkFrameBackgroundColor : g_unsetColor);
    if (colourPanels)
        colourPanels();
    // Reaches direct children only, so controls inside an embedded panel depend on colourPanels.
    // Running afterwards, it also replaces the colours colourPanels gave to a direct child itself.
    for (wxWindow* child : bar->GetChildren()) {
        child->SetBackgroundColour(dark ? g_darkFrameBackgroundColor : g_unsetColor);
        child->SetForegroundColour(dark ? g_darkWindowForegroundColor : g_unsetColor);
    }
    bar->Refresh();
}
