/*
 * Collects every font family Qt reports as installed and lets shell::fontFace choose which of them
 * stands for the configured face.
 */
#include "app/configured_font_qt.h"

#include "app/shell_logic.h"

#include <QFontDatabase>
#include <QStringList>

#include <vector>

QString configuredFontFamily(const std::string &face)
{
    std::vector<std::string> installed;
    for (const QString &family : QFontDatabase::families())
        installed.push_back(family.toStdString());
    return QString::fromStdString(shell::fontFace(face, installed));
}
