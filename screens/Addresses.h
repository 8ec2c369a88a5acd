#pragma once

// The two addresses the main menu opens. Compiled in; replace them for a release build.

namespace addresses {

inline constexpr const char* kStorePage = "market://details?id=org.fqtype.app";
inline constexpr const char* kSocialPage = "https://www.instagram.com/fqtype.app/";

}  // namespace addresses
