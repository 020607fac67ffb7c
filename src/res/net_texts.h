#pragma once

#include <string_view>

// Texts of the network services: the messages they show, and the lines they
// write into the communication log (shown to the user by "通信ログ(&L)").
// Texts that take arguments keep their printf placeholders.
namespace res::net {

// Message boxes.
inline constexpr std::string_view proxyAuthFailed = "プロキシサーバーの認証に失敗しました。";
inline constexpr std::string_view serverMessage
    = "下記のメッセージを、広告所在情報サーバーから取得しました。";
inline constexpr std::string_view reloadOnAdTab = "広告のタブが選択されているときは、再読込できません。";
// The answer of the required-version notice when no page is opened.
inline constexpr std::string_view upgradeSoon
    = "恐れ入りますが、バージョンアップは近日中に必ず行ってください。";
inline constexpr std::string_view versionRefused = "このバージョンはご利用になれません。";

// Status line of the proxy dialog when the password goes to the desktop's
// secret store (wording ours).
inline constexpr std::string_view proxySecretStore
    = "パスワードは、デスクトップのパスワード保管サービス（Secret Service）に保存されます。";

// Lines of the HTTP client.
inline constexpr std::string_view connecting = " に接続中です。";
inline constexpr std::string_view connectingTo = " に接続します。";
inline constexpr std::string_view requestSent = "要求を送信しました。サーバーのレスポンスを待っています。";
inline constexpr std::string_view statusReceived = "HTTPステータスコード %d を受信しました。";
inline constexpr std::string_view authRequired = "認証情報の付加要求を受信しました：";
inline constexpr std::string_view redirected = "リダイレクトの要求を受信しました(302):";
inline constexpr std::string_view proxyAuthGivenUp
    = "Proxy Authentication Required を受信しましたが、処理できませんでした。(407)";
inline constexpr std::string_view responseReceived = "サーバーのレスポンスを受信しました。";
inline constexpr std::string_view aborting = "通信を中止します。";
// A request that was never sent: the address is not one the client can use
// (wording ours).
inline constexpr std::string_view badAddress = "アドレスが正しくありません：";
// An answer larger than the client accepts (wording ours).
inline constexpr std::string_view responseTooLarge = "サーバーのレスポンスが大きすぎます。";

// Lines of the advertisement manager.
inline constexpr std::string_view workerStarting = "広告表示の処理を開始します。";
inline constexpr std::string_view statusCodeError = "HTTP StatusCode %d が発生しました。";
inline constexpr std::string_view requestFailed = "サーバーへの要求に失敗しました。";
inline constexpr std::string_view fetchErrorFrom = "からの情報取得エラー：";
inline constexpr std::string_view locationEmpty = "広告所在情報の取得に失敗しました(E0200)。";
inline constexpr std::string_view locationExpired = "広告所在情報のキャッシュが期限切れです。";
inline constexpr std::string_view locationBroken = "広告所在情報のキャッシュが壊れています。";
inline constexpr std::string_view adInfoBroken = "広告情報のキャッシュが壊れています。";
inline constexpr std::string_view adInfoFromCache = "広告情報はキャッシュを利用します。";
inline constexpr std::string_view locationFromCache = "広告所在情報は、キャッシュを利用します。";
inline constexpr std::string_view locationFromServer = "広告所在情報を、サーバーから取得します。";
inline constexpr std::string_view locationFailed = "広告所在情報の取得に失敗しました。";
inline constexpr std::string_view adInfoFromServer = "広告情報をサーバーから取得します。";
inline constexpr std::string_view adInfoExpired = "広告情報を取得しましたが、期限切れでした。";
inline constexpr std::string_view adInfoUnusable
    = "広告情報を取得しましたが、利用可能なものではありませんでした。";
inline constexpr std::string_view adInfoFailed = "広告情報の取得に失敗しました。";
inline constexpr std::string_view textAdFromServer = "テキスト広告情報をサーバーから取得します。";
inline constexpr std::string_view textAdExpired = "テキスト広告情報を取得しましたが、期限切れでした。";
inline constexpr std::string_view textAdUnusable
    = "テキスト広告情報を取得しましたが、利用可能なものではありませんでした。";
inline constexpr std::string_view textAdFailed = "テキスト広告情報の取得に失敗しました。";
inline constexpr std::string_view bannerExpired = "バナーの掲載期限が切れています。";
inline constexpr std::string_view reloadRequested = "再読込が要求されましたのでキャッシュを削除します。";
// The new-version notice.
inline constexpr std::string_view newVersionTitle = "Plannora よりお知らせ";
inline constexpr std::string_view newVersionHeading = "Plannora の新しいバージョンが公開されています。";
inline constexpr std::string_view requiredHeading
    = "サーバーが新しいバージョンの Plannora を要求しています。";
inline constexpr std::string_view newVersionLabel = "新しいバージョン：";
inline constexpr std::string_view requiredVersionLabel = "サーバーの要求するバージョン：";
inline constexpr std::string_view runningVersionLabel = "利用中のバージョン：";
inline constexpr std::string_view openPageChoice = "ダウンロードのページを開く";
inline constexpr std::string_view downloadChoice = "ダウンロードする";
inline constexpr std::string_view nothingChoice = "何もしない";
inline constexpr std::string_view showEveryTime = "バージョンアップするまで毎回表示する";
inline constexpr std::string_view notToday = "今日はもう表示しない";
inline constexpr std::string_view notForThreeDays = "3日間表示しない";

// Lines of the advertisement windows.
inline constexpr std::string_view browserUnavailable1 = "ブラウザ部品が利用できません(1)。";
inline constexpr std::string_view tabBrowserNotMade
    = "ブラウザの作成に失敗したため、タブ広告を表示できません。";
// No ad-location address is configured on this machine (wording ours).
inline constexpr std::string_view noAdLocation
    = "広告所在情報のアドレス（AdLocation）が設定されていないため、通信は行いません。";

} // namespace res::net
