// The parts of a batch conversion that need no window: which files a list of dropped or chosen
// paths stands for, the options taken from the settings, and the texts of the status line.
#pragma once

#include <QString>
#include <QStringList>

#include "config/Config.h"
#include "convert/Converter.h"

// Folders become the "*.xml" files directly inside them (any letter case, sorted by name, no
// subfolders); existing files are kept whatever their extension; everything else is dropped.
// Input order and duplicates are kept.
QStringList ExpandInputPaths(const QStringList& paths);

// The conversion options of one batch; a fixed folder counts only when one is set.
TConvertOptions ConvertOptionsFrom(const TConfig& config);

// "Wandle um (2 von 5): name.xml …"
QString ProgressText(int index, int count, const QString& filePath);

struct TStatusText {
    QString Text;
    bool IsError = false;
};

// The status line after a batch; lastTarget is the PDF of the last converted file.
TStatusText SummaryText(int successes, int failures, const QString& lastTarget);

// The status line after a batch that was cancelled once `done` of `count` files had come back.
TStatusText CancelledText(int done, int count, int successes, int failures);
