#pragma once
// The toolkit's native modal boxes (message boxes, file choosers) run a wait of their own that the
// toolkit's dialog list does not show: ending the program while one waits goes through here.

// Answers every shown native modal box with its cancel response, so that its wait returns.
void CancelNativeModalDialogs();
