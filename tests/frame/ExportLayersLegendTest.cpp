// A legend's samples in an export of some layers only (File > Export Map, Layers...): with only
// the Features or only the Labels ticked, the samples of that kind are drawn once each and cut at
// the legend's box, as the export with the legends ticked draws them, whether the children of
// unselected parents are exported or not.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>
#include <wx/checkbox.h>
#include <wx/filefn.h>
#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include "ScreenStaleSupport.h"
#include "VltPaths.h"
#include "archive/art/ShippedData.h"
#include "dialogs/io/ExportLayersDlg.h"
#include "dialogs/io/ExportSettingsDlg.h"
#include "items/annotation/LegendItem.h"
#include "properties/annotation/LegendProperties.h"

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// The export layers dialog's boxes as a click on them reports them.
void Tick(wxDialog* dialog, int id, bool on)
{
    auto* box = dynamic_cast<wxCheckBox*>(dialog->FindWindow(id));
    ASSERT_NE(box, nullptr) << id;
    if (box->Is3State())
        box->Set3StateValue(on ? wxCHK_CHECKED : wxCHK_UNCHECKED);
    else
        box->SetValue(on);
    wxCommandEvent event(wxEVT_CHECKBOX, id);
    event.SetInt(on ? 1 : 0);
    event.SetEventObject(box);
    box->GetEventHandler()->ProcessEvent(event);
}

constexpr int kGroupBoxes[] = {9000, 9010, 9016, 9028, 9036};  // each group's "Enable"
constexpr int kFeatures = 9029, kLabels = 9030, kLegends = 9035, kChildren = 9042;

class ExportLayersLegend : public stale::Fixture
{
protected:
    void SetUp() override
    {
        stale::Fixture::SetUp();
        // the artwork that ships, where a fresh installation finds it
        ASSERT_GT(InstallShippedData(VLT_RESOURCES_DIR, GetDataPath()), 0);
        frame = MakeMapFrame();
        frame->SetSize(wxRect(0, 0, 1900, 1060));
        // the map draws from the libraries of the program's main frame
        BecomeMainFrame(frame);
        ShowOpened(wxString(VLT_RESOURCES_DIR) + "/Sample Maps/Overland - The Saltmere Isle.vltx");
        ASSERT_FALSE(HasFatalFailure());
    }

    CLegendItem* Legend()
    {
        return List(ITEM_LEGEND).size() == 1 ? dynamic_cast<CLegendItem*>(List(ITEM_LEGEND).front()) : nullptr;
    }

    // A point label typed with the label tool, finished by a click away from it.
    void TypeLabel(PointF at, PointF away, const char* text)
    {
        Choose(TOOL_LABEL);
        Click(at);
        wxUIActionSimulator().Text(text);
        PumpFor(200);
        Click(away);
        Settle();
    }

    // File > Export Map into a PNG file, the layers chosen in Export Layers by `layers` and the
    // settings then accepted: the file's pixels (ARGB, row by row), none when it was not written.
    std::vector<std::uint32_t> Exported(const wxString& name, const std::function<void(wxDialog*)>& layers,
                                        int* width)
    {
        const wxString path = m_folder + "/" + name;
        DialogScript script([&](wxDialog* dialog) {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                AcceptFile(files, path);
                return int(wxID_NONE);
            }
            if (dynamic_cast<CExportLayersDlg*>(dialog) != nullptr) {
                layers(dialog);
                return int(wxID_OK);
            }
            if (dynamic_cast<CExportSettingsDlg*>(dialog) != nullptr) {
                dialog->CallAfter([dialog] {
                    PumpUntil([dialog] { return dialog->IsShownOnScreen(); });
                    wxCommandEvent click(wxEVT_BUTTON, 9012);  // Layers...
                    click.SetEventObject(dialog->FindWindow(9012));
                    dialog->GetEventHandler()->ProcessEvent(click);
                    PumpFor(100);
                    dialog->EndModal(wxID_OK);
                });
                return int(wxID_NONE);
            }
            return int(wxID_OK);
        });
        SendMenuCommand(frame, 8012);
        Settle();
        std::vector<std::uint32_t> out;
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxImage::AddHandler(new wxPNGHandler);
        wxImage image;
        if (!wxFileExists(path) || !image.LoadFile(path, wxBITMAP_TYPE_PNG))
            return out;
        *width = image.GetWidth();
        const unsigned char* rgb = image.GetData();
        const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
        for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i)
            out.push_back(std::uint32_t(alpha != nullptr ? alpha[i] : 0xFF) << 24 | std::uint32_t(rgb[3 * i]) << 16 |
                          std::uint32_t(rgb[3 * i + 1]) << 8 | rgb[3 * i + 2]);
        return out;
    }
};

struct OneKind {
    const char* name;
    int kept;     // the one layer ticked
    bool children;
};

class ExportLayersLegendKind : public ExportLayersLegend, public ::testing::WithParamInterface<OneKind>
{
};

// The sample map's legend, its box neither filled, textured nor outlined and its names off, given
// a feature and a label that reach past its right edge. The oracle is the export of that kind and
// the legends: the legend draws its samples there, once each, cut at its box. (With the one kind
// ticked alone, the legend's samples were left out without the children of unselected parents.)
TEST_P(ExportLayersLegendKind, SamplesAreDrawnOnceAndCutAtTheBox)
{
    const OneKind& kind = GetParam();
    ASSERT_NE(Legend(), nullptr) << "the sample map's legend";
    const RectF box = Legend()->GetBounds(false);
    // the legend at the window's top
    view->SetScrollPosition(wxPoint(0, std::max(0, int(box.Y) - 60)));
    Settle();

    // The box neither filled, textured nor outlined, and no names: only the samples draw.
    CLegendProperties looks = Legend()->properties;
    CPropertySolidFill fill = looks.GetFillProperties();
    fill.SetShow(false);
    looks.SetFillProperties(fill);
    CPropertyTexture texture = looks.GetTextureProperties();
    texture.SetShow(false);
    looks.SetTextureProperties(texture);
    CPropertyOutline border = looks.GetBorderProperties();
    border.SetShow(false);
    looks.SetBorderProperties(border);
    looks.SetLabelShow(false);
    frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
    Settle();
    Click(PointF(box.GetRight() - 6, box.GetBottom() - 6));
    ASSERT_TRUE(Legend()->IsSelected());
    SendRecord(looks);
    Settle();
    ASSERT_FALSE(Legend()->properties.GetFillProperties().GetShow());
    ASSERT_FALSE(Legend()->properties.GetBorderProperties().GetShow());
    ASSERT_FALSE(Legend()->properties.GetLabelShow());

    // A feature and a label placed by the box's right edge.
    const size_t features = Legend()->featureSamples.size(), labels = Legend()->labelSamples.size();
    Choose(TOOL_FEATURE, kDefaults);
    Click(PointF(box.GetRight() - 8, box.Y + box.Height * 0.3f));
    const PointF away(box.GetRight() + 200, box.Y + 40);
    TypeLabel(PointF(box.GetRight() - 40, box.Y + box.Height * 0.6f), away, "Harbour of the Saltmere");
    ASSERT_EQ(Legend()->featureSamples.size(), features + 1);
    ASSERT_EQ(Legend()->labelSamples.size(), labels + 1);
    CItem* sample = kind.kept == kFeatures ? Legend()->featureSamples.back() : Legend()->labelSamples.back();
    ASSERT_GT(sample->GetBounds(false).GetRight(), box.GetRight()) << "the new sample reaches past the box";

    int width = 0, oracleWidth = 0;
    const std::vector<std::uint32_t> oracle = Exported("oracle.png", [&](wxDialog* d) {
        for (int group : kGroupBoxes)
            Tick(d, group, false);
        Tick(d, kind.kept, true);
        Tick(d, kLegends, true);
        Tick(d, kChildren, kind.children);
    }, &oracleWidth);
    const std::vector<std::uint32_t> one = Exported("one.png", [&](wxDialog* d) {
        for (int group : kGroupBoxes)
            Tick(d, group, false);
        Tick(d, kind.kept, true);
        Tick(d, kChildren, kind.children);
    }, &width);
    wxString shots;  // the two files kept to look at, where asked for
    if (wxGetEnv("VLT_SHOT_DIR", &shots) && !shots.empty())
        for (const char* file : {"one.png", "oracle.png"})
            wxCopyFile(m_folder + "/" + file, shots + "/" + kind.name + "-" + file);
    ASSERT_FALSE(oracle.empty() || one.empty()) << "no file was exported";
    ASSERT_EQ(width, oracleWidth);
    // The new sample is drawn in the oracle (inside the box, where nothing else is).
    const RectF at = sample->GetBounds(false);
    long drawn = 0;
    for (int y = int(at.Y); y < int(at.GetBottom()); ++y)
        for (int x = int(at.X); x < int(std::min(at.GetRight(), box.GetRight())); ++x)
            drawn += (oracle[size_t(y) * size_t(width) + size_t(x)] >> 24) != 0;
    ASSERT_GT(drawn, 0) << "the oracle shows the sample";
    const stale::Difference d = stale::Compare(one, oracle, width, 2);
    EXPECT_EQ(d.Text(), "no pixel differs") << "the one-layer export against the export with the legends";
}

const OneKind kOneKind[] = {
    {"FeaturesWithChildren", kFeatures, true},
    {"FeaturesWithoutChildren", kFeatures, false},
    {"LabelsWithChildren", kLabels, true},
    {"LabelsWithoutChildren", kLabels, false},
};
INSTANTIATE_TEST_SUITE_P(Layers, ExportLayersLegendKind, ::testing::ValuesIn(kOneKind),
                         [](const ::testing::TestParamInfo<OneKind>& info) { return std::string(info.param.name); });

} // namespace
