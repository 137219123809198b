// The colours of the load-set report.
#pragma once

namespace karnwell::loadset {

// A reserve factor below 1: the window's red.
inline constexpr const char* kFailColour = "#ff0000";
inline constexpr const char* kOkColour = "#1f5fbf";
// The frame around each plot, a colour used for nothing else on the page,
// so that a picture of the page shows where a plot begins.
inline constexpr const char* kPlotFrameColour = "#4b5a69";

}  // namespace karnwell::loadset
