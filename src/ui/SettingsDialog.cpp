/*
 * Builds a fixed-size settings dialog with absolute pixel positions, fills every control from the
 * shared Config() and writes back only on confirmation. Build must run after construction and
 * before exec, as EditSettings does; the constructor only sets the window flags and font. Editing
 * the pattern refreshes the example name, the radio buttons switch the folder field and its button
 * on and off, and OK runs Confirm under RunGuarded. Cancel rejects without touching Config.
 */
#include "ui/SettingsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "config/Config.h"
#include "convert/OutputNaming.h"
#include "ui/theme/AppTheme.h"
#include "ui/ElidedLabel.h"
#include "ui/UserMessages.h"

namespace {

// Client area in pixels; the label width and the positions of OK and Cancel are computed from
// these.
constexpr int ClientWidth = 620;
constexpr int ClientHeight = 572;

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

// Changes only the WindowText role, which labels draw their text with; other roles keep the
// theme's colours.
void setTextColor(QWidget* widget, QRgb color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(color));
    widget->setPalette(palette);
}

// A label spans the width less 20 pixels on each side, 620 − 40 = 580, and plain text format shows
// braces or angle brackets as written.
QLabel* addLabel(QWidget* parent, int y, const QString& text, bool bold)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    QFont font = FormFont();
    font.setPixelSize(13);
    font.setBold(bold);
    label->setFont(font);
    label->setGeometry(20, y, ClientWidth - 40, 22);
    return label;
}

// Sets the object name and fixed geometry and returns the widget with its own type, so a field can
// be created, placed and stored in one expression.
template <class T>
T* place(T* widget, const char* name, int x, int y, int width, int height)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(x, y, width, height);
    return widget;
}

}  // namespace

TSettingsForm::TSettingsForm(QWidget* parent) : QDialog(parent)
{
    // With CustomizeWindowHint, only the title and close hints are kept, so the dialog has no
    // minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(FormFont());
}

void TSettingsForm::Build()
{
    // Read only while building; Config is changed only in Confirm.
    const TConfig& config = Config();
    setWindowTitle(QStringLiteral("Einstellungen"));
    setFixedSize(ClientWidth, ClientHeight);

    addLabel(this, 16, QStringLiteral("Darstellung"), true);
    CbSkin = place(new QComboBox(this), "CbSkin", 20, 44, 300, 28);
    for (TAppSkin skin : {TAppSkin::skLight, TAppSkin::skDark, TAppSkin::skDarkBlue, TAppSkin::skDarkOrange})
        CbSkin->addItem(SkinDisplayName(skin));
    // The combo index is cast to and from TAppSkin, so the items must be added in the order of the
    // enum's values.
    CbSkin->setCurrentIndex(int(config.Skin));

    addLabel(this, 92, QStringLiteral("Dateiname der PDF"), true);
    EdPattern = place(new QLineEdit(qs(config.Pattern), this), "EdPattern", 20, 120, 480, 28);
    connect(EdPattern, &QLineEdit::textChanged, this, [this] { UpdatePreview(); });
    auto* standard = place(new QPushButton(QStringLiteral("Standard"), this), "BtnStandard", 508, 120, 92, 28);
    // Not auto-default, so Enter in the dialog still presses OK rather than this button.
    standard->setAutoDefault(false);
    connect(standard, &QPushButton::clicked, this, [this] {
        EdPattern->setText(QString::fromUtf8(DefaultNamePattern));
        UpdatePreview();
    });
    QLabel* help = addLabel(this, 154,
                            QStringLiteral("Platzhalter: {Lieferant}  {Nummer}  {Art}  {Datum}  {Jahr}  {Monat}  "
                                           "{Kaeufer}  {Betrag}  {Datei}"),
                            false);
    setTextColor(help, MutedTextColor());
    LblPreview = place(new TElidedLabel(this), "LblPreview", 20, 176, ClientWidth - 40, 22);
    setTextColor(LblPreview, AccentColor());
    // Called once so the example shows at once; textChanged fires only on later edits.
    UpdatePreview();

    addLabel(this, 216, QStringLiteral("Speicherort"), true);
    RbBeside = place(new QRadioButton(QStringLiteral("Neben der XML-Datei"), this), "RbBeside", 20, 244, 400, 22);
    RbFolder = place(new QRadioButton(QStringLiteral("In diesem Ordner:"), this), "RbFolder", 20, 275, 150, 22);
    // If OutputMode is neither value, no radio button is checked, and Confirm then stores
    // omBesideSource.
    RbBeside->setChecked(config.OutputMode == TOutputMode::omBesideSource);
    RbFolder->setChecked(config.OutputMode == TOutputMode::omFixedFolder);
    EdDir = place(new QLineEdit(qs(config.OutputDir), this), "EdDir", 172, 272, 384, 28);
    BtnDir = place(new QPushButton(QStringLiteral("…"), this), "BtnDir", 562, 272, 38, 28);
    BtnDir->setAutoDefault(false);
    connect(BtnDir, &QPushButton::clicked, this, [this] { ChooseFolder(); });
    connect(RbBeside, &QRadioButton::toggled, this, [this] { UpdateDirEnabled(); });
    connect(RbFolder, &QRadioButton::toggled, this, [this] { UpdateDirEnabled(); });
    // Sets the initial state, because toggled fires only on later changes.
    UpdateDirEnabled();

    addLabel(this, 320, QStringLiteral("Optionen"), true);
    // Checkboxes sit 26 pixels apart, from y = 348 to 452.
    auto addCheck = [this](const char* name, int y, const QString& text, bool checked) {
        auto* box = place(new QCheckBox(text, this), name, 20, y, 580, 22);
        box->setChecked(checked);
        return box;
    };
    ChkOverwrite =
        addCheck("ChkOverwrite", 348, QStringLiteral("Vorhandene PDF überschreiben (sonst wird „ (2)“ angehängt)"),
                 config.Overwrite);
    ChkOpen = addCheck("ChkOpen", 374, QStringLiteral("PDF nach der Umwandlung öffnen (bei einer einzelnen Datei)"),
                       config.OpenAfter);
    ChkOriginal = addCheck("ChkOriginal", 400,
                           QStringLiteral("Bei UBL-Rechnungen die Original-XML zusätzlich in die PDF einbetten"),
                           config.EmbedOriginal);
    ChkPartial = addCheck("ChkPartial", 426,
                          QStringLiteral("Teilrechnungen (Art 326) als normale Rechnung ausgeben (PDF und Dateiname)"),
                          config.PartialAsInvoice);
    ChkPartial->setToolTip(QStringLiteral("Die eingebettete XML bleibt unverändert."));
    ChkGiroCode = addCheck("ChkGiroCode", 452,
                           QStringLiteral("GiroCode (QR-Code für die SEPA-Überweisung) auf die Rechnung drucken"),
                           config.GiroCode);

    auto* ok =
        place(new QPushButton(QStringLiteral("OK"), this), "BtnOk", ClientWidth - 230, ClientHeight - 48, 100, 30);
    ok->setDefault(true);
    // If Confirm throws, for example while saving, RunGuarded shows the error, and accept is never
    // reached, so the dialog stays open.
    connect(ok, &QPushButton::clicked, this, [this] { RunGuarded(this, [this] { Confirm(); }); });
    auto* cancel = place(new QPushButton(QStringLiteral("Abbrechen"), this), "BtnCancel", ClientWidth - 120,
                         ClientHeight - 48, 100, 30);
    cancel->setAutoDefault(false);
    // Rejects directly; nothing is written to Config.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TSettingsForm::UpdatePreview()
{
    // Recomputed on every keystroke from the untrimmed text.
    LblPreview->setText(QStringLiteral("Beispiel: ") + qs(SampleFileName(EdPattern->text().toStdString())));
}

void TSettingsForm::UpdateDirEnabled()
{
    // The folder field can be edited only in fixed-folder mode, but Confirm stores its text in
    // either mode.
    EdDir->setEnabled(RbFolder->isChecked());
    BtnDir->setEnabled(RbFolder->isChecked());
}

void TSettingsForm::ChooseFolder()
{
    const QString folder =
        QFileDialog::getExistingDirectory(this, QStringLiteral("Ordner für die ZUGFeRD-PDF-Dateien"), EdDir->text());
    // An empty result means the folder dialog was cancelled, so the field keeps its text.
    if (!folder.isEmpty())
        EdDir->setText(folder);
}

void TSettingsForm::Confirm()
{
    // An empty pattern also has no '{' and triggers this question; if the user answers yes, it is
    // stored below as DefaultNamePattern.
    if (!EdPattern->text().contains('{') &&
        !AskYesNo(this, QStringLiteral("Das Muster enthält keinen Platzhalter – alle PDF-Dateien bekämen denselben "
                                       "Namen. Trotzdem übernehmen?")))
        return;
    // Whitespace alone counts as no folder. Both checks return before anything is written, so
    // rejected input leaves Config unchanged.
    if (RbFolder->isChecked() && EdDir->text().trimmed().isEmpty()) {
        ShowWarning(this, QStringLiteral("Bitte einen Ordner für die PDF-Dateien auswählen."));
        return;
    }
    TConfig& config = Config();
    config.Skin = TAppSkin(CbSkin->currentIndex());
    const QString pattern = EdPattern->text().trimmed();
    // Trimmed; an empty pattern falls back to DefaultNamePattern.
    config.Pattern = pattern.isEmpty() ? std::string(DefaultNamePattern) : pattern.toStdString();
    config.OutputMode = RbFolder->isChecked() ? TOutputMode::omFixedFolder : TOutputMode::omBesideSource;
    config.OutputDir = EdDir->text().trimmed().toStdString();
    config.Overwrite = ChkOverwrite->isChecked();
    config.OpenAfter = ChkOpen->isChecked();
    config.EmbedOriginal = ChkOriginal->isChecked();
    config.PartialAsInvoice = ChkPartial->isChecked();
    config.GiroCode = ChkGiroCode->isChecked();
    // Saving comes before accept, so a save that throws leaves the dialog open.
    config.Save();
    accept();
}

bool EditSettings(QWidget* parent)
{
    // The dialog lives on the stack and exec is modal; the result is true only after OK, when
    // Confirm has already saved.
    TSettingsForm form(parent);
    ApplyFormFill(&form);
    form.Build();
    return form.exec() == QDialog::Accepted;
}
