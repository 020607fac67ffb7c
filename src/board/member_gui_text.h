#pragma once

#include <QString>
#include <string>
#include <string_view>

// Texts between the program (UTF-8 std::string) and the widgets.
namespace membergui {

inline QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string utf8(const QString &text)
{
    return text.toStdString();
}

} // namespace membergui
