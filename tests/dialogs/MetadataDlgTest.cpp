// The metadata dialog as the user edits it: the eight fields filled in record order, OK taking
// every field as it stands (an emptied one as ""), Cancel and Escape keeping the given record.
#include <functional>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include "DialogTestSupport.h"
#include "dialogs/edit/MetadataDlg.h"

namespace {

using MetadataDlgTest = DialogTest;
using F = CMetadataDlg::Field;

// Gives each field a different value, so two fields mixed up would show. Each call builds a new
// record, which lets a test change its expected one without touching what the dialog was given.
CMetadataInfo Given()
{
    CMetadataInfo info;
    info.SetTitle("Isles");
    info.SetDescription("Seven islands");
    info.SetAuthor("Ada");
    info.SetAuthorEmail("ada@example.org");
    info.SetLicenseName("CC BY");
    info.SetLicenseURL("https://example.org/by");
    info.SetProjectHomepage("https://example.org");
    info.SetComments("first draft");
    return info;
}

TEST_F(MetadataDlgTest, FieldsShowTheRecordInOrder)
{
    CMetadataDlg dialog(APP_THEME_DARK, nullptr, 17299, "Metadata");
    dialog.SetMetadataInfo(Given());
    // Indexed by Field, so the entries must follow the order of the enumerators and there must be
    // FIELD_COUNT of them.
    const wxString expected[] = {"Isles", "Seven islands", "Ada", "ada@example.org", "CC BY",
                                 "https://example.org/by", "https://example.org", "first draft"};
    RunModal(&dialog, [&] {
        for (int i = 0; i < CMetadataDlg::FIELD_COUNT; ++i) {
            // The ids are consecutive as well, starting one above the id passed for the dialog:
            // field 0 is 17300 and field 7 is 17307.
            EXPECT_EQ(dialog.GetField(F(i))->GetId(), 17300 + i);
            EXPECT_EQ(dialog.GetField(F(i))->GetValue(), expected[i]) << i;
        }
        EXPECT_TRUE(dialog.GetField(F::FIELD_DESCRIPTION)->IsMultiLine());
        EXPECT_TRUE(dialog.GetField(F::FIELD_COMMENTS)->IsMultiLine());
        EXPECT_FALSE(dialog.GetField(F::FIELD_TITLE)->IsMultiLine());
        EXPECT_EQ(dialog.GetField(F::FIELD_TITLE)->GetBackgroundColour(), wxColour(37, 37, 38));
        ClickOn(dialog.FindWindow(wxID_CANCEL));
    });
}

TEST_F(MetadataDlgTest, OkTakesEveryFieldAndCancelNone)
{
    struct Case
    {
        const char* what;
        // Runs while the dialog is modal and has to end it, by a button or a key.
        std::function<void(CMetadataDlg&)> end;
        int result;
        std::function<void(CMetadataInfo&)> change;  // what the record becomes from Given()
    };
    // Differs from the given "Ada" in the last letter alone, so the length stays the same. The
    // Cancel and Escape cases use it too: without a real edit, an unchanged record would prove
    // nothing.
    auto typeAuthor = [](CMetadataDlg& d) { TypeInto(d.GetField(F::FIELD_AUTHOR), "Adb"); };
    const Case cases[] = {
        {"OK unchanged", [](CMetadataDlg& d) { ClickOn(d.FindWindow(wxID_OK)); }, wxID_OK, [](CMetadataInfo&) {}},
        {"one character",
         [&](CMetadataDlg& d) {
             typeAuthor(d);
             ClickOn(d.FindWindow(wxID_OK));
         },
         wxID_OK, [](CMetadataInfo& i) { i.SetAuthor("Adb"); }},
        {"emptied",
         [](CMetadataDlg& d) {
             wxTextCtrl* field = d.GetField(F::FIELD_LICENSE_URL);
             // The click gives the field the focus, which the Delete key needs in order to reach
             // it.
             ClickOn(field);
             field->SelectAll();
             TestInput().Char(WXK_DELETE);
             // The key press is handled through the event loop, so OK has to wait until the field
             // is really empty. Otherwise the old URL could still be taken.
             PumpUntil([&] { return field->IsEmpty(); });
             ClickOn(d.FindWindow(wxID_OK));
         },
         wxID_OK, [](CMetadataInfo& i) { i.SetLicenseURL(""); }},
        {"Cancel",
         [&](CMetadataDlg& d) {
             typeAuthor(d);
             ClickOn(d.FindWindow(wxID_CANCEL));
         },
         wxID_CANCEL, [](CMetadataInfo&) {}},
        {"Escape",
         [&](CMetadataDlg& d) {
             typeAuthor(d);
             TestInput().Char(WXK_ESCAPE);
             // Gives the Escape key time to be handled before the script returns.
             Pump(80);
         },
         wxID_CANCEL, [](CMetadataInfo&) {}},
    };
    for (const Case& c : cases) {
        // A new dialog for each case keeps text typed in one from reaching the next.
        CMetadataDlg dialog(APP_THEME_LIGHT, nullptr, 17299, "Metadata");
        dialog.SetMetadataInfo(Given());
        const int result = RunModal(&dialog, [&] { c.end(dialog); });
        EXPECT_EQ(result, c.result) << c.what;
        CMetadataInfo expected = Given();
        // For Cancel and Escape this changes nothing, so the author must still be "Ada" although
        // the field held "Adb" when the dialog ended.
        c.change(expected);
        EXPECT_TRUE(dialog.GetMetadataInfo() == expected) << c.what;
        // The comparison above reports just true or false. These two fields are the ones the cases
        // edit, and checking them by themselves prints their values on a failure.
        EXPECT_EQ(dialog.GetMetadataInfo().GetAuthor(), expected.GetAuthor()) << c.what;
        EXPECT_EQ(dialog.GetMetadataInfo().GetLicenseURL(), expected.GetLicenseURL()) << c.what;
    }
}

} // namespace
