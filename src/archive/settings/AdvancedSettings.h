#pragma once
// The advanced preferences (auto-save, undo depth, scrolling, point reduction), a plain value
// record. They are stored with the other preferences under "/Settings" (see AppSettings.h).
#include <utility>
#include <wx/string.h>

class CAdvancedSettings
{
public:
    // Ranges a stored value must fall in to be taken; anything else keeps the default. They keep
    // the recovery timer and the undo stack sane: an auto-save time of 0 or less would give a 0 ms
    // timer, and minutes x 60,000 must stay within a 32-bit millisecond interval.
    static constexpr int kMinAutoSaveTime = 1;          // minutes
    static constexpr int kMaxAutoSaveTime = 24 * 60;    // one day
    static constexpr int kMinUndoRedoDepth = 1;
    static constexpr int kMaxUndoRedoDepth = 1000;
    static constexpr int kMinScrollRate = 1;            // pixels per scroll step
    static constexpr int kMaxScrollRate = 100;
    static constexpr int kMinArrowMoveSpeed = 1;        // pixels per arrow key press
    static constexpr int kMaxArrowMoveSpeed = 100;

    int autoSaveTime = 4;             // minutes between auto-saves
    int undoRedoDepth = 50;           // undo and redo steps kept
    int scrollRate = 10;
    int arrowMoveSpeed = 1;
    double reducePointsRange = 0.6;
    wxString autoSavePath;            // empty: the default auto-save folder
    bool useDefaultSavePath = true;
    bool centerZoomedOut = true;      // centre the map when zoomed out
    bool saveFeatureToolRotation = true;

    int GetAutoSaveTime() const { return autoSaveTime; }
    void SetAutoSaveTime(int minutes) { autoSaveTime = minutes; }
    int GetUndoRedoDepth() const { return undoRedoDepth; }
    void SetUndoRedoDepth(int depth) { undoRedoDepth = depth; }
    int GetScrollRate() const { return scrollRate; }
    void SetScrollRate(int rate) { scrollRate = rate; }
    int GetArrowMoveSpeed() const { return arrowMoveSpeed; }
    void SetArrowMoveSpeed(int speed) { arrowMoveSpeed = speed; }
    double GetReducePoints() const { return reducePointsRange; }
    void SetReducePoints(double range) { reducePointsRange = range; }
    wxString GetAutoSavePath() const { return autoSavePath; }
    void SetAutoSavePath(wxString path) { autoSavePath = std::move(path); }
    bool GetDefaultSavePath() const { return useDefaultSavePath; }
    void SetDefaultSavePath(bool useDefault) { useDefaultSavePath = useDefault; }
    bool GetCenteredZoomedOut() const { return centerZoomedOut; }
    void SetCenteredZoomedOut(bool center) { centerZoomedOut = center; }
    bool GetSaveFeatureToolRotation() const { return saveFeatureToolRotation; }
    void SetSaveFeatureToolRotation(bool keep) { saveFeatureToolRotation = keep; }

    // The recovery timer's interval in milliseconds: the auto-save time brought into its range
    // first, so the interval is never 0 or negative and never overflows.
    int GetAutoSaveIntervalMs() const
    {
        const int minutes = autoSaveTime < kMinAutoSaveTime   ? kMinAutoSaveTime
                            : autoSaveTime > kMaxAutoSaveTime ? kMaxAutoSaveTime
                                                              : autoSaveTime;
        return minutes * 60000;
    }
};
