// Fonts a loaded map names that no installed font answers: one question per distinct name, the
// replacement written into every use, names resolved through an alias left alone.
#include <gtest/gtest.h>
#include <algorithm>
#include <deque>
#include <map>
#include <random>
#include <wx/docview.h>
#include <wx/filename.h>
#include <wx/modalhook.h>
#include "AppTestSupport.h"
#include "app/VizOdirazaDoc.h"
#include "controls/FontChoice.h"
#include "dialogs/app/MissingFontDlg.h"
#include "items/annotation/LabelItem.h"
#include "items/landmass/ChildFactory.h"
#include "items/landmass/LandmassItem.h"

namespace {
const char* const kMadeUp = "Zqxv Unheard Of Face";
const char* const kOtherMadeUp = "Qvzx Another Unheard Face";

// Answers the missing-font dialog: each answer is a font to pick and confirm, or empty to close
// the dialog; records the names asked for.
class CFontAnswerer : public wxModalDialogHook
{
public:
    explicit CFontAnswerer(std::deque<wxString> answers) : m_answers(std::move(answers)) { Register(); }
    ~CFontAnswerer() override { Unregister(); }

    std::vector<wxString> asked;
    std::vector<wxString> titles;
    std::vector<int> ids;

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* fonts = dynamic_cast<CMissingFontDlg*>(dialog);
        if (fonts == nullptr) {
            ADD_FAILURE() << "unexpected dialog " << dialog->GetTitle();
            return wxID_CANCEL;
        }
        asked.push_back(fonts->GetMissingFont());
        titles.push_back(fonts->GetTitle());
        ids.push_back(fonts->GetId());
        if (m_answers.empty())
            return wxID_CANCEL;
        const wxString answer = m_answers.front();
        m_answers.pop_front();
        if (answer.empty())
            return wxID_CANCEL;
        // picked from the list as the user does
        wxFontChoice* list = fonts->GetFontList();
        const int index = list->FindString(answer, false);
        EXPECT_NE(index, wxNOT_FOUND) << answer;
        list->SetSelection(index);
        wxCommandEvent picked(wxEVT_COMBOBOX, list->GetId());
        picked.SetEventObject(list);
        picked.SetInt(index);
        list->GetEventHandler()->ProcessEvent(picked);
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}

private:
    std::deque<wxString> m_answers;
};

CLabelItem* AddLabel(CParentItem* parent, const wxString& face)
{
    auto* label = new CLabelItem();
    label->properties.m_font.SetFace(face);
    parent->GetItemArrayForItem(ITEM_LABEL)->push_back(label);
    return label;
}

wxString Face(CLabelItem* label)
{
    return label->properties.m_font.GetFace();
}

class MissingFonts : public ::testing::Test
{
protected:
    void TearDown() override { CloseAllDocuments(); }
};
}

TEST_F(MissingFonts, LabelsAskOncePerNameAndTakeTheReplacement)
{
    CVizOdirazaDoc* doc = MakeNewMap();
    ASSERT_NE(doc, nullptr);
    {
        CFontAnswerer none({});
        doc->VerifyFontLoad();
        EXPECT_TRUE(none.asked.empty()) << "a new map names no missing font";
    }
    CLandmassItem* base = doc->DocVarsGetPointer()->m_landmasses.front();
    CLabelItem* first = AddLabel(base, kMadeUp);
    CLabelItem* alias = AddLabel(base, "arial");              // Liberation Sans, any case
    CLabelItem* caseOnly = AddLabel(base, "LIBERATION SANS"); // installed but for the case
    CItem* room = CreateChildOfKind(ITEM_CLOSED_AREA);
    base->GetItemArrayForItem(ITEM_CLOSED_AREA)->push_back(room);
    CLabelItem* inRoom = AddLabel(dynamic_cast<CParentItem*>(room), kOtherMadeUp);
    CLabelItem* second = AddLabel(base, kMadeUp);
    // runs of labels of one name, missing and installed
    CLabelItem* secondRun = AddLabel(base, kMadeUp);
    CLabelItem* aliasRun[] = {AddLabel(base, "arial"), AddLabel(base, "arial")};
    CLabelItem* afterRun = AddLabel(base, kMadeUp);
    CLabelItem* roomSame = AddLabel(dynamic_cast<CParentItem*>(room), kMadeUp);

    CFontAnswerer answers({"Liberation Mono", "Liberation Serif"});
    doc->VerifyFontLoad();
    // the landmasses' labels first, then the labels of the parents they hold
    ASSERT_EQ(answers.asked.size(), 2u);
    EXPECT_EQ(answers.asked[0], kMadeUp);
    EXPECT_EQ(answers.asked[1], kOtherMadeUp);
    EXPECT_EQ(answers.titles[0], "Unavailable Font");
    EXPECT_EQ(answers.ids[0], 8999);
    EXPECT_EQ(Face(first), "Liberation Mono");
    EXPECT_EQ(Face(second), "Liberation Mono");
    EXPECT_EQ(Face(secondRun), "Liberation Mono");
    EXPECT_EQ(Face(afterRun), "Liberation Mono");
    for (CLabelItem* label : aliasRun)
        EXPECT_EQ(Face(label), "arial");
    EXPECT_EQ(Face(roomSame), "Liberation Mono");
    EXPECT_EQ(Face(inRoom), "Liberation Serif");
    EXPECT_EQ(Face(alias), "arial");
    EXPECT_EQ(Face(caseOnly), "LIBERATION SANS");
}

TEST_F(MissingFonts, ClosingTheDialogKeepsTheName)
{
    CVizOdirazaDoc* doc = MakeNewMap();
    CLandmassItem* base = doc->DocVarsGetPointer()->m_landmasses.front();
    CLabelItem* kept = AddLabel(base, kMadeUp);
    CLabelItem* changed = AddLabel(base, kOtherMadeUp);
    CFontAnswerer answers({"", "Liberation Serif"});
    doc->VerifyFontLoad();
    ASSERT_EQ(answers.asked.size(), 2u);
    EXPECT_EQ(Face(kept), kMadeUp);
    EXPECT_EQ(Face(changed), "Liberation Serif");
}

// The automatic-label fonts of a map file, in both forms: names fontconfig answers in another
// letter case or through an alias count as installed.
TEST_F(MissingFonts, AutomaticLabelFontsOfAnOpenedMap)
{
    const wxString folder = TestHome() + "/fonts";
    wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
    using M = CAutoLabelOptions;
    for (const char* name : {"/labels.vlt", "/labels.vltx"}) {
        const wxString path = folder + name;
        CVizOdirazaDoc* doc = MakeNewMap();
        CAutoLabelOptions& options = doc->DocVarsGetPointer()->m_autoLabelOptions;
        options.m_labels[M::MEMBER_BOUNDARY].font.SetFace("liberation serif");
        options.m_labels[M::MEMBER_RIVER].font.SetFace(kMadeUp);
        options.m_labels[M::MEMBER_WATER].font.SetFace("Arial");
        options.m_labels[M::MEMBER_LANDMASS].font.SetFace("liberation sans");
        options.m_labels[M::MEMBER_FEATURE].font.SetFace(kOtherMadeUp);
        options.m_labels[M::MEMBER_ROAD].font.SetFace(kMadeUp);
        ASSERT_TRUE(doc->OnSaveDocument(path));
        CloseAllDocuments();

        CFontAnswerer answers({"Liberation Serif", ""});
        auto* loaded = dynamic_cast<CVizOdirazaDoc*>(
            wxDocManager::GetDocumentManager()->CreateDocument(path, wxDOC_SILENT));
        ASSERT_NE(loaded, nullptr) << name;
        ASSERT_EQ(answers.asked.size(), 2u) << name;
        EXPECT_EQ(answers.asked[0], kMadeUp);
        EXPECT_EQ(answers.asked[1], kOtherMadeUp);
        const CAutoLabelOptions& read = loaded->DocVarsGetPointer()->m_autoLabelOptions;
        EXPECT_EQ(read.m_labels[M::MEMBER_RIVER].font.GetFace(), "Liberation Serif");
        EXPECT_EQ(read.m_labels[M::MEMBER_ROAD].font.GetFace(), "Liberation Serif");
        EXPECT_EQ(read.m_labels[M::MEMBER_FEATURE].font.GetFace(), kOtherMadeUp);
        EXPECT_EQ(read.m_labels[M::MEMBER_LANDMASS].font.GetFace(), "liberation sans");
        EXPECT_EQ(read.m_labels[M::MEMBER_BOUNDARY].font.GetFace(), "liberation serif");
        EXPECT_EQ(read.m_labels[M::MEMBER_WATER].font.GetFace(), "Arial");
        CloseAllDocuments();
    }
}

// A map opened by a map whose label tool names a face, installed or not, the same as the map's
// labels or another: each missing name the labels give is asked once, an installed one never,
// whatever face the tool names.
TEST_F(MissingFonts, AnOpenedMapAsksForItsLabelsMissingFacesWhateverTheLabelToolNames)
{
    const wxString folder = TestHome() + "/fonts";
    wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
    struct Case {
        const char* tool;
        const char* labels;
        bool asked;
    } cases[] = {
        {kMadeUp, kMadeUp, true},
        {kMadeUp, "Liberation Sans", false},
        {"Liberation Sans", kMadeUp, true},
        {"arial", "arial", false},
        {kOtherMadeUp, kMadeUp, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tool) + " / " + c.labels);
        const wxString path = folder + "/tool-face.vlt";
        {
            CVizOdirazaDoc* doc = MakeNewMap();
            CLandmassItem* base = doc->DocVarsGetPointer()->m_landmasses.front();
            for (int i = 0; i < 3; ++i)
                AddLabel(base, c.labels);
            ASSERT_TRUE(doc->OnSaveDocument(path));
            CloseAllDocuments();
        }
        CFontAnswerer answers({});
        CVizOdirazaDoc doc;
        auto* tool = dynamic_cast<CLabelItem*>(doc.GetToolItem(ITEM_LABEL));
        ASSERT_NE(tool, nullptr);
        tool->properties.m_font.SetFace(c.tool);
        ASSERT_TRUE(doc.DoOpenDocument(path));
        ASSERT_EQ(answers.asked.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(answers.asked[0], c.labels);
        }
        std::vector<CItem*> labels = *doc.DocVarsGetPointer()->m_landmasses.front()->GetItemArrayForItem(ITEM_LABEL);
        ASSERT_EQ(labels.size(), 3u);
        for (CItem* label : labels)
            EXPECT_EQ(Face(static_cast<CLabelItem*>(label)), c.labels) << "a closed question keeps the name";
    }
}

// Long lists of labels in runs of names, installed, answered through an alias and unheard of
// (short and long names), on the base landmass and in rooms, seeded: each unheard-of name is
// asked once, in the order the landmass's labels and then the rooms' name them, and every label
// of it takes its replacement; the other labels keep their names.
TEST_F(MissingFonts, LongListsOfLabelsAskOncePerNameAndTakeTheirReplacements)
{
    const wxString installed[] = {"DejaVu Sans", "arial", "Liberation Serif", "LIBERATION MONO"};
    const wxString unheard[] = {"Zq", kMadeUp, kOtherMadeUp, "Qz Third Unheard Of Face Of A Longer Name"};
    const wxString picks[] = {"Liberation Mono", "Liberation Serif", "DejaVu Sans", "Liberation Sans"};
    for (unsigned seed : {7u, 8u, 9u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        CVizOdirazaDoc* doc = MakeNewMap();
        ASSERT_NE(doc, nullptr);
        CLandmassItem* base = doc->DocVarsGetPointer()->m_landmasses.front();
        std::vector<CParentItem*> holders{base};
        for (int room = 0; room < 3; ++room) {
            CItem* made = CreateChildOfKind(ITEM_CLOSED_AREA);
            base->GetItemArrayForItem(ITEM_CLOSED_AREA)->push_back(made);
            holders.push_back(dynamic_cast<CParentItem*>(made));
        }
        // labels by holder, each with the name it was given
        std::vector<std::pair<CLabelItem*, wxString>> labels;
        for (CParentItem* holder : holders) {
            const int count = holder == base ? 400 : 40 + int(random() % 30);
            for (int i = 0; i < count;) {
                const bool missing = random() % 4 == 0;
                const wxString face = missing ? unheard[random() % 4] : installed[random() % 4];
                for (int run = 1 + int(random() % 3); run > 0 && i < count; --run, ++i)
                    labels.emplace_back(AddLabel(holder, face), face);
            }
        }
        std::vector<wxString> expected;
        for (const auto& [label, face] : labels)
            if (std::find(std::begin(unheard), std::end(unheard), face) != std::end(unheard) &&
                std::find(expected.begin(), expected.end(), face) == expected.end())
                expected.push_back(face);
        CFontAnswerer answers({picks[0], picks[1], picks[2], picks[3]});
        doc->VerifyFontLoad();
        EXPECT_EQ(expected, answers.asked);
        std::map<wxString, wxString> replaced;
        for (size_t k = 0; k < answers.asked.size() && k < std::size(picks); ++k)
            replaced[answers.asked[k]] = picks[k];
        size_t wrong = 0;
        for (const auto& [label, face] : labels) {
            const auto found = replaced.find(face);
            wrong += Face(label) != (found == replaced.end() ? face : found->second) ? 1 : 0;
        }
        EXPECT_EQ(0u, wrong) << "labels whose name is not what it should be of " << labels.size();
        CloseAllDocuments();
    }
}
