#pragma once

// The frame's title.
inline constexpr const char *FrameTitle = "Tolvane 96 For Windows";

// Icon groups 20 (the frame) and 30 (document windows), and the help page.
inline constexpr const char *FrameIcon = ":/icons/frame.png";
inline constexpr const char *DocumentIcon = ":/icons/document.png";
inline constexpr const char *HelpPage = ":/help/tolvane.html";
