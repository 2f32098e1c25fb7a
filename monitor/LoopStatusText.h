#pragma once

// The status texts the polling windows (the monitor panel and the trend recorder) share: the link,
// the state of the loop, and the question when the network has not been scanned yet.

namespace q740::LoopStatusText {
inline constexpr const char *Online = "ONLINE";
inline constexpr const char *Offline = "OFFLINE";
inline constexpr const char *Demo = " STATUS: DEMO RUNNING";
inline constexpr const char *Active = " STATUS: ACTIVE";
inline constexpr const char *Off = " STATUS: OFF";
inline constexpr const char *NotScanned = "Network has not been scanned!, would you like to scan it now?";
} // namespace q740::LoopStatusText
