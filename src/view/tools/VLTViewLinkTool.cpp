// The link tool: a click puts a link symbol on the map, naming a file the user picks right after
// it in the toolkit's open dialog. The temporary link carries the symbol's look; each placed link
// is a copy of it with the chosen file.
#include <vector>
#include <wx/filedlg.h>
#include "app/VizOdirazaDoc.h"
#include "gdiplus/Gdiplus.h"
#include "items/annotation/LinkItem.h"
#include "items/core/LayersItem.h"
#include "items/landmass/LandmassItem.h"
#include "view/VLTView.h"
#include "view/ViewEvents.h"

using namespace Gdiplus;

namespace {

// The dialog's filters, in the order it offers them.
wxString LinkFileFilters()
{
    return _("All Supported Formats") +
           "|*.vlt;*.pdf;*.png;*.jpg;*.jpeg;*.jpe;*.tif;*.tiff;*.bmp;*.gif"
           "|Veltrana (*.vlt)|*.vlt"
           "|PDF (*.pdf)|*.pdf"
           "|PNG (*.png)|*.png"
           "|JPEG (*.jpg;*.jpeg;*.jpe)|*.jpg;*.jpeg;*.jpe"
           "|TIFF (*.tif;*.tiff)|*.tif;*.tiff"
           "|BMP (*.bmp)|*.bmp"
           "|GIF (*.gif)|*.gif";
}

// What follows the last "." of the file name, lower case; empty when the name has no dot (a dot
// in a folder's name does not count).
wxString ExtensionOf(const wxString& fileName)
{
    const size_t dot = fileName.find_last_of('.');
    return dot == wxString::npos ? wxString() : fileName.substr(dot + 1).Lower();
}

} // namespace

void CVLTView::ProcessLinkToolLDown(PointF point)
{
    auto* link = dynamic_cast<CLinkItem*>(GetToolItemOf(TOOL_LINK));
    if (link == nullptr || m_pDoc == nullptr || Landmasses() == nullptr || Landmasses()->empty())
        return;
    StoreToolContext(link);
    link->SetPosition(point, false);

    wxFileDialog dialog(nullptr, _("Select a file"), wxString(), wxString(), LinkFileFilters(),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition, wxDefaultSize, "filedlg");
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxString path = dialog.GetPath();

    // the look of the temporary link with the chosen file
    CLinkProperties record;
    record = link->properties;
    record.SetFilePath(path);
    record.SetExtension(ExtensionOf(record.GetFileName()));
    link->SetProperties(&record);

    // the landmass under the symbol's centre
    auto& landmasses = *Landmasses();
    const CAppData data = *GetAppData();
    const PointF centre = link->FindCentroid(nullptr);
    int index = -1;
    for (size_t i = landmasses.size(); i-- > 0 && index < 0;)
        if (landmasses[i]->GetVisibility() && landmasses[i]->ContainsPoint(centre, data))
            index = int(i);
    if (index < 0)
        return;
    CLandmassItem* landmass = landmasses[size_t(index)];
    RectF rect(0.0f, 0.0f, 0.0f, 0.0f);
    CItem* added = landmass->AddLink(link, data, &rect);
    if (added == nullptr)
        return;

    const RectF bounds = link->GetBounds(false);
    AddToDirtyRegion(GrowByUpdateMargin(bounds));
    m_pDoc->DocVarsUpdate(UNDO_TARGET_LINK, UNDO_ACTION_ADD, bounds, GetVectorSelectedIDs());

    CLayersItem entry;
    entry.SetLandmassPosition(index);
    entry.SetParentPosition(-1);
    entry.SetParentItemType(ITEM_NONE);
    CItem* parent = GetItemParent(added);
    if (parent != nullptr && parent->GetItemType() != ITEM_LANDMASS) {
        entry.SetParentPosition(landmass->GetIndexFromList(parent));
        entry.SetParentItemType(parent->GetItemType());
    }
    entry.SetItemType(ITEM_LINK);
    entry.SetVisible(link->GetVisibility());
    entry.SetItemName(link->properties.GetFileName());
    PostLayersEntry(UWM_LAYERS_ADD_ITEM, 0, entry);
    TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, PointF(-1.0f, -1.0f));
}
