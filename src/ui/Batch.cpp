/*
 * Turns the paths and settings of a batch into the list of files and the conversion options, and
 * builds the status texts shown during and after the conversion. None of these functions touches a
 * window.
 */
#include "ui/Batch.h"

#include <QDir>
#include <QFileInfo>

QStringList ExpandInputPaths(const QStringList& paths)
{
    QStringList files;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (info.isDir()) {
            const QDir folder(path);
            // Only the top level of the folder is listed, so XML files in subfolders are not
            // picked up; an empty folder adds nothing.
            const QStringList names =
                folder.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
            for (const QString& name : names) files << folder.filePath(name);
        } else if (info.exists()) {
            files << path;
        }
    }
    return files;
}

TConvertOptions ConvertOptionsFrom(const TConfig& config)
{
    TConvertOptions options;
    options.Pattern = config.Pattern;
    // In every other output mode OutputDir keeps the default of TConvertOptions.
    if (config.OutputMode == TOutputMode::omFixedFolder) options.OutputDir = config.OutputDir;
    options.Overwrite = config.Overwrite;
    options.EmbedOriginal = config.EmbedOriginal;
    options.PartialAsInvoice = config.PartialAsInvoice;
    options.GiroCode = config.GiroCode;
    options.FontName = config.FontName;
    return options;
}

QString ProgressText(int index, int count, const QString& filePath)
{
    // Only the file name is shown: index 2, count 5 and /data/a.xml give "Wandle um (2 von 5):
    // a.xml …".
    return QStringLiteral("Wandle um (%1 von %2): %3 …")
        .arg(QString::number(index), QString::number(count), QFileInfo(filePath).fileName());
}

TStatusText SummaryText(int successes, int failures, const QString& lastTarget)
{
    // Any failure outranks the success texts and is the only case marked as an error. Zero
    // successes without failures falls through to the count form, "0 ZUGFeRD-PDF-Dateien
    // erstellt."
    if (failures > 0)
        return {QStringLiteral("%1 erstellt, %2 nicht umgewandelt – Meldung siehe Liste.")
                    .arg(QString::number(successes), QString::number(failures)),
                true};
    if (successes == 1) return {QStringLiteral("ZUGFeRD-PDF erstellt: ") + lastTarget, false};
    return {QStringLiteral("%1 ZUGFeRD-PDF-Dateien erstellt.").arg(successes), false};
}
