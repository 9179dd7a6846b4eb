/*
 * Keeps one process-wide pointer to the installed services and falls back to a static base-class
 * object when it is null; that object's post calls delete the entries they are handed, since
 * ownership passed to them.
 */
#include "archive/AppServices.h"
#include <wx/defs.h>
#include "items/core/LayersItem.h"

int CAppServices::AskQuestion(const wxString&, long)
{
    return wxNO;
}

void CAppServices::PostLayersDeleteItem(CLayersItem* entry)
{
    delete entry;  // no frame takes it
}

void CAppServices::PostLayersDeleteMultipleItems(std::vector<CLayersItem>* entries)
{
    delete entries;
}

void CAppServices::PostLayersAddChildren(CLayersItem* entry)
{
    delete entry;  // no frame takes it
}

namespace {
CAppServices g_neutral;
CAppServices* g_services = nullptr;
}

CAppServices& AppServices()
{
    return g_services ? *g_services : g_neutral;
}

void SetAppServices(CAppServices* services)
{
    g_services = services;
}
