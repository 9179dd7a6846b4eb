// The main frame's tool bars, panes and status bar, and the images of the tool bar buttons.
#include "frame/MainFrameWx.h"

#include <memory>
#include <vector>

#include <wx/aui/auibar.h>
#include <wx/bmpbndl.h>
#include <wx/choice.h>
#include <wx/config.h>
#include <wx/dcmemory.h>
#include <wx/sizer.h>
#include "controls/ResourceImages.h"
#include "frame/PaneWindows.h"
#include "toolbars/ToolOptionsWndWx.h"
#include "windows/LayersWnd.h"
#include "windows/ToolWnd.h"

namespace {

// What follows a button on its tool bar.
enum class After { Nothing, Separator, RulerChoice, GridSnapChoice, AngleChoice };

// One row drives three places: CreateControls builds the button from it, GetToolbarImageName turns
// its name into a picture path, and BindMapButtonsUpdate decides from its bar and id whether the
// map handler updates it. The row's index is also the index of its picture in m_toolbarBitmaps, so
// rows and pictures must stay in step.
struct ToolbarImage {
    const char* name;
    // Used directly as an index into the bars arrays and kToolbarPaneNames, so their order has to
    // match these numbers. The value is not range checked.
    int bar;   // 0 File, 1 Edit, 2 View, 3 Map, 4 Tool
    int id;
    wxItemKind kind;
    // wxTRANSLATE only marks the text for the message catalogue. The lookup happens in
    // CreateControls through wxGetTranslation, because this table is set up before a language can
    // be chosen.
    const char* help;
    After after;
};

// The buttons in image order, which is also their order on the tool bars.
const ToolbarImage kImages[CMainFrameWx::kToolbarImageCount] = {
    {"New", 0, wxID_NEW, wxITEM_NORMAL, wxTRANSLATE("Create a new map"), After::Nothing},
    {"OpenFile", 0, wxID_OPEN, wxITEM_NORMAL, wxTRANSLATE("Open an existing map"), After::Nothing},
    {"Save", 0, wxID_SAVE, wxITEM_NORMAL, wxTRANSLATE("Save current map"), After::Separator},
    {"Print", 0, 8020, wxITEM_NORMAL, wxTRANSLATE("Print current map"), After::Nothing},
    {"ExportMap", 0, 8012, wxITEM_NORMAL, wxTRANSLATE("Export map to other file formats"), After::Nothing},
    {"Cut", 1, 8025, wxITEM_NORMAL, wxTRANSLATE("Cut the selection and put it on the Clipboard"), After::Nothing},
    {"Copy", 1, 8026, wxITEM_NORMAL, wxTRANSLATE("Copy the selection and put it on the Clipboard"), After::Nothing},
    {"Paste", 1, 8027, wxITEM_NORMAL, wxTRANSLATE("Insert Clipboard contents"), After::Separator},
    {"FlipHorz", 1, 8035, wxITEM_NORMAL, wxTRANSLATE("Flip Horizontal Axis"), After::Nothing},
    {"FlipVert", 1, 8036, wxITEM_NORMAL, wxTRANSLATE("Flip Vertical Axis"), After::Nothing},
    {"RotateCW", 1, 8037, wxITEM_NORMAL, wxTRANSLATE("Rotate clockwise 90 degrees"), After::Nothing},
    {"RotateCCW", 1, 8038, wxITEM_NORMAL, wxTRANSLATE("Rotate counter-clockwise 90 degrees"), After::Separator},
    {"AlignLeft", 1, 8040, wxITEM_NORMAL, wxTRANSLATE("Align items left edges"), After::Nothing},
    {"AlignRight", 1, 8041, wxITEM_NORMAL, wxTRANSLATE("Align items right edges"), After::Nothing},
    {"AlignTop", 1, 8042, wxITEM_NORMAL, wxTRANSLATE("Align items top edges"), After::Nothing},
    {"AlignBottom", 1, 8043, wxITEM_NORMAL, wxTRANSLATE("Align items bottom edges"), After::Nothing},
    {"AlignVert", 1, 8044, wxITEM_NORMAL, wxTRANSLATE("Align items vertical centers"), After::Nothing},
    {"AlignHorzt", 1, 8045, wxITEM_NORMAL, wxTRANSLATE("Align items horizontal centers"), After::Separator},
    {"CenterHorz", 1, 8047, wxITEM_NORMAL, wxTRANSLATE("Center horizontally on map"), After::Nothing},
    {"CenterVert", 1, 8048, wxITEM_NORMAL, wxTRANSLATE("Center vertically on map"), After::Separator},
    {"Link", 1, 8061, wxITEM_CHECK, wxTRANSLATE("Group multiple items"), After::Nothing},
    {"LinkOff", 1, 8062, wxITEM_NORMAL, wxTRANSLATE("Disband a group"), After::Nothing},
    {"LockPosition", 1, 8063, wxITEM_CHECK, wxTRANSLATE("Locks from being moved"), After::Nothing},
    {"LockProperties", 1, 8064, wxITEM_CHECK, wxTRANSLATE("Locks properties from being changed"), After::Nothing},
    {"Rulers", 2, 8086, wxITEM_CHECK, wxTRANSLATE("Show or hide the ruler"), After::RulerChoice},
    {"Guideline", 2, 8094, wxITEM_NORMAL, wxTRANSLATE("Add a new guideline"), After::Separator},
    {"ZoomIn", 2, 8097, wxITEM_NORMAL, wxTRANSLATE("Zoom into map"), After::Nothing},
    {"ZoomOut", 2, 8098, wxITEM_NORMAL, wxTRANSLATE("Zoom out of map"), After::Nothing},
    {"ZoomChoose", 2, 8099, wxITEM_NORMAL, wxTRANSLATE("Choose a custom zoom"), After::Nothing},
    {"ShowGrid", 3, 8072, wxITEM_CHECK, wxTRANSLATE("Toggle Grid"), After::GridSnapChoice},
    {"ShowProjection", 3, 8079, wxITEM_CHECK, wxTRANSLATE("Toggle Projection Overlay"), After::Separator},
    {"ShoreLines", 3, 8083, wxITEM_CHECK, wxTRANSLATE("Toggle Shorelines"), After::Separator},
    {"Borders", 3, 8081, wxITEM_CHECK, wxTRANSLATE("Toggle map borders"), After::Nothing},
    {"AngleSnap", 4, 8106, wxITEM_CHECK, wxTRANSLATE("Toggle Angle Snap for drawing tools."), After::AngleChoice},
    {"ArtManager", 4, 8109, wxITEM_NORMAL, wxTRANSLATE("Opens Art Manager Window"), After::Nothing},
};

// These names are the keys under which a saved layout finds its panes, so they are left
// untranslated. Changing one makes an older stored layout lose the place of that bar.
const char* const kToolbarPaneNames[5] = {"File Toolbar", "Edit Toolbar", "View Toolbar", "Map Toolbar",
                                          "Tool Toolbar"};

// The image of a button: the loaded one, or a transparent square of the small size, so that a
// missing picture leaves the button blank instead of troubling the tool bar.
wxBitmapBundle ButtonBundle(const wxBitmap& bitmap)
{
    if (bitmap.IsOk())
        return wxBitmapBundle(bitmap);
    wxImage blank(kButtonImageSmall, kButtonImageSmall);
    // A new wxImage has no alpha channel, and GetAlpha would return null without this call.
    // InitAlpha starts the pixels opaque, so they still have to be cleared.
    blank.InitAlpha();
    // Alpha takes one byte per pixel, hence width times height as the count.
    std::fill_n(blank.GetAlpha(), kButtonImageSmall * kButtonImageSmall, 0);
    return wxBitmapBundle(wxBitmap(blank));
}

// Adds a drop-down list as a control on the bar and returns it so that the frame can keep a
// pointer. The bar is its parent and therefore destroys it.
wxChoice* MakeChoice(wxAuiToolBar* bar, int id, const wxArrayString& items, const wxString& initial)
{
    auto* choice = new wxChoice(bar, id, wxDefaultPosition, wxDefaultSize, items, 0, wxDefaultValidator, "choice");
    // The match is by text: if initial is not among the items, nothing gets selected. Callers
    // therefore build or translate it the same way as the items.
    choice->SetStringSelection(initial);
    bar->AddControl(choice, wxString());
    return choice;
}

wxAuiPaneInfo ToolbarPaneInfo(const wxString& name)
{
    // ToolbarPane() has to come first, because it resets the pane's flags to their defaults and
    // would undo the docking settings below. With left, right and floating ruled out, the user can
    // move a bar only within the top and bottom docks.
    return wxAuiPaneInfo()
        .ToolbarPane()
        .Name(name)
        .Top()
        .Row(0)
        .Position(0)
        .LeftDockable(false)
        .RightDockable(false)
        .CloseButton(false)
        .DestroyOnClose(false)
        .Resizable(false)
        .Floatable(false)
        .Gripper(true)
        .PaneBorder(false);
}

// The common base of the captioned side panes; callers chain the side, position and minimum size
// onto it. The name identifies the pane in a saved layout, while the caption is what the user
// reads. As closing does not destroy the window, the frame's pointer to it stays usable and the
// pane can be shown again.
wxAuiPaneInfo WindowPaneInfo(const wxString& name, const wxString& caption)
{
    return wxAuiPaneInfo()
        .Name(name)
        .Caption(caption)
        .CloseButton(true)
        .Resizable(true)
        .TopDockable(false)
        .BottomDockable(false)
        .DestroyOnClose(false);
}

} // namespace

// Works from the table, so a new row on bars 1 to 3 is covered without a change here. For example,
// Cut on bar 1 is bound, while Save on bar 0 is not. Each call adds a further set of bindings.
void CMainFrameWx::BindMapButtonsUpdate()
{
    // the Edit, View and Map bars, and the File bar's Print, are the view's
    for (const ToolbarImage& image : kImages)
        if ((image.bar >= 1 && image.bar <= 3) || image.id == 8020)
            Bind(wxEVT_UPDATE_UI, &CMainFrameWx::OnMenuMapUpdate, this, image.id);
}

// Builds the resource path of a button picture. With APP_COLOR_COOL, size 1 and base "Cut" the
// result is "/Toolbar Buttons/Blue/CutMD"; any other colour value selects the Orange folder.
wxString CMainFrameWx::GetToolbarImageName(int colorTemp, int size, const wxString& base)
{
    static const char* const suffixes[3] = {"", "MD", "LG"};
    const wxString folder = colorTemp == APP_COLOR_COOL ? "Blue" : "Orange";
    // A size outside 0 to 2 falls back to the name without a suffix, which also keeps the array
    // index in range.
    const wxString suffix = size >= 0 && size <= 2 ? suffixes[size] : "";
    return "/Toolbar Buttons/" + folder + "/" + base + suffix;
}

// Collects the names of the pictures that start-up will need and hands them over in one request.
// The button names come from the same function and table as in SetToolbarSizedBitmaps, so both ask
// for identical paths.
void CMainFrameWx::PrefetchButtonImages()
{
    std::vector<wxString> names;
    // The small size is needed whatever the setting, since CreateControls first builds the bars
    // with small pictures and only later switches to the configured size. If the setting is small
    // too, the names are listed twice.
    for (int size : {int(UI_SIZE_SMALL), int(m_appSettings.menuToolUISize)}) {
        // The same range test as in SetToolbarSizedBitmaps, which would not load pictures for such
        // a size either.
        if (size < UI_SIZE_SMALL || size > UI_SIZE_LARGE)
            continue;
        for (int i = 0; i < kToolbarImageCount; ++i)
            names.push_back(GetToolbarImageName(m_appSettings.appColor, size, kImages[i].name));
        for (int slot = 0; slot < CToolWnd::kToolCount; ++slot)
            names.push_back(CToolWnd::GetImageName(slot, size));
    }
    // the program icon and the splash picture asked for first, the start-up dialog's logo after
    // the frame is made
    std::vector<std::pair<wxString, wxSize>> sized = {{"/Logos/vlt", wxSize(64, 64)},
                                                      {"/Logos/SplashLogo", wxSize(480, 270)}};
    if (m_appSettings.showStartup)
        sized.emplace_back("/Logos/LargeLogo", wxSize(200, 200));
    PrefetchResourceImages(names, sized);
}

// Fills only the m_toolbarBitmaps array. Buttons that already exist keep their old pictures until
// SetToolbarButtonBitmaps is called.
void CMainFrameWx::SetToolbarSizedBitmaps(int size)
{
    // An out-of-range size leaves the previous pictures in place. In CreateControls a bad stored
    // setting thus ends with the small pictures loaded earlier.
    if (size < UI_SIZE_SMALL || size > UI_SIZE_LARGE)
        return;
    for (int i = 0; i < kToolbarImageCount; ++i)
        m_toolbarBitmaps[i] = LoadResourceImage(GetToolbarImageName(m_appSettings.appColor, size, kImages[i].name));
}

// Puts the current m_toolbarBitmaps on the existing buttons and measures the bars again. It stores
// the new sizes in the panes but does not call Update on the docking manager, so the caller must
// do that for the layout to follow.
void CMainFrameWx::SetToolbarButtonBitmaps()
{
    wxAuiToolBar* bars[5] = {m_fileToolbar, m_editToolbar, m_viewToolbar, m_mapToolbar, m_toolToolbar};
    // Either all five bars exist or nothing is touched, because the loop below picks a bar by
    // index without a null check.
    if (std::find(std::begin(bars), std::end(bars), nullptr) != std::end(bars))
        return;
    for (int i = 0; i < kToolbarImageCount; ++i)
        bars[kImages[i].bar]->SetToolBitmap(kImages[i].id, ButtonBundle(m_toolbarBitmaps[i]));
    for (wxAuiToolBar* bar : bars) {
        bar->Layout();
        bar->Fit();
        bar->Refresh(true);
    }
    for (wxAuiToolBar* bar : bars) {
        wxAuiPaneInfo& pane = m_auiManager.GetPane(bar);
        bar->Freeze();
        // Realize works out the bar's size from its new pictures, and GetHintSize below returns
        // that result, so the order matters. Freezing around it keeps the intermediate states off
        // the screen.
        bar->Realize();
        bar->Thaw();
        // For a window it does not manage, GetPane returns a shared empty pane, which must not be
        // written to.
        if (!pane.IsOk())
            continue;
        // Without this the pane would keep the size measured for the earlier pictures, and larger
        // buttons would be cut off. The top dock's size fits because these bars only ever lie
        // horizontally.
        pane.BestSize(bar->GetHintSize(wxAUI_DOCK_TOP));
        if (pane.IsDocked())
            pane.FloatingSize(wxDefaultSize);
    }
}

// Builds the frame's controls in a fixed order: bars and panes first, then the default layout is
// recorded, and only then are the configured picture size and the stored layout applied. The
// docking manager arranges nothing on screen until the Update at the end. The method creates new
// windows each time, so it is meant for a single call.
void CMainFrameWx::CreateControls()
{
    // 1. menus
    CreateMenuStructureMapClosed();

    // 2. to 6. the five tool bars, their first images at the small size
    wxAuiToolBar* bars[5];
    for (int b = 0; b < 5; ++b)
        bars[b] = new wxAuiToolBar(this, 18000 + b, wxDefaultPosition, wxDefaultSize, wxAUI_TB_GRIPPER);
    m_fileToolbar = bars[0];
    m_editToolbar = bars[1];
    m_viewToolbar = bars[2];
    m_mapToolbar = bars[3];
    m_toolToolbar = bars[4];
    // Must precede the loop, because AddTool takes its picture from m_toolbarBitmaps at once.
    SetToolbarSizedBitmaps(UI_SIZE_SMALL);
    for (int i = 0; i < kToolbarImageCount; ++i) {
        const ToolbarImage& image = kImages[i];
        wxAuiToolBar* bar = bars[image.bar];
        bar->AddTool(image.id, wxString(), ButtonBundle(m_toolbarBitmaps[i]), wxBitmapBundle(), image.kind,
                     wxGetTranslation(image.help), wxString(), nullptr);
        // Adds whatever belongs directly behind the button. The Rulers row, for instance, yields
        // its button, the unit list with id 8087 and then a separator.
        switch (image.after) {
        case After::Nothing:
            break;
        case After::Separator:
            bar->AddSeparator();
            break;
        case After::RulerChoice:
        {
            wxArrayString units;
            for (const char* unit : {"Pixels", "Inches", "Centimeters", "Millimeters", "World Units"})
                units.Add(wxGetTranslation(unit));
            // The initial text goes through the same translation as the items above, otherwise it
            // would not be found in the list in another language.
            m_rulerUnitsChoice = MakeChoice(bar, 8087, units, _("Pixels"));
        }
            bar->AddSeparator();
            break;
        case After::GridSnapChoice:
        {
            wxArrayString modes;
            for (const char* mode : {"Snap Edge", "Snap Center", "No Snap"})
                modes.Add(wxGetTranslation(mode));
            m_gridSnapChoice = MakeChoice(bar, 8074, modes, _("No Snap"));
        }
            bar->AddSeparator();
            break;
        case After::AngleChoice: {
            wxArrayString angles;
            // Each item is the number followed by the degree sign U+00B0, written as a code so
            // that the source stays plain ASCII. The initial "45" below needs the same sign to
            // match.
            for (const char* a : {"1", "5", "10", "15", "20", "30", "45", "60", "90", "120"})
                angles.Add(wxString(a) + wxString(wxUniChar(0x00B0)));
            m_angleSnapChoice = MakeChoice(bar, 8107, angles, wxString("45") + wxString(wxUniChar(0x00B0)));
            break;
        }
        }
    }
    for (int b = 0; b < 5; ++b) {
        // The bar is realized before it is added, so that the manager sees it at the size of its
        // finished contents.
        bars[b]->Realize();
        m_auiManager.AddPane(bars[b], ToolbarPaneInfo(kToolbarPaneNames[b]));
    }

    // 7. the seven window panes
    const UISize menuSize = m_appSettings.menuToolUISize;
    m_toolOptionsWnd = new CToolOptionsWndWx(this, 15299, wxDefaultPosition, wxSize(1200, -1), wxTAB_TRAVERSAL);
    m_toolOptionsWnd->SetUISize(menuSize);
    m_toolOptionsWnd->SetExtraStyle(0);
    m_toolOptionsWnd->SetName("Tool Options Window");
    // ToolbarPane() places a pane in layer 10 unless another layer is set, so the five bars are in
    // that layer too, in row 0. Row 1 therefore puts the tool options directly beneath them.
    m_auiManager.AddPane(m_toolOptionsWnd, wxAuiPaneInfo()
                                               .ToolbarPane()
                                               .Name("Tool Options Window")
                                               .Top()
                                               .Layer(10)
                                               .Row(1)
                                               .Position(0)
                                               .LeftDockable(false)
                                               .RightDockable(false)
                                               .CaptionVisible(false)
                                               .CloseButton(false)
                                               .DestroyOnClose(false)
                                               .Resizable(false)
                                               .Gripper(true)
                                               .PaneBorder(false)
                                               .Floatable(true));

    m_toolWnd = new CToolWnd(this, 6000, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    m_toolWnd->SetUISize(menuSize);
    m_toolWnd->SetExtraStyle(0);
    // docked at the frame's left edge, beside the map window, so that it never lies over the map;
    // the user may float it
    m_auiManager.AddPane(m_toolWnd, wxAuiPaneInfo()
                                        .ToolbarPane()
                                        .Name("Map Tools")
                                        .Left()
                                        .Layer(10)
                                        .Row(0)
                                        .Position(0)
                                        .FloatingPosition(800, 200)
                                        .MinSize(150, 500)
                                        .GripperTop(true)
                                        .TopDockable(false)
                                        .BottomDockable(false)
                                        .CloseButton(false)
                                        .DestroyOnClose(false)
                                        .Resizable(false)
                                        .Hide());
    m_toolWnd->Fit();
    // AddPane keeps its own copy of the pane info, so later changes have to go through GetPane.
    // The window is fitted first, which makes its current size the right best size.
    m_auiManager.GetPane(m_toolWnd).BestSize(m_toolWnd->GetSize());
    // The sizer's real minimum replaces the provisional 150 by 500 given above; without a sizer
    // that value stays.
    if (m_toolWnd->GetSizer() != nullptr)
        m_auiManager.GetPane(m_toolWnd).MinSize(m_toolWnd->GetSizer()->GetMinSize());

    m_miniMapWnd = new CMiniMapWnd(this);
    m_miniMapWnd->SetExtraStyle(0);
    m_auiManager.AddPane(m_miniMapWnd,
                         WindowPaneInfo(_("Mini Map"), _("Mini Map")).Left().Layer(0).Row(0).Position(0).MinSize(310, 250));
    // Panes in one dock share its length by proportion, so this weight affects how the mini map
    // and the Layers pane, at position 1 of the same left dock, divide the height.
    m_auiManager.GetPane(m_miniMapWnd).dock_proportion = 1;

    m_layersWnd = new CLayersWnd(this, 11599, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    m_layersWnd->SetUISize(menuSize);
    m_layersWnd->SetExtraStyle(0);
    // The layers window reports moves and asks for full names through these two callbacks. Both
    // capture the frame, which is also the window's parent.
    m_layersWnd->SetChangeParentHandler(
        [this](CLayersItem* moved, CLayersItem* target, bool last) { OnLayersChangeParent(moved, target, last); });
    m_layersWnd->SetFullNameProvider([this](CLayersItem entry) { return GetFullItemName(entry); });
    m_auiManager.AddPane(m_layersWnd,
                         WindowPaneInfo(_("Layers"), _("Layers")).Left().Layer(0).Row(0).Position(1).MinSize(310, 200));

    m_presetPaletteWnd = new CPresetPaletteWnd();
    // The palette is created in two steps: the constructor makes only the object, and the sizes
    // are set before Create makes the actual window. Keep this order.
    m_presetPaletteWnd->LoadPresetUISize(menuSize, m_appSettings.presetUISize);
    m_presetPaletteWnd->Create(this, 13099, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    m_presetPaletteWnd->SetExtraStyle(0);
    m_auiManager.AddPane(m_presetPaletteWnd,
                         WindowPaneInfo("Presets", _("Presets")).Right().Layer(0).Row(0).Position(1).MinSize(310, 300));

    m_propertiesWnd = new CPropertiesWndWx();
    // Also set before Create. The pane receives the addresses of the frame's own image lists, so
    // those members must stay where they are while it uses them.
    m_propertiesWnd->SetImageLists(&m_texturePreviewImageLists, &m_textureImageList, &m_featureImageList);
    m_propertiesWnd->SetSizes(menuSize, m_appSettings.featureUISize);
    m_propertiesWnd->Create(this, 13199, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    m_propertiesWnd->SetExtraStyle(0);
    m_auiManager.AddPane(m_propertiesWnd, WindowPaneInfo("Properties", _("Properties"))
                                              .Right()
                                              .Layer(0)
                                              .Row(0)
                                              .Position(1)
                                              .MinSize(310, 300)
                                              .FloatingPosition(280, 600));

    // Starts floating and hidden; the left side and row given here say where it goes if it is
    // docked.
    m_tutorialWnd = new CTutorialWnd(this, 7999, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    m_tutorialWnd->SetExtraStyle(0);
    m_auiManager.AddPane(m_tutorialWnd, WindowPaneInfo("Tutorial Window", _("Tutorial"))
                                            .Left()
                                            .Layer(0)
                                            .Row(0)
                                            .Position(0)
                                            .Float()
                                            .MinSize(310, 360)
                                            .Hide());

    // 8. status bar
    m_statusBar = new wxStatusBarGeneric(this, 20000, wxSTB_DEFAULT_STYLE | wxNO_BORDER, "statusBar");
    // Tells wxWidgets that the paint handler draws the background, so it is not erased separately
    // beforehand, which would flicker.
    m_statusBar->SetBackgroundStyle(wxBG_STYLE_PAINT);
    // A positive width is in pixels, negative ones share the rest by ratio. At scale 1 and a width
    // of 950, the first field gets 150 and the others about 200 and 600, less the borders.
    const int widths[3] = {static_cast<int>(150 * GetContentScaleFactor()), -1, -3};
    m_statusBar->SetFieldsCount(3, widths);
    // Help texts of menus and tools go to the second field, so they do not overwrite the first.
    SetStatusBarPane(1);
    SetStatusBar(m_statusBar);

    // 9. to 11. default layout at the small size, then the configured size and the stored one
    m_defaultPerspective = m_auiManager.SavePerspective();
    SetToolbarSizedBitmaps(m_appSettings.menuToolUISize);
    SetToolbarButtonBitmaps();
    wxConfigBase* config = wxConfigBase::Get(true);
    wxString stored;
    // When no layout has been stored, Read returns false and the arrangement built above stays.
    if (config != nullptr && config->Read(CFG_AUI_PERSPECTIVE, &stored)) {
        // the stored layout gives the panes their places; their captions stay the ones made
        // here (it holds those of the kinds shown when it was stored, and no map is open yet)
        wxAuiPaneInfoArray& panes = m_auiManager.GetAllPanes();
        std::vector<wxString> captions;
        for (size_t i = 0; i < panes.GetCount(); ++i)
            captions.push_back(panes.Item(i).caption);
        // Passing false postpones the screen update to the single Update at the end, after
        // captions and sizes have been put right.
        m_auiManager.LoadPerspective(stored, false);
        // panes refers to the manager's live array, so it now shows the loaded values, while
        // captions holds copies taken before. The second bound keeps the index inside the copies
        // should the counts differ.
        for (size_t i = 0; i < panes.GetCount() && i < captions.size(); ++i)
            panes.Item(i).Caption(captions[i]);
    }

    // Side panes widened on a bigger screen (or the frame made narrower) give the map its room
    // back, once the docking manager has laid the frame out at its new size.
    auto roomPending = std::make_shared<bool>(false);
    // Dragging the frame's edge sends many size events, and the flag merges them into one check:
    // ten events before the queued call runs lead to one call. It is held by a shared pointer
    // because both lambdas use it after CreateControls has returned.
    Bind(wxEVT_SIZE, [this, roomPending](wxSizeEvent& event) {
        // Lets the event travel on to the other handlers, which need it to lay out the frame.
        event.Skip();
        if (*roomPending)
            return;
        *roomPending = true;
        // The queued call runs after the current event has been handled. It clears the flag first,
        // so that a resize caused by its own Update can queue another check.
        CallAfter([this, roomPending] {
            *roomPending = false;
            // A new layout is made only if the call reports true, which saves an Update on resizes
            // that need none.
            if (m_auiManager.KeepRoomForCentre(kSidePaneWidth))
                m_auiManager.Update();
        });
    });

    // 12. to 14.
    DragAcceptFiles(true);
    // Comes after LoadPerspective, since a stored layout also carries best sizes and would
    // overwrite the one measured here.
    m_auiManager.GetPane(m_toolOptionsWnd).BestSize(m_toolOptionsWnd->GetBestSize());
    FitPanesToTheirControls();
    // The one Update that applies everything set so far: bars, panes, stored places and final
    // sizes.
    m_auiManager.Update();
}
