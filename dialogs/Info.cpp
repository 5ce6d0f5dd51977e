// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/Info.h"

#include <qdrawutil.h>

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <algorithm>

#include "dialogs/DialogParts.h"
#include "dialogs/WindowPlacement.h"
#include "platform/ResourceLookup.h"
#include "platform/ResourcePaths.h"

namespace trivo {

namespace {

// Builds the about box and the strings it shows. The constructor lays the controls out at fixed
// positions and ends by handing the memory figures and the locale to FormCreate, which writes them
// once. The two match lines work differently: showEvent asks the callback given to SetMatchInfo
// for the opponent, language and deal, and formats them through the free functions here. Those
// functions keep no state; where they take a language, 1 gives Italian and any other value
// English. The winning rates come from one constant table, shared by the opponent line and its
// tooltip.
constexpr int kCaptionGap = 4;
constexpr int kPanelMargin = 6;

// A panel with a lowered outer and a raised inner bevel around a solid fill.
class BevelPanel : public QFrame {
  public:
    BevelPanel(QWidget* parent, const QColor& fill) : QFrame(parent) { SetBackground(this, fill); }

  protected:
    // The base paintEvent is not called, so a frame style set on this panel would not show. The
    // second rectangle is one pixel smaller on each side, so the two one-pixel bevels lie side by
    // side and the fill stays visible inside them.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRect outer = rect();
        qDrawShadeRect(&painter, outer, palette(), true, 1);
        qDrawShadeRect(&painter, outer.adjusted(1, 1, -1, -1), palette(), false, 1);
    }
};

QFrame* AddSeparator(QWidget* parent, const char* name, int y) {
    auto* line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    // In the 346 pixel wide panel, 16 + 314 ends at 330, which leaves the same 16 pixels free on
    // both sides.
    line->setGeometry(16, y, 314, 2);
    return line;
}

// Hands the label back so that creating, captioning and storing it fit in one expression.
DesignLabel* Captioned(DesignLabel* label, const QString& text) {
    label->SetCaption(text);
    return label;
}

}  // namespace

QString FormatPhysicalMemory(std::uint64_t totalBytes, QLocale locale) {
    // The C locale leaves out group separators by default; the figure always carries them.
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    // Whole kilobytes, rounded down: 16709672960 bytes become 16318040, shown as "16,318,040 KB"
    // in an English locale. The cast picks one toString overload whatever type std::uint64_t is on
    // the platform.
    return locale.toString(static_cast<qulonglong>(totalBytes / 1024)) + QStringLiteral(" KB");
}

QString FormatMemoryLoad(int loadPercent) { return QString::asprintf("%d %%", loadPercent); }

namespace {

// Measured by self-play, duplicate matches to 11 against the standard player (README).
struct LadderRate {
    Level level;
    const char* english;
    const char* italian;
    double won, low, high;  // percent
    int matches;
};
// RateOf uses the level's value as the index, so the rows must stand in the order of the Level
// values, and a new level needs its row at the matching place. The standard player is the
// yardstick: its row has no matches behind it, and both text functions leave its figures out.
constexpr LadderRate kLadderRates[] = {
    {Level::Beginner, "the beginner", "il principiante", 28.5, 26.6, 30.6, 2000},
    {Level::Standard, "the standard player", "il giocatore standard", 50.0, 50.0, 50.0, 0},
    {Level::Expert, "the expert", "l'esperto", 74.5, 73.1, 75.8, 4000},
    {Level::Master, "the master", "il maestro", 77.0, 75.1, 78.8, 2000},
};

const LadderRate& RateOf(Level level) { return kLadderRates[static_cast<int>(level)]; }

}  // namespace

QString OpponentText(Level opponent, int language) {
    const LadderRate& rate = RateOf(opponent);
    if (language == 1) {
        QString text = QStringLiteral("Avversario: ") + QString::fromUtf8(rate.italian);
        if (opponent != Level::Standard)
            text += QStringLiteral(" (vince il %1% contro lo standard)").arg(rate.won, 0, 'f', 0);
        return text;
    }
    QString text = QStringLiteral("Opponent: ") + QString::fromUtf8(rate.english);
    // The rate is shown without decimals: 77.0 gives "Opponent: the master (wins 77% against the
    // standard)".
    if (opponent != Level::Standard)
        text += QStringLiteral(" (wins %1% against the standard)").arg(rate.won, 0, 'f', 0);
    return text;
}

QString LadderText(int language) {
    QStringList lines;
    for (const LadderRate& rate : kLadderRates) {
        if (rate.level == Level::Standard) continue;
        const QString name = QString::fromUtf8(language == 1 ? rate.italian : rate.english);
        // Each arg call fills the lowest numbered marker still left, so the calls must follow the
        // order %1 to %5 in both languages. The first row gives "the beginner: 28.5% of matches to
        // 11 against the standard (95%: 26.6% to 30.6%, 2000 matches)".
        lines << (language == 1 ? QStringLiteral("%1: %2% delle partite a 11 contro lo standard "
                                                 "(95%: da %3% a %4%, %5 partite)")
                                : QStringLiteral("%1: %2% of matches to 11 against the standard "
                                                 "(95%: %3% to %4%, %5 matches)"))
                     .arg(name)
                     .arg(rate.won, 0, 'f', 1)
                     .arg(rate.low, 0, 'f', 1)
                     .arg(rate.high, 0, 'f', 1)
                     .arg(rate.matches);
    }
    lines << QStringLiteral("trivo-selfplay --computer LEVEL --player standard --duplicate");
    return lines.join(QLatin1Char('\n'));
}

QString DealNumberText(std::uint64_t dealNumber, int language) {
    return (language == 1 ? QStringLiteral("Numero della partita: ")
                          : QStringLiteral("Deal number: ")) +
           QString::number(static_cast<qulonglong>(dealNumber));
}

// Takes no deal number, so this text cannot give it away while the match is still being played.
QString HiddenDealNumberText(int language) {
    return language == 1 ? QStringLiteral("Numero del mazzo: a fine partita")
                         : QStringLiteral("Deal number: when the match is over");
}

TAboutBox::TAboutBox(QWidget* parent) : TAboutBox(ReadMemoryStatus(), QLocale::system(), parent) {}

TAboutBox::TAboutBox(const MemoryStatus& memory, const QLocale& locale, QWidget* parent)
    : ReleasingDialog(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    UseGamePalette(this);
    setWindowTitle(QStringLiteral("Info"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(428, 370);
    setModal(true);
    SetBackground(this, colours::kTeal);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Bevel1->setGeometry(29, 20, 371, 325);

    // Created after Bevel1 and lying inside its rectangle: siblings stack in order of creation, so
    // the panel covers the middle of the bevel.
    Panel1 = new BevelPanel(this, colours::kAqua);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(41, 30, 346, 299);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(28, 28, 32, 32);
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setPixmap(ReadOwnPicture(QLatin1String(kProgramIcon32)));

    const QFont heading = DesignFont(QStringLiteral("MS Sans Serif"), 15, true);
    const QFont small = DesignFont(QStringLiteral("MS Sans Serif"), 13);
    ProductName = Captioned(AddLabel(Panel1, "ProductName", {80, 28}, heading, Qt::black),
                            QStringLiteral("Product Name: Trivo"));
    Version = Captioned(AddLabel(Panel1, "Version", {80, 50}, heading, Qt::black),
                        QStringLiteral("Version: 3.0 Win 9x - NT"));
    Copyright = Captioned(AddLabel(Panel1, "Copyright", {28, 80}, heading, Qt::black),
                          QStringLiteral("Written by the Trivo developers"));
    Contact = Captioned(AddLabel(Panel1, "Contact", {28, 102}, heading, Qt::black),
                        QStringLiteral("Contact: see the README file"));
    Comments = Captioned(AddLabel(Panel1, "Comments", {28, 124}, heading, Qt::black),
                         QStringLiteral("A freeware Italian game"));
    AddSeparator(Panel1, "Separator1", 152);
    MemoryCaption = Captioned(AddLabel(Panel1, "MemoryCaption", {10, 166}, small, Qt::black),
                              QStringLiteral("Physical Memory Available to Windows:"));
    InUseCaption = Captioned(AddLabel(Panel1, "InUseCaption", {10, 186}, small, Qt::black),
                             QStringLiteral("Memory in Use:"));
    // The figures stand right-aligned in the room the longer caption leaves, whatever width
    // the font gives it.
    const int valuesLeft = MemoryCaption->geometry().right() + kCaptionGap;
    // A caption 220 pixels wide at x 10 has its right edge at 229, so the figures start at 233 and
    // get 346 - 6 - 233 = 107 pixels, ending 6 before the panel's edge. With a very wide font the
    // result could fall below zero, which is no valid width, hence the lower bound.
    const int valuesWidth = std::max(Panel1->width() - kPanelMargin - valuesLeft, 0);
    PhysMem =
        Captioned(AddLabel(Panel1, "PhysMem", {valuesLeft, 166}, small, Qt::black), QString());
    FreeRes =
        Captioned(AddLabel(Panel1, "FreeRes", {valuesLeft, 186}, small, Qt::black), QString());
    for (QLabel* value : {PhysMem, FreeRes}) {
        value->setFixedWidth(valuesWidth);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    AddSeparator(Panel1, "Separator2", 210);
    OpponentLabel =
        Captioned(AddLabel(Panel1, "OpponentLabel", {10, 214}, small, Qt::black), QString());
    DealLabel = Captioned(AddLabel(Panel1, "DealLabel", {10, 230}, small, Qt::black), QString());

    // A child of the dialog, not of Panel1, so its position counts from the dialog's corner: y 280
    // is 250 inside the panel, below DealLabel at 230. It must be created after Panel1 to lie on
    // top of it.
    OKButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton),
                               QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(166, 280, 96, 33);
    QFont bold = OKButton->font();
    bold.setBold(true);
    OKButton->setFont(bold);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    // Comes last because it writes into PhysMem and FreeRes and reads the text of both captions,
    // which must all exist by then.
    FormCreate(memory, locale);
}

void TAboutBox::FormCreate(const MemoryStatus& memory, const QLocale& locale) {
    // Both figures are set before the accessible names below, which are put together from the
    // labels' text.
    PhysMem->setText(FormatPhysicalMemory(memory.totalBytes, locale));
    FreeRes->setText(FormatMemoryLoad(memory.loadPercent));
    // A reader reads a dialog's loose labels of three words or more when it opens: a figure
    // alone ("16,318,040 KB") is passed over, so each caption is named with its figure.
    MemoryCaption->setAccessibleName(MemoryCaption->text() + QLatin1Char(' ') + PhysMem->text());
    InUseCaption->setAccessibleName(InUseCaption->text() + QLatin1Char(' ') + FreeRes->text());
}

void TAboutBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Without a callback the function object is empty and calling it would throw. One answer
    // serves both labels, so they agree on the language.
    if (matchInfo_) {
        const AboutMatchInfo info = matchInfo_();
        OpponentLabel->SetCaption(OpponentText(info.Opponent, info.Language));
        OpponentLabel->setToolTip(LadderText(info.Language));
        // The same text as the tooltip, for those who cannot hover with a mouse.
        OpponentLabel->setAccessibleDescription(LadderText(info.Language));
        DealLabel->SetCaption(info.DealHidden ? HiddenDealNumberText(info.Language)
                                              : DealNumberText(info.DealNumber, info.Language));
    }
    // A spontaneous show comes from the window system, as when a minimised window is restored.
    // Focus and position are then left alone, so a box the user has moved does not jump back to
    // the centre.
    if (!event->spontaneous()) {
        OKButton->setFocus(Qt::OtherFocusReason);
        CentreOnScreen(this);
    }
}

}  // namespace trivo
