#include "services/web_links.hpp"

namespace wf::links {

const char* privacyPolicy() { return WINGFIRE_PRIVACY_POLICY_URL; }
const char* developerPage() { return WINGFIRE_DEVELOPER_PAGE_URL; }
const char* storePage() { return WINGFIRE_STORE_PAGE_URL; }

}  // namespace wf::links
