#pragma once
// Fetches the small text file that names the newest published version, in the background.
// The toolkit's own web request is not available in the toolkit build we use, so the transfer
// runs through libcurl on a worker thread; its outcome is handed to the interface thread.
#include <functional>
#include <memory>
#include <string>
#include <wx/string.h>

// Where the update check looks: the published version file and the download page, both secure
// addresses on the maker's server.
struct CUpdateAddresses
{
    wxString versionFile;
    wxString downloadPage;
};

// The addresses in use; the defaults until SetUpdateAddresses replaces them.
CUpdateAddresses GetUpdateAddresses();
void SetUpdateAddresses(const CUpdateAddresses& addresses);

// How a transfer ended: completed with a body (an HTTP status of 2xx), or failed (no connection,
// a refused certificate, any other status, a body too large for a version file).
enum class UpdateFetchState { Completed, Failed };

class IUpdateFetcher
{
public:
    using Done = std::function<void(UpdateFetchState state, const std::string& body)>;

    virtual ~IUpdateFetcher() = default;
    // Starts fetching the address. `done` runs once, on the interface thread, unless Cancel
    // ran first.
    virtual void Start(const wxString& address, Done done) = 0;
    // Stops the transfer and waits for the worker to end; `done` never runs afterwards, even
    // for an outcome already on its way to the interface thread. Called on the interface thread.
    virtual void Cancel() = 0;
};

// The libcurl fetcher: certificates and host names are verified, redirects are not followed,
// only http and https are spoken. Destroying it cancels.
std::unique_ptr<IUpdateFetcher> MakeUpdateFetcher();
