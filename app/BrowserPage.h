#pragma once
// What the page of the browser build adds to a window run: a hidden tab is an app in the
// background, as on a phone, and its frames slow to a trickle instead of stopping.

namespace ts::app {

// Call once the window is open and before the browser's main loop starts. Does nothing outside a
// browser.
void FollowPageVisibility();

// Tells the page that a frame has been run and drawn, and how long its work took (the page shows
// nothing of it; tests and measurements read it).
void ReportFrameToPage(double milliseconds);

}  // namespace ts::app
