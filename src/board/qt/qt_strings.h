#pragma once

#include <QString>
#include <QStringList>
#include <string_view>

// Texts of the string table as Qt wants them.

inline QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// "説明 (*.csv)|*.csv|全てのファイル (*.*)|*.*||" as Qt wants it: the
// descriptions joined by ";;", each naming its patterns in brackets.
inline QString qtFileFilter(std::string_view stored)
{
    const QStringList parts = qs(stored).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString &description = parts[i];
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << (description.contains(QLatin1Char('(') + patterns + QLatin1Char(')'))
                ? description
                : description + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return filters.join(QStringLiteral(";;"));
}
