/*
 * Keeps a hive as a list of sections in file order. A section is understood when its header parses
 * and names one of the hive's roots; other sections and unparsed lines are held verbatim.
 * parseDocument builds the list using hash maps from case-folded names to indices. applyChange
 * edits it in place and reports whether anything changed. serialize writes it back, reformatting
 * understood headers and values and copying kept text unchanged.
 */
#include "platform/registry_document.h"

#include "platform/registry_text.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace regdoc {

// ---- the document -------------------------------------------------------

bool isAtOrBelow(const KeyPath &path, const KeyPath &key)
{
    // True when key is a case-insensitive prefix of path; for example, "Software\Foo\Bar" is at or
    // below "SOFTWARE\foo". An empty key matches every path.
    if (path.size() < key.size())
        return false;
    for (size_t i = 0; i < key.size(); ++i) {
        if (!regtext::sameName(path[i], key[i]))
            return false;
    }
    return true;
}

bool isSection(const Section &section, RegistryRoot root, const KeyPath &path)
{
    // Equal length plus a prefix match means the same key in any spelling.
    return section.understood && section.root == root && section.path.size() == path.size()
        && isAtOrBelow(section.path, path);
}

// One template serves const and non-const documents, returning a pointer of matching constness to
// the first understood section with that exact key.
template <typename Doc>
auto findSectionOf(Doc &document, RegistryRoot root, const KeyPath &path) -> decltype(&document.sections[0])
{
    for (auto &section : document.sections) {
        if (isSection(section, root, path))
            return &section;
    }
    return nullptr;
}

bool hasName(const Entry &entry, const std::string &name)
{
    return entry.name && regtext::sameName(*entry.name, name);
}

const Entry *findValue(const Section &section, const std::string &name)
{
    for (const Entry &entry : section.entries) {
        // Only parsed values count; a kept line that merely names the value is skipped.
        if (entry.value && hasName(entry, name))
            return &entry;
    }
    return nullptr;
}

// A new key takes the spelling of the keys above it that exist already, so
// one parent never shows up under two spellings.
KeyPath spellingOf(const Document &document, RegistryRoot root, KeyPath path)
{
    // Each level takes the spelling of the first understood section at or below that prefix. For
    // example, if "Software\Foo" exists, a new "SOFTWARE\foo\Bar" becomes "Software\Foo\Bar".
    // Levels that no section reaches keep the caller's spelling.
    for (size_t i = 0; i < path.size(); ++i) {
        KeyPath prefix(path.begin(), path.begin() + ptrdiff_t(i) + 1);
        for (const Section &section : document.sections) {
            if (section.understood && section.root == root && isAtOrBelow(section.path, prefix)) {
                path[i] = section.path[i];
                break;
            }
        }
    }
    return path;
}

bool setValue(Document &document, const Change &change)
{
    bool changed = false;
    Section *section = findSectionOf(document, change.root, change.path);
    if (!section) {
        Section created;
        created.understood = true;
        created.root = change.root;
        created.path = spellingOf(document, change.root, change.path);
        document.sections.push_back(std::move(created));
        section = &document.sections.back();
        changed = true;
    }
    std::vector<Entry> &entries = section->entries;
    auto first = std::find_if(
        entries.begin(), entries.end(), [&](const Entry &entry) { return hasName(entry, change.name); });
    // A name not yet present is appended after the key's existing lines.
    if (first == entries.end()) {
        entries.push_back(Entry { change.value, change.name, {} });
        return true;
    }
    // The first line with the name may be a kept line that only names the value. It then becomes a
    // parsed value and its raw text is dropped, so serialize formats it afresh.
    if (!first->value || *first->value != change.value) {
        first->value = change.value;
        first->text.clear();
        changed = true;
    }
    // Later lines for the same name (duplicates, values of other types) would
    // win when the file is read elsewhere; they go.
    size_t firstIndex = size_t(first - entries.begin());
    auto later = std::remove_if(entries.begin() + ptrdiff_t(firstIndex) + 1, entries.end(),
        [&](const Entry &entry) { return hasName(entry, change.name); });
    // A change is also reported when only later lines were removed. For example, the value already
    // holds the new data but a later kept line names it too; that line goes and true is returned.
    changed = changed || later != entries.end();
    entries.erase(later, entries.end());
    return changed;
}

bool deleteValue(Document &document, const Change &change)
{
    Section *section = findSectionOf(document, change.root, change.path);
    if (!section)
        return false;
    // Removes every line carrying the name, parsed or kept, and reports a change only if at least
    // one went.
    return std::erase_if(section->entries, [&](const Entry &entry) { return hasName(entry, change.name); })
        > 0;
}

bool deleteKey(Document &document, const Change &change)
{
    // The root itself is never deleted, since an empty path would match every section.
    if (change.path.empty())
        return false;
    return std::erase_if(document.sections, [&](const Section &section) {
        // Removes the key's own section and every section below it, in any spelling. Kept sections
        // are never touched.
        return section.understood && section.root == change.root && isAtOrBelow(section.path, change.path);
    }) > 0;
}

// Whether the change's value name has a line in its key, of any type.
bool hasValue(Document &document, const Change &change)
{
    const Section *section = findSectionOf(document, change.root, change.path);
    return section && std::any_of(section->entries.begin(), section->entries.end(), [&](const Entry &entry) {
        return hasName(entry, change.name);
    });
}

// Returns whether the document changed.
bool applyChange(Document &document, const Change &change)
{
    switch (change.kind) {
    case Change::Kind::SetValue:
        return setValue(document, change);
    case Change::Kind::SetValueIfAbsent:
        // The absence test counts kept lines too, so a value present only in a form the parser
        // does not understand is not overwritten.
        return !hasValue(document, change) && setValue(document, change);
    case Change::Kind::DeleteValue:
        return deleteValue(document, change);
    case Change::Kind::DeleteKey:
        return deleteKey(document, change);
    }
    return false;
}

// ---- reading and writing the text -----------------------------------------

// The names of a hive compare without regard to ASCII case; these keys let
// the parser find a section or a value by its name in constant time, so a
// hive of many values loads in time linear in its size.
std::string foldedName(std::string_view name)
{
    std::string folded(name);
    for (char &c : folded) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

std::string sectionKey(RegistryRoot root, const KeyPath &path)
{
    // The root's enum number leads the key so equal paths under different roots stay distinct. For
    // example, CurrentUser with {"Software","Foo"} gives "0\software\foo".
    std::string key(1, static_cast<char>('0' + static_cast<int>(root)));
    for (const std::string &part : path) {
        key += '\\';
        key += foldedName(part);
    }
    return key;
}

struct Parser {
    Document &document;
    const std::vector<RegistryRoot> &roots;
    std::unordered_map<std::string, size_t> sections; // understood ones, by sectionKey
    // One map is pushed for every section, kept ones included, so a section index addresses both
    // document.sections and values.
    std::vector<std::unordered_map<std::string, size_t>> values; // per section: value entry by folded name

    // Returns the index of the section the following lines belong to.
    // Repeated headers of one key continue the first section of that key.
    size_t openSection(std::string_view line)
    {
        std::optional<regtext::SectionHeader> header = regtext::parseSectionHeader(line);
        // A header that does not parse, or names a root this hive does not hold, starts a kept
        // section. That section stores the line verbatim and never merges with another.
        const bool held = header && std::find(roots.begin(), roots.end(), header->root) != roots.end();
        std::string key;
        if (held) {
            key = sectionKey(header->root, header->path);
            if (const auto found = sections.find(key); found != sections.end())
                return found->second;
        }
        Section section;
        section.understood = held;
        if (held) {
            section.root = header->root;
            section.path = std::move(header->path);
            sections.emplace(std::move(key), document.sections.size());
        } else {
            section.header = std::string(line);
        }
        document.sections.push_back(std::move(section));
        values.emplace_back();
        return document.sections.size() - 1;
    }

    void addLine(size_t index, std::string_view line)
    {
        Section &section = document.sections[index];
        if (!section.understood) {
            section.entries.push_back(Entry { std::nullopt, std::nullopt, std::string(line) });
            return;
        }
        if (std::optional<regtext::ValueLine> parsed = regtext::parseValueLine(line)) {
            // A value given twice takes the later data, as an import would.
            auto [found, added] = values[index].try_emplace(foldedName(parsed->name), section.entries.size());
            if (!added) {
                // The duplicate line is dropped. The first entry keeps its position and spelling
                // but takes the later data.
                section.entries[found->second].value = std::move(parsed->value);
                return;
            }
            section.entries.push_back(Entry { std::move(parsed->value), std::move(parsed->name), {} });
            return;
        }
        // Any other line is kept verbatim, with whatever name assignedName finds in it, so
        // deleteValue and the absence test still see it.
        section.entries.push_back(Entry { std::nullopt, regtext::assignedName(line), std::string(line) });
    }
};

Document parseDocument(std::string bytes, const std::vector<RegistryRoot> &roots)
{
    Document document;
    Parser parser { document, roots, {}, {} };
    const std::string text = regtext::decodeFile(std::move(bytes));
    const std::vector<std::string_view> lines = regtext::splitLines(text);
    // A leading file header line is skipped, since serialize always writes its own.
    size_t first = !lines.empty() && regtext::trimRight(lines[0]) == regtext::kFileHeader ? 1 : 0;
    std::optional<size_t> current;
    // A kept hex value whose line ends in '\' goes on in the next indented line.
    bool continued = false;
    for (size_t i = first; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        if (regtext::isBlank(line)) {
            continued = false;
            continue;
        }
        // Continuation lines are appended to the kept entry's text with a newline between them, so
        // serialize writes them back line for line.
        if (continued && (line[0] == ' ' || line[0] == '\t')) {
            std::string &kept = document.sections[*current].entries.back().text;
            kept += '\n';
            kept += line;
            continued = regtext::trimRight(line).ends_with('\\');
            continue;
        }
        continued = false;
        if (line[0] == '[') {
            current = parser.openSection(line);
        } else if (!current) {
            document.preamble.emplace_back(line);
        } else {
            parser.addLine(*current, line);
            const Section &section = document.sections[*current];
            continued = !section.entries.back().value && regtext::trimRight(line).ends_with('\\');
        }
    }
    return document;
}

std::string serialize(const Document &document)
{
    // The output is the file header and a blank line, then the preamble and a blank line if there
    // is one. Each section follows as its header and lines, then a blank line.
    std::string out = std::string(regtext::kFileHeader) + "\n\n";
    for (const std::string &line : document.preamble)
        out += line + '\n';
    if (!document.preamble.empty())
        out += '\n';
    for (const Section &section : document.sections) {
        out += section.understood ? regtext::formatSectionHeader(section.root, section.path) : section.header;
        out += '\n';
        for (const Entry &entry : section.entries) {
            // Parsed values are rewritten from their data, so their original spacing is lost; kept
            // lines go out exactly as read.
            out += entry.value ? regtext::formatValueLine(*entry.name, *entry.value) : entry.text;
            out += '\n';
        }
        out += '\n';
    }
    return out;
}

Section *findSection(Document &document, RegistryRoot root, const KeyPath &path)
{
    return findSectionOf(document, root, path);
}

const Section *findSection(const Document &document, RegistryRoot root, const KeyPath &path)
{
    return findSectionOf(document, root, path);
}

} // namespace regdoc
