// SPDX-License-Identifier: GPL-3.0-or-later
// Where the table window puts its controls, how they lie over each other, and how the slot
// layout follows the deck style.
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>
#include <map>

#include "platform/PictureSets.h"
#include "table/CardSlot.h"
#include "table/HighlightFrame.h"
#include "table/MainMenu.h"
#include "table/TableShapes.h"
#include "tests/support/TableFixture.h"

using namespace trivo;
using namespace trivo::test;

namespace {

// Holds the table window to its design: places, stacking, fonts, colours and the pictures in the
// slots. The Placement rows give the expected rectangle and starting visibility of each named
// control, and the helper functions read the same facts back from the live widgets. Each test
// makes a fresh TableFixture and mostly drives the view directly with LayoutSlots, ShowCard and
// SetShown; only the last one starts a match. The slot size follows the deck style when
// LayoutSlots runs, so a test that changes the style has to lay out again before it measures.
struct Placement {
    const char* name;
    QRect rect;  // an empty size: the control is sized to its text
    bool shownAtStart;
};

// The design of the table window, control by control.
const Placement kDesign[] = {
    {"Shape1", {8, 140, 749, 269}, true},   {"Image1", {387, 150, 70, 130}, true},
    {"Image2", {311, 270, 70, 130}, true},  {"Image3", {227, 150, 70, 130}, true},
    {"Image4", {467, 270, 70, 130}, true},  {"Image5", {547, 150, 70, 130}, true},
    {"Image6", {146, 270, 70, 130}, true},  {"Image7", {611, 270, 70, 130}, true},
    {"Image8", {82, 150, 70, 130}, true},   {"Image9", {674, 150, 70, 130}, true},
    {"Image10", {18, 270, 70, 130}, true},  {"Image13", {256, 5, 70, 130}, true},
    {"Image14", {346, 5, 70, 130}, true},   {"Image15", {436, 5, 70, 130}, true},
    {"Image19", {436, 414, 70, 130}, true}, {"Image20", {346, 414, 70, 130}, true},
    {"Image21", {256, 414, 70, 130}, true}, {"Image23", {20, 35, 61, 38}, false},
    {"Image24", {20, 475, 61, 37}, false},  {"Image25", {20, 60, 32, 44}, false},
    {"Image26", {34, 60, 32, 44}, false},   {"Image27", {47, 60, 32, 44}, false},
    {"Image28", {61, 60, 32, 44}, false},   {"Image29", {74, 60, 32, 44}, false},
    {"Image30", {20, 445, 32, 43}, false},  {"Image31", {34, 445, 32, 43}, false},
    {"Image32", {47, 445, 32, 43}, false},  {"Image33", {61, 445, 32, 43}, false},
    {"Image34", {74, 445, 32, 43}, false},  {"BevelPresa", {560, 12, 137, 71}, false},
    {"Label1", {575, 22, 115, 26}, false},  {"Label2", {575, 52, 0, 0}, false},
    {"Label4", {157, 460, 86, 41}, false},  {"Label5", {20, 10, 0, 0}, false},
    {"Label6", {20, 520, 0, 0}, false},     {"Ultima", {657, 424, 80, 41}, false},
    {"BitBtn2", {530, 443, 86, 62}, false}, {"BConta_Punti", {530, 464, 121, 49}, false},
};

// Entry k - 1 is table slot k. These ten have a place in the design; slots with higher numbers are
// reached by number, not through this list.
const char* const kTableSlotNames[] = {"Image1", "Image2", "Image3", "Image4", "Image5",
                                       "Image6", "Image7", "Image8", "Image9", "Image10"};
// The first three lie at the top of the window, on the computer's side; the last three are the
// player's hand slots 1 to 3.
const char* const kHandSlotNames[] = {"Image13", "Image14", "Image15",
                                      "Image19", "Image20", "Image21"};

// Position in the stacking order of the window's client area: higher lies above.
int Stack(const QWidget* widget) {
    // Qt paints siblings in the order of their parent's child list, and raising a widget moves it
    // to the end of that list. Two results can be compared only when both widgets have the same
    // parent.
    return static_cast<int>(widget->parentWidget()->children().indexOf(widget));
}

// Each rectangle is relative to the widget's own parent. Unnamed widgets are left out, since the
// name is the key by which two snapshots are compared.
std::map<QString, QRect> Geometries(QWidget* root) {
    std::map<QString, QRect> all;
    for (QWidget* child : root->findChildren<QWidget*>()) {
        if (!child->objectName().isEmpty()) all[child->objectName()] = child->geometry();
    }
    return all;
}

// How many of the slot's pixels (sampled every 3 pixels) no other control covers.
int VisibleArea(QWidget* client, QWidget* slot) {
    // childAt gives the topmost visible child at a point, so a hidden slot counts 0 and a covered
    // point goes to the control above it. An uncovered slot of 70 x 130 yields 24 x 44 = 1056
    // points.
    int visible = 0;
    const QRect r = slot->geometry();
    for (int y = r.top(); y <= r.bottom(); y += 3) {
        for (int x = r.left(); x <= r.right(); x += 3) {
            if (client->childAt(x, y) == slot) ++visible;
        }
    }
    return visible;
}

// Compares pixels, so a separate copy of the same card counts as equal. An empty first picture
// never matches, which keeps two blank slots from passing as the same card.
bool SamePicture(const QPixmap& a, const QPixmap& b) {
    return !a.isNull() && a.toImage() == b.toImage();
}

// Notes every card slot that is shown or painted while it holds no picture.
class BlankSlotWatch final : public QObject {
  public:
    // Object names in the order of the events; a slot caught twice is listed twice.
    QStringList blank;

  protected:
    // A filter runs before the slot handles the event, so it sees the picture the slot holds at
    // that moment. The cast is unchecked: install this on CardSlot objects only.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show || event->type() == QEvent::Paint) {
            if (static_cast<CardSlot*>(watched)->Picture().isNull()) blank << watched->objectName();
        }
        // The event goes on to the slot, so watching does not change what is shown.
        return false;
    }
};

}  // namespace

class TableLayoutTest : public QObject {
    Q_OBJECT

  private slots:
    void windowHasItsDesignSizeAndTitle();
    void everyControlStartsAtItsDesignPlace();
    void labelsUseArialMetricsAndPlainText();
    void stackingOrderAfterStartAndLayout();
    void layoutFollowsTheDeckStyle_data();
    void layoutFollowsTheDeckStyle();
    void layoutIsIdempotentAndHidesTheTable();
    void deckChangeWaitsForTheNextLayout();
    void tableCardsBeyondTenStayVisibleOnTheFelt();
    void coloursReachTheScreen();
    void lastTakeFrameCoversItsWholeRectangle();
    void longNamesOnTheTableAreCutAtTheEnd();
    void firstDealShowsEveryCardAsItsSlotShows();
};

void TableLayoutTest::windowHasItsDesignSizeAndTitle() {
    TableFixture t(1);
    QCOMPARE(t.form->windowTitle(), QString("Trivo"));
    QCOMPARE(t.form->Widgets().ClientArea()->size(), QSize(766, 554));
    QCOMPARE(t.form->minimumSize(), t.form->maximumSize());  // the user cannot resize it
    QVERIFY(t.form->findChild<QMenuBar*>("MainMenu1") != nullptr);
    // Colour numbers hold red in the lowest byte, then green, then blue. 32768 is 0x008000, a
    // green of 128, and 6408232 is 0x61C828: red 40, green 200, blue 97.
    QCOMPARE(t.form->Widgets().BackgroundColour(), 32768);
    QCOMPARE(t.form->Widgets().TableColour(), 6408232);
}

void TableLayoutTest::everyControlStartsAtItsDesignPlace() {
    TableFixture t(1);
    for (const Placement& p : kDesign) {
        QWidget* control = t.Control(p.name);
        QVERIFY2(control != nullptr, p.name);
        // Label2, Label5 and Label6 have no size in the design because it depends on the font;
        // only their top left corner is compared.
        if (p.rect.isEmpty()) {
            QCOMPARE(control->pos(), p.rect.topLeft());
        } else {
            QVERIFY2(control->geometry() == p.rect, p.name);
        }
        QVERIFY2(control->isVisible() == p.shownAtStart, p.name);
    }
    // The slots exist and the visible ones are shown from the start, but they hold no card before
    // the first deal.
    for (const char* name : kHandSlotNames) QVERIFY(t.Card(name)->Picture().isNull());
    for (const char* name : kTableSlotNames) QVERIFY(t.Card(name)->Picture().isNull());
    for (int k = 1; k <= 3; ++k) {
        QCOMPARE(t.Card(PlayerCardName(k))->toolTip(),
                 QString("Click to select, Right Click to change selection, DblClick to play"));
    }
    QCOMPARE(t.Text("Label5")->text(), QString("Computer"));
    QCOMPARE(t.Text("Label6")->text(), QString("Player"));
    QCOMPARE(t.Button("BitBtn2")->text(), QString("OK"));
    QVERIFY(!t.Button("BitBtn2")->icon().isNull());
    QVERIFY(!t.Button("BConta_Punti")->icon().isNull());
    // Thirteen frames, all hidden.
    QCOMPARE(t.form->findChildren<HighlightFrame*>().size(), 13);
    // Ten frames belong to the table slots of the design and three to the player's hand. Frames
    // for table slots past the tenth are not made yet, or the count would be higher.
    for (HighlightFrame* frame : t.form->findChildren<HighlightFrame*>()) {
        QVERIFY(!frame->isVisible());
    }
}

void TableLayoutTest::labelsUseArialMetricsAndPlainText() {
    TableFixture t(1);
    for (const char* name : {"Label1", "Label2", "Label4", "Label5", "Label6", "Ultima"}) {
        QLabel* label = t.Text(name);
        QCOMPARE(label->textFormat(), Qt::PlainText);
        // QFontInfo reports the font that was really found, while the label's own font would only
        // repeat the family asked for. Liberation Sans has the same character widths as Arial.
        QCOMPARE(QFontInfo(label->font()).family(), QString("Liberation Sans"));
        QCOMPARE(label->font().pixelSize(), 18);
    }
    // The buttons use the window's own font, which must not fall back to a wider face.
    QCOMPARE(QFontInfo(t.Button("BitBtn2")->font()).family(), QString("Liberation Sans"));

    // The name labels keep the text they start with and fit it when first shown.
    t.form->View().SetShown(NameLabel(SideComputer), true);
    QCOMPARE(t.Text("Label5")->pos(), QPoint(20, 10));
    QVERIFY(t.Text("Label5")->width() >=
            t.Text("Label5")->fontMetrics().horizontalAdvance("Computer"));
    QVERIFY(t.Text("Label5")->height() >= t.Text("Label5")->fontMetrics().height());

    // The tags must appear as characters and not as bold type, and the label has to grow to the
    // width of the whole raw string.
    t.form->View().SetCaption(CaptionId::Label6, "<b>Ann</b>");
    QCOMPARE(t.Text("Label6")->text(), QString("<b>Ann</b>"));
    QVERIFY(t.Text("Label6")->width() >=
            t.Text("Label6")->fontMetrics().horizontalAdvance("<b>Ann</b>"));
}

void TableLayoutTest::stackingOrderAfterStartAndLayout() {
    TableFixture t(1);
    // The order is checked first as the window was built and then after a layout, which must not
    // disturb it.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) t.form->View().LayoutSlots();
        for (int side = 0; side < 2; ++side) {
            // Image25 to Image29 go with the pile Image23, and Image30 to Image34 with Image24. In
            // each group a higher number lies higher, and the pile lies above all five.
            const int first = side == 0 ? 25 : 30;
            QWidget* pile = t.Control(side == 0 ? "Image23" : "Image24");
            for (int n = 0; n < 5; ++n) {
                QWidget* sweep = t.Control(qPrintable(QString("Image%1").arg(first + n)));
                QVERIFY(Stack(pile) > Stack(sweep));
                if (n > 0) {
                    QWidget* below = t.Control(qPrintable(QString("Image%1").arg(first + n - 1)));
                    QVERIFY(Stack(sweep) > Stack(below));
                }
            }
        }
        for (int k = 1; k <= 3; ++k) {
            // Hand marks lie below their cards, while table marks, checked next, lie above theirs.
            // Raising all frames or all cards together would therefore break one of the two rules.
            QVERIFY(Stack(t.Card(PlayerCardName(k))) > Stack(t.form->Widgets().Mark(HandMark(k))));
        }
        for (int k = 1; k <= 10; ++k) {
            QVERIFY(Stack(t.form->Widgets().Mark(TableMark(k))) >
                    Stack(t.Card(kTableSlotNames[k - 1])));
        }
        for (const char* button : {"BitBtn2", "BConta_Punti"}) {
            for (const Placement& p : kDesign) {
                // The prefixes leave out the felt, the frame, Ultima and the buttons themselves,
                // so a button is not compared with itself or with the other one.
                if (QString(p.name).startsWith("Image") || QString(p.name).startsWith("Label")) {
                    QVERIFY2(Stack(t.Control(button)) > Stack(t.Control(p.name)), p.name);
                }
            }
        }
        // Both labels start inside the frame's rectangle: Label1 at 575,22 lies within 560,12 to
        // 696,82. They have to stay above it.
        QVERIFY(Stack(t.Control("Label1")) > Stack(t.Control("BevelPresa")));
        QVERIFY(Stack(t.Control("Label2")) > Stack(t.Control("BevelPresa")));
    }
}

void TableLayoutTest::layoutFollowsTheDeckStyle_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<QSize>("slot");
    QTest::newRow("Piacentine") << 0 << QSize(70, 130);
    QTest::newRow("Napoletane") << 1 << QSize(72, 120);
    QTest::newRow("Francesi") << 2 << QSize(72, 96);
    // A style that matches none of the three sets must be laid out like style 0.
    QTest::newRow("stored style out of range") << 7 << QSize(70, 130);
}

void TableLayoutTest::layoutFollowsTheDeckStyle() {
    QFETCH(int, style);
    QFETCH(QSize, slot);
    TableFixture t(1);
    // Taken before the style changes, while the slots still have their design size of 70 x 130.
    const auto design = Geometries(t.form->Widgets().ClientArea());
    t.state.DeckStyle = style;
    t.form->View().LayoutSlots();
    std::vector<const char*> cards(std::begin(kTableSlotNames), std::end(kTableSlotNames));
    cards.insert(cards.end(), std::begin(kHandSlotNames), std::end(kHandSlotNames));
    for (const char* name : cards) {
        const QRect now = t.Card(name)->geometry();
        QCOMPARE(now.size(), slot);
        // Centred where the 70 x 130 slot was (within the pixel the odd widths round off).
        const QRectF before = design.at(name);
        // Image1 in style 2 goes from 387,150 with 70 x 130 to 386,167 with 72 x 96; the centre is
        // 422,215 both times.
        QCOMPARE(QRectF(now).center(), before.center());
    }
    for (int k = 1; k <= 10; ++k) {
        const QRect card = t.Card(kTableSlotNames[k - 1])->geometry();
        // A mark is its card's rectangle grown by 4 pixels on each side, 78 x 138 around a 70 x
        // 130 slot, so it has to follow each change of the slot size.
        QCOMPARE(t.form->Widgets().Mark(TableMark(k))->geometry(), card.adjusted(-4, -4, 4, 4));
    }
    for (int k = 1; k <= 3; ++k) {
        const QRect card = t.Card(PlayerCardName(k))->geometry();
        QCOMPARE(t.form->Widgets().Mark(HandMark(k))->geometry(), card.adjusted(-4, -4, 4, 4));
    }
}

void TableLayoutTest::layoutIsIdempotentAndHidesTheTable() {
    TableFixture t(1);
    t.state.DeckStyle = 1;
    // Cards, marks and one sweep slot are shown first, so that the layout has something to hide.
    for (int k = 1; k <= 10; ++k) {
        t.form->View().ShowCard(TableSlot(k), k);
        t.form->View().SetShown(TableSlot(k), true);
        t.form->View().SetShown(TableMark(k), true);
    }
    t.form->View().SetShown(SweepSlot(SidePlayer, 3), true);
    t.form->View().LayoutSlots();
    const auto once = Geometries(t.form->Widgets().ClientArea());
    t.form->View().LayoutSlots();
    // A second layout must change nothing. One that worked from the current rectangles instead of
    // the design places could move the slots a little further on each run.
    QVERIFY(Geometries(t.form->Widgets().ClientArea()) == once);

    for (const char* name : kTableSlotNames) QVERIFY(!t.Card(name)->isVisible());
    for (int k = 1; k <= 10; ++k) QVERIFY(!t.form->Widgets().Mark(TableMark(k))->isVisible());
    for (int n = 25; n <= 34; ++n)
        QVERIFY(!t.Control(qPrintable(QString("Image%1").arg(n)))->isVisible());
    // The layout clears the table only; the six hand slots stay visible.
    for (const char* name : kHandSlotNames) QVERIFY(t.Card(name)->isVisible());
    // Both piles hold the back of the active set, though they are hidden.
    const QPixmap& back = t.form->Pictures().CardPicture(0);
    for (const char* pile : {"Image23", "Image24"}) {
        QVERIFY(!t.Card(pile)->isVisible());
        QVERIFY(SamePicture(t.Card(pile)->Picture(), back));
    }
}

void TableLayoutTest::deckChangeWaitsForTheNextLayout() {
    TableFixture t(1);
    t.form->View().LayoutSlots();
    t.form->View().ShowCard(TableSlot(1), 7);
    // Kept so that the slot's picture can be compared after the style has changed.
    const QPixmap shownBefore = t.Card("Image1")->Picture();
    QVERIFY(t.form->Pictures().ChangeDeckStyle(t.state, 2));
    // Changing the style alone leaves the screen as it is: the slot keeps its old size and its old
    // card until the next layout.
    QCOMPARE(t.Card("Image1")->size(), QSize(70, 130));
    QVERIFY(SamePicture(t.Card("Image1")->Picture(), shownBefore));  // keeps its own copy
    t.form->View().LayoutSlots();
    QCOMPARE(t.Card("Image1")->size(), QSize(72, 96));
    // The table card is shown again to take its picture from set 2, while the back on the pile has
    // come from the layout alone.
    t.form->View().ShowCard(TableSlot(1), 7);
    QVERIFY(SamePicture(t.Card("Image1")->Picture(), t.form->Pictures().PictureSets(2)[7]));
    QVERIFY(SamePicture(t.Card("Image23")->Picture(), t.form->Pictures().PictureSets(2)[0]));
}

void TableLayoutTest::tableCardsBeyondTenStayVisibleOnTheFelt() {
    TableFixture t(1);
    t.form->View().LayoutSlots();
    TableView& view = t.form->View();
    QWidget* client = t.form->Widgets().ClientArea();
    const QRect felt = t.Control("Shape1")->geometry();
    // The most a table can really hold lies in the gaps between the two rows: every card's
    // top left corner, where its index is printed, stays in sight.
    for (int k = 1; k <= 18; ++k) {
        view.ShowCard(TableSlot(k), k);
        view.SetShown(TableSlot(k), true);
    }
    for (int k = 1; k <= 18; ++k) {
        // This check runs only after all 18 cards are up, because a card shown later could cover
        // one shown earlier.
        CardSlot* slot = t.form->Widgets().Slot(TableSlot(k));
        // Six pixels in from the corner, a point well inside the card and near its printed index.
        const QPoint corner = slot->geometry().topLeft() + QPoint(6, 6);
        QVERIFY2(client->childAt(corner) == slot, qPrintable(QString::number(k)));
    }
    // Past that, the cards fan out; each still shows a part of itself.
    for (int k = 19; k <= kTableCapacity; ++k) {
        view.ShowCard(TableSlot(k), k);
        view.SetShown(TableSlot(k), true);
    }
    QCOMPARE(t.form->Widgets().TableSlotsMade(), kTableCapacity);
    // From here on the slots have no row in the design, so they are held to rules instead: inside
    // the felt, partly in sight, with the right card.
    for (int k = kShownTableSlots + 1; k <= kTableCapacity; ++k) {
        CardSlot* slot = t.form->Widgets().Slot(TableSlot(k));
        QVERIFY(slot->isVisible());
        QVERIFY2(felt.contains(slot->geometry()), qPrintable(QString::number(k)));
        // Weaker than the corner check above: in the fan, any uncovered sample point is enough.
        QVERIFY2(VisibleArea(client, slot) > 0, qPrintable(QString::number(k)));
        QVERIFY(SamePicture(slot->Picture(), t.form->Pictures().CardPicture(k)));
        view.SetShown(TableMark(k), true);
        QCOMPARE(t.form->Widgets().Mark(TableMark(k))->geometry(),
                 slot->geometry().adjusted(-4, -4, 4, 4));
        // Marks made for the extra slots follow the same rule as the first ten and lie above their
        // card.
        QVERIFY(Stack(t.form->Widgets().Mark(TableMark(k))) > Stack(slot));
    }
    t.state.DeckStyle = 1;
    t.form->View().LayoutSlots();
    // The layout has to reach every slot made so far, not only the ten of the design: each is
    // hidden and takes the new size.
    for (int k = 1; k <= kTableCapacity; ++k) {
        QVERIFY(!t.form->Widgets().Slot(TableSlot(k))->isVisible());
        QVERIFY(!t.form->Widgets().Mark(TableMark(k))->isVisible());
        QCOMPARE(t.form->Widgets().Slot(TableSlot(k))->size(), QSize(72, 120));
    }
    // Nothing past the table's capacity exists to be shown.
    view.SetShown(TableSlot(kTableCapacity + 1), true);
    // Slots are numbered from 1, so 0 is out of range at the low end as capacity + 1 is at the
    // high end. Both calls must be ignored and make no new slot.
    view.ShowCard(TableSlot(0), 5);
    QCOMPARE(t.form->Widgets().TableSlotsMade(), kTableCapacity);
}

void TableLayoutTest::coloursReachTheScreen() {
    TableFixture t(1);
    t.form->Widgets().SetBackgroundColour(255);  // red
    t.form->Widgets().SetTableColour(0xFF0000);  // blue
    QCOMPARE(t.form->Widgets().BackgroundColour(), 255);
    QCOMPARE(t.form->Widgets().TableColour(), 0xFF0000);
    // The colours are read from a rendered image, so a value that is stored but never painted
    // would fail.
    const QImage shown = t.form->Widgets().ClientArea()->grab().toImage();
    // The point 3,3 lies outside the felt. The felt starts at y = 140, so 100,140 is on its top
    // line, and 100,145 is inside it but still above Image8, which starts at y = 150.
    QCOMPARE(QColor(shown.pixel(3, 3)), QColor(255, 0, 0));
    QCOMPARE(QColor(shown.pixel(100, 140)), QColor(0, 0, 0));    // the felt's outline
    QCOMPARE(QColor(shown.pixel(100, 145)), QColor(0, 0, 255));  // the felt
}

void TableLayoutTest::lastTakeFrameCoversItsWholeRectangle() {
    TableFixture t(1);
    QWidget* bevel = t.form->Widgets().LastTakeBevel();
    bevel->show();
    // Only the frame is drawn: the pixels that differ from the window's background are its
    // lines, and they span the control's whole 137 x 71.
    const QImage shown = t.form->Widgets().ClientArea()->grab().toImage();
    const QRgb background = shown.pixel(3, 3);
    QRect drawn;
    // The scanned area is larger than the frame on each side, so a line drawn outside the expected
    // rectangle would be found too.
    for (int y = 0; y < 100; ++y) {
        for (int x = 540; x < 720; ++x) {
            // Uniting single pixels gives the smallest rectangle around all that was drawn; the
            // lines must reach all four sides, but the inside may stay empty.
            if (shown.pixel(x, y) != background) drawn |= QRect(x, y, 1, 1);
        }
    }
    QCOMPARE(drawn, QRect(560, 12, 137, 71));
    // Raised: light outside at the top and left, dark outside at the bottom and right.
    QCOMPARE(QColor(shown.pixel(600, 12)), QColor(255, 255, 255));
    QCOMPARE(QColor(shown.pixel(560, 40)), QColor(255, 255, 255));
    // The last row is 12 + 71 - 1 = 82 and the last column 560 + 137 - 1 = 696.
    QCOMPARE(QColor(shown.pixel(600, 82)), QColor(128, 128, 128));
    QCOMPARE(QColor(shown.pixel(696, 40)), QColor(128, 128, 128));
    // One pixel further in the colours are reversed: grey inside the white line at the top, white
    // inside the grey line at the right. The frame is thus two pixels thick.
    QCOMPARE(QColor(shown.pixel(600, 13)), QColor(128, 128, 128));
    QCOMPARE(QColor(shown.pixel(695, 40)), QColor(255, 255, 255));
}

void TableLayoutTest::longNamesOnTheTableAreCutAtTheEnd() {
    TableFixture t(1);
    QLabel* computer = t.Text("Label5");
    QLabel* player = t.Text("Label6");
    const QString longName = QStringLiteral("Massimiliano Maria Secondo Bartolomeo");
    t.form->Widgets().SetNameCaptions(QStringLiteral("Computer"), longName);
    QCOMPARE(computer->text(), QStringLiteral("Computer"));  // short names show whole
    // The character 0x2026 is the ellipsis that marks the cut. The name must still begin as given,
    // so it is shortened at its end only.
    QVERIFY(player->text().endsWith(QChar(0x2026)));
    QVERIFY(player->text().startsWith(QStringLiteral("Massimiliano")));
    // Sized to the shortened text, and clear of the hand slots.
    QCOMPARE(player->width(), player->sizeHint().width());
    // The label starts at x = 20 and Image21 at 256, which leaves at most 236 pixels for the name.
    QVERIFY(player->geometry().right() < t.Control("Image21")->x());
    QCOMPARE(player->pos(), QPoint(20, 520));
}

// The start and the first paint decode no card; the first deal decodes the active set on its
// way, and no slot of the deal is ever shown or painted without its card.
void TableLayoutTest::firstDealShowsEveryCardAsItsSlotShows() {
    TableFixture t(3);
    QCOMPARE(t.form->Pictures().DecodedPictures(), 0);
    t.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(t.form.get()));
    // Lets pending paint events run, so that a card decoded during the first paint would show in
    // the count below.
    QCoreApplication::processEvents();
    QCOMPARE(t.form->Pictures().DecodedPictures(), 0);

    BlankSlotWatch watch;
    const QStringList dealt = {"Image1",  "Image2",  "Image3",  "Image4",  "Image13",
                               "Image14", "Image15", "Image19", "Image20", "Image21"};
    // The watch has to be in place before the match starts, or the first showing of a slot would
    // go unnoticed.
    for (const QString& name : dealt) t.Card(qPrintable(name))->installEventFilter(&watch);
    t.form->Menu().NuovaPartita1->trigger();
    // Grabbing paints the slots at once, so the watch also sees them being painted here.
    const QImage shot = t.form->Widgets().ClientArea()->grab().toImage();
    QCoreApplication::processEvents();

    QCOMPARE(t.form->Pictures().DecodedPictures(), kPicturesPerSet);  // the active set only
    QVERIFY2(watch.blank.isEmpty(), qPrintable(watch.blank.join(u' ')));
    for (const QString& name : dealt) {
        CardSlot* slot = t.Card(qPrintable(name));
        QVERIFY2(slot->isVisible() && !slot->Picture().isNull(), qPrintable(name));
        // Cut from the picture of the whole client area, so anything lying over the card would
        // make the comparison fail.
        const QImage shown = shot.copy(slot->geometry());
        // Images in different pixel formats do not compare equal, so the card is first converted
        // to the format of the grab.
        QVERIFY2(shown == slot->Picture().toImage().convertToFormat(shown.format()),
                 qPrintable(name));
    }
}

QTEST_MAIN(TableLayoutTest)
#include "TableLayoutTest.moc"
