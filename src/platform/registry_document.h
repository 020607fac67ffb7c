#pragma once

#include "platform/registry.h"

#include <optional>
#include <string>
#include <vector>

// A hive file as it was read: its sections with their value lines, in file
// order, with every line this code does not understand kept as it was. The
// registry reads values from it and replays its own changes onto it.
namespace regdoc {

using KeyPath = std::vector<std::string>;

// One line of a section: a value this code understands, or a line kept
// exactly as it was read (comments, values of other types, garbage) so that a
// save never loses what another writer put there.
struct Entry {
    std::optional<RegistryValue> value;
    // The value name; for a kept line, the name it assigns to, if any, so
    // that writing that name replaces the line instead of doubling the value.
    std::optional<std::string> name;
    // Kept lines only; continuation lines of a hex value are joined with LF.
    std::string text;
};

struct Section {
    // Sections of roots this hive does not hold, and headers that cannot be
    // read, are carried through verbatim with all their lines.
    bool understood = false;
    RegistryRoot root = RegistryRoot::CurrentUser;
    KeyPath path;
    std::string header;
    std::vector<Entry> entries;
};

struct Document {
    // Lines before the first section, apart from the file header and blanks.
    std::vector<std::string> preamble;
    std::vector<Section> sections;
};

// One remembered write, replayed onto the file as it is on disk at save time.
struct Change {
    enum class Kind { SetValue, SetValueIfAbsent, DeleteValue, DeleteKey };
    Kind kind = Kind::SetValue;
    RegistryRoot root = RegistryRoot::CurrentUser;
    KeyPath path;
    std::string name;
    RegistryValue value;
};

// Whether path is key or lies below it (names compare without case).
bool isAtOrBelow(const KeyPath &path, const KeyPath &key);
// The understood section of exactly this key, or null.
const Section *findSection(const Document &document, RegistryRoot root, const KeyPath &path);
Section *findSection(Document &document, RegistryRoot root, const KeyPath &path);
// The understood value of this name in the section, or null.
const Entry *findValue(const Section &section, const std::string &name);
// Applies one change; returns whether the document changed.
bool applyChange(Document &document, const Change &change);

// The hive's text (decoded and split into sections of the given roots) and back.
Document parseDocument(std::string bytes, const std::vector<RegistryRoot> &roots);
std::string serialize(const Document &document);

} // namespace regdoc
