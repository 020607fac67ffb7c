#pragma once

#include <string>

class Registry;

// The web pages some commands open: the program's home page, the extension
// kit's, and the guide to moving members between groups. No address is
// built in; an organisation names its own pages in the machine-wide
// settings (string values under "Software\Velmora\Plannora").
namespace webpages {

enum class Page { Home, ExtensionHome, MemberMove };

constexpr const char *kKey = "Software\\Velmora\\Plannora";

// The registry value that names the page.
const char *valueName(Page page);
// The configured address; empty when none is.
std::string address(const Registry &registry, Page page);
// Opens the page in the user's browser, or says that none is configured.
// True when a browser was started.
bool open(const Registry &registry, Page page);

} // namespace webpages
