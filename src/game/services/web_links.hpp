#pragma once
// The three web pages the game links to, fixed when the game is built (the CMake cache
// variables WINGFIRE_PRIVACY_POLICY_URL, WINGFIRE_DEVELOPER_PAGE_URL and
// WINGFIRE_STORE_PAGE_URL; the build refuses anything but an http or https address).
// The menu opens them; the advertising SDK is given the privacy-policy page.

namespace wf::links {

/// The privacy-policy page.
const char* privacyPolicy();
/// The maker's page in the app store, with the other games.
const char* developerPage();
/// This game's own page in the app store (rating it).
const char* storePage();

}  // namespace wf::links
