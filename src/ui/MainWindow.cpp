/*
 * Builds the main window from stacked bands (header with logo, accent bar, tool row, drop zone,
 * result grid, bottom row and status bar) and routes each button, shortcut, menu action and drop
 * through RunGuarded into the handlers that start or act on conversions. Window placement and
 * column widths are read from Config in the constructor and written back on close. The event
 * filter on header, drop zone and grid keeps hand-placed children in place on resize and adds
 * Enter and Ctrl+Tab to the grid. FDragActive and FStatusIsError hold state that ApplyColors
 * applies again after a scheme change.
 */
#include "ui/MainWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "config/Config.h"
#include "ui/AboutDialog.h"
#include "ui/theme/AppTheme.h"
#include "ui/BatchRunner.h"
#include "ui/CommandLine.h"
#include "ui/desktop/DesktopActions.h"
#include "ui/DropZone.h"
#include "ui/ElidedLabel.h"
#include "ui/ResultCells.h"
#include "ui/SettingsDialog.h"
#include "ui/SymbolView.h"
#include "ui/UserMessages.h"

// Q_INIT_RESOURCE has to stand outside any namespace; without it the linker drops the logo
// from the static library.
static void InitMainWindowResources()
{
    Q_INIT_RESOURCE(mainwindow);
}

namespace {

// The header is 96 high and the logo 76, so the logo sits (96 - 76) / 2 = 10 from the top.
constexpr int HeaderHeight = 96;
constexpr int LogoHeight = 76;
constexpr int LogoRightMargin = 18;
// Delay before the command-line paths are handled, counted from the end of the constructor.
constexpr int StartDelayMs = 250;
// Fixed size of the two-line text block in the drop zone; a narrower zone cuts its width, never
// its height.
constexpr QSize DropTextSize(900, 80);

QColor Argb(quint32 value)
{
    // The value is read as QRgb, with the alpha in the top byte.
    return QColor::fromRgba(value);
}

QColor WithAlpha(QColor color, int alpha)
{
    // The colour is taken by value, so the caller's colour stays unchanged.
    color.setAlpha(alpha);
    return color;
}

void SetTextColor(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

void SetFill(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    // Without auto-fill the Window colour would not be painted behind the widget.
    widget->setAutoFillBackground(true);
}

// Labels take size and weight from the code, never wrap and let the mouse through to what lies below.
template <typename Label>
Label* MakeLabel(QWidget* parent, const char* name, int pixelSize, bool bold, const QString& text = {})
{
    // Label is QLabel or TElidedLabel; both are set up the same way.
    auto* label = new Label(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    label->setText(text);
    // Long texts are cut by the label's area; they never dictate the window's minimum width.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, int width)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    // Every button is 30 high; only the width differs.
    button->setFixedSize(width, 30);
    // Return and Enter press the button that has the focus, as Space does.
    button->setAutoDefault(true);
    return button;
}

// A band docked to the top or bottom: its content keeps the given height inside the given margins.
QWidget* Docked(QWidget* content, int height, const QMargins& margins)
{
    auto* frame = new QWidget;
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(margins);
    layout->addWidget(content);
    content->setFixedHeight(height);
    // Example: the tool row is docked 48 high with margins 4 above and 0 below, so its frame is
    // fixed at 52.
    frame->setFixedHeight(height + margins.top() + margins.bottom());
    return frame;
}

QStringList LocalFiles(const QMimeData* data)
{
    QStringList files;
    // A drag with no mime data or without URLs yields an empty list, which the drag handlers treat
    // as nothing to accept.
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            files << url.toLocalFile();
    return files;
}

}  // namespace

TfrmMain::TfrmMain(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Vellumo – X-Rechnung in ZUGFeRD-PDF umwandeln"));
    setAcceptDrops(true);
    resize(1040, 700);
    // Centred on the primary screen at the default size; RestorePlacement below may move and
    // resize it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    ApplyFormFill(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(BuildHeader());
    AccentBar = new QWidget;
    AccentBar->setObjectName(QStringLiteral("AccentBar"));
    AccentBar->setFixedHeight(3);
    layout->addWidget(AccentBar);
    layout->addWidget(Docked(BuildToolRow(), 48, {16, 4, 16, 0}));
    layout->addWidget(Docked(BuildDropZone(), 150, {16, 8, 16, 12}));
    // The grid is built before RestorePlacement, which sets its column widths.
    BuildGrid();
    auto* gridFrame = new QWidget;
    auto* gridLayout = new QVBoxLayout(gridFrame);
    gridLayout->setContentsMargins(16, 0, 16, 4);
    gridLayout->addWidget(Grid);
    // Stretch 1: the grid band alone takes the height left over by the fixed-height bands.
    layout->addWidget(gridFrame, 1);
    layout->addWidget(Docked(BuildBottomRow(), 48, {16, 0, 16, 2}));
    layout->addWidget(BuildStatusBar());

    // Colours, target line and buttons need every widget to exist, so they run only after all
    // bands are built.
    ApplyColors();
    UpdateTargetLine();
    UpdateButtons();
    AddShortcuts();
    RestorePlacement();
    FRunner = new TBatchRunner(this);

    StartTimer = new QTimer(this);
    StartTimer->setSingleShot(true);
    StartTimer->setInterval(StartDelayMs);
    // Single shot: the tick runs once, after the event loop has started.
    connect(StartTimer, &QTimer::timeout, this, [this] { RunGuarded(this, [this] { StartTimerTick(); }); });
    StartTimer->start();
}

TfrmMain::~TfrmMain() = default;

QWidget* TfrmMain::BuildHeader()
{
    Header = new QWidget;
    Header->setObjectName(QStringLiteral("Header"));
    Header->setFixedHeight(HeaderHeight);
    // The filter receives the header's resize events so that LayoutLogo can keep the logo at the
    // right edge.
    Header->installEventFilter(this);

    Symbol = new SymbolView(Header);
    Symbol->setObjectName(QStringLiteral("Symbol"));
    // Header children are placed by fixed geometry, not by a layout; only the logo position and
    // the text widths follow the header width.
    Symbol->setGeometry(18, 16, 64, 64);

    LblTitle = MakeLabel<QLabel>(Header, "LblTitle", 24, true, QStringLiteral("Vellumo"));
    LblTitle->setGeometry(98, 12, 420, 36);
    LblSub = MakeLabel<TElidedLabel>(
        Header, "LblSub", 13, false,
        QStringLiteral("X-Rechnung (UBL oder CII)  →  ZUGFeRD-PDF (PDF/A-3 mit eingebetteter XML)"));
    LblSub->setGeometry(100, 50, 620, 22);

    Logo = new QLabel(Header);
    Logo->setObjectName(QStringLiteral("Logo"));
    Logo->setScaledContents(true);
    Logo->setAttribute(Qt::WA_TransparentForMouseEvents);
    LoadLogo();
    return Header;
}

QWidget* TfrmMain::BuildToolRow()
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("ToolRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    auto* open = MakeButton(row, "BtnOpen", QStringLiteral("X-Rechnungen &öffnen …"), 190);
    auto* settings = MakeButton(row, "BtnSettings", QStringLiteral("&Einstellungen"), 120);
    auto* info = MakeButton(row, "BtnInfo", QStringLiteral("&Info"), 70);
    connect(open, &QPushButton::clicked, this, [this] { RunGuarded(this, [this] { OpenFilesClick(); }); });
    connect(settings, &QPushButton::clicked, this, [this] { RunGuarded(this, [this] { SettingsClick(); }); });
    connect(info, &QPushButton::clicked, this, [this] { RunGuarded(this, [this] { InfoClick(); }); });

    LblTarget = MakeLabel<TElidedLabel>(row, "LblTarget", 12, false);
    LblTarget->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Capped at 520 so a long folder path cannot crowd the buttons; beyond that TElidedLabel cuts
    // it.
    LblTarget->setMaximumWidth(520);
    // The hint with the file name pattern has to be reachable by the mouse.
    LblTarget->setAttribute(Qt::WA_TransparentForMouseEvents, false);

    layout->addWidget(open);
    layout->addWidget(settings);
    layout->addWidget(info);
    layout->addStretch(1);
    // The stretch and the label both have factor 1 and share the spare width.
    layout->addWidget(LblTarget, 1);
    return row;
}

QWidget* TfrmMain::BuildDropZone()
{
    FDropZone = new DropZone;
    FDropZone->setObjectName(QStringLiteral("DropZone"));
    FDropZone->setToolTip(QStringLiteral("Klicken, um X-Rechnungen auszuwählen"));
    // A click on the zone does the same as the open button.
    connect(FDropZone, &DropZone::clicked, this, [this] { RunGuarded(this, [this] { OpenFilesClick(); }); });

    // DropText is a child of the zone placed by hand; eventFilter centres it whenever the zone is
    // resized.
    DropText = new QWidget(FDropZone);
    // Clicks pass through the text to the zone, which emits clicked.
    DropText->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* textLayout = new QVBoxLayout(DropText);
    textLayout->setContentsMargins(0, 0, 0, 0);
    textLayout->setSpacing(0);
    LblDrop1 = MakeLabel<QLabel>(DropText, "LblDrop1", 22, true);
    LblDrop1->setAlignment(Qt::AlignCenter);
    LblDrop1->setFixedHeight(40);
    LblDrop2 =
        MakeLabel<TElidedLabel>(DropText, "LblDrop2", 12, false,
                                QStringLiteral("XML-Dateien in UBL oder CII – auch mehrere Dateien oder ganze Ordner.  "
                                               "Der Dateiname der PDF enthält Lieferant und Rechnungsnummer."));
    LblDrop2->setAlignment(Qt::AlignCenter);
    LblDrop2->setFixedHeight(30);
    textLayout->addWidget(LblDrop1);
    textLayout->addWidget(LblDrop2);
    textLayout->addStretch(1);
    FDropZone->installEventFilter(this);
    return FDropZone;
}

void TfrmMain::BuildGrid()
{
    // Column count, header texts and starting widths all come from the ResultColumns table.
    Grid = new QTableWidget(0, ResultColumnCount);
    Grid->setObjectName(QStringLiteral("Grid"));
    QStringList headers;
    for (const TResultColumn& column : ResultColumns)
        headers << QString::fromUtf8(column.Header);
    Grid->setHorizontalHeaderLabels(headers);
    for (int i = 0; i < ResultColumnCount; ++i)
        Grid->setColumnWidth(i, ResultColumns[i].Width);
    Grid->horizontalHeader()->setSectionsClickable(false);
    Grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Grid->horizontalHeader()->setHighlightSections(false);
    Grid->verticalHeader()->hide();
    // Cells are read-only, so a double click reaches GridCellDblClick instead of starting an edit.
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setWordWrap(false);
    Grid->setTextElideMode(Qt::ElideRight);
    // The message column takes what the window's width leaves.
    Grid->horizontalHeader()->setStretchLastSection(true);
    // Tab moves on to the buttons below; the arrow keys move between rows.
    Grid->setTabKeyNavigation(false);
    Grid->installEventFilter(this);
    Grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { RunGuarded(this, [&] { GridContextMenu(at); }); });
    connect(Grid, &QTableWidget::itemSelectionChanged, this, [this] { RunGuarded(this, [this] { UpdateButtons(); }); });
    connect(Grid, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int column) { RunGuarded(this, [=, this] { GridCellDblClick(row, column); }); });
}

QWidget* TfrmMain::BuildBottomRow()
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("BottomRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    BtnPdf = MakeButton(row, "BtnPdf", QStringLiteral("&PDF öffnen"), 130);
    BtnReveal = MakeButton(row, "BtnReveal", QStringLiteral("Im &Ordner zeigen"), 150);
    BtnClear = MakeButton(row, "BtnClear", QStringLiteral("&Liste leeren"), 120);
    connect(BtnPdf, &QPushButton::clicked, this, [this] { RunGuarded(this, [this] { OpenPdfClick(); }); });
    connect(BtnReveal, &QPushButton::clicked, this, [this] { RunGuarded(this, [this] { RevealClick(); }); });
    connect(BtnClear, &QPushButton::clicked, this, [this] { RunGuarded(this, [this] { ClearClick(); }); });
    LblCount = MakeLabel<QLabel>(row, "LblCount", 12, false);
    LblCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LblCount->setMaximumWidth(360);
    // The counts are never cut: the label keeps the width of its text, the window cannot get narrower.
    LblCount->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    layout->addWidget(BtnPdf);
    layout->addWidget(BtnReveal);
    layout->addWidget(BtnClear);
    layout->addStretch(1);
    layout->addWidget(LblCount, 1);
    return row;
}

QWidget* TfrmMain::BuildStatusBar()
{
    StatusBar = new QWidget;
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setFixedHeight(28);
    auto* layout = new QHBoxLayout(StatusBar);
    layout->setContentsMargins(16, 0, 16, 0);
    LblStatus = MakeLabel<TElidedLabel>(StatusBar, "LblStatus", 12, false, QStringLiteral("Bereit."));
    LblStatus->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(LblStatus, 1);

    // Shown only while a batch runs: how many files have come back, and the way to stop.
    Progress = new QProgressBar(StatusBar);
    Progress->setObjectName(QStringLiteral("Progress"));
    Progress->setFixedSize(180, 18);
    // Shows the value and maximum, for example "3 von 10".
    Progress->setFormat(QStringLiteral("%v von %m"));
    Progress->hide();
    BtnCancel = new QPushButton(QStringLiteral("&Abbrechen"), StatusBar);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnCancel->setFixedHeight(24);
    BtnCancel->setAutoDefault(true);
    BtnCancel->hide();
    connect(BtnCancel, &QPushButton::clicked, this, [this] { RunGuarded(this, [this] { CancelClick(); }); });
    layout->addWidget(Progress);
    layout->addWidget(BtnCancel);
    return StatusBar;
}

void TfrmMain::LoadLogo()
{
    // Without a readable logo the header simply shows none.
    InitMainWindowResources();
    // The logo is read from the embedded resource registered just above.
    QImageReader reader(QStringLiteral(":/mainwindow/logo.png"));
    const QImage image = reader.read();
    if (!image.isNull())
        Logo->setPixmap(QPixmap::fromImage(image));
    LayoutLogo();
}

void TfrmMain::LayoutLogo()
{
    const QPixmap pixmap = Logo->pixmap();
    // Keeps the aspect ratio at height 76: a 300 × 100 logo becomes 300 * 76 / 100 = 228 wide;
    // without a pixmap the width is 140.
    const int width = pixmap.height() > 0 ? pixmap.width() * LogoHeight / pixmap.height() : 140;
    // In a 1040-wide header that logo starts at 1040 - 228 - 18 = 794.
    const int logoX = Header->width() - width - LogoRightMargin;
    Logo->setGeometry(logoX, (Header->height() - LogoHeight) / 2, width, LogoHeight);
    // Title and subtitle end before the logo; a narrow window shortens the subtitle with "…".
    constexpr int gap = 12;
    // With logoX 794 the title gets 794 - 12 - 98 = 684, clamped to 420, and the subtitle 682,
    // clamped to 620; a very narrow header clamps both to 0.
    LblTitle->setFixedWidth(std::clamp(logoX - gap - LblTitle->x(), 0, 420));
    LblSub->setFixedWidth(std::clamp(logoX - gap - LblSub->x(), 0, 620));
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Grid && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter with a current row does what a double click on that row's first column does, and
        // the key is consumed.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && Grid->currentRow() >= 0) {
            RunGuarded(this, [this] { GridCellDblClick(Grid->currentRow(), 0); });
            return true;
        }
        // Ctrl+Tab leaves the list like Tab, as in other widgets that could use Tab themselves.
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && key->modifiers() & Qt::ControlModifier) {
            // Ctrl+Tab without Shift moves forward; with Shift or as Backtab it moves back.
            focusNextPrevChild(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
            return true;
        }
    }
    // Resize events of the header and the drop zone re-place the children that have no layout.
    if (event->type() == QEvent::Resize) {
        if (watched == Header)
            LayoutLogo();
        if (watched == FDropZone) {
            // Centred in the zone; a narrow window cuts the text block at the zone's edges.
            const QSize zone = FDropZone->size();
            // Example: a 600 × 150 zone gives the block width 600 at (0, 35); a 1008-wide zone
            // gives width 900 at x 54.
            const int width = std::min(DropTextSize.width(), zone.width());
            DropText->setGeometry((zone.width() - width) / 2, (zone.height() - DropTextSize.height()) / 2, width,
                                  DropTextSize.height());
        }
    }
    // Apart from the two grid keys above, every event goes on to its target.
    return QWidget::eventFilter(watched, event);
}

void TfrmMain::ApplyColors()
{
    SetFill(Header, Argb(PanelColor()));
    SetFill(StatusBar, Argb(PanelColor()));
    SetFill(AccentBar, Argb(AccentColor()));
    SetTextColor(LblTitle, Argb(AccentColor()));
    for (QWidget* label :
         {static_cast<QWidget*>(LblSub), static_cast<QWidget*>(LblTarget), static_cast<QWidget*>(LblDrop2)})
        SetTextColor(label, Argb(MutedTextColor()));
    // Repaints the drop zone in colours that match the current drag state.
    SetDragHighlight(FDragActive);
    // Set again in both cases: a change of scheme takes back colours set on the label before it.
    SetTextColor(LblStatus, FStatusIsError ? Argb(0xffff0000) : Argb(MutedTextColor()));

    // The selected result stays marked while another control has the focus.
    QPalette palette = Grid->palette();
    // The application palette for the grid supplies the active colours to copy.
    const QPalette base = QApplication::palette(Grid);
    for (const auto role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, base.color(QPalette::Active, role));
    Grid->setPalette(palette);
}

void TfrmMain::SetDragHighlight(bool active)
{
    FDragActive = active;
    const QColor accent = Argb(AccentColor());
    // While dragging the fill has alpha 0x40 (64 of 255) and a solid outline; otherwise alpha 0x14
    // (20) and a dashed outline.
    FDropZone->SetLook(WithAlpha(accent, active ? 0x40 : 0x14), accent, !active);
    LblDrop1->setText(active ? QStringLiteral("Loslassen zum Umwandeln")
                             : QStringLiteral("X-Rechnungen hierher ziehen"));
}

void TfrmMain::SetStatus(const QString& text, bool isError)
{
    // Kept so that ApplyColors can choose the same colour again after a scheme change.
    FStatusIsError = isError;
    LblStatus->setText(text);
    SetTextColor(LblStatus, isError ? Argb(0xffff0000) : Argb(MutedTextColor()));
}

void TfrmMain::UpdateTargetLine()
{
    const TConfig& config = Config();
    // Fixed-folder mode with an empty folder is shown as output beside the XML file.
    if (config.OutputMode == TOutputMode::omFixedFolder && !config.OutputDir.empty())
        LblTarget->setText(QStringLiteral("Ziel: ") + QString::fromStdString(config.OutputDir));
    else
        LblTarget->setText(QStringLiteral("Ziel: neben der XML-Datei"));
    // The tooltip is the naming pattern with ".pdf" appended.
    LblTarget->setToolTip(QStringLiteral("Dateiname: ") + QString::fromStdString(config.Pattern) +
                          QStringLiteral(".pdf"));
}

void TfrmMain::dragEnterEvent(QDragEnterEvent* event)
{
    // QDragEnterEvent derives from QDragMoveEvent, so entering and moving share one check.
    dragMoveEvent(event);
}

void TfrmMain::dragMoveEvent(QDragMoveEvent* event)
{
    // Drags without local files are left to the base handler and get no highlight.
    if (LocalFiles(event->mimeData()).isEmpty()) {
        QWidget::dragMoveEvent(event);
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The highlight is set once per drag, not on every move.
    if (!FDragActive)
        SetDragHighlight(true);
}

void TfrmMain::dragLeaveEvent(QDragLeaveEvent* event)
{
    SetDragHighlight(false);
    QWidget::dragLeaveEvent(event);
}

void TfrmMain::dropEvent(QDropEvent* event)
{
    // The highlight goes off first, whether or not the drop carried files.
    SetDragHighlight(false);
    const QStringList files = LocalFiles(event->mimeData());
    if (files.isEmpty()) {
        QWidget::dropEvent(event);
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The batch starts once the drop is finished, so that the file manager is not kept waiting.
    QTimer::singleShot(0, this, [this, files] { RunGuarded(this, [&] { ConvertFiles(files); }); });
}

void TfrmMain::RestorePlacement()
{
    const TWindowPlacement& placement = Config().Window;
    // Restores the stored widths of all but the last column, which stretches; stored widths beyond
    // that are ignored.
    for (int i = 0; i < int(placement.ColumnWidths.size()) && i < ResultColumnCount - 1; ++i)
        Grid->setColumnWidth(i, placement.ColumnWidths[i]);
    // A width of 0 or less means no placement was stored yet, so the centred default stays.
    if (placement.Width <= 0)
        return;
    // The layout sets the window's minimum size first, so a remembered size below it is raised to it.
    layout()->activate();
    resize(placement.Width, placement.Height);
    // A place on a screen that is no longer there would hide the window; it is then centred again.
    const QRect wanted(QPoint(placement.X, placement.Y), size());
    // The window moves only if some screen's available area overlaps the stored rectangle;
    // otherwise the centred place from the constructor stays.
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().intersects(wanted)) {
            move(wanted.topLeft());
            break;
        }
    if (placement.Maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TfrmMain::StorePlacement()
{
    TWindowPlacement& placement = Config().Window;
    placement.Maximized = isMaximized();
    // A maximised window keeps the place it had before, to return to it.
    if (!placement.Maximized || placement.Width <= 0) {
        // normalGeometry is the place and size the window returns to when it is no longer
        // maximised.
        const QRect normal = isMaximized() ? normalGeometry() : QRect(pos(), size());
        placement.X = normal.x();
        placement.Y = normal.y();
        placement.Width = normal.width();
        placement.Height = normal.height();
    }
    placement.ColumnWidths.clear();
    // Stores the same columns RestorePlacement reads: all but the stretched last one.
    for (int i = 0; i < ResultColumnCount - 1; ++i)
        placement.ColumnWidths.push_back(Grid->columnWidth(i));
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    // A running batch stops after the files in flight; their rows and PDFs are complete before
    // the window goes, and nothing is asked.
    if (FBusy) {
        FClosing = true;
        // Hidden first, so the window is off the screen while the runner finishes.
        hide();
        FRunner->CancelAndWait();
    }
    StorePlacement();
    // A failing save shows an error box; the window still closes afterwards.
    RunGuarded(this, [] { Config().Save(); });
    QWidget::closeEvent(event);
}

void TfrmMain::StartTimerTick()
{
    StartTimer->stop();
    // The first argument is the program itself and is left out; only the parsed paths are used.
    const QStringList arguments = ParseCommandLine(QCoreApplication::arguments().mid(1)).Paths;
    if (!arguments.isEmpty())
        AddFiles(arguments);
}

void TfrmMain::OpenFilesClick()
{
    // During a batch the dialog does not open at all.
    if (FBusy)
        return;
    const QString lastDir = QString::fromStdString(Config().LastDir);
    // Falls back to the home folder when no last folder is stored or it is no longer a folder.
    const QString startDir = !lastDir.isEmpty() && QFileInfo(lastDir).isDir() ? lastDir : QDir::homePath();
    const QStringList files =
        QFileDialog::getOpenFileNames(this, QStringLiteral("X-Rechnungen auswählen"), startDir,
                                      QStringLiteral("X-Rechnung (XML) (*.xml);;Alle Dateien (*)"));
    if (!files.isEmpty())
        ConvertFiles(files);
}

void TfrmMain::SettingsClick()
{
    // A cancelled dialog changes nothing on screen.
    if (!EditSettings(this))
        return;
    // The skin is switched only when it differs from the one in use; colours and target line are
    // refreshed in both cases.
    if (Config().Skin != CurrentSkin()) {
        ApplySkin(Config().Skin);
        ApplyFormFill(this);
    }
    ApplyColors();
    UpdateTargetLine();
    // Repainted so the symbol picks up the new colours.
    Symbol->update();
}

void TfrmMain::InfoClick()
{
    // The lines are padded to line up at the colon and joined with newlines.
    const QString sysInfo =
        QStringList{
            QStringLiteral("Ausgabe       : ") + LblTarget->text(),
            QStringLiteral("Dateiname     : ") + QString::fromStdString(Config().Pattern) + QStringLiteral(".pdf"),
            QStringLiteral("PDF           : PDF/A-3b, ZUGFeRD 2 / Factur-X (factur-x.xml), Schrift ") +
                QString::fromStdString(Config().FontName),
            QStringLiteral("Eingabe       : X-Rechnung UBL 2.1 (Invoice, CreditNote) und UN/CEFACT CII D16B"),
        }
            .join(QLatin1Char('\n'));
    ShowAbout(QString::fromStdString(Config().FileName()), sysInfo, this);
}

void TfrmMain::AddShortcuts()
{
    // Each shortcut calls its member handler through RunGuarded, so an exception in the handler
    // becomes an error box.
    const auto add = [this](const QKeySequence& keys, void (TfrmMain::*handler)()) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this,
                [this, handler] { RunGuarded(this, [&] { (this->*handler)(); }); });
    };
    add(QKeySequence(Qt::CTRL | Qt::Key_O), &TfrmMain::OpenFilesClick);
    add(QKeySequence(Qt::CTRL | Qt::Key_Comma), &TfrmMain::SettingsClick);
    add(QKeySequence(Qt::Key_F1), &TfrmMain::InfoClick);
    add(QKeySequence(Qt::Key_Delete), &TfrmMain::ClearClick);
    // Escape calls CancelClick, as the cancel button in the status bar does.
    add(QKeySequence(Qt::Key_Escape), &TfrmMain::CancelClick);
    for (const auto keys : {Qt::CTRL | Qt::Key_Q, Qt::CTRL | Qt::Key_W})
        connect(new QShortcut(QKeySequence(keys), this), &QShortcut::activated, this, &QWidget::close);
}

void TfrmMain::GridContextMenu(const QPoint& at)
{
    const int row = Grid->rowAt(at.y());
    // A click below the last row, or on a row without a stored result, opens no menu.
    if (row < 0 || row >= int(FResults.size()))
        return;
    Grid->selectRow(row);
    // A copy, so the message can still be copied if FResults changes while the menu runs its own
    // event loop.
    const TConvertResult result = FResults[row];
    const QString target = QString::fromStdString(result.Target);
    QMenu menu(this);
    QAction* open = menu.addAction(QStringLiteral("PDF öffnen"));
    QAction* reveal = menu.addAction(QStringLiteral("Im Ordner zeigen"));
    QAction* copy = menu.addAction(QStringLiteral("Meldung kopieren"));
    // Open and reveal are offered only for a successful result; copying the message works on every
    // row.
    open->setEnabled(result.Ok);
    reveal->setEnabled(result.Ok);
    // exec returns nullptr when the menu is dismissed, which matches none of the actions.
    QAction* chosen = menu.exec(Grid->viewport()->mapToGlobal(at));
    if (chosen == open)
        OpenPdfClick();
    if (chosen == reveal)
        RevealClick();
    if (chosen == copy)
        QGuiApplication::clipboard()->setText(QString::fromStdString(result.Message));
}

void TfrmMain::OpenFileReporting(const QString& path)
{
    // The QPointer becomes null if the window is destroyed before the callback runs, and the error
    // is then dropped.
    OpenFile(path, [window = QPointer<TfrmMain>(this)](const QString& message) {
        if (window)
            ReportError(window, message);
    });
}

void TfrmMain::RevealFileReporting(const QString& path)
{
    // Same guard as in OpenFileReporting: no report once the window is gone.
    RevealFile(path, [window = QPointer<TfrmMain>(this)](const QString& message) {
        if (window)
            ReportError(window, message);
    });
}
