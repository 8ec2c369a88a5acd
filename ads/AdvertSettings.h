#pragma once

// The advertising settings compiled into the app. The two identifiers are issued by the
// advertising service for this app; until it has issued them they are placeholders, which
// the local stand-in service accepts as they are.

#include <string_view>

namespace advertSettings {

inline constexpr std::string_view applicationId = "app00000000000000000";
// The app's one interstitial zone.
inline constexpr std::string_view interstitialZoneId = "vz00000000000000000";

// The local stand-in service: how long a request takes to fill and how long a filled
// advert stays fresh, in seconds of the app clock.
inline constexpr float fillDelaySeconds = 1.0f;
inline constexpr float expirySeconds = 600.0f;

// After a failed request the app asks again after this long, doubling the wait after
// every further failure up to the longest, until a request is filled.
inline constexpr float retryFirstSeconds = 30.0f;
inline constexpr float retryLongestSeconds = 600.0f;

}  // namespace advertSettings
