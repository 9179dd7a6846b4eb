/*
 * Downloads one small text body over libcurl on a worker thread and hands the outcome to the
 * interface thread through CallAfter. Start sets up the handles and launches Run, Collect gathers
 * the body, and Deliver queues the result. Each transfer has its own Shared block, held by the
 * worker and by the queued delivery, so an outcome still in the queue can be recognised as
 * cancelled after the fetcher has moved on. Cancel joins the worker before it touches the handles;
 * Start and the destructor both go through it.
 */
#include "dialogs/app/UpdateFetcher.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <curl/curl.h>
#include <wx/app.h>

namespace {

CUpdateAddresses& Addresses()
{
    static CUpdateAddresses addresses {"https://www.veltrana.com/updates/version.txt",
                                       "https://www.veltrana.com/download"};
    return addresses;
}

// A version file is a few bytes; anything much larger is not one.
constexpr size_t kMaxBody = 64 * 1024;

// What the worker and the deliveries it queues share with the fetcher. `cancelled` is read by the
// worker; `done` is touched on the interface thread only.
struct Shared
{
    std::atomic<bool> cancelled {false};
    IUpdateFetcher::Done done;
};

// Queues the outcome for the interface thread, where it is dropped if Cancel ran in between.
void Deliver(const std::shared_ptr<Shared>& shared, UpdateFetchState state, std::string body)
{
    // An early way out only: Cancel may still run after this test, so the queued lambda tests the
    // flag again.
    if (shared->cancelled || wxTheApp == nullptr)
        return;
    wxTheApp->CallAfter([shared, state, body = std::move(body)] {
        if (shared->cancelled || !shared->done)
            return;
        // Moved out before the call, because the callback may itself call Start or Cancel, which
        // reset shared->done while it would be running.
        const IUpdateFetcher::Done done = std::move(shared->done);
        shared->done = nullptr;
        done(state, body);
    });
}

size_t Collect(char* data, size_t size, size_t count, void* user)
{
    auto* body = static_cast<std::string*>(user);
    const size_t bytes = size * count;
    // Tested before appending, so the body never exceeds 65536 bytes: with 65000 held, a chunk of
    // 1000 is refused whole.
    if (body->size() + bytes > kMaxBody)
        return 0;  // ends the transfer with a write error
    body->append(data, bytes);
    return bytes;
}

class CCurlUpdateFetcher : public IUpdateFetcher
{
public:
    ~CCurlUpdateFetcher() override { Cancel(); }

    void Start(const wxString& address, Done done) override
    {
        Cancel();
        m_shared = std::make_shared<Shared>();
        m_shared->done = std::move(done);
        // libcurl's global set-up runs once per process, before the first handle is made, however
        // many fetchers exist.
        static std::once_flag curlReady;
        std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        m_multi = curl_multi_init();
        m_easy = curl_easy_init();
        if (m_multi == nullptr || m_easy == nullptr || !Configure(address) ||
            curl_multi_add_handle(m_multi, m_easy) != CURLM_OK) {
            // Even a failed set-up is reported through the queue, so `done` never runs inside
            // Start. The handles stay for the next Cancel to free.
            Deliver(m_shared, UpdateFetchState::Failed, {});
            return;
        }
        m_added = true;
        m_worker = std::thread([this, shared = m_shared] { Run(shared); });
    }

    void Cancel() override
    {
        if (m_shared) {
            // Set before the wake-up, so the worker finds it as soon as its poll returns.
            m_shared->cancelled = true;
            m_shared->done = nullptr;
        }
        if (m_multi != nullptr)
            curl_multi_wakeup(m_multi);
        // The worker uses the handles and m_body without a lock, so nothing below may run until it
        // has ended.
        if (m_worker.joinable())
            m_worker.join();
        // libcurl wants the easy handle detached first, then cleaned up, and the multi handle
        // cleaned up last.
        if (m_added)
            curl_multi_remove_handle(m_multi, m_easy);
        m_added = false;
        if (m_easy != nullptr)
            curl_easy_cleanup(m_easy);
        if (m_multi != nullptr)
            curl_multi_cleanup(m_multi);
        m_easy = nullptr;
        m_multi = nullptr;
        m_body.clear();
    }

private:
    bool Configure(const wxString& address)
    {
        // The buffer may end with this method, since libcurl copies string options; m_body is
        // passed by address and must outlive the handle.
        const wxScopedCharBuffer url = address.utf8_str();
        return curl_easy_setopt(m_easy, CURLOPT_URL, url.data()) == CURLE_OK &&
               curl_easy_setopt(m_easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
               curl_easy_setopt(m_easy, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
               curl_easy_setopt(m_easy, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK &&
               curl_easy_setopt(m_easy, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK &&
               curl_easy_setopt(m_easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
               curl_easy_setopt(m_easy, CURLOPT_USERAGENT, "Veltrana") == CURLE_OK &&
               curl_easy_setopt(m_easy, CURLOPT_WRITEFUNCTION, Collect) == CURLE_OK &&
               curl_easy_setopt(m_easy, CURLOPT_WRITEDATA, &m_body) == CURLE_OK;
    }

    // The worker: drives the transfer until it ends or Cancel wakes it.
    void Run(const std::shared_ptr<Shared>& shared)
    {
        int running = 1;
        while (!shared->cancelled) {
            if (curl_multi_perform(m_multi, &running) != CURLM_OK || running == 0)
                break;
            if (curl_multi_poll(m_multi, nullptr, 0, 1000, nullptr) != CURLM_OK)
                break;
        }
        if (shared->cancelled)
            return;
        // Stays a failure when the loop broke off on an error and no finished message is queued.
        CURLcode result = CURLE_FAILED_INIT;
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(m_multi, &left))
            if (message->msg == CURLMSG_DONE && message->easy_handle == m_easy)
                result = message->data.result;
        long status = 0;
        curl_easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &status);
        // Redirects are not followed, so a 301 ends here with CURLE_OK and still counts as failed.
        if (result == CURLE_OK && status >= 200 && status < 300)
            Deliver(shared, UpdateFetchState::Completed, m_body);
        else
            Deliver(shared, UpdateFetchState::Failed, {});
    }

    std::shared_ptr<Shared> m_shared;
    CURLM* m_multi = nullptr;
    CURL* m_easy = nullptr;
    bool m_added = false;
    std::string m_body;  // written by the worker only while it runs
    std::thread m_worker;
};

} // namespace

CUpdateAddresses GetUpdateAddresses()
{
    return Addresses();
}

void SetUpdateAddresses(const CUpdateAddresses& addresses)
{
    Addresses() = addresses;
}

std::unique_ptr<IUpdateFetcher> MakeUpdateFetcher()
{
    return std::make_unique<CCurlUpdateFetcher>();
}
