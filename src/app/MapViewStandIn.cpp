/*
 * Gives each view a child frame made by the application, and takes the frame down with the view
 * when asked to.
 */
#include "app/MapViewStandIn.h"

#include "app/WxMyApp.h"

wxIMPLEMENT_DYNAMIC_CLASS(CMapViewStandIn, wxView);

bool CMapViewStandIn::OnCreate(wxDocument* doc, long flags)
{
    if (!wxView::OnCreate(doc, flags))
        return false;
    if (CWxMyApp* app = GetVltApp())
        if (wxWindow* frame = app->CreateChildFrame(this, false))
            frame->Show();
    return true;
}

bool CMapViewStandIn::OnClose(bool deleteWindow)
{
    if (!wxView::OnClose(deleteWindow))
        return false;
    if (deleteWindow && GetFrame() != nullptr) {
        wxWindow* frame = GetFrame();
        // Detached first, so that the view never points to a frame being destroyed.
        SetFrame(nullptr);
        frame->Destroy();
    }
    return true;
}
