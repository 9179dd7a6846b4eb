#pragma once
// A window and all its descendants written out as text, one line a window: class, id, name,
// label, shown, size, least and best size, and what a user sees of it (a text's value, a box's tick, a
// list's entries and choice, a section's fold, the pixels of a button's or a picture's image, a
// colour button's look). Two windows built alike give equal snapshots; where they differ, the
// first differing line names the control.
#include <functional>
#include <string>
#include <vector>
#include <wx/anybutton.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/collpane.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/statbmp.h>
#include <wx/textentry.h>
#include <wx/window.h>

#include "controls/CollapsibleSleak.h"
#include "controls/ColourPickerInvalidCtrl.h"

namespace snapshot {

inline std::string Bitmap(const wxBitmap& bitmap)
{
    if (!bitmap.IsOk())
        return "none";
    const wxImage image = bitmap.ConvertToImage();
    const size_t bytes = size_t(image.GetWidth()) * size_t(image.GetHeight()) * 3;
    const std::string_view rgb(reinterpret_cast<const char*>(image.GetData()), bytes);
    size_t alpha = 0;
    if (image.HasAlpha())
        alpha = std::hash<std::string_view>()(
            std::string_view(reinterpret_cast<const char*>(image.GetAlpha()), bytes / 3));
    return std::to_string(image.GetWidth()) + "x" + std::to_string(image.GetHeight()) + "#" +
           std::to_string(std::hash<std::string_view>()(rgb)) + "/" + std::to_string(alpha);
}

inline void Write(wxWindow* window, int depth, std::vector<std::string>& lines)
{
    wxString line = wxString(' ', size_t(depth) * 2);
    // ids the toolkit hands out differ from one window to the next: only chosen ids count
    line << window->GetClassInfo()->GetClassName() << " id=";
    if (window->GetId() < 0)
        line << "auto";
    else
        line << window->GetId();
    line << " name=" << window->GetName()
         << " label=" << window->GetLabel() << " shown=" << window->IsShown() << " size=" << window->GetSize().x
         << "x" << window->GetSize().y << " min=" << window->GetMinSize().x << "x" << window->GetMinSize().y
         << " best=" << window->GetBestSize().x << "x" << window->GetBestSize().y
         << " enabled=" << window->IsThisEnabled();
    if (auto* text = dynamic_cast<wxTextEntry*>(window))
        line << " value=" << text->GetValue();
    if (auto* box = dynamic_cast<wxCheckBox*>(window))
        line << " tick=" << int(box->Get3StateValue());
    if (auto* items = dynamic_cast<wxItemContainerImmutable*>(window)) {
        line << " selection=" << items->GetSelection() << " items=";
        for (unsigned i = 0; i < items->GetCount(); ++i)
            line << items->GetString(i) << "|";
    }
    if (auto* section = dynamic_cast<wxCollapsibleSleak*>(window))
        line << " collapsed=" << section->IsCollapsed() << " check=" << int(section->GetCheckState());
    if (auto* colour = dynamic_cast<wxColourPickerInvalidCtrl*>(window))
        line << " temperature=" << int(colour->GetAppColorTemp());
    if (auto* button = dynamic_cast<wxAnyButton*>(window))
        line << " image=" << Bitmap(button->GetBitmap()) << " disabled=" << Bitmap(button->GetBitmapDisabled());
    if (auto* picture = dynamic_cast<wxStaticBitmap*>(window))
        line << " picture=" << Bitmap(picture->GetBitmap());
    lines.push_back(line.ToStdString());
    for (wxWindow* child : window->GetChildren())
        Write(child, depth + 1, lines);
}

// The snapshot of the window and its descendants.
inline std::vector<std::string> Of(wxWindow* window)
{
    std::vector<std::string> lines;
    if (window != nullptr)
        Write(window, 0, lines);
    return lines;
}

} // namespace snapshot
