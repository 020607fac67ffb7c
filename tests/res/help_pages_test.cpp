// The help and the administrator's guide: every page and picture a page
// links to exists, every anchor named in a link is on its page, and every
// page is reached from the contents page and leads back to it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kHelp = fs::path(VELMORA_SOURCE_DIR) / "src" / "res" / "help";

std::string readText(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<fs::path> pages()
{
    std::vector<fs::path> found;
    for (const auto &entry : fs::recursive_directory_iterator(kHelp))
        if (entry.is_regular_file() && entry.path().extension() == ".html")
            found.push_back(entry.path());
    return found;
}

struct Link {
    std::string attribute; // href or src
    fs::path target; // resolved, without the anchor
    std::string anchor;
};

// The links of a page to files of the help (addresses of other sites and
// bare anchors of the page itself are left out; the latter are returned with
// the page as target).
std::vector<Link> linksOf(const fs::path &page)
{
    static const std::regex pattern(R"re((href|src)="([^"]*)")re");
    const std::string text = readText(page);
    std::vector<Link> links;
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) {
        const std::string value = (*it)[2];
        if (value.find("://") != std::string::npos || value.rfind("mailto:", 0) == 0)
            continue;
        const size_t hash = value.find('#');
        const std::string file = value.substr(0, hash);
        Link link { (*it)[1], file.empty() ? page : (page.parent_path() / file).lexically_normal(),
            hash == std::string::npos ? std::string() : value.substr(hash + 1) };
        links.push_back(link);
    }
    return links;
}

bool hasAnchor(const fs::path &page, const std::string &anchor)
{
    return readText(page).find("id=\"" + anchor + "\"") != std::string::npos;
}

} // namespace

TEST(HelpPages, EveryLinkedFileAndAnchorExists)
{
    const std::vector<fs::path> all = pages();
    ASSERT_FALSE(all.empty());
    for (const fs::path &page : all) {
        for (const Link &link : linksOf(page)) {
            EXPECT_TRUE(fs::is_regular_file(link.target))
                << page.lexically_relative(kHelp) << ": " << link.attribute << " " << link.target;
            if (!link.anchor.empty() && fs::is_regular_file(link.target))
                EXPECT_TRUE(hasAnchor(link.target, link.anchor))
                    << page.lexically_relative(kHelp) << ": no id \"" << link.anchor << "\" in "
                    << link.target.lexically_relative(kHelp);
        }
    }
}

TEST(HelpPages, EveryPageIsReachedFromTheContentsAndLeadsBack)
{
    const fs::path contents = (kHelp / "index.html").lexically_normal();
    ASSERT_TRUE(fs::is_regular_file(contents));
    std::set<fs::path> fromContents;
    for (const Link &link : linksOf(contents))
        if (link.attribute == "href")
            fromContents.insert(link.target);
    for (const fs::path &page : pages()) {
        const fs::path normal = page.lexically_normal();
        if (normal == contents)
            continue;
        EXPECT_TRUE(fromContents.count(normal)) << normal.lexically_relative(kHelp) << " is not in the contents";
        bool back = false;
        for (const Link &link : linksOf(page))
            back = back || (link.attribute == "href" && link.target == contents);
        EXPECT_TRUE(back) << normal.lexically_relative(kHelp) << " has no link to the contents";
    }
}

TEST(HelpPages, EveryPictureIsUsed)
{
    std::set<fs::path> used;
    for (const fs::path &page : pages())
        for (const Link &link : linksOf(page))
            if (link.attribute == "src")
                used.insert(link.target);
    const fs::path images = kHelp / "images";
    ASSERT_TRUE(fs::is_directory(images));
    for (const auto &entry : fs::directory_iterator(images))
        EXPECT_TRUE(used.count(entry.path().lexically_normal())) << entry.path().filename() << " is not shown anywhere";
}
