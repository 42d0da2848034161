#pragma once
// What the game keeps for the whole process rather than in an engine: the singletons'
// registrations, the pointer history (AppUtil), the transition flag (SceneChange::isLoading),
// the play-time count (MetrixAnalytics) and the save store. A process runs the game once, so
// only a new run in the same process (the test worlds) needs this.

namespace ts::game {

// Puts all of it back as a fresh process has it; the save store is closed without saving and
// forgets its place (configure it again before the next run uses it).
void ResetGameProcessState();

}  // namespace ts::game
