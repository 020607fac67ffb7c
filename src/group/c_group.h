#pragma once

#include "group/group_member.h"
#include "platform/deny_write_file.h"
#include "storage/member_directory.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class HolidayCalendar;
class TypePalette;
class TypicalSchedules;

// Bits of a group's flags word. Bits 16-31 hold the lowest program version
// (times 100) allowed to open the group; bits not named here belong to other
// versions of the program and are kept as they are.
namespace groupflags {
constexpr uint32_t ShareHolidays = 0x01; // NAME_holiday.txt beside the group file
constexpr uint32_t ShareTypes = 0x02; // NAME.type
constexpr uint32_t ShareTypicals = 0x04; // NAME.dat
constexpr uint32_t ModesLocked = 0x08; // restriction modes cannot be changed
constexpr uint32_t ProtectionOff = 0x10; // schedules carry no protection text
constexpr uint32_t SharingBits = ShareHolidays | ShareTypes | ShareTypicals;
} // namespace groupflags

// The open group: its name, flags and members in display order, kept in one
// ".group" file on a shared folder that every user's program reads and
// writes directly.
//
// Reading takes no lock. Changes happen only in edit mode, which holds the
// file with deny-write for as long as it lasts, so one machine at a time
// edits a group; entering it re-reads the file so that every edit starts
// from the latest saved state, and every member edit is saved at once.
//
// Failures are shown to the user through the prompter and returned as
// false or -1.
class CGroup : public MemberDirectory {
public:
    // This program's version times 100: groups that demand a later one are
    // not opened.
    static constexpr int kProgramVersion = 381;
    // Files written by a later format (301 and up) are read but not edited.
    static constexpr int32_t kFormatVersion = 300;
    // Groups holding references need at least this version to open.
    static constexpr int kReferenceMinimumVersion = 310;

    // What the group needs from the rest of the program. Every part may be
    // left empty; the matching step is then skipped.
    struct Environment {
        // The configured user name, stored as the last editor on save.
        std::string userName;
        // The user's default typical-schedule file.
        std::string userTypicalFile;
        // The process-wide holiday calendar, type palette and typical
        // schedules, loaded from the group's shared files or the user's own.
        HolidayCalendar *holidays = nullptr;
        TypePalette *types = nullptr;
        TypicalSchedules *typicals = nullptr;
        // The member selected when the group was last left, by group name.
        std::function<std::string(const std::string &groupName)> loadSelected;
        std::function<void(const std::string &groupName, const std::string &memberCode)> storeSelected;
        // The diagnostic log.
        std::function<void(std::string_view text, int number)> log;
    };

    CGroup() = default;
    explicit CGroup(Environment environment)
        : m_environment(std::move(environment))
    {
    }
    ~CGroup() override = default;
    CGroup(const CGroup &) = delete;
    CGroup &operator=(const CGroup &) = delete;

    void setEnvironment(Environment environment) { m_environment = std::move(environment); }
    const Environment &environment() const { return m_environment; }

    // Opens a group file (an empty path re-reads the current one), resolves
    // its references, loads the shared files its flags ask for and selects
    // the member selected last time. A damaged file keeps the members read
    // before the damage, says so and returns false.
    bool ReadFile(const std::string &path = {});
    // Makes a new, empty group in a file (asking first when the file has
    // content) and leaves it in edit mode with the file written.
    bool create(const std::string &path, const StoredText &name, uint32_t flags);
    // Remembers the selection and forgets the group.
    void close();

    // Edit mode. ask shows the explanation first (OK/Cancel).
    bool enterEditMode(bool ask);
    // Enters edit mode and follows the member at index through the re-read
    // that brings (another machine may have moved or deleted it); false when
    // it is gone.
    bool enterEditModeFor(int &index, bool ask = true);
    void leaveEditMode() { m_editFile.close(); }
    bool isInEditMode() const { return m_editFile.isOpen(); }
    // Writes the whole group through the edit hold (entering edit mode when
    // needed). The previous file is kept beside it as NAME.group.bak first.
    bool save();

    // The group dialog's properties; message 57412 when a sharing bit changes.
    bool setProperties(const StoredText &name, uint32_t flags);

    // Member edits: each enters edit mode first and saves afterwards.
    // addMember and addReference return the new row, else -1.
    // Texts are as the member dialog made them (see StoredText::fromEdit).
    int addMember(const StoredText &name, const StoredText &code, const StoredText &remarks, bool noOverlap,
        int position = -1);
    bool changeMember(
        int index, const StoredText &name, const StoredText &code, const StoredText &remarks, bool noOverlap);
    // ask: the question "メンバー「%s」を削除します。" first (callers that
    // asked before entering edit mode pass false).
    bool deleteMember(int index, bool ask = true);
    // Asks whether the member at index is to be deleted; true on OK.
    bool confirmDelete(int index) const;
    bool moveMember(int from, int to);
    bool moveUp(int index) { return index > 0 && moveMember(index, index - 1); }
    bool moveDown(int index) { return moveMember(index, index + 1); }
    // order[i] is the row that becomes row i; a permutation of every row.
    bool reorder(const std::vector<int> &order);
    int addReference(const std::string &groupPath, const StoredText &code, int position = -1);
    // Stores changed stored fields of one member (flags, password data) and
    // saves; the caller entered edit mode with enterEditModeFor.
    bool replaceMember(int index, const GroupMember &member);

    const std::vector<GroupMember> &members() const { return m_members; }
    int count() const { return static_cast<int>(m_members.size()); }
    const GroupMember *member(int index) const;
    // Codes compare byte for byte; the first member with the code counts.
    const GroupMember *findByCode(const StoredText &code) const;
    int indexOfCode(const StoredText &code) const;
    bool isCodeUnused(const StoredText &code) const { return indexOfCode(code) < 0; }

    int selected() const { return m_selected; }
    void select(int index) { m_selected = index >= 0 && index < count() ? index : -1; }

    // The name for display (UTF-8), and as stored.
    std::string name() const { return m_name.utf8(); }
    const StoredText &storedName() const { return m_name; }
    const std::string &path() const { return m_path; }
    const std::string &lastEditor() const { return m_lastEditor; }
    int32_t formatVersion() const { return m_formatVersion; }
    uint32_t flags() const { return m_flags; }
    int minimumVersion() const { return static_cast<int>(m_flags >> 16); }
    bool restrictionModesLocked() const { return m_flags & groupflags::ModesLocked; }
    bool protectionDisabled() const { return m_flags & groupflags::ProtectionOff; }
    // A type file of the group was found and loaded.
    bool typeFileShared() const { return m_typeFileShared; }
    // The path of a file named after the group: its path without the
    // extension and the suffix ("_holiday.txt"), looked up without regard
    // to letter case; empty when there is no such file.
    std::string sharedFile(const std::string &suffix) const;

    // The month file's questions about a member.
    bool allowsOverlap(const StoredText &memberCode) const override;
    int restrictionMode(const StoredText &memberCode) const override;

private:
    bool holdForEdit();
    enum class Load { Complete, Damaged, Refused };
    Load load(std::string_view bytes, bool quiet);
    bool readBytes(const std::string &path, std::string &bytes);
    void resolveReferences();
    bool resolve(GroupMember &member, std::vector<std::pair<std::string, std::vector<GroupMember>>> &groups);
    void loadSharedFiles();
    void storeSelection() const;
    void restoreSelection();
    void renumber();
    void clear();
    bool writeBackup(const std::string &bytes);
    std::string storedReferencePath(const std::string &target) const;
    // Saves; on failure puts the members and flags back as they were.
    bool saveOrRestore(std::vector<GroupMember> previous, uint32_t previousFlags);

    Environment m_environment;
    std::vector<GroupMember> m_members;
    int m_selected = -1;
    StoredText m_name;
    std::string m_path;
    std::string m_lastEditor;
    int32_t m_formatVersion = kFormatVersion;
    uint32_t m_flags = 0;
    DenyWriteFile m_editFile;
    bool m_typeFileShared = false;
};
