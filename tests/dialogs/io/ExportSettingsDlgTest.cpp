/*
 * Drives a modal export settings dialog through its control ids and compares two views of its
 * state: the text in the fields and the settings record behind them. A test opens the dialog on a
 * 2000 x 1000 map, then passes RunModal a lambda that edits fields and reads results while the
 * dialog runs. The lambda has to end the dialog itself, by Done or the OK button, or RunModal
 * would not come back. Steps within a test build on the state left by the steps before, so their
 * order matters.
 */
#include <memory>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/slider.h>
#include <wx/textctrl.h>
#include "DecimalCommaLocale.h"
#include "dialogs/DialogTestSupport.h"
#include "dialogs/io/ExportLayersDlg.h"
#include "dialogs/io/ExportSettingsDlg.h"

namespace {

// Window ids by which FindWindow reaches the controls, so they have to match the ids the dialog
// gives them. The values are written out because they are not contiguous: 9015, 9018 and 9020 are
// left out.
enum {
    SCALE = 9001, PIXEL_WIDTH = 9002, PIXEL_HEIGHT = 9003, DOC_WIDTH = 9004, DOC_WIDTH_UNIT = 9005,
    DOC_HEIGHT = 9006, DOC_HEIGHT_UNIT = 9007, RESOLUTION = 9008, RESOLUTION_UNIT = 9009,
    QUALITY_SLIDER = 9010, QUALITY = 9011, LAYERS = 9012, MULTI_FILE = 9013, SHOW_TILING = 9014,
    TILE_WIDTH = 9016, TILE_WIDTH_UNIT = 9017, TILE_HEIGHT = 9019, AUTO_LAYOUT = 9021, OK = 9022
};

// Ends the export layers dialog at once with the given code, without showing it.
class LayersAnswer : public wxModalDialogHook
{
public:
    // The hook is active exactly as long as the object lives, so a block around the variable
    // limits which openings it answers.
    explicit LayersAnswer(int code) : m_code(code) { Register(); }
    ~LayersAnswer() override { Unregister(); }
    // Lets a test prove that the button really opened the dialog; an unchanged record after Cancel
    // would otherwise look the same as a button that did nothing.
    int opened = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        // wxID_NONE tells wxWidgets to show the dialog as usual, so dialogs of other classes are
        // not affected.
        if (dynamic_cast<CExportLayersDlg*>(dialog) == nullptr)
            return wxID_NONE;
        ++opened;
        // This becomes the result of ShowModal, and the caller goes on as if the user had closed
        // the dialog without touching a control.
        return m_code;
    }
    // Pure virtual in the base class, so it needs a body although there is nothing to undo.
    void Exit(wxDialog*) override {}

private:
    int m_code;
};

// Owns the dialog under test and gives short access to its fields and its record; Open has to come
// before the other helpers, which dereference m_dialog.
class ExportSettingsDlgTest : public DialogTest
{
protected:
    // A map of the given size, exported at 100 % and 300 pixels per inch.
    void Open(wxSize map, CExportSettings settings = CExportSettings())
    {
        // The settings are a by-value parameter, so the caller's object stays as it was. The size
        // has to be in them before the dialog is built from them.
        settings.SetScalesMapSize(map);
        m_dialog = std::make_unique<CExportSettingsDlg>(APP_THEME_LIGHT, nullptr, settings, map, nullptr);
    }
    // Gives null when the id is unknown or the control is not a T, so T must be the control's real
    // class: the callers use the result at once.
    template <class T> T* Get(int id) { return dynamic_cast<T*>(m_dialog->FindWindow(id)); }
    wxTextCtrl* Text(int id) { return Get<wxTextCtrl>(id); }
    wxString TextOf(int id) { return Text(id)->GetValue(); }
    // One change of the text (a paste): no shorter prefix is seen on the way.
    void Put(int id, const wxString& text) { Text(id)->SetValue(text); }
    // Read while the dialog is still open, which lets a test see the effect of a single edit
    // without pressing OK.
    CExportSettings Record() const { return m_dialog->GetExportSettings(); }
    wxSize Output() const { return Record().GetScaledMapSize(); }
    // For tests that do not look at the dialog's result; it ends the modal loop so that RunModal
    // returns.
    void Done() { m_dialog->EndModal(wxID_CANCEL); }

    std::unique_ptr<CExportSettingsDlg> m_dialog;
};

TEST_F(ExportSettingsDlgTest, ScaleDrivesEverySizeField)
{
    Open(wxSize(2000, 1000));
    RunModal(m_dialog.get(), [&] {
        EXPECT_EQ(TextOf(SCALE), "100.00");
        EXPECT_EQ(TextOf(RESOLUTION), "300.00");
        // 2000 pixels at 300 per inch are 6.666 inches, shown rounded to two decimals.
        EXPECT_EQ(TextOf(DOC_WIDTH), "6.67");
        MaybeScreenshot("export-settings");
        TypeInto(Text(SCALE), "50");
        EXPECT_EQ(Output(), wxSize(1000, 500));
        EXPECT_EQ(TextOf(PIXEL_WIDTH), "1000");
        EXPECT_EQ(TextOf(PIXEL_HEIGHT), "500");
        // The resolution stays at 300, so the document follows the pixels: 1000 / 300 = 3.33 and
        // 500 / 300 = 1.67.
        EXPECT_EQ(TextOf(DOC_WIDTH), "3.33");
        EXPECT_EQ(TextOf(DOC_HEIGHT), "1.67");

        // 4 % would be 80 pixels wide: nothing changes, the typed text stays
        Put(SCALE, "4");
        EXPECT_EQ(Output(), wxSize(1000, 500));
        EXPECT_EQ(TextOf(SCALE), "4");
        EXPECT_EQ(TextOf(PIXEL_WIDTH), "1000");
        Done();
    });
}

TEST_F(ExportSettingsDlgTest, PixelAndDocumentSidesKeepTheAspectRatio)
{
    Open(wxSize(2000, 1000));
    RunModal(m_dialog.get(), [&] {
        // One pixel above the greatest width taken: 90001 leaves the output as it was, while 90000
        // goes through.
        Put(PIXEL_WIDTH, "90001");
        EXPECT_EQ(Output(), wxSize(2000, 1000));
        Put(PIXEL_WIDTH, "90000");
        EXPECT_EQ(Output(), wxSize(90000, 45000));
        // 90000 / 2000 is 45 times the map, hence 4500 % and a height of 45 x 1000.
        EXPECT_EQ(TextOf(SCALE), "4500.00");
        Put(PIXEL_HEIGHT, "750");
        // A height works backwards in the same way: 750 of 1000 is 75 %, which makes the width
        // 1500.
        EXPECT_EQ(Output(), wxSize(1500, 750));

        // a document width of 1333 pixels (pasted: typed, "4.44" would come first and the third
        // decimal would change nothing): the height follows the whole percent 66
        Put(DOC_WIDTH, "4.444");
        // 4.444 x 300 = 1333.2 gives 1333 pixels. That is 66.65 % of 2000, and the cut to 66 %
        // makes the height 660 rather than 666.
        EXPECT_EQ(Output(), wxSize(1333, 660));
        EXPECT_EQ(TextOf(PIXEL_HEIGHT), "660");
        EXPECT_EQ(TextOf(DOC_HEIGHT), "2.20");

        // centimetres: 2.54 at 300 pixels per inch is 300 pixels
        Choose(Get<wxChoice>(DOC_WIDTH_UNIT), 1);
        // A change of unit rewrites the text and leaves the pixels alone: 1333 / 300 x 2.54 =
        // 11.29.
        EXPECT_EQ(TextOf(DOC_WIDTH), "11.29");
        EXPECT_EQ(Output(), wxSize(1333, 660));
        Put(DOC_WIDTH, "2.54");
        EXPECT_EQ(Output().GetWidth(), 300);
        EXPECT_EQ(TextOf(PIXEL_WIDTH), "300");
        Done();
    });
}

TEST_F(ExportSettingsDlgTest, ResolutionMovesTheDocumentSizesOnly)
{
    Open(wxSize(2000, 1000));
    RunModal(m_dialog.get(), [&] {
        // 29 is below the least resolution and is ignored, so the record keeps 300.
        Put(RESOLUTION, "29");
        EXPECT_DOUBLE_EQ(Record().GetResolution(), 300.0);
        Put(RESOLUTION, "4000");
        EXPECT_DOUBLE_EQ(Record().GetResolution(), 4000.0);
        EXPECT_EQ(Output(), wxSize(2000, 1000));
        // The pixels stay, so a higher resolution shrinks the document: 2000 / 4000 = 0.50 and
        // 1000 / 4000 = 0.25.
        EXPECT_EQ(TextOf(DOC_WIDTH), "0.50");
        EXPECT_EQ(TextOf(DOC_HEIGHT), "0.25");

        // pixels per centimetre: 118.11 is 300.00 pixels per inch
        Choose(Get<wxChoice>(RESOLUTION_UNIT), 1);
        // 4000 pixels per inch divided by 2.54.
        EXPECT_EQ(TextOf(RESOLUTION), "1574.80");
        Put(RESOLUTION, "118.11");
        // 118.11 x 2.54 is 299.9994, so the record comes close to 300 without being equal to it;
        // the fields still round to 6.67 and 300.00.
        EXPECT_NEAR(Record().GetResolution(), 300.0, 0.005);
        EXPECT_EQ(TextOf(DOC_WIDTH), "6.67");
        Choose(Get<wxChoice>(RESOLUTION_UNIT), 0);
        EXPECT_EQ(TextOf(RESOLUTION), "300.00");
        Done();
    });
}

// Under a decimal comma the fields show the comma: a number typed with either point is taken whole.
TEST_F(ExportSettingsDlgTest, UnderADecimalCommaNumbersTypedWithEitherPointAreTaken)
{
    // Has to exist before Open, since the dialog writes its first texts, such as "100,00", when it
    // is set up.
    DecimalCommaLocale locale;
    ASSERT_TRUE(locale.Active()) << "localedef cannot build de_DE here (the locales package)";
    Open(wxSize(2000, 1000));
    RunModal(m_dialog.get(), [&] {
        EXPECT_EQ(TextOf(SCALE), "100,00");
        // The rows run in order on one dialog, and each expects what earlier rows left. "3,333"
        // gives 999.9 pixels, cut to 999, and that width is still expected in both resolution
        // rows, just as the first four rows still expect 300.
        const struct {
            int field;
            const char* typed;
            int width;
            double resolution;
        } cases[] = {{SCALE, "50.5", 1010, 300}, {SCALE, "60,5", 1210, 300}, {DOC_WIDTH, "4.444", 1333, 300},
                     {DOC_WIDTH, "3,333", 999, 300}, {RESOLUTION, "150.5", 999, 150.5},
                     {RESOLUTION, "200,25", 999, 200.25}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            Put(c.field, c.typed);
            EXPECT_EQ(Output().GetWidth(), c.width);
            EXPECT_DOUBLE_EQ(Record().GetResolution(), c.resolution);
        }
        Done();
    });
}

TEST_F(ExportSettingsDlgTest, TextThatIsNoFiniteNumberChangesNothing)
{
    Open(wxSize(2000, 1000));
    RunModal(m_dialog.get(), [&] {
        // No pairing of field and text may change anything, so the starting values stay valid as
        // the expectation through the whole loop.
        for (int id : {SCALE, PIXEL_WIDTH, PIXEL_HEIGHT, DOC_WIDTH, DOC_HEIGHT, RESOLUTION}) {
            // "1e400" overflows a double, "1e30" is finite but far out of range, and the rest are
            // not finite numbers or no numbers at all.
            for (const char* text : {"nan", "inf", "-inf", "1e400", "1e30", "abc"}) {
                Put(id, text);
                EXPECT_EQ(Output(), wxSize(2000, 1000)) << id << " " << text;
                EXPECT_DOUBLE_EQ(Record().GetResolution(), 300.0) << id << " " << text;
                EXPECT_EQ(TextOf(id), text);
            }
        }
        Done();
    });
}

// A number finite as typed but beyond single precision is refused like any side or resolution
// out of range, in either unit: it never becomes an infinite or a largest length.
TEST_F(ExportSettingsDlgTest, NumbersBeyondSinglePrecisionAreRefused)
{
    Open(wxSize(2000, 1000));
    RunModal(m_dialog.get(), [&] {
        // The tile width can be edited only while tiling is on, and it is among the fields tested
        // below.
        ClickOn(Get<wxCheckBox>(SHOW_TILING));
        Pump();
        ASSERT_TRUE(Record().GetShowTiling());
        // Index 0 stands for inches and 1 for centimetres; for the resolution, pixels per inch and
        // per centimetre.
        for (int unit : {0, 1}) {
            Choose(Get<wxChoice>(DOC_WIDTH_UNIT), unit);
            Choose(Get<wxChoice>(RESOLUTION_UNIT), unit);
            Choose(Get<wxChoice>(TILE_WIDTH_UNIT), unit);
            for (int id : {SCALE, DOC_WIDTH, RESOLUTION, TILE_WIDTH}) {
                // The greatest float is about 3.4e38. 2e38 still fits as typed but no longer once
                // multiplied by 2.54 or by 300, so a check before the conversion alone would not
                // catch it.
                for (const char* text : {"1e39", "-1e39", "3.5e38", "2e38", "1e300"}) {
                    SCOPED_TRACE(testing::Message() << "unit " << unit << " field " << id << " " << text);
                    Put(id, text);
                    EXPECT_EQ(Output(), wxSize(2000, 1000));
                    EXPECT_DOUBLE_EQ(Record().GetResolution(), 300.0);
                    // The starting tile of 5.00 inches at 300 pixels per inch.
                    EXPECT_EQ(Record().GetTilingWidth(), 1500);
                    EXPECT_EQ(TextOf(id), text);
                }
            }
        }
        Done();
    });
}

// A tile size refused as typed (beyond single precision, or below the least tile) is not what a
// change of the tile unit converts: the field shows the tile it has in the new unit, and the tile
// keeps its size when the resolution then changes.
TEST_F(ExportSettingsDlgTest, ChoosingATileUnitConvertsTheTileNotARefusedText)
{
    Open(wxSize(2000, 1000));
    RunModal(m_dialog.get(), [&] {
        ClickOn(Get<wxCheckBox>(SHOW_TILING));
        Pump();
        ASSERT_TRUE(Record().GetShowTiling());
        for (const char* refused : {"1e39", "0.2"}) {
            SCOPED_TRACE(refused);
            // 1e39 does not fit a float, and 0.2 inches would be 60 pixels; both leave the tile at
            // 1500 pixels.
            Put(TILE_WIDTH, refused);
            EXPECT_EQ(Record().GetTilingWidth(), 1500);
            Choose(Get<wxChoice>(TILE_WIDTH_UNIT), 1);
            // Worked out from the tile in force, 1500 / 300 x 2.54 = 12.70, and not from the
            // refused text still in the field.
            EXPECT_EQ(TextOf(TILE_WIDTH).ToStdString(), "12.70");
            Put(RESOLUTION, "200");
            // 12.70 cm are 5 inches, and 5 x 200 = 1000: the length is kept and the pixels follow.
            EXPECT_EQ(Record().GetTilingWidth(), 1000);
            // Going back to 300 and to inches restores the starting state for the second refused
            // text.
            Put(RESOLUTION, "300");
            EXPECT_EQ(Record().GetTilingWidth(), 1500);
            Choose(Get<wxChoice>(TILE_WIDTH_UNIT), 0);
            EXPECT_EQ(TextOf(TILE_WIDTH).ToStdString(), "5.00");
        }
        Done();
    });
}

TEST_F(ExportSettingsDlgTest, QualityIsClampedInTextSliderAndRecord)
{
    Open(wxSize(2000, 1000));
    RunModal(m_dialog.get(), [&] {
        // Unlike sizes and resolutions, a quality out of range is not refused but moved to the
        // nearer end of 0 to 100.
        Put(QUALITY, "150");
        EXPECT_EQ(Record().GetQuality(), 100u);
        // Moves the slider off 100 first, so the checks after the second 150 see a real move and
        // not an old value.
        Put(QUALITY, "40");
        EXPECT_EQ(Get<wxSlider>(QUALITY_SLIDER)->GetValue(), 40);
        Put(QUALITY, "150");
        EXPECT_EQ(TextOf(QUALITY), "100");
        EXPECT_EQ(Get<wxSlider>(QUALITY_SLIDER)->GetValue(), 100);
        EXPECT_EQ(Record().GetQuality(), 100u);
        Put(QUALITY, "-5");
        EXPECT_EQ(TextOf(QUALITY), "0");
        EXPECT_EQ(Record().GetQuality(), 0u);
        Put(QUALITY, "nan");
        EXPECT_EQ(Record().GetQuality(), 0u);
        Done();
    });
}

TEST_F(ExportSettingsDlgTest, TileSizesFollowTheirUnitsAndTheResolution)
{
    Open(wxSize(2000, 1000));
    RunModal(m_dialog.get(), [&] {
        EXPECT_FALSE(Text(TILE_WIDTH)->IsEnabled());
        ClickOn(Get<wxCheckBox>(SHOW_TILING));
        Pump();
        ASSERT_TRUE(Record().GetShowTiling());
        EXPECT_TRUE(Text(TILE_WIDTH)->IsEnabled());
        EXPECT_EQ(TextOf(TILE_WIDTH), "5.00");
        // 4 inches x 300 = 1200 pixels.
        Put(TILE_WIDTH, "4");
        EXPECT_EQ(Record().GetTilingWidth(), 1200);
        Put(TILE_WIDTH, "0.2");  // 60 pixels: ignored
        EXPECT_EQ(Record().GetTilingWidth(), 1200);
        Put(TILE_WIDTH, "5");
        EXPECT_EQ(Record().GetTilingWidth(), 1500);
        // The tile is held as a length: 5 inches at 200 pixels per inch are 1000 pixels, in height
        // as in width.
        Put(RESOLUTION, "200");
        EXPECT_EQ(Record().GetTilingWidth(), 1000);
        EXPECT_EQ(Record().GetTilingHeight(), 1000);

        Choose(Get<wxChoice>(TILE_WIDTH_UNIT), 1);
        EXPECT_EQ(TextOf(TILE_WIDTH), "12.70");
        // The change to centimetres converts the text alone; the tile keeps its pixels until the
        // resolution changes.
        EXPECT_EQ(Record().GetTilingWidth(), 1000);
        Put(RESOLUTION, "300");
        EXPECT_EQ(Record().GetTilingWidth(), 1500);

        ClickOn(Get<wxCheckBox>(AUTO_LAYOUT));
        Pump();
        EXPECT_TRUE(m_dialog->GetAutoLayout());
        // With the automatic layout on, the tile height is no longer the user's to enter.
        EXPECT_FALSE(Text(TILE_HEIGHT)->IsEnabled());
        ClickOn(Get<wxCheckBox>(MULTI_FILE));
        Pump();
        // The check box and the record have opposite senses: several files checked means single
        // file false.
        EXPECT_FALSE(Record().GetSingleFileSel());
        Done();
    });
}

TEST_F(ExportSettingsDlgTest, LayersDialogResultReachesTheRecordOnlyOnOk)
{
    CExportSettings settings;
    // Both start values differ from what the layers dialog hands over on OK, so a change and the
    // lack of one can be told apart.
    settings.SetSelLayers(0xff);
    settings.SetExportChildren(false);
    Open(wxSize(2000, 1000), settings);
    RunModal(m_dialog.get(), [&] {
        {
            LayersAnswer cancel(wxID_CANCEL);
            ClickOn(m_dialog->FindWindow(LAYERS));
            Pump();
            EXPECT_EQ(cancel.opened, 1);
            EXPECT_EQ(Record().GetSelLayers(), 0xffu);
            EXPECT_FALSE(Record().GetExportChildren());
        }
        {
            LayersAnswer ok(wxID_OK);
            ClickOn(m_dialog->FindWindow(LAYERS));
            Pump();
            EXPECT_EQ(ok.opened, 1);
            // The layers dialog was answered without being shown, so these are the values it
            // starts with: all 64 bits set and children on, replacing 0xff and false.
            EXPECT_EQ(Record().GetSelLayers(), ~uint64_t(0));
            EXPECT_TRUE(Record().GetExportChildren());
        }
        // Ends the modal loop in place of Done.
        ClickOn(m_dialog->FindWindow(OK));
    });
}

} // namespace
