#pragma once
// Tool bars on a shown frame under Xvfb: a recording stand-in takes the main frame's place as the
// receiver of the bars' events, and modal dialogs and message boxes are answered through a hook.
#include "VltPaths.h"
#include <cmath>
#include <functional>
#include <memory>
#include <vector>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <stdexcept>
#include "../controls/ShownFrameFixture.h"
#include "archive/GlobalFunctions.h"
#include "frame/SettingsChangeEvent.h"
#include "items/toolsettings/ToolSettings.h"

// Stands in for the main frame: keeps every event the bars queue on it, and owns the records.
class RecordingMainFrame : public wxEvtHandler
{
public:
    struct Received {
        wxEventType type;
        int id;
        int integer;
        long extraLong;
        bool hadObject;
        std::unique_ptr<CToolSettingsHolder> holder;
    };

    RecordingMainFrame()
    {
        Bind(UWM_SETTINGS_CHANGE, &RecordingMainFrame::OnEvent, this);
        Bind(UWM_TOOLBAR_ACTION, &RecordingMainFrame::OnEvent, this);
        Bind(UWM_FITSCREEN_ZOOM, &RecordingMainFrame::OnEvent, this);
        Bind(UWM_FORCE_FINISHITEM, &RecordingMainFrame::OnEvent, this);
    }

    // The settings events received, in order.
    std::vector<const Received*> Settings() const
    {
        std::vector<const Received*> found;
        for (const Received& r : received)
            if (r.type == UWM_SETTINGS_CHANGE)
                found.push_back(&r);
        return found;
    }
    template <class Record>
    const Record& LastRecord() const
    {
        auto* holder = dynamic_cast<TToolSettingsHolder<Record>*>(received.back().holder.get());
        if (holder == nullptr)
            throw std::runtime_error("the last event carries no record of this type");
        return holder->GetRecord();
    }

    std::vector<Received> received;

private:
    void OnEvent(wxCommandEvent& event)
    {
        const bool hadObject = event.GetEventObject() != nullptr;
        received.push_back({event.GetEventType(), event.GetId(), event.GetInt(), event.GetExtraLong(), hadObject,
                            TakeSettingsHolder(event)});
    }
};

// Answers modal dialogs: message boxes are recorded and closed with OK at once; any other dialog
// is shown and driven by the test's function inside its modal loop, which must end it.
class DialogDriver : public wxModalDialogHook
{
public:
    DialogDriver() { Register(); }
    ~DialogDriver() override { Unregister(); }

    std::function<void(wxDialog*)> drive;
    // The button a message box is answered with (wxID_YES for Yes in a question).
    int messageAnswer = wxID_OK;
    std::vector<wxString> messages;
    std::vector<wxString> captions;
    int dialogs = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
            messages.push_back(box->GetMessage());
            captions.push_back(box->GetCaption());
            return messageAnswer;
        }
        ++dialogs;
        auto steps = drive;
        dialog->CallAfter([steps, dialog] {
            if (steps)
                steps(dialog);
            if (dialog->IsModal()) {
                ADD_FAILURE() << "the dialog was left open";
                dialog->EndModal(wxID_CANCEL);
            }
        });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

class ToolbarFixture : public ShownFrameFixture
{
protected:
    void SetUp() override
    {
        ShownFrameFixture::SetUp();
        SetApplicationPath(VLT_RESOURCES_DIR);   // the button images shipped with the program
        m_frame->SetSize(wxSize(900, 300));
        m_mainFrame = std::make_unique<RecordingMainFrame>();
        SetMainFrameTargetForTesting(m_mainFrame.get());
        Pump(5);
    }
    void TearDown() override
    {
        Pump(5);
        SetMainFrameTargetForTesting(nullptr);
        SetApplicationPath(wxString());
        ShownFrameFixture::TearDown();
        m_mainFrame.reset();
    }

    // Lets queued events (input, paints, posted events) run: waits until all that has been handled
    // rather than for a number of rounds. The bars start no timer a test waits for (the transform
    // bar's send timer is fired by hand), so nothing here needs time to pass.
    static void Pump(int = 0) { SettleEvents(); }

    // Places the bar at the top left of the frame's panel and shows it laid out.
    void Place(wxWindow* bar)
    {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(bar, 0, wxALL, 4);
        m_panel->SetSizer(sizer);
        m_panel->Layout();
        m_frame->Layout();
        Pump(10);
    }

    // A real click in the middle of a window.
    void ClickOn(wxWindow* window)
    {
        const wxSize size = window->GetClientSize();
        Click(window, wxPoint(size.x / 2, size.y / 2));
    }
    // A real click on a check box's indicator.
    void ClickCheck(wxWindow* box)
    {
        Click(box, wxPoint(8, box->GetClientSize().y / 2));
    }

    // The pen panel shows the tension as a whole percentage and takes the one shown, posting it:
    // a record whose tension is no whole percentage (the single-precision defaults) comes back
    // from the bar with the tension snapped. Checks that one such record, with the tension
    // given, is all that came back, and forgets it.
    void ExpectTensionSnap(double snapped)
    {
        Pump(5);
        ASSERT_EQ(m_mainFrame->received.size(), 1u) << "only the snapped tension comes back";
        ASSERT_EQ(m_mainFrame->Settings().size(), 1u);
        ASSERT_NE(m_mainFrame->received[0].holder, nullptr);
        EXPECT_EQ(m_mainFrame->received[0].holder->GetSettings()->FractalTension, snapped);
        m_mainFrame->received.clear();
    }
    // The same where a load may bring back several records (a host loading many bars):
    // checks that everything received from the index on is a record with a whole-percentage
    // tension, forgets it and says how many came.
    std::size_t ForgetTensionSnaps(std::size_t from = 0)
    {
        Pump(5);
        auto& received = m_mainFrame->received;
        for (std::size_t i = from; i < received.size(); ++i) {
            EXPECT_EQ(received[i].type, UWM_SETTINGS_CHANGE) << "only snapped tensions come back";
            if (received[i].holder != nullptr) {
                const double tension = received[i].holder->GetSettings()->FractalTension;
                EXPECT_EQ(tension, Percent(tension)) << "a whole percentage";
            }
        }
        const std::size_t count = received.size() > from ? received.size() - from : 0;
        if (count > 0)
            received.erase(received.begin() + static_cast<std::ptrdiff_t>(from), received.end());
        return count;
    }
    // A tension as the pen panel shows and takes it: the nearest whole percentage.
    static double Percent(double tension) { return std::round(tension * 100.0) / 100.0; }

    // Whether an image shows anything (a missing picture gives a transparent one).
    static bool ShowsSomething(const wxBitmap& bitmap)
    {
        const wxImage image = bitmap.ConvertToImage();
        if (!image.IsOk() || !image.HasAlpha())
            return image.IsOk();
        const unsigned char* alpha = image.GetAlpha();
        for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i)
            if (alpha[i] > 0)
                return true;
        return false;
    }

    std::unique_ptr<RecordingMainFrame> m_mainFrame;
};
