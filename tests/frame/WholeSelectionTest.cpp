// Edits of a whole selection of a mixed map (Select All, then the edit): the changed area covers
// most of the map, which is composed whole in bands on the worker threads, and the moved rivers
// drawn again side by side. Each step leaves the bytes, selection and pixels that the same step
// leaves on one thread (every compose partial under its clip, one river after another), the view
// shows what a full re-render shows, and an undo and redo give back the bytes of the states they
// return to.
#include <functional>
#include <string>
#include <vector>
#include "DocumentBytes.h"
#include "MixedMapFixture.h"
#include "controls/CustomTreeCtrl.h"
#include "items/core/parent/ConcurrentPreRender.h"
#include "view/ViewEvents.h"
#include "windows/LayersWnd.h"

using namespace Gdiplus;

namespace {

class WholeSelection : public stale::MixedMapFixture
{
protected:
    void SetUp() override
    {
        stale::MixedMapFixture::SetUp();
        Open(800, 600);
        if (HasFatalFailure())
            return;
        BecomeMainFrame(frame);  // the frame the layers rows and the selection's notices go to
        // small items over the whole map (the benchmarks' mix), on a map big enough for its
        // pictures to be composed in bands
        m_path = m_folder + "/whole.vlt";
        ASSERT_TRUE(mixedmap::WriteMixedMap(m_path, kSide, 700));
    }
    void TearDown() override
    {
        concurrentprerender::SetWorkers(0);
        stale::MixedMapFixture::TearDown();
    }

    struct Step {
        std::string what;
        std::function<void()> run;
    };
    // The map opened afresh with the transform tool and the steps run on it with the given
    // number of worker threads (0: the default); what each step leaves. Each step is checked
    // against a full re-render, and each undo and redo against the bytes it returns to.
    std::vector<stale::StepOutcome> Run(int workers, const std::vector<Step>& steps)
    {
        concurrentprerender::SetWorkers(workers);
        std::vector<stale::StepOutcome> outcomes;
        Reopen(m_path);
        if (HasFatalFailure())
            return outcomes;
        std::vector<std::vector<std::uint8_t>> states{DocumentBytes(doc->DocVarsGetPointer())};
        size_t at = 0;
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what + " with " + std::to_string(concurrentprerender::Workers()) + " workers");
            step.run();
            const std::vector<std::uint8_t> bytes = DocumentBytes(doc->DocVarsGetPointer());
            if (step.what.rfind("undo", 0) == 0) {
                EXPECT_GT(at, 0u);
                at = at > 0 ? at - 1 : 0;
                EXPECT_TRUE(bytes == states[at]) << "the undo did not give back the bytes before its step";
            } else if (step.what.rfind("redo", 0) == 0) {
                EXPECT_LT(at + 1, states.size());
                at = std::min(at + 1, states.size() - 1);
                EXPECT_TRUE(bytes == states[at]) << "the redo did not give back the bytes after its step";
            } else if (bytes != states[at]) {
                states.resize(at + 1);
                states.push_back(bytes);
                ++at;
            }
            outcomes.push_back(RecordStep(step.what, true));
            // the layers tree as the step left it, against the tree filled afresh from the map
            const std::vector<std::string> rows = TreeRows();
            wxCommandEvent fill(UWM_UPDATE_LAYERS, 0);
            frame->GetEventHandler()->ProcessEvent(fill);
            Settle();
            const std::vector<std::string> fresh = TreeRows();
            std::string shown;
            for (size_t i = 0; i < std::max(rows.size(), fresh.size()) && shown.size() < 600; ++i)
                if (i >= rows.size() || i >= fresh.size() || rows[i] != fresh[i])
                    shown += "\n  row " + std::to_string(i) + ": " + (i < rows.size() ? rows[i] : "-") + " | afresh " +
                             (i < fresh.size() ? fresh[i] : "-");
            EXPECT_TRUE(rows == fresh) << "the layers tree differs from the one filled afresh:" << shown;
            const stale::Difference d = AgainstFullRender();
            EXPECT_EQ(d.pixels, 0) << d.Text();
        }
        return outcomes;
    }
    // The steps run on one thread and on the workers leave the same.
    void ExpectSameOnOneThreadAndOnTheWorkers(const std::vector<Step>& steps)
    {
        const std::vector<stale::StepOutcome> one = Run(1, steps);
        ASSERT_FALSE(HasFatalFailure());
        const std::vector<stale::StepOutcome> many = Run(0, steps);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_GT(concurrentprerender::Workers(), 1) << "no worker threads: the banded composes are not taken";
        int undos = 0;
        ExpectSameSteps(many, one, &undos);
    }
    // Every row of the layers tree, depth first: its depth, label, eye and image.
    std::vector<std::string> TreeRows()
    {
        std::vector<std::string> rows;
        CCustomTreeCtrl* tree = frame->m_layersWnd->GetTreeCtrl();
        const std::function<void(wxTreeItemId, int)> walk = [&](wxTreeItemId node, int depth) {
            wxTreeItemIdValue cookie;
            for (wxTreeItemId child = tree->GetFirstChild(node, cookie); child.IsOk();
                 child = tree->GetNextChild(node, cookie)) {
                rows.push_back(std::to_string(depth) + " " + std::string(tree->GetItemText(child).utf8_str()) + " " +
                               std::to_string(tree->GetItemState(child)) + " " +
                               std::to_string(tree->GetItemImage(child)));
                walk(child, depth + 1);
            }
        };
        walk(tree->GetRootItem(), 0);
        return rows;
    }
    void SelectAll()
    {
        Menu(wxID_SELECTALL);
        ASSERT_TRUE(view->IsMultiSelection());
    }

    static constexpr int kSide = 1500;
    wxString m_path;
};

// Select All, arrow nudges (the second one finds the rivers' pictures of the first), their undo
// and redo.
TEST_F(WholeSelection, NudgesOfEverythingWithTheirUndoAndRedo)
{
    ExpectSameOnOneThreadAndOnTheWorkers({
        {"select all", [&] { SelectAll(); }},
        {"nudge right", [&] { Nudge(WXK_RIGHT, 2); }},
        {"nudge down", [&] { Nudge(WXK_DOWN, 1); }},
        {"undo the nudge down", [&] { Menu(8023); }},
        {"undo the nudge right", [&] { Menu(8023); }},
        {"redo the nudge right", [&] { Menu(8024); }},
        {"nudge left", [&] { Nudge(WXK_LEFT, 3); }},
    });
}

// Select All, then Delete with its undo and redo, Group and Ungroup, Copy and Paste (the copies
// pasted over the map), and a drag with the mouse.
TEST_F(WholeSelection, DeleteGroupPasteAndDragOfEverything)
{
    ExpectSameOnOneThreadAndOnTheWorkers({
        {"select all", [&] { SelectAll(); }},
        {"delete", [&] { Menu(8030); }},
        {"undo the delete", [&] { Menu(8023); }},
        {"redo the delete", [&] { Menu(8024); }},
        {"undo the delete again", [&] { Menu(8023); }},
        {"select all again", [&] { SelectAll(); }},
        {"group", [&] { Menu(8061); }},
        {"ungroup", [&] { Menu(8062); }},
        {"copy and paste", [&] {
             Menu(wxID_COPY);
             Menu(wxID_PASTE);
         }},
        {"undo the paste", [&] { Menu(8023); }},
        {"select all for the drag", [&] { SelectAll(); }},
        {"drag", [&] { Drag(PointF(300, 250), PointF(340, 270)); }},
        {"undo the drag", [&] { Menu(8023); }},
    });
}

} // namespace
