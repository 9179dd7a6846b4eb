// The name-only panel in the frame's properties window, shown for combined feature sets: a name
// committed by Enter or by leaving the field goes out once as "UWM_NAME_CHANGE" with the record
// alone, and renames every selected set in one undo step.
#include <wx/textctrl.h>

#include "PanelDriving.h"
#include "items/annotation/FeatureItem.h"
#include "panels/annotation/NameOnlyPropPanel.h"

using namespace Gdiplus;

namespace {

// One rename the frame received.
struct NameSent {
    // The start value differs from the 0 the test expects of a send, so an entry whose code was
    // not filled in cannot pass for a real one.
    int code = -1;
    void* indices = nullptr;
    wxString name;
    unsigned int nameFlags = 0;
    ItemType kind = ITEM_NONE;
};

class NameOnlyPanelTest : public PanelMapFixture
{
protected:
    void SetUp() override
    {
        PanelMapFixture::SetUp();
        if (HasFatalFailure())
            return;
        panel = properties->GetNameOnlyPanel();
        // wxWidgets runs the handler bound last first, and Skip passes the event on to the frame's
        // own handling. Without it the rename would stop here and the sets would keep their old
        // names.
        frame->Bind(UWM_NAME_CHANGE, [this](wxCommandEvent& event) {
            event.Skip();
            NameSent change;
            // The values are taken out while the event is being handled, so the tests do not
            // depend on what the panel's record holds later. Without a record the entry keeps its
            // defaults: an empty name and ITEM_NONE.
            change.code = event.GetInt();
            change.indices = event.GetClientData();
            if (CItemProperties* record = GetPropertiesEventRecord(event, 0)) {
                change.name = record->m_name.GetName();
                change.nameFlags = record->m_name.m_flags;
                change.kind = record->GetItemType();
            }
            names.push_back(change);
        });
    }

    // The name is written straight into the item and makes no undo step, so a test that undoes a
    // rename must call Baseline after adding its sets.
    CFeatureItem* AddCombined(float y, const wxString& name)
    {
        auto* feature = static_cast<CFeatureItem*>(Add(ITEM_FEATURE, RectF(100, y, 60, 60)));
        feature->SetFeatureType(FEATURE_TYPE_COMBINED);
        feature->properties.m_name.SetName(name);
        return feature;
    }
    wxTextCtrl* Name() { return panel->GetNameField(); }

    CNameOnlyPropPanel* panel = nullptr;
    std::vector<NameSent> names;
};

TEST_F(NameOnlyPanelTest, EnterRenamesBothSetsInOneStepAndLeavingAfterwardsSendsNothing)
{
    CFeatureItem* ruins = AddCombined(100, "Ruins");
    CFeatureItem* tower = AddCombined(300, "Tower");
    // This stores both sets with their first names. The undo at the end of the test needs that
    // state to return to.
    Baseline();
    Select({ruins, tower});
    ASSERT_EQ(properties->GetShownPanel(), panel);
    MaybeScreenshot("name-only-panel");

    TypeInto(Name(), "Keep");
    EXPECT_TRUE(names.empty()) << "typing alone sends nothing";
    wxUIActionSimulator().Char(WXK_RETURN);
    PumpFor(30);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].name, "Keep");
    EXPECT_NE(names[0].nameFlags & CPropertyName::FLAG_NAME, 0u);
    EXPECT_EQ(names[0].code, 0) << "no kind or source";
    EXPECT_EQ(names[0].indices, nullptr) << "no indices";
    EXPECT_EQ(names[0].kind, ITEM_FEATURE);
    EXPECT_EQ(ruins->properties.m_name.GetName(), "Keep");
    EXPECT_EQ(tower->properties.m_name.GetName(), "Keep");
    EXPECT_EQ(doc->GetUndoString(), "Undo Change Name Feature");
    EXPECT_TRUE(sent.empty()) << "no properties change";

    // Tab takes the focus away, which is the other way to commit. The field still reads "Keep",
    // the name already stored, so the count has to stay at one.
    user::Tab();
    EXPECT_EQ(names.size(), 1u) << "the name is unchanged now";

    // one undo step gives both their names back
    doc->DocVarsUndo();
    PumpFor(20);
    // The sets are looked up again through the landmass, not through ruins and tower, so the check
    // holds even if the undo puts other objects in the list.
    const auto named = [this](const wxString& name) {
        for (CItem* item : Base()->lists[ITEM_FEATURE])
            if (static_cast<CFeatureItem*>(item)->properties.m_name.GetName() == name)
                return true;
        return false;
    };
    EXPECT_TRUE(named("Ruins"));
    EXPECT_TRUE(named("Tower"));
    EXPECT_FALSE(named("Keep"));
}

TEST_F(NameOnlyPanelTest, FocusLossCommitsOnceAndAnEmptyNameNever)
{
    CFeatureItem* ruins = AddCombined(100, "Ruins");
    Select({ruins});
    ASSERT_EQ(Name()->GetValue(), "Ruins");

    TypeInto(Name(), "Old Mill");
    user::Tab();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(ruins->properties.m_name.GetName(), "Old Mill");

    // Both commits are tried on the empty text. The count of one is the earlier "Old Mill", which
    // the panel's record and the item must both still hold.
    TypeInto(Name(), "");
    wxUIActionSimulator().Char(WXK_RETURN);
    PumpFor(30);
    user::Tab();
    EXPECT_EQ(names.size(), 1u);
    EXPECT_EQ(panel->m_properties.m_name.GetName(), "Old Mill");
    EXPECT_EQ(ruins->properties.m_name.GetName(), "Old Mill");
}

TEST_F(NameOnlyPanelTest, TheStoredNameAgainLeavesTheFieldAsTypedAndANewOneIsShown)
{
    CFeatureItem* ruins = AddCombined(100, "Ruins");
    Select({ruins});
    // ChangeValue sends no text event, so the field reads "Half typed" while the panel's record
    // still holds "Ruins".
    Name()->ChangeValue("Half typed");
    panel->SetName("Ruins");
    EXPECT_EQ(Name()->GetValue(), "Half typed");
    // Disabling the field first shows that a new name also enables it again, besides replacing the
    // text.
    Name()->Enable(false);
    panel->SetName("Tower");
    EXPECT_EQ(Name()->GetValue(), "Tower");
    EXPECT_TRUE(Name()->IsEnabled());
    EXPECT_EQ(panel->m_properties.m_name.GetName(), "Tower");
    EXPECT_TRUE(names.empty());
}

} // namespace
