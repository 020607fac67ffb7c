/*
 * Builds the member column's right-click menu as a new vector on each call, because its
 * restriction submenu depends on whether the extension kit is installed.
 */
#include "res/member_menu.h"

namespace res {

std::vector<MenuItem> memberContextMenu(bool extensionInstalled)
{
    using C = Command;
    std::vector<MenuItem> restrictions;
    if (extensionInstalled) {
        // With the kit, the submenu matches the main menu's メンバー restriction entries; the
        // default-constructed {} entry is a separator (command None, empty text).
        restrictions = {
            { C::RestrictNone, "誰でも自由にスケジュールを登録できる(&F)", {}, {} },
            { C::RestrictPassword, "スケジュール登録時にパスワードを求める(&N)", {}, {} },
            { C::RestrictTentative, "仮登録しかさせない(&T)", {}, {} },
            {},
            { C::SetPersonalPassword, "このメンバーの本人パスワードを設定(&P)", {}, {} },
            { C::SetRegistrationPassword, "このメンバーの登録用パスワードを設定(&Q)", {}, {} },
        };
    } else {
        // The notice has command None but does have text, so a builder cannot take it for a
        // separator.
        restrictions = {
            { C::None, "拡張キットがインストールされていません。", {}, {} },
            { C::ExtensionAbout, "拡張キットについて(&H)", {}, {} },
        };
    }
    // The restriction entry has command None plus children, which makes it a submenu title.
    // ChangeMember appears twice (変更 and プロパティ), so both items run the same command.
    return {
        { C::AddMember, "新しいメンバーの挿入(&I)", {}, {} },
        { C::AddReference, "他のグループのメンバーへの参照を挿入(&R)", {}, {} },
        { C::ChangeMember, "変更(&M)", {}, {} },
        { C::DeleteMember, "削除(&D)", {}, {} },
        {},
        { C::None, "このメンバーへの登録制限など(&E)", {}, std::move(restrictions) },
        {},
        { C::SortMembers, "メンバーの並び替え(&S)", {}, {} },
        { C::MemberUp, "一段上へ(&U)", {}, {} },
        { C::MemberDown, "一段下へ(&B)", {}, {} },
        {},
        { C::OpenReferencedGroup, "この参照先のグループを開く(&C)", {}, {} },
        { C::ChangeMember, "プロパティ(&P)", {}, {} },
    };
}

} // namespace res
