// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/StatisticsF.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSaveFile>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "dialogs/MessageBoxes.h"
#include "engine/Ladder.h"
#include "platform/MatchRecords.h"

namespace trivo {

namespace {

// Shows the figures of the recorded matches as a table, text blocks and a trend plot, and can
// export or delete the matches. Reload copies them from records_ into matches_, ComputeStatistics
// turns them into figures, and Show writes those into every control, passing the trend on to
// TrendPlot. The export writes matches_, so the file holds the same matches as the figures on
// screen, while a reset clears the records and then reloads. Texts are chosen here by language:
// Italian for 1, English for any other number.
QString Tr(int language, const char* italian, const char* english) {
    return QString::fromUtf8(language == 1 ? italian : english);
}

// Takes a fraction, not a percentage: 0.4567 gives "45.7%".
QString Percent(double share) {
    return QString::number(share * 100.0, 'f', 1) + QStringLiteral("%");
}

QString LevelName(const std::string& level, int language) {
    if (level == "beginner") return Tr(language, "il principiante", "the beginner");
    if (level == "expert") return Tr(language, "l'esperto", "the expert");
    if (level == "standard") return Tr(language, "il giocatore standard", "the standard player");
    if (level == "master") return Tr(language, "il maestro", "the master");
    if (level == kNetworkLevel)
        return Tr(language, "un giocatore in rete", "a player on the network");
    // A level name not known above is shown as it was stored, so its row still says whose figures
    // it holds.
    return QString::fromStdString(level);
}

// Where a level's rows stand: the computer's levels from the weakest up, as the Opponent menu
// lists them, then the matches against a person, then any name a later game wrote.
int LevelRank(const std::string& level) {
    // The enum value itself is the rank, so Level has to run from the weakest to the strongest. If
    // there are four levels they take 0 to 3, the network gets 4 and an unknown name 5.
    constexpr int kComputerLevels = static_cast<int>(std::size(kLevels));
    // Just a place for LevelFromName to write to; the value counts only when the call returns
    // true.
    Level known = Level::Standard;
    if (LevelFromName(level, known)) return static_cast<int>(known);  // weakest first
    return level == kNetworkLevel ? kComputerLevels : kComputerLevels + 1;
}

QLabel* TextLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    // Figures only: nothing from the file is read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Must follow setTextInteractionFlags, which sets the focus policy to click only when text is
    // selectable by keyboard. With strong focus the Tab key reaches the label too, so its figures
    // can be copied without a mouse.
    label->setFocusPolicy(Qt::StrongFocus);
    label->setWordWrap(true);
    return label;
}

constexpr int kPlotWidth = 520;
constexpr int kPlotHeight = 180;
// The least width of a side margin; paintEvent widens it when the axis labels need more.
constexpr int kMargin = 34;

}  // namespace

TrendPlot::TrendPlot(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TrendPlot"));
    // A lower limit only: paintEvent works from rect(), so the plot grows with the dialog.
    setMinimumSize(kPlotWidth, kPlotHeight);
    setFocusPolicy(Qt::StrongFocus);
}

void TrendPlot::SetTrend(std::vector<TrendPoint> trend, int language) {
    trend_ = std::move(trend);
    language_ = language;
    // The screen reader hears what the plot shows: where each line ends.
    QString description = Tr(language_, "Nessuna partita ancora.", "No matches yet.");
    // back() below needs at least one point, so an empty trend keeps the "no matches" text. The
    // number of matches named is capped at the window: 7 points give "Latest 7", and a trend
    // longer than kTrendWindow gives kTrendWindow.
    if (!trend_.empty()) {
        description = Tr(language_, "Ultime %1 partite: vinte %2, punti per mano %3.",
                         "Latest %1 matches: won %2, points per hand %3.")
                          .arg(std::min<std::size_t>(trend_.size(), kTrendWindow))
                          .arg(Percent(trend_.back().WinRate))
                          .arg(trend_.back().PointsPerHand, 0, 'f', 2);
    }
    setAccessibleName(Tr(language_, "Andamento", "Trend"));
    setAccessibleDescription(description);
    setToolTip(description);
    update();
}

void TrendPlot::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), palette().base());
    // The side margins hold the axis labels as wide as this font draws them: a fixed width
    // cut "100%" short with a larger font.
    const QFontMetrics metrics(font());
    const int left = std::max(kMargin, metrics.horizontalAdvance(QStringLiteral("100%")) + 8);
    // Top of the right-hand scale. Starting at 1.0 keeps it from being zero, which the points are
    // divided by further down. Rounding up gives a whole number: a highest value of 3.4 gives 4,
    // with labels 0.0, 1.0, 2.0, 3.0 and 4.0.
    double most = 1.0;
    for (const TrendPoint& t : trend_) most = std::max(most, t.PointsPerHand);
    most = std::ceil(most);
    // Measured on the highest label, so the top of the scale has to be known first.
    const int right =
        std::max(kMargin, metrics.horizontalAdvance(QString::number(most, 'f', 1)) + 8);
    const int below = metrics.height() + 4;
    // Half a text line is kept free at the top because the highest labels are centred on the top
    // grid line. The strip below holds the two captions.
    const QRectF area = QRectF(rect()).adjusted(left, metrics.height() / 2 + 4, -right, -below);
    p.setPen(palette().color(QPalette::Mid));
    for (int k = 0; k <= 4; ++k) {
        // y grows downwards, so heights are taken off the bottom edge: k = 0 is the lowest line
        // and k = 4 the highest.
        const double y = area.bottom() - area.height() * k / 4;
        p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        p.drawText(QRectF(0, y - metrics.height() / 2.0, left - 4, metrics.height()),
                   Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(k * 25) + QStringLiteral("%"));
    }
    const QColor winColour(30, 110, 200), pointsColour(200, 90, 20);
    p.setPen(winColour);
    p.drawText(QRectF(area.left(), area.bottom() + 2, area.width() / 2, below), Qt::AlignLeft,
               Tr(language_, "vittorie (ultime 20)", "won (latest 20)"));
    p.setPen(pointsColour);
    p.drawText(QRectF(area.center().x(), area.bottom() + 2, area.width() / 2, below),
               Qt::AlignRight, Tr(language_, "punti per mano", "points per hand"));
    // Drawn before the early return below, so that an empty plot shows its focus too.
    if (focusPolicy() != Qt::NoFocus && hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        p.drawRect(rect().adjusted(1, 1, -2, -2));
    }
    // Without points there is no right-hand scale to label and no line to draw; the grid and
    // captions stay. The code below relies on at least one point.
    if (trend_.empty()) return;
    p.setPen(pointsColour);
    // These labels share the grid lines of the percentages: line k stands for k * 25% on the left
    // and for most * k / 4 on the right.
    for (int k = 0; k <= 4; ++k) {
        const double y = area.bottom() - area.height() * k / 4;
        p.drawText(
            QRectF(area.right() + 4, y - metrics.height() / 2.0, right - 4, metrics.height()),
            Qt::AlignLeft | Qt::AlignVCenter, QString::number(most * k / 4, 'f', 1));
    }
    // The number of steps between points: 5 points give 4 steps, so the first lies on the left
    // edge and the last on the right. The lower limit of 1 avoids dividing zero by zero for a
    // single point, and the return above keeps size() - 1 from wrapping round.
    const auto n = static_cast<double>(std::max<std::size_t>(trend_.size() - 1, 1));
    QPainterPath wins, points;
    for (std::size_t i = 0; i < trend_.size(); ++i) {
        const double x = area.left() + area.width() * static_cast<double>(i) / n;
        const QPointF w(x, area.bottom() - area.height() * trend_[i].WinRate);
        // Dividing by most brings the value to the same 0 to 1 range as the win rate: 1.5 points
        // with a scale up to 2 lies at 75% of the height.
        const QPointF q(x, area.bottom() - area.height() * trend_[i].PointsPerHand / most);
        if (i == 0) {
            wins.moveTo(w);
            points.moveTo(q);
        } else {
            wins.lineTo(w);
            points.lineTo(q);
        }
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(winColour, 2));
    p.drawPath(wins);
    // The dashes tell this line from the other one without relying on colour.
    p.setPen(QPen(pointsColour, 2, Qt::DashLine));
    p.drawPath(points);
}

// Keeps a reference to records, which therefore has to outlive the dialog; a reset acts on the
// caller's own object.
TStatistics::TStatistics(MatchRecords& records, int language, QWidget* parent)
    : QDialog(parent), records_(records), language_(language) {
    setObjectName(QStringLiteral("Statistics"));
    setWindowTitle(Tr(language, "Statistiche", "Statistics"));
    auto* layout = new QVBoxLayout(this);
    byLevel_ = new QTreeWidget(this);
    byLevel_->setObjectName(QStringLiteral("ByLevel"));
    byLevel_->setRootIsDecorated(false);
    byLevel_->setHeaderLabels(
        {Tr(language, "Avversario", "Opponent"), Tr(language, "Punti", "Target"),
         Tr(language, "Giocate", "Played"), Tr(language, "Vinte", "Won"),
         Tr(language, "Percentuale (intervallo al 95%)", "Win rate (95% interval)")});
    byLevel_->setAccessibleName(
        Tr(language, "Partite per avversario e punti", "Matches by opponent and target"));
    byLevel_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    byLevel_->setMinimumHeight(110);
    summary_ = TextLabel(this);
    summary_->setObjectName(QStringLiteral("Summary"));
    plot_ = new TrendPlot(this);
    shuffle_ = TextLabel(this);
    shuffle_->setObjectName(QStringLiteral("ShuffleCheck"));
    layout->addWidget(byLevel_);
    layout->addWidget(summary_);
    layout->addWidget(plot_);
    layout->addWidget(shuffle_);

    auto* buttons = new QDialogButtonBox(this);
    auto* exportButton = buttons->addButton(Tr(language, "&Esporta CSV...", "&Export CSV..."),
                                            QDialogButtonBox::ActionRole);
    exportButton->setObjectName(QStringLiteral("ExportButton"));
    auto* resetButton =
        buttons->addButton(Tr(language, "&Azzera...", "&Reset..."), QDialogButtonBox::ResetRole);
    resetButton->setObjectName(QStringLiteral("ResetButton"));
    auto* close = buttons->addButton(QDialogButtonBox::Close);
    close->setText(Tr(language, "&Chiudi", "&Close"));
    // Enter closes the dialog unless another button has the focus, so it does not start an export
    // or a reset by itself.
    close->setDefault(true);
    connect(exportButton, &QPushButton::clicked, this, &TStatistics::ExportClick);
    connect(resetButton, &QPushButton::clicked, this, &TStatistics::ResetClick);
    // The Close button has the reject role, so it arrives here as rejected(); the other two have
    // their own slots and leave the dialog open.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Last, because Show writes to all the controls created above.
    Reload();
}

void TStatistics::Reload() {
    matches_ = records_.Matches();
    Show(ComputeStatistics(matches_));
}

void TStatistics::Show(const MatchStatistics& s) {
    const int l = language_;
    // Show runs again after a reset, and without this the new rows would be added below the old
    // ones.
    byLevel_->clear();
    // Copied into a vector so that the rows can be sorted without touching the statistics.
    std::vector<std::pair<std::pair<std::string, int>, WinFigures>> rows(s.ByLevelAndTarget.begin(),
                                                                         s.ByLevelAndTarget.end());
    // Only the level is compared. A stable sort leaves rows of equal rank, such as one level with
    // several targets, in the order ByLevelAndTarget gave them.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return LevelRank(a.first.first) < LevelRank(b.first.first);
    });
    for (const auto& [key, f] : rows) {
        // Passing the tree as parent both adds the row and makes the tree its owner.
        auto* item = new QTreeWidgetItem(byLevel_);
        item->setText(0, LevelName(key.first, l));
        item->setText(1, QString::number(key.second));
        item->setText(2, QString::number(f.Played));
        item->setText(3, QString::number(f.Won));
        // The three values go into one arg() call, which fills all the markers in a single pass,
        // so the "%" inside a finished value is not looked at again.
        item->setText(
            4,
            QStringLiteral("%1 (%2 - %3)").arg(Percent(f.Rate), Percent(f.Low), Percent(f.High)));
    }
    // Each arg() fills the lowest marker numbers still left, so the values must come in the order
    // %1 to %6, and both languages must give a number the same meaning. The same holds for the
    // texts below.
    const QString all =
        Tr(l, "In tutto: %1 partite, %2 vinte, %3 (intervallo al 95%: %4 - %5); %6 abbandonate.",
           "In all: %1 matches, %2 won, %3 (95% interval: %4 - %5); %6 abandoned.")
            .arg(s.All.Played)
            .arg(s.All.Won)
            .arg(Percent(s.All.Rate), Percent(s.All.Low), Percent(s.All.High))
            .arg(s.Abandoned);
    const QString streaks =
        Tr(l, "Vittorie di fila: ora %1, al massimo %2.", "Winning streak: now %1, best %2.")
            .arg(s.CurrentStreak)
            .arg(s.BestStreak);
    const QString hands =
        Tr(l,
           "Per mano (%1 mani): %2 punti, %3 scope; settebello preso nel %4 delle mani, "
           "primiera nel %5.",
           "Per hand (%1 hands): %2 points, %3 sweeps; seven of coins taken in %4 of the hands, "
           "prime in %5.")
            .arg(s.Hands)
            .arg(s.PointsPerHand, 0, 'f', 2)
            .arg(s.SweepsPerHand, 0, 'f', 2)
            .arg(Percent(s.SevenRate), Percent(s.PrimeRate));
    const QString apart =
        Tr(l, "Fuori dai conti: %1 partite rigiocate dal loro numero, %2 con suggerimenti.",
           "Left out of the figures: %1 matches replayed from a deal number, %2 with hints.")
            .arg(s.Replayed)
            .arg(s.Hinted);
    // The labels hold plain text, so the parts are put on separate lines with newline characters
    // and not with markup.
    summary_->setText(all + QLatin1Char('\n') + streaks + QLatin1Char('\n') + hands +
                      QLatin1Char('\n') + apart);
    plot_->SetTrend(s.Trend, l);
    // The chance figure is given once for both sides. It has one decimal because an average need
    // not be whole, unlike the counts beside it.
    shuffle_->setText(
        Tr(l,
           "Controllo del mazzo (%1 mani): il settebello è andato a te %2 volte, al computer %3 "
           "(il caso ne dà %4 a testa); gli assi a te %5, al computer %6 (il caso: %7 a testa).",
           "Shuffle check (%1 hands): the seven of coins was dealt to you %2 times, to the "
           "computer %3 (chance gives %4 each); aces to you %5, to the computer %6 (chance: %7 "
           "each).")
            .arg(s.DealtHands)
            .arg(s.SevenDealt[SidePlayer])
            .arg(s.SevenDealt[SideComputer])
            .arg(s.ExpectedSevens, 0, 'f', 1)
            .arg(s.AcesDealt[SidePlayer])
            .arg(s.AcesDealt[SideComputer])
            .arg(s.ExpectedAces, 0, 'f', 1));
}

QString TStatistics::SummaryText() const {
    // Read back from the labels, so it is word for word what the dialog shows; the table's rows
    // are not part of it.
    return summary_->text() + QLatin1Char('\n') + shuffle_->text();
}

bool TStatistics::ExportTo(const QString& path) {
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // export leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const std::string csv = StatisticsCsv(matches_);
    file.write(csv.data(), static_cast<qint64>(csv.size()));
    // Also returns false when the write before it failed, so this one result covers both steps.
    return file.commit();
}

void TStatistics::ExportClick() {
    const QString path = QFileDialog::getSaveFileName(
        this, Tr(language_, "Esporta le partite", "Export the matches"),
        QStringLiteral("trivo-matches.csv"), QStringLiteral("CSV (*.csv)"));
    // An empty path means the file dialog was cancelled, which is not a fault and gets no message.
    if (path.isEmpty()) return;
    if (!ExportTo(path))
        ShowPlainMessage(
            this, Tr(language_, "Il file %1 non si può scrivere.", "The file %1 cannot be written.")
                      .arg(path));
}

void TStatistics::ResetClick() {
    const Answer answer = AskInformationQuestion(
        this, Tr(language_, "Cancellare tutte le partite registrate? Non si torna indietro.",
                 "Delete every recorded match? This cannot be undone."));
    // Deleting needs a clear Yes; any other answer leaves the records alone.
    if (answer != Answer::Yes) return;
    if (!records_.ResetHistory())
        ShowPlainMessage(this, RecordsFaultText(language_, records_.TakeFault()));
    // Runs after a failed reset too, so the dialog shows what records_ holds now, whatever the
    // outcome.
    Reload();
}

}  // namespace trivo
