// The modal "Über Vellumo" dialog: painted header with the program symbol, version and build
// date, the maker's contact lines with clickable links, and system information to copy.
#pragma once

#include <QDateTime>
#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QWidget;

class TAboutForm : public QDialog {
    Q_OBJECT

public:
    explicit TAboutForm(QWidget* parent = nullptr);

    // Builds the dialog; sysInfo holds further lines (separated by LF) for the system information.
    void Build(const QString& iniFileName, const QString& sysInfo);

    // A value of the section "Hersteller" of the settings file; fallback when the file or the key is absent.
    QString MakerValue(const QString& key, const QString& fallback) const;

private:
    void Copy();

    QString FIniFileName;
    QPlainTextEdit* FInfo = nullptr;
    QWidget* FHeader = nullptr;
};

// Shows the about dialog modally.
void ShowAbout(const QString& iniFileName, const QString& sysInfo, QWidget* parent = nullptr);

// The program's version as the build set it; "?" when it has none.
QString AppVersion();

// The modification time of the program's executable; invalid when it cannot be read.
QDateTime BuildDate();

// The target of a maker's web address: the address itself when it starts with "http"
// (any case), else the address behind "https://".
QString WebLinkTarget(const QString& web);
