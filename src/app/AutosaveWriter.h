#pragma once
// Writes auto-save files away from the interface thread. Storing a big map costs almost all of
// an auto-save (a map of 100,000 items takes a fifth of a second), and the map must not change
// while it is stored, so the copies are written by a child process that holds a copy-on-write
// image of the program taken at the moment of the start: the interface thread pays only for
// making the process, and every file holds exactly what DoSaveAutoSave would have written then.
// The child stores each map with the document's own DoSaveAutoSave (a complete file or none,
// through the archive), reports every result and any failure text back through a pipe, and
// ends; nothing in it touches a window or the configuration. It dies with the program, so that a
// crashed program leaves no writer behind (only a hidden temporary file, which the next write in
// the folder tidies away).
#include <string>
#include <vector>
#include <sys/types.h>
#include <wx/string.h>

class CVizOdirazaDoc;

class CAutosaveWriter
{
public:
    struct Job {
        CVizOdirazaDoc* doc = nullptr;   // read in the child only
        wxString file;
    };
    struct Result {
        bool reported = false;   // the child finished this job and said how it went
        bool written = false;
        double ms = 0;           // how long the child took to write it
        // What the archive would have told the user (empty when the child ended without a word).
        wxString failure;
    };

    CAutosaveWriter() = default;
    // Waits for a child still writing.
    ~CAutosaveWriter();
    CAutosaveWriter(const CAutosaveWriter&) = delete;
    CAutosaveWriter& operator=(const CAutosaveWriter&) = delete;

    // Writes the job's document to its file in this process, as the child does: what the archive
    // would tell the user is kept in the result's failure instead.
    static Result WriteHere(const Job& job);
    // Starts the child writing every job's document to its file, in order. False when no child
    // could be made: nothing was started and the caller writes the files itself.
    bool Start(const std::vector<Job>& jobs);
    // Reads what the child has reported without waiting; true once the child has ended (and
    // when nothing was started).
    bool Poll();
    // Waits until the child has ended. A child still running after timeoutMs is killed; its
    // unreported jobs count as not written.
    void Wait(int timeoutMs = 300000);
    bool IsRunning() const { return m_pid > 0; }
    // How long the last Start took the caller (ms).
    double GetStartMs() const { return m_startMs; }
    // One result per job, complete once Poll is true.
    const std::vector<Result>& GetResults() const { return m_results; }

private:
    // Reads what the pipe holds; true at its end.
    bool ReadReports(bool block, int timeoutMs);
    void ParseReports();
    void Reap(bool kill);

    pid_t m_pid = -1;
    double m_startMs = 0;
    int m_fd = -1;
    std::string m_received;
    std::vector<Result> m_results;
};
