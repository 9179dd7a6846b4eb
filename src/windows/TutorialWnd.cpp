/*
 * Turns the tutorial texts from stored RTF into what the control displays. Building the window
 * runs Create, then CreateControls, which fills m_texts and ends in UpdateText; SetToolSelected
 * later reaches the same UpdateText, so a change of tool converts from memory and reads no
 * tutorial file. m_currentTool is the shared link: it is both the selected tool's number and the
 * index into m_texts.
 */
#include "windows/TutorialWnd.h"

#include <cstdio>
#include <iostream>
#include <sstream>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextxml.h>
#include <wx/sizer.h>

#include "dialogs/notes/RTFToWxXML.h"
#include "dialogs/notes/StdInputStreamAdapter.h"

// Creation by class name uses the default constructor, which makes no controls; Create has to
// follow.
wxIMPLEMENT_DYNAMIC_CLASS(CTutorialWnd, wxPanel);

const char* const CTutorialWnd::kTextFiles[kTextCount] = {
    "/Text Files/BoxSelectTutorial.rtf",     "/Text Files/SelectTutorial.rtf",
    "/Text Files/TransformTutorial.rtf",     "/Text Files/EditPointsTutorial.rtf",
    "/Text Files/ZoomTutorial.rtf",          "/Text Files/PanTutorial.rtf",
    "/Text Files/MeasureTutorial.rtf",       "/Text Files/PartitionTutorial.rtf",
    "/Text Files/LandmassTutorial.rtf",      "/Text Files/RegionTutorial.rtf",
    "/Text Files/BoundaryTutorial.rtf",      "/Text Files/WaterTutorial.rtf",
    "/Text Files/RiverTutorial.rtf",         "/Text Files/RoadTutorial.rtf",
    "/Text Files/TravelRouteTutorial.rtf",   "/Text Files/LineTutorial.rtf",
    "/Text Files/LabelTutorial.rtf",         "/Text Files/LinkTutorial.rtf",
    "/Text Files/FeatureTutorial.rtf",       "/Text Files/CorridorTutorial.rtf",
    "/Text Files/ClosedAreaTutorial.rtf",    "/Text Files/CaveTutorial.rtf",
    "/Text Files/StructureTutorial.rtf",     "/Text Files/WallTutorial.rtf",
    "/Text Files/StairsTutorial.rtf",        "/Text Files/PoolTutorial.rtf",
    "/Text Files/DoorWindowTutorial.rtf",    "/Text Files/PathTutorial.rtf",
    "/Text Files/StreamTutorial.rtf",        "/Text Files/ZoneTutorial.rtf",
    "/Text Files/ShapeTutorial.rtf",         "/Text Files/RailroadTutorial.rtf",
    "/Text Files/PlotTutorial.rtf",          "/Text Files/BuildingTutorial.rtf",
    "/Text Files/CityWallTutorial.rtf",      "/Text Files/WallTowerTutorial.rtf",
    "/Text Files/BridgeTutorial.rtf",        "/Text Files/LightSourceTutorial.rtf",
    "/Text Files/ContourRegionTutorial.rtf", "/Text Files/WindroseTutorial.rtf",
    "/Text Files/LegendTutorial.rtf",        "/Text Files/NoTool.rtf"};

CTutorialWnd::CTutorialWnd(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

bool CTutorialWnd::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    SetExtraStyle(0);
    wxPanel::Create(parent, id, pos, size, style);
    CreateControls();
    // Fit resizes the panel to what its sizer asks for, so the size passed in gives way to it.
    if (GetSizer() != nullptr)
        GetSizer()->Fit(this);
    return true;
}

void CTutorialWnd::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    m_richText = new wxRichTextCtrl(this, 8000, wxEmptyString, wxDefaultPosition, wxSize(150, 200),
                                    wxBORDER_SIMPLE | wxWANTS_CHARS);
    sizer->Add(m_richText, 1, wxEXPAND | wxALL, 5);
    LoadTextFiles();
    m_richText->SetBackgroundColour(wxColour(255, 255, 176));
    m_richText->SetEditable(false);
    // The loading in UpdateText goes through the buffer's XML handler; one is enough for all.
    if (wxRichTextBuffer::FindHandler(wxRICHTEXT_TYPE_XML) == nullptr)
        wxRichTextBuffer::AddHandler(new wxRichTextXMLHandler("XML", "xml", wxRICHTEXT_TYPE_XML));
    // Comes last because it needs the control, the loaded texts and the XML handler. The pane
    // opens on NoTool.rtf unless a tool was set earlier.
    UpdateText();
}

void CTutorialWnd::LoadTextFiles()
{
    for (int i = 0; i < kTextCount; ++i)
        m_texts[static_cast<size_t>(i)] = LoadTutorialFile(kTextFiles[i]);
}

std::string CTutorialWnd::LoadTutorialFile(const wxString& relativePath)
{
    const wxString path = GetApplicationPath() + relativePath;
    std::FILE* file = std::fopen(path.fn_str(), "rb");
    if (file == nullptr)
        return {};
    std::string bytes;
    char buffer[4096];
    size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, count);
    // fread returns 0 both at the end and on an error, so the stream is asked which it was before
    // it is closed. A read that breaks off midway yields no text rather than half an RTF.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return failed ? std::string() : bytes;
}

void CTutorialWnd::SetToolSelected(ToolType type, ToolSubType tool)
{
    // The type counts here although the text depends on the tool alone: the same tool under
    // another type is converted again.
    if (type == m_toolType && static_cast<int>(tool) == m_currentTool)
        return;
    m_toolType = type;
    m_currentTool = static_cast<int>(tool);
    UpdateText();
}

void CTutorialWnd::UpdateText()
{
    // Before CreateControls there is no control; a tool set that early is remembered and shown
    // once the controls exist.
    if (m_richText == nullptr)
        return;
    ++m_conversions;
    // An index outside 0 to 41, such as -1 or 42, gives an empty text instead of reading past the
    // array.
    const std::string text =
        m_currentTool >= 0 && m_currentTool < kTextCount ? m_texts[static_cast<size_t>(m_currentTool)] : std::string();

    std::stringstream rtf(text);
    std::stringstream xml;
    {
        // Source, converter and logger are destroyed at the end of this block, before xml is read
        // back.
        format::utils::stream_source source(rtf);
        CRTFToWxXML converter(xml);
        format::utils::stream_logger logger(std::cerr);
        rtf_process(source.internal_init(), converter.internal_init(), logger.internal_init());
    }

    // The buffer clears itself before loading, so a failed load leaves the control empty.
    myStdInputStreamAdapter input(xml);
    wxRichTextBuffer& buffer = m_richText->GetBuffer();
    buffer.ResetAndClearCommands();
    buffer.LoadFile(input, wxRICHTEXT_TYPE_XML);
    if (buffer.GetChildCount() == 0)
        buffer.Reset();   // an empty text still needs its one empty paragraph for the caret
    // Cleared again after the load, so nothing done while loading remains as an undo step.
    buffer.GetCommandProcessor()->ClearCommands();
    // The layout must precede the caret and scrollbar calls, which work from its positions and
    // heights; true scrolls to the top.
    m_richText->SetInsertionPoint(0);
    m_richText->LayoutContent();
    m_richText->PositionCaret();
    m_richText->SetupScrollbars(true);
    m_richText->Refresh(false);
}
