#pragma once
// A map save names its target in a mark of its own in the user's data folder while it writes: a
// save killed during the write leaves its hidden temporary file beside the target, which the
// start-up tidies only in the folders of recent maps, and a first Save As into a new folder is no
// recent map yet. The next start tidies the folder of every mark whose save is gone.
#include <wx/string.h>

class CSaveUnderWay
{
public:
    // Marks the save of target (nothing when there is no user data folder or the mark cannot be
    // made: the save goes ahead all the same).
    explicit CSaveUnderWay(const wxString& target);
    // The save is over, whatever its outcome: the mark goes.
    ~CSaveUnderWay();
    CSaveUnderWay(const CSaveUnderWay&) = delete;
    CSaveUnderWay& operator=(const CSaveUnderWay&) = delete;

private:
    std::string m_mark;
    int m_fd = -1;   // holds the mark's lock while the save lasts
};

// The start-up: the folder of the target of each mark whose save is gone (no process holds its
// lock) is tidied as the folder of a recent map is (ArchiveTidyAfterInterruptedSaves), and the
// mark removed. Marks of saves under way in another copy of the program are left alone.
void TidyAfterSavesUnderWay();
