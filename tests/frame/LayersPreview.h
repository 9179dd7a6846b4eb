#pragma once
// Steps shared by the tests of the export and print layout dialogs' previews of the layers chosen:
// the Export Layers dialog answered with Landmasses left out, the preview read off the screen and
// its pixels counted.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include "FrameDriving.h"
#include "dialogs/io/ExportLayersDlg.h"

namespace viewtest {
// tests/view/ScreenPixels.cpp
wxImage ReadScreen(const wxRect& rect);
}

namespace layerspreview {

// The pixel as 0xRRGGBB.
inline std::uint32_t RgbAt(const wxImage& image, int x, int y)
{
    const unsigned char* q = image.GetData() + 3 * (std::ptrdiff_t(y) * image.GetWidth() + x);
    return std::uint32_t(q[0]) << 16 | q[1] << 8 | q[2];
}

// Within 6 in every channel.
inline bool NearRgb(std::uint32_t a, std::uint32_t b)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 6)
            return false;
    return true;
}

// Pixels of the landmasses' red (0xC02020).
inline int RedPixels(const wxImage& image)
{
    int n = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            n += NearRgb(RgbAt(image, x, y), 0xC02020) ? 1 : 0;
    return n;
}

// Pixels of two pictures of one size that are not near each other.
inline int UnlikePixels(const wxImage& a, const wxImage& b)
{
    int differing = 0;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            differing += NearRgb(RgbAt(a, x, y), RgbAt(b, x, y)) ? 0 : 1;
    return differing;
}

// The dialog's preview (the window of that id) as the screen shows it, drawn afresh.
inline wxImage ShownPreview(wxDialog* dialog, int id)
{
    wxWindow* shown = dialog->FindWindow(id);
    if (shown == nullptr)
        return wxImage();
    shown->Refresh();
    shown->Update();
    PumpFor(300);
    return viewtest::ReadScreen(shown->GetScreenRect());
}

// The Export Layers dialog answered with Landmasses unticked, then OK.
inline int WithoutLandmasses(wxDialog* dialog)
{
    auto* landmasses =
        dynamic_cast<CExportLayersDlg*>(dialog) != nullptr ? dynamic_cast<wxCheckBox*>(dialog->FindWindow(9001)) : nullptr;
    if (landmasses != nullptr) {
        landmasses->SetValue(false);
        wxCommandEvent untick(wxEVT_CHECKBOX, 9001);
        untick.SetEventObject(landmasses);
        untick.SetInt(0);
        landmasses->GetEventHandler()->ProcessEvent(untick);
    }
    return int(wxID_OK);
}

} // namespace layerspreview
