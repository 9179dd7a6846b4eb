// Every property panel's window tree against the layout recorded under tests/data/panels: each
// window's class, id, label, position, size, enabled and shown state, with each number field's
// range, format and reading rules and each choice's entries, then the panel's sections (index,
// id, refusal group, the ids of their controls) and sub-part check boxes. A rebuilt panel must
// come out as the one it replaces. VLT_RECORD_PANELS=1 writes the files from the running code.
#include "VltPaths.h"
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combo.h>
#include <wx/ctrlsub.h>
#include <wx/fontenum.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>

#include "controls/CollapsibleSleak.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/ComboSlider.h"
#include "controls/ShownFrameFixture.h"
#include "items/art/TileImageList.h"
#include "panels/AllPropPanels.h"
#include "panels/annotation/FeaturePropPanel.h"
#include "panels/annotation/LinePropPanel.h"
#include "panels/annotation/LinkPropPanel.h"
#include "panels/city/BridgePropPanel.h"
#include "panels/city/BuildingPropPanel.h"
#include "panels/city/PlotPropPanel.h"
#include "panels/dungeon/PathPropPanel.h"
#include "panels/overland/RailroadPropPanel.h"
#include "panels/overland/RoadPropPanel.h"
#include "panels/overland/TravelRoutePropPanel.h"
#include "panels/common/PropPanelCore.h"
#include "windows/PropertiesWndWx.h"

namespace {

// Escaping keeps each window on one line of the file, which the line by line comparison relies on:
// a label of A, a line break and B is written as "A\nB". The loop goes over UTF-8 bytes. The bytes
// of a multi-byte character are all above the ASCII range, so none is taken for a quote or a
// backslash.
std::string Text(const wxString& text)
{
    std::string out;
    for (const char c : std::string(text.utf8_str())) {
        if (c == '\n')
            out += "\\n";
        else if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else
            out += c;
    }
    return '"' + out + '"';
}

// These words are part of the recorded files, so changing one makes every layout that contains it
// differ until it is recorded again.
const char* BoxName(RangeBox box)
{
    switch (box) {
    case RangeBox::Veltrana: return "veltrana";
    case RangeBox::InvalidValue: return "invalid";
    case RangeBox::VeltranaError: return "error";
    }
    return "?";
}

// The rules of a number field, the ones left at their usual value omitted.
std::string NumberRules(const PanelNumberField& f)
{
    std::ostringstream out;
    // These four rules are written for every field. One from 1 to 360 read as a decimal starts
    // with " range=1..360", then its format and " decimal".
    out << " range=" << f.min << ".." << f.max << " format=" << Text(f.format)
        << (f.read == NumberRead::Decimal ? " decimal" : " integer") << " box=" << BoxName(f.box);
    // From here on a word stands for a departure from the usual value. For delayed, rewriteSame
    // and leaveStores that is false, for the other switches true.
    if (!f.delayed)
        out << " immediate";
    if (!f.boundsFormat.empty())
        out << " bounds=" << Text(f.boundsFormat);
    if (!f.loadFormat.empty())
        out << " load=" << Text(f.loadFormat);
    if (!f.rewriteSame)
        out << " keepText";
    if (!f.leaveStores)
        out << " leaveToText";
    // Both tolerances are written as soon as one is not zero, so the pair can be read without
    // knowing which was set.
    if (f.typingTolerance != 0 || f.leavingTolerance != 0)
        out << " tolerance=" << f.typingTolerance << "/" << f.leavingTolerance;
    if (f.leaveReadsInteger)
        out << " leaveInteger";
    if (f.showUnflagged)
        out << " showUnflagged";
    if (f.noNumberRewrites)
        out << " noNumberRewrites";
    if (f.boxAbove)
        out << " boxAbove=" << BoxName(*f.boxAbove);
    if (f.emptyRewrites)
        out << " emptyRewrites";
    return out.str();
}

// A window's id; the toolkit's own (negative) ids depend on what was made before: "auto".
std::string Id(const wxWindow* window)
{
    return window->GetId() < 0 ? std::string("auto") : std::to_string(window->GetId());
}

// The ids of windows in a descriptor, sorted: the order of a list the machinery walks is no
// part of what the user meets.
std::string Ids(const std::vector<wxWindow*>& windows)
{
    std::vector<int> ids;
    // A null entry is kept as 0, so a missing control shows up in the list instead of shortening
    // it.
    for (const wxWindow* window : windows)
        ids.push_back(window != nullptr ? window->GetId() : 0);
    // The numbers are sorted before they become text, which puts 900 ahead of 1000. Negative ids
    // come first: 1000, -5, 900 and a null window give "[auto 0 900 1000]".
    std::sort(ids.begin(), ids.end());
    std::ostringstream out;
    out << "[";
    for (size_t i = 0; i < ids.size(); ++i)
        out << (i > 0 ? " " : "") << (ids[i] < 0 ? std::string("auto") : std::to_string(ids[i]));
    return out.str() + "]";
}

// Collects the lines of one panel. Tree and Descriptors append to the same list, so the order in
// which they are called is the order in the file, and the test must keep calling Tree first. The
// core is borrowed and may be null for a panel without one; the writer must not outlive it.
class LayoutWriter
{
public:
    explicit LayoutWriter(const CPropPanelCore* core) : m_core(core) {}

    // Writes the window's own line and then its children, two spaces further in for each level.
    // Children come in the order wxWidgets lists them, normally that of their creation, so
    // building the same controls in another order changes the layout.
    void Tree(wxWindow* window, int depth)
    {
        std::ostringstream line;
        line << std::string(size_t(depth) * 2, ' ') << std::string(wxString(window->GetClassInfo()->GetClassName()).utf8_str()) << " id=" << Id(window)
             << " label=" << Text(window->GetLabel());
        // The position is relative to the parent, so moving a container changes its own line and
        // leaves those of its children alone.
        const wxRect r = window->GetRect();
        // Both tests look at the window's own state. A control inside a disabled or hidden parent
        // is not marked unless it was disabled or hidden itself.
        line << " at=" << r.x << "," << r.y << " size=" << r.width << "x" << r.height
             << (window->IsThisEnabled() ? "" : " disabled") << (window->IsShown() ? "" : " hidden");
        // The rules are not in the control but in the core's row that points to it. A number field
        // without such a row gets its units only.
        if (auto* number = dynamic_cast<wxComboSlider*>(window)) {
            line << " units=" << Text(number->GetUnits());
            if (m_core != nullptr)
                for (const PanelNumberField& field : m_core->numbers)
                    if (field.control == number)
                        line << NumberRules(field);
        }
        if (auto* spin = dynamic_cast<wxSpinCtrl*>(window))
            line << " range=" << spin->GetMin() << ".." << spin->GetMax();
        if (auto* slider = dynamic_cast<wxSlider*>(window))
            line << " range=" << slider->GetMin() << ".." << slider->GetMax();
        if (auto* check = dynamic_cast<wxCheckBox*>(window))
            line << (check->Is3State() ? " 3state" : "");
        // The item container is a base beside wxWindow, so only a dynamic cast can get from one to
        // the other. It gives null for windows that have no entries.
        auto* items = dynamic_cast<wxItemContainerImmutable*>(window);
        // The first entry decides for the whole list. Asking for more than one entry also keeps
        // GetString(0) away from an empty list.
        if (items != nullptr && items->GetCount() > 1 && wxFontEnumerator::IsValidFacename(items->GetString(0))) {
            // the machine's font families: what is installed, not what the panel makes
            line << " items=fonts";
        } else if (items != nullptr) {
            line << " items=[";
            for (unsigned i = 0; i < items->GetCount(); ++i)
                line << (i > 0 ? "|" : "") << std::string(items->GetString(i).utf8_str());
            line << "]";
        }
        // The line is stored before the early return below, so a combined field still appears,
        // without its inner windows.
        m_lines.push_back(line.str());
        // the inner windows of a combined field are the toolkit's
        if (dynamic_cast<wxComboCtrl*>(window) != nullptr)
            return;
        for (wxWindow* child : window->GetChildren())
            if (!child->IsTopLevel())
                Tree(child, depth + 1);
    }

    // The sections (by their windows' ids), the sub-part check boxes (with the id of their
    // section), the fields outside every section, the colour buttons and the choices.
    void Descriptors()
    {
        if (m_core == nullptr)
            return;
        std::vector<std::string> lines;
        for (const PanelSection& s : m_core->sections) {
            std::ostringstream line;
            // Of the ways to show a mixed selection, Unchecked and ByValue leave a word; a section
            // set to anything else gets none.
            line << "section id=" << Id(s.section) << " group=" << s.group << " controls=" << Ids(s.controls)
                 << (s.sendUnchanged ? " sendUnchanged" : "") << (s.delayed ? " delayed" : "")
                 << (s.mixed == PanelSection::Mixed::Unchecked ? " mixedUnchecked"
                     : s.mixed == PanelSection::Mixed::ByValue ? " mixedByValue"
                                                               : "")
                 << (s.clicked ? " clicked" : "") << (s.refusedWhile ? " refusedWhile" : "")
                 << (s.enabled ? " enabled" : "") << (s.keepOn ? " keepOn" : "")
                 << (s.ignoresClicks ? " ignoresClicks" : "");
            lines.push_back(line.str());
        }
        for (const wxCollapsibleSleak* plain : m_core->plainSections)
            lines.push_back("plain section id=" + Id(plain));
        for (const PanelCheckField& c : m_core->checks) {
            std::ostringstream line;
            // The section is held as an index into the core's sections, negative for none. Writing
            // the id of its window instead keeps the line the same when the sections are
            // reordered.
            line << "check id=" << Id(c.control) << " section="
                 << (c.section >= 0 ? Id(m_core->sections[size_t(c.section)].section) : std::string("none"))
                 << " controls=" << Ids(c.dependents) << (c.enabledWhenMixed ? " enabledWhenMixed" : "")
                 << (c.inverted ? " inverted" : "") << (c.keepWhileOff ? " keepWhileOff" : "")
                 << (c.changed ? " changed" : "");
            lines.push_back(line.str());
        }
        // Only the descriptor lines are sorted, in a list of their own, so the order of the rows
        // in the core does not matter. Sorting m_lines itself would tear the window tree apart.
        std::sort(lines.begin(), lines.end());
        m_lines.insert(m_lines.end(), lines.begin(), lines.end());
        std::vector<wxWindow*> colours;
        std::vector<wxWindow*> delayedColours;
        // The condition picks the list, and the control is added to the one picked.
        for (const PanelColourField& c : m_core->colours)
            (c.delayed ? delayedColours : colours).push_back(c.control);
        std::vector<wxWindow*> choices;
        std::vector<wxWindow*> delayedChoices;
        for (const PanelChoiceField& c : m_core->choices)
            (c.delayed ? delayedChoices : choices).push_back(c.window);
        m_lines.push_back("top level=" + Ids(m_core->topLevel));
        m_lines.push_back("colours=" + Ids(colours) + " delayed=" + Ids(delayedColours));
        m_lines.push_back("choices=" + Ids(choices) + " delayed=" + Ids(delayedChoices));
        // Only the number of texture rows is recorded, so a change inside one of them does not
        // show here.
        m_lines.push_back("textures=" + std::to_string(m_core->textures.size()));
    }

    const std::vector<std::string>& Lines() const { return m_lines; }

private:
    const CPropPanelCore* m_core;
    std::vector<std::string> m_lines;
};

class PanelLayoutGolden : public ShownFrameFixture
{
protected:
    void SetUp() override
    {
        ShownFrameFixture::SetUp();
        // The window is made in two steps: the constructor leaves it uncreated, so the image lists
        // and sizes can be set before Create. Once created it belongs to m_frame, which deletes
        // its children, so the fixture does not delete it.
        m_wnd = new CPropertiesWndWx();
        m_wnd->SetImageLists(&m_previews, &m_textures, &m_artwork);
        m_wnd->SetSizes(UI_SIZE_LARGE, UI_SIZE_SMALL);
        m_wnd->Create(m_frame, 13199, wxPoint(0, 0), wxSize(420, 600));
        Pump();
    }

    std::vector<CPreviewImageList*> m_previews;
    CTileImageList m_textures;
    CTileImageList m_artwork;
    CPropertiesWndWx* m_wnd = nullptr;
};

// A file that cannot be opened gives an empty list, which the test reports as a layout that was
// not recorded.
std::vector<std::string> ReadLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST_F(PanelLayoutGolden, EveryPanelIsLaidOutAsRecorded)
{
    // The variable is checked for null first, because a std::string must not be built from a null
    // pointer. Only the exact value "1" records; "0" or "yes" compares as usual.
    const bool record = std::getenv("VLT_RECORD_PANELS") != nullptr && std::string(std::getenv("VLT_RECORD_PANELS")) == "1";
    const std::string folder = std::string(VLT_TEST_DATA_DIR) + "/panels/";
    int panels = 0;
    // The lambda is generic, so it is compiled for each panel's own type. The compile-time test
    // for GetCore below depends on that.
    m_wnd->VisitPanels([&](auto* panel) {
        ++panels;
        const CPropPanelCore* core = nullptr;
        if constexpr (requires { panel->GetCore(); })
            core = &panel->GetCore();
        LayoutWriter writer(core);
        writer.Tree(panel, 0);
        writer.Descriptors();
        // The file is named after the class in the wxWidgets run-time information. A panel class
        // that does not declare its own would report its base's name and share that file.
        const std::string name = std::string(wxString(panel->GetClassInfo()->GetClassName()).utf8_str());
        const std::string path = folder + name + ".txt";
        SCOPED_TRACE(path);
        if (record) {
            std::ofstream out(path);
            for (const std::string& line : writer.Lines())
                out << line << "\n";
            // This leaves the lambda, not the test: the next panels are still written, and the
            // count at the end is checked when recording too.
            return;
        }
        const std::vector<std::string> expected = ReadLines(path);
        // A failed ASSERT also returns from the lambda alone, so one missing file does not keep
        // the other panels from being compared.
        ASSERT_FALSE(expected.empty()) << "no recorded layout (VLT_RECORD_PANELS=1 writes it)";
        const std::vector<std::string>& actual = writer.Lines();
        std::ostringstream differences;
        int shown = 0;
        // The loop runs to the end of the longer list. With 40 lines recorded and 42 now, the last
        // two are compared with "(none)". One added window shifts every line after it, so the
        // report stops at six differences.
        for (size_t i = 0; i < std::max(expected.size(), actual.size()) && shown < 6; ++i) {
            const std::string want = i < expected.size() ? expected[i] : "(none)";
            const std::string got = i < actual.size() ? actual[i] : "(none)";
            if (want != got) {
                differences << "line " << i + 1 << "\n  recorded: " << want << "\n  now:      " << got << "\n";
                ++shown;
            }
        }
        EXPECT_TRUE(shown == 0) << name << " differs from its recorded layout:\n" << differences.str();
    });
    // This count notices a panel that drops out of the visit, which no comparison above would.
    // Adding a panel means raising it and recording a file for it.
    EXPECT_EQ(panels, 35);
}

// A panel made by its default constructor and created with the default id takes the id of its row,
// the one the properties window gives it (the feature panel, which wants its artwork library
// first, is left to the window).
TEST_F(PanelLayoutGolden, APanelCreatedWithTheDefaultIdTakesItsRowsId)
{
    int created = 0;
    m_wnd->VisitPanels([&](auto* shown) {
        using Panel = std::remove_pointer_t<decltype(shown)>;
        // The choice is made while compiling, since new Panel() would not build for a type without
        // a default constructor.
        if constexpr (std::is_default_constructible_v<Panel> && !std::is_same_v<Panel, CFeaturePropPanel>) {
            auto* fresh = new Panel();
            // Panels that take image lists get those of the shown panel, before Create builds
            // their controls. For the others the call is not compiled at all.
            if constexpr (requires { fresh->SetImageLists(shown->m_texturePreviews, shown->m_textureImageList); })
                fresh->SetImageLists(shown->m_texturePreviews, shown->m_textureImageList);
            // Only the parent is passed, so the id comes from the default argument, which is what
            // the test is about.
            ASSERT_TRUE(fresh->Create(m_frame));
            // wxWidgets windows are to be removed with Destroy rather than delete, hence the
            // custom deleter. Each panel goes at the end of its visit, so they do not pile up in
            // m_frame.
            std::unique_ptr<wxWindow, void (*)(wxWindow*)> owner(fresh, [](wxWindow* w) { w->Destroy(); });
            EXPECT_EQ(fresh->GetId(), shown->GetId()) << wxString(fresh->GetClassInfo()->GetClassName());
            // Two panels both left at wxID_ANY would pass the comparison above, so that id is
            // ruled out separately.
            EXPECT_NE(fresh->GetId(), wxID_ANY);
            ++created;
        }
    });
    // One less than the 35 panels visited, for the feature panel. A panel that lost its default
    // constructor would be passed over without a failure, and only this number would show it.
    EXPECT_EQ(created, 34);
}

} // namespace
