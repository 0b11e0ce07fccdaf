/*
 * Builds and shows the modal About dialog: a painted header, the program's description, the
 * maker's contact lines, a read-only system information box and two buttons. Maker details come
 * from the "Hersteller" section of the settings file through MakerValue, falling back to built-in
 * defaults. All widgets sit at fixed pixel positions in a dialog of fixed size, with y advancing
 * down the form. ShowAbout creates the form, applies the fill, calls Build and runs it modally;
 * Build must precede exec because it creates every child.
 */
#include "ui/AboutDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSysInfo>

#include <functional>

#include "base/AsciiText.h"
#include "base/Maker.h"
#include "config/IniFile.h"
#include "ui/theme/AppTheme.h"
#include "ui/desktop/DesktopActions.h"
#include "ui/ProgramSymbol.h"
#include "ui/UserMessages.h"

namespace {

// Every geometry below is derived from this client size, which setFixedSize keeps.
constexpr int ClientWidth = 600;
constexpr int ClientHeight = 640;

// The maker shown when the settings file has no "Hersteller" section: the same company the PDFs
// name in their footer; contact lines stay empty until an installation fills them in.
const char* const DefaultMakerName = MakerName;
const char* const DefaultMakerShortName = "Orvanta IT";
const char* const DefaultMakerWeb = "";
const char* const DefaultMakerEMail = "";

const char* const MakerCaption = "Entwickelt und gepflegt von";

QFont headerFont(int pixelSize, bool bold)
{
    QFont font = FormFont();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QString formatBuildDate(const char* format)
{
    const QDateTime date = BuildDate();
    // An invalid date, when the executable's time cannot be read, shows as "unbekannt".
    return date.isValid() ? date.toString(QLatin1String(format)) : QStringLiteral("unbekannt");
}

QString toolChain()
{
#if defined(__clang__)
    // Clang is tested first because it also defines __GNUC__; the format shows the major version,
    // then major.minor.
    const QString compiler = QString("Clang %1 (%1.%2)").arg(__clang_major__).arg(__clang_minor__);
#elif defined(__GNUC__)
    const QString compiler = QString("GCC %1 (%1.%2)").arg(__GNUC__).arg(__GNUC_MINOR__);
#else
    const QString compiler = QStringLiteral("unbekannter Compiler");
#endif
    // Only "linux" is recapitalised; other kernel types are shown as Qt reports them.
    const QString platform = QSysInfo::kernelType() == "linux" ? QStringLiteral("Linux") : QSysInfo::kernelType();
    return QString("%1 (%2 %3, Qt %4)").arg(compiler, platform, QSysInfo::buildCpuArchitecture(), QT_VERSION_STR);
}

// Paints the header: panel background, a 3 px accent strip along the bottom, the program symbol in
// a 96 px square, title and tagline right of it, and the caption and upper-cased short name
// right-aligned 20 px from the edge.
class THeader : public QWidget {
public:
    THeader(QWidget* parent, QString shortName) : QWidget(parent), m_shortName(std::move(shortName)) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        const int w = width(), h = height();
        QPainter painter(this);
        painter.fillRect(rect(), QColor::fromRgba(PanelColor()));
        painter.fillRect(QRect(0, h - 3, w, 3), QColor::fromRgba(AccentColor()));
        DrawSymbol(painter, QRectF(20, 11, 96, 96));

        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setPen(QColor::fromRgba(TextColor()));
        painter.setFont(headerFont(26, true));
        painter.drawText(QRectF(132, 14, w - 20 - 132, 40), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         QStringLiteral("Vellumo"));
        painter.setPen(QColor::fromRgba(MutedTextColor()));
        painter.setFont(headerFont(13, false));
        painter.drawText(QRectF(134, 54, w - 20 - 134, 20), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         QStringLiteral("X-Rechnung (XML) in ZUGFeRD-PDF umwandeln"));
        painter.setFont(headerFont(12, false));
        painter.drawText(QRectF(0, 74, w - 20, 16), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                         QString::fromUtf8(MakerCaption));

        const QFont shortFont = headerFont(21, true);
        const QString shortName = QString::fromStdString(AsciiUpperText(m_shortName.toStdString()));
        // The short name's rectangle is sized from the measured text width plus 4 px, so right
        // alignment ends at w - 20 without clipping.
        const int t = QFontMetrics(shortFont).horizontalAdvance(shortName);
        painter.setPen(QColor::fromRgba(AccentColor()));
        painter.setFont(shortFont);
        painter.drawText(QRectF(w - 20 - t - 4, 86, t + 4, 26), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                         shortName);
    }

private:
    QString m_shortName;
};

// A label that opens its target when clicked.
class TLinkLabel : public QLabel {
public:
    // Plain text format keeps the shown text from being read as rich text; the tooltip shows where
    // a click leads.
    TLinkLabel(const QString& text, QString target, QWidget* parent) : QLabel(text, parent), m_target(std::move(target))
    {
        setTextFormat(Qt::PlainText);
        setCursor(Qt::PointingHandCursor);
        setToolTip(m_target);
    }
    const QString& target() const { return m_target; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Opening only when the release is still inside the label lets the user cancel by dragging
        // away.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            OpenFile(m_target);
    }

private:
    QString m_target;
};

// Reparents the label and gives it a 24 px margin on both sides and a height of the pixel size
// plus 10.
QLabel* addLine(QWidget* parent, QLabel* label, int y, int size, bool bold)
{
    label->setParent(parent);
    label->setTextFormat(Qt::PlainText);
    QFont font = FormFont();
    font.setPixelSize(size);
    font.setBold(bold);
    label->setFont(font);
    label->setGeometry(24, y, ClientWidth - 48, size + 10);
    return label;
}

QString trimRight(QString text)
{
    // Trailing newlines of sysInfo would otherwise leave blank lines before the final line break.
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

}  // namespace

QString AppVersion()
{
    // An empty build-time version string shows as "?".
    const QString version = QStringLiteral(VELLUMO_VERSION);
    return version.isEmpty() ? QStringLiteral("?") : version;
}

QDateTime BuildDate()
{
    // The executable file's last modification time, not a compile-time value; invalid when it
    // cannot be read.
    return QFileInfo(QCoreApplication::applicationFilePath()).lastModified();
}

QString WebLinkTarget(const QString& web)
{
    return web.startsWith(QLatin1String("http"), Qt::CaseInsensitive) ? web : QStringLiteral("https://") + web;
}

TAboutForm::TAboutForm(QWidget* parent) : QDialog(parent)
{
    // CustomizeWindowHint with only the title and close hints leaves no minimise or maximise
    // buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(FormFont());
}

QString TAboutForm::MakerValue(const QString& key, const QString& fallback) const
{
    // Each call re-reads and parses the whole file; a missing file or key yields the fallback, so
    // FIniFileName must be set first.
    if (!QFileInfo::exists(FIniFileName))
        return fallback;
    const TIniFile ini(ReadTextFile(FIniFileName.toStdString()));
    std::string value;
    return ini.Find("Hersteller", key.toStdString(), value) ? QString::fromStdString(value) : fallback;
}

void TAboutForm::Build(const QString& iniFileName, const QString& sysInfo)
{
    // Set before any MakerValue call below, which reads it.
    FIniFileName = iniFileName;
    setWindowTitle(QStringLiteral("Über Vellumo"));
    setFixedSize(ClientWidth, ClientHeight);

    const QString web = MakerValue("Web", DefaultMakerWeb);
    const QString mail = MakerValue("EMail", DefaultMakerEMail);
    const QString phone = MakerValue("Telefon", QString());
    const QString fax = MakerValue("Fax", QString());
    const QString address = MakerValue("Anschrift", QString());

    FHeader = new THeader(this, MakerValue("Kurzname", DefaultMakerShortName));
    FHeader->setObjectName("FHeader");
    FHeader->setGeometry(0, 0, ClientWidth, 118);

    addLine(this, new QLabel(QString("Version %1  ·  erstellt am %2").arg(AppVersion(), formatBuildDate("dd.MM.yyyy"))),
            132, 12, false);
    addLine(this,
            new QLabel(QStringLiteral(
                "Wandelt X-Rechnungen (UBL 2.1 und UN/CEFACT CII) in ZUGFeRD-2- / Factur-X-Dateien um:")),
            154, 12, false);
    addLine(this,
            new QLabel(QStringLiteral(
                "PDF/A-3 mit lesbarer Rechnung und eingebetteter XML (factur-x.xml), Anhänge inklusive.")),
            172, 12, false);
    addLine(this,
            new QLabel(QStringLiteral(
                "Der Dateiname enthält Lieferant und Rechnungsnummer. Drag & Drop, auch mehrere Dateien.")),
            190, 12, false);
    addLine(this, new QLabel(QStringLiteral("Entwicklung und Support")), 222, 13, true);
    addLine(this, new QLabel(MakerValue("Name", DefaultMakerName)), 246, 12, true);

    // Maker lines start here and each moves y down 20 px, so later lines close up when optional
    // ones are absent.
    int y = 266;
    auto addMakerLine = [&](QLabel* label) {
        addLine(this, label, y, 12, false);
        y += 20;
        return label;
    };
    if (!address.isEmpty())
        addMakerLine(new QLabel(QString(address).replace('|', QStringLiteral("  ·  "))));
    if (!phone.isEmpty() || !fax.isEmpty()) {
        QString text;
        // Either value alone gets its own prefix; both share one line.
        if (!phone.isEmpty() && !fax.isEmpty())
            text = "Telefon " + phone + "  ·  Fax " + fax;
        else
            text = phone.isEmpty() ? "Fax " + fax : "Telefon " + phone;
        addMakerLine(new QLabel(text));
    }
    auto addLink = [&](const QString& text, const QString& target, const char* name) {
        // Created without a parent; addLine reparents it to the dialog.
        QLabel* link = addMakerLine(new TLinkLabel(text, target, nullptr));
        link->setObjectName(QLatin1String(name));
        QFont font = link->font();
        font.setUnderline(true);
        link->setFont(font);
        QPalette palette = link->palette();
        palette.setColor(QPalette::WindowText, QColor::fromRgba(AccentColor()));
        link->setPalette(palette);
        // Width capped at 320 px and fitted to the text so the click area ends near the text; the
        // hint reflects the underlined font set above.
        link->resize(std::min(320, link->sizeHint().width()), link->height());
    };
    if (!web.isEmpty())
        addLink(web, WebLinkTarget(web), "LinkWeb");
    if (!mail.isEmpty())
        addLink(mail, "mailto:" + mail + "?subject=Vellumo%20" + AppVersion(), "LinkMail");

    y += 14;
    addLine(this, new QLabel(QStringLiteral("Systeminformationen")), y, 13, true)->setObjectName("LblSysInfo");
    y += 24;

    // Labels are padded to one width so the values line up in the monospace font.
    const QStringList lines{
        "Programm      : Vellumo " + AppVersion() + "  (" + formatBuildDate("dd.MM.yyyy HH:mm") + ")",
        "Programmdatei : " + QCoreApplication::applicationFilePath(),
        "Compiler      : " + toolChain(),
        "Betriebssystem: " + QSysInfo::prettyProductName(),
        "Darstellung   : " + SkinDisplayName(CurrentSkin()),
        "Einstellungen : " + iniFileName,
        trimRight(sysInfo),
    };
    FInfo = new QPlainTextEdit(this);
    FInfo->setObjectName("FInfo");
    // Fills down to 62 px above the bottom, leaving room for the buttons placed at ClientHeight -
    // 46.
    FInfo->setGeometry(24, y, ClientWidth - 48, ClientHeight - y - 62);
    FInfo->setReadOnly(true);
    FInfo->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont mono;
    // The first available family is used; the style hint covers systems with none of them.
    mono.setFamilies({QStringLiteral("Menlo"), QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono")});
    mono.setStyleHint(QFont::Monospace);
    mono.setPixelSize(11);
    FInfo->setFont(mono);
    FInfo->setPlainText(lines.join('\n') + '\n');

    auto* copy = new QPushButton(QStringLiteral("Systeminfo kopieren"), this);
    copy->setObjectName("BtnCopy");
    copy->setGeometry(24, ClientHeight - 46, 170, 30);
    // Without auto-default, Enter still reaches the OK button, the default, even after the copy
    // button had focus.
    copy->setAutoDefault(false);
    connect(copy, &QPushButton::clicked, this, [this] { RunGuarded(this, [this] { Copy(); }); });
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName("BtnOk");
    ok->setGeometry(ClientWidth - 124, ClientHeight - 46, 100, 30);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutForm::Copy()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Without a clipboard nothing is copied and no message is shown.
    if (!clipboard)
        return;
    clipboard->setText(FInfo->toPlainText());
    ShowInformation(this, QStringLiteral("Systeminformationen in die Zwischenablage kopiert."));
}

void ShowAbout(const QString& iniFileName, const QString& sysInfo, QWidget* parent)
{
    TAboutForm form(parent);
    // The fill is applied before Build creates the children, and exec blocks until OK or close;
    // the form lives on the stack.
    ApplyFormFill(&form);
    form.Build(iniFileName, sysInfo);
    form.exec();
}
