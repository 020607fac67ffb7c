/*
 * Looks up each page's address in a machine-wide registry string value, one value per Page. It
 * then opens the address with the system's default handler, or tells the user that none is set.
 */
#include "app/web_pages.h"

#include "platform/process_launcher.h"
#include "platform/prompter.h"
#include "platform/registry.h"
#include "res/format.h"
#include "res/message_texts.h"

namespace webpages {

const char *valueName(Page page)
{
    switch (page) {
    case Page::Home:
        return "HomePage";
    case Page::ExtensionHome:
        return "ExtensionHomePage";
    case Page::MemberMove:
        return "MemberMovePage";
    }
    return "";
}

std::string address(const Registry &registry, Page page)
{
    // A missing or unreadable value gives an empty address, which open treats as not configured.
    return registry.string(RegistryRoot::LocalMachine, kKey, valueName(page)).value_or(std::string());
}

bool open(const Registry &registry, Page page)
{
    const std::string target = address(registry, page);
    if (target.empty()) {
        // The message names the registry value that is missing.
        Prompter::current().show(res::format(res::text::webPageNotConfigured, valueName(page)),
            PromptIcon::Information, PromptButtons::Ok);
        return false;
    }
    // Returns what the launcher reports; no prompt is shown when the launch fails.
    return processlauncher::openWithDefaultHandler(target);
}

} // namespace webpages
