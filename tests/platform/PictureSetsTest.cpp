// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>
#include <set>

#include "platform/JpegDecoder.h"
#include "platform/PictureSets.h"
#include "platform/ResourceLookup.h"
#include "tests/support/JpegTestData.h"
#include "tests/support/ReplacedCardResources.h"

namespace trivo {
namespace {

using test::EncodeJpeg;
using test::TestPicture;

// Returns the largest absolute difference found in any one colour channel. For example, (10, 20,
// 30) against (12, 15, 30) gives 5. The loops follow the size of a, so b must be at least as
// large. A null a gives 0, which would pass as a perfect match, so check for null before calling.
int MaxChannelDifference(const QImage& a, const QImage& b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return worst;
}

TEST(JpegDecoder, DecodesColourAndGreyStreamsIntoOpaquePictures) {
    const QImage original = TestPicture(70, 130);
    const QImage colour = DecodeJpeg(EncodeJpeg(original, 95));
    ASSERT_FALSE(colour.isNull());
    EXPECT_EQ(colour.size(), QSize(70, 130));
    EXPECT_EQ(colour.format(), QImage::Format_RGB32);
    // Smooth gradients survive quality 95 closely; swapped or shifted channels would not.
    QImage gradient(72, 120, QImage::Format_RGB888);
    // The factors keep each channel within 0 to 255: red ends at 71 * 3 = 213, green at 119 * 2 =
    // 238, and blue falls from 255 to 42. A larger picture would need smaller factors.
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 72; ++x) gradient.setPixel(x, y, qRgb(x * 3, y * 2, 255 - x * 3));
    const QImage decoded = DecodeJpeg(EncodeJpeg(gradient, 95));
    ASSERT_FALSE(decoded.isNull());
    EXPECT_LE(MaxChannelDifference(decoded, gradient), 12);
    // The source pixel at (70, 5) is red 210, green 10, blue 45. With red and blue swapped, these
    // two checks would see about 45 and 210, and both would fail.
    EXPECT_GT(qRed(decoded.pixel(70, 5)), 180) << "red must stay red";
    EXPECT_LT(qBlue(decoded.pixel(70, 5)), 60) << "blue must stay low where it was low";

    // The true argument asks for a grey stream. Its single brightness value must be spread evenly
    // over red, green and blue, so the three channels of a pixel have to be equal.
    const QImage grey = DecodeJpeg(EncodeJpeg(original, 90, true));
    ASSERT_FALSE(grey.isNull());
    const QRgb p = grey.pixel(35, 65);
    EXPECT_EQ(qRed(p), qGreen(p));
    EXPECT_EQ(qGreen(p), qBlue(p));
}

// Every kind of damage must come back as a null picture, never as a repaired one and never
// by ending the process. Run under AddressSanitizer these also show that nothing leaks.
TEST(JpegDecoder, RejectsDamagedStreams) {
    const QByteArray good = EncodeJpeg(TestPicture(70, 130));
    const qsizetype scan = test::ScanDataOffset(good);
    ASSERT_GT(scan, 0);

    QByteArray badMagic = good;
    badMagic[1] = '\x00';
    QByteArray noEnd = good.left(good.size() - 2);  // the end-of-image marker cut off
    QByteArray strayMarker = good;
    strayMarker[scan + 40] = '\xff';
    strayMarker[scan + 41] = '\xd3';  // a restart marker where none belongs
    QByteArray hugeSize = good;       // a frame header claiming 60000 x 60000 pixels
    const qsizetype sof = good.indexOf(QByteArray("\xff\xc0", 2));
    ASSERT_GT(sof, 0);
    hugeSize[sof + 5] = '\xea';
    hugeSize[sof + 6] = '\x60';
    hugeSize[sof + 7] = '\xea';
    hugeSize[sof + 8] = '\x60';
    QByteArray garbage(4000, '\0');
    for (int i = 0; i < garbage.size(); ++i) garbage[i] = char((i * 7919 + 13) % 251);

    const struct {
        const char* what;
        QByteArray data;
    } cases[] = {
        {"empty", QByteArray()},
        {"start-of-image marker only", good.left(2)},
        {"header only", good.left(scan)},
        {"cut in the middle of the scan", good.left(scan + (good.size() - scan) / 2)},
        {"cut just before the end", noEnd},
        {"bad magic", badMagic},
        {"stray marker in the scan", strayMarker},
        {"absurd frame size", hugeSize},
        {"garbage", garbage},
        {"text", QByteArray("not a picture at all")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(DecodeJpeg(c.data).isNull());
    }
}

// The check made at start reads the header alone: a stream cut after its header passes it.
TEST(JpegDecoder, HeaderCheckLooksAtTheHeaderAlone) {
    const QByteArray good = EncodeJpeg(TestPicture(70, 130));
    const qsizetype scan = test::ScanDataOffset(good);
    ASSERT_GT(scan, 0);
    QByteArray hugeSize = good;
    const qsizetype sof = good.indexOf(QByteArray("\xff\xc0", 2));
    ASSERT_GT(sof, 0);
    hugeSize[sof + 5] = '\xea';
    hugeSize[sof + 7] = '\xea';
    QByteArray lossless = good;
    lossless[sof + 1] = '\xc3';
    QByteArray cmyk = good;
    cmyk[sof + 9] = 4;  // the component count
    const struct {
        const char* what;
        QByteArray data;
        bool reads;
    } cases[] = {
        {"whole", good, true},
        {"header only", good.left(scan), true},
        {"cut in the middle of the scan", good.left(scan + (good.size() - scan) / 2), true},
        {"cut inside the header", good.left(sof), false},
        {"start-of-image marker only", good.left(2), false},
        {"absurd frame size", hugeSize, false},
        {"lossless frame", lossless, false},
        {"four components", cmyk, false},
        {"end of image before the scan", good.left(sof) + QByteArray("\xff\xd9", 2), false},
        {"empty", QByteArray(), false},
        {"text", QByteArray("not a picture at all"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(JpegHeaderReads(c.data), c.reads);
    }
}

// A real card picture damaged in many seeded ways: cut anywhere, bytes overwritten anywhere.
// Whatever comes back is either nothing or a whole picture of the right size.
TEST(JpegDecoder, SurvivesRandomDamageToARealCard) {
    const auto card = FindResourceData(kJpegType, u"NapoCard27");
    ASSERT_TRUE(card.has_value());
    const QByteArray original(card->constData(), card->size());  // a copy we may change
    std::uint32_t seed = 12345;
    // A linear congruential generator that relies on unsigned wrap-around at 32 bits. The seed is
    // fixed, so a round number in a failure message always means the same damage. Adding or
    // removing a call shifts the damage of every later round.
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    int rejected = 0;
    for (int round = 0; round < 400; ++round) {
        QByteArray damaged = original;
        if (round % 2 == 0) {
            // The remainder is at most the size less one, so an even round loses at least one byte
            // and may lose them all.
            damaged.truncate(qsizetype(next() % original.size()));
        } else {
            // An odd round overwrites one to seven bytes: round 9 gives 1 + 9 % 7 = 3. The new
            // byte comes from the top eight bits, as the low bits of such a generator repeat after
            // short periods. The right side of an assignment is evaluated first, so the byte is
            // drawn before its position.
            for (int k = 0; k < 1 + round % 7; ++k)
                damaged[qsizetype(next() % original.size())] = char(next() >> 24);
        }
        const QImage image = DecodeJpeg(damaged);
        // The check runs one way only: a picture that decodes must have a header that reads, but a
        // header that reads promises nothing about the pixels.
        const bool headerReads = JpegHeaderReads(damaged);
        if (image.isNull()) {
            ++rejected;
        } else {
            EXPECT_EQ(image.size(), QSize(72, 120)) << "round " << round;
            EXPECT_TRUE(headerReads) << "a picture that decodes is never refused at start";
        }
    }
    // Half of the 400 rounds are cuts, which gives the 200. Overwritten streams may still decode,
    // so they add to the count without being required to.
    EXPECT_GE(rejected, 200) << "every cut stream at least must be refused";
}

TEST(ResourceLookup, MatchesNamesWithoutRegardToCase) {
    for (const char* name : {"PiacCard7", "PIACCARD7", "piaccard7", "pIaCcArD7"}) {
        SCOPED_TRACE(name);
        const auto data = FindResourceData(kJpegType, QString::fromLatin1(name));
        ASSERT_TRUE(data.has_value());
        EXPECT_GT(data->size(), 100);
    }
    EXPECT_TRUE(FindResourceData(u"jpeg", u"napoback").has_value());
    EXPECT_TRUE(FindResourceData(kBitmapType, u"PokCard40").has_value());
    // A well-formed name with a number past the last card finds nothing.
    EXPECT_FALSE(FindResourceData(kJpegType, u"PiacCard41").has_value());
    EXPECT_FALSE(FindResourceData(kJpegType, u"PokBack").has_value()) << "wrong type";
    EXPECT_FALSE(FindResourceData(kJpegType, u"").has_value());
}

TEST(ResourceLookup, NamesCannotLeaveTheirType) {
    // The path is built in capitals, which is what makes the lookup ignore case.
    EXPECT_EQ(ResourcePath(u"JPEG", u"PiacBack"), QStringLiteral(":/JPEG/PIACBACK"));
    // A slash, a backslash or an empty name gives an empty path, so a name cannot climb out of its
    // type's folder. The lookup below has to refuse such a name too.
    for (QStringView name : {u"../BITMAP/POKBACK", u"a/b", u"x\\y", u""}) {
        EXPECT_TRUE(ResourcePath(u"JPEG", name).isEmpty()) << name.toString().toStdString();
    }
    EXPECT_FALSE(FindResourceData(kJpegType, u"../BITMAP/POKBACK").has_value());
}

TEST(LoadJpegResource, DecodesByNameAndFailsOnAMissingOne) {
    QPixmap picture;
    EXPECT_TRUE(LoadJpegResource(QStringLiteral("piaccard7"), picture));
    EXPECT_EQ(picture.size(), QSize(70, 130));
    // The pixmap still holds the card from the first call, so this also shows that a failed load
    // clears its target instead of leaving the old picture there.
    EXPECT_FALSE(LoadJpegResource(QStringLiteral("PiacCard0"), picture));
    EXPECT_TRUE(picture.isNull());
}

// Loads the built-in pictures once and shares the store between the tests of this suite. The
// active set therefore carries over from one test to the next, and a test that depends on it must
// select it first. The store is created and deleted inside the test run because pixmaps need a
// living QGuiApplication, which a plain static object would outlast.
class LoadedPictures : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        store_ = new PictureStore;
        // The result is only kept here; the tests that depend on a full load assert it themselves.
        loaded_ = store_->LoadPictureSets();
    }
    static void TearDownTestSuite() {
        delete store_;
        store_ = nullptr;
    }
    static inline PictureStore* store_ = nullptr;
    static inline bool loaded_ = false;
};

TEST_F(LoadedPictures, AllThreeSetsLoadWithTheirSizes) {
    ASSERT_TRUE(loaded_);
    // Indexed by deck style, so the order must match the style numbers.
    const QSize sizes[kDeckStyles] = {{70, 130}, {72, 120}, {71, 96}};
    for (int style = 0; style < kDeckStyles; ++style) {
        for (int k = 0; k < kPicturesPerSet; ++k) {
            SCOPED_TRACE(::testing::Message() << "style " << style << " picture " << k);
            EXPECT_EQ(store_->PictureSets(style)[k].size(), sizes[style]);
        }
    }
    // Faces differ from one another and from the back: no picture was loaded twice.
    const QImage back = store_->PictureSets(0)[0].toImage();
    // Comparing images compares pixels, so two separate decodes of the same resource would be
    // caught as equal.
    EXPECT_NE(back, store_->PictureSets(0)[7].toImage());
    EXPECT_NE(store_->PictureSets(2)[1].toImage(), store_->PictureSets(2)[11].toImage());
}

TEST_F(LoadedPictures, SelectingASetSharesItsPictures) {
    for (int style : {1, 2, 0}) {
        store_->SelectPictureSet(style);
        // Addresses are compared, not pixels: the active references must point into the store's
        // own set, and an equal copy would fail.
        for (int k = 0; k < kPicturesPerSet; ++k)
            EXPECT_EQ(store_->CardPictures()[k], &store_->PictureSets(style)[k]);
        EXPECT_EQ(&store_->CardPicture(0), &store_->PictureSets(style)[0]);
    }
    // Set 0 is active after the loop. A style out of range, above or below, must leave the
    // references pointing into set 0.
    store_->SelectPictureSet(7);
    EXPECT_EQ(store_->CardPictures()[5], &store_->PictureSets(0)[5]);
    store_->SelectPictureSet(-1);
    EXPECT_EQ(store_->CardPictures()[5], &store_->PictureSets(0)[5]);
}

TEST_F(LoadedPictures, DeckChangeRule) {
    MatchState state;
    state.DeckStyle = 1;
    // The state and the store must name the same style before a change is tried, otherwise the
    // first call would not be a change to the active style.
    store_->SelectPictureSet(1);
    const CardPictureRefs before = store_->CardPictures();

    EXPECT_FALSE(store_->ChangeDeckStyle(state, 1)) << "the active style changes nothing";
    EXPECT_EQ(store_->CardPictures(), before);
    EXPECT_EQ(state.DeckStyle, 1);

    EXPECT_FALSE(store_->ChangeDeckStyle(state, 3)) << "no such style";
    EXPECT_EQ(state.DeckStyle, 1);
    EXPECT_EQ(store_->CardPictures(), before);

    EXPECT_TRUE(store_->ChangeDeckStyle(state, 2));
    EXPECT_EQ(state.DeckStyle, 2);
    EXPECT_EQ(store_->CardPictures()[0], &store_->PictureSets(2)[0]);
    EXPECT_EQ(store_->CardPictures()[40], &store_->PictureSets(2)[40]);
    EXPECT_EQ(store_->CardPicture(7).size(), QSize(71, 96));
    // Puts set 0 back, since the store outlives this test.
    store_->SelectPictureSet(0);
}

// Every picture is kept in the screen's own 32-bit format, so that painting a card converts
// nothing, and still draws in its own colours: a 1-bit bitmap made a pixmap as it stands would
// come out as a stencil in the pen's colour.
TEST_F(LoadedPictures, PicturesAreKeptInTheFormatTheScreenPaints) {
    ASSERT_TRUE(loaded_);
    for (int style = 0; style < kDeckStyles; ++style) {
        for (int k : {0, 1, 7, 17, 40}) {
            SCOPED_TRACE(::testing::Message() << "style " << style << " picture " << k);
            const QPixmap& picture = store_->PictureSets(style)[k];
            EXPECT_EQ(picture.toImage().format(), QImage::Format_RGB32);
            QImage canvas(picture.size(), QImage::Format_RGB32);
            // Magenta would show through wherever the picture left a pixel unpainted, and the
            // green pen would show up in a stencil. Either one makes the comparison below fail.
            canvas.fill(Qt::magenta);
            {
                QPainter painter(&canvas);
                painter.setPen(Qt::green);
                painter.drawPixmap(0, 0, picture);
            }
            EXPECT_EQ(canvas, picture.toImage());
            std::set<QRgb> colours;
            // Every third row is enough to count colours. A blank picture gives one colour and
            // fails; the test for pure green works only as long as no sampled card pixel has that
            // colour itself.
            for (int y = 0; y < canvas.height(); y += 3)
                for (int x = 0; x < canvas.width(); ++x) colours.insert(canvas.pixel(x, y));
            EXPECT_GE(colours.size(), 2);
            EXPECT_EQ(colours.count(qRgb(0, 255, 0)), 0u) << "drawn as a stencil";
        }
    }
}

// The start only finds the pictures; a set's pixels are decoded when it is first drawn, and
// only that set: the deck dialog's sample card is decoded alone.
TEST(PictureStore, DecodesASetOnlyWhenItIsFirstDrawn) {
    // A store of its own rather than the shared one, because the counts below must start from
    // zero.
    PictureStore store;
    ASSERT_TRUE(store.LoadPictureSets());
    EXPECT_EQ(store.DecodedPictures(), 0);

    EXPECT_EQ(store.Picture(1, 7).size(), QSize(72, 120));
    EXPECT_EQ(store.DecodedPictures(), 1);

    store.SelectPictureSet(2);
    EXPECT_EQ(store.DecodedPictures(), 1) << "selecting a set decodes nothing";
    // Drawing one card of the active set decodes all of that set, whereas Picture() above decoded
    // a single picture.
    EXPECT_EQ(store.CardPicture(40).size(), QSize(71, 96));
    EXPECT_EQ(store.DecodedPictures(), 1 + kPicturesPerSet) << "the whole set at once";

    // A deck change decodes the new set: the dialogs draw through their references later.
    const qint64 seven = store.Picture(1, 7).cacheKey();
    MatchState state;
    state.DeckStyle = 2;
    ASSERT_TRUE(store.ChangeDeckStyle(state, 1));
    // Picture 7 of set 1 was already decoded, so the change adds one less than a full set: 1 + N +
    // (N - 1) = 2N.
    EXPECT_EQ(store.DecodedPictures(), 2 * kPicturesPerSet);
    EXPECT_FALSE(store.CardPictures()[40]->isNull());
    // A pixmap's cache key changes when its contents are replaced, so an equal key shows that the
    // early picture was kept.
    EXPECT_EQ(store.CardPicture(7).cacheKey(), seven) << "a picture is decoded once";
    store.SelectPictureSet(0);
    EXPECT_FALSE(store.CardPictures()[40]->isNull()) << "taking the references decodes";
    EXPECT_EQ(store.DecodedPictures(), 3 * kPicturesPerSet);

    store.Release();
    EXPECT_EQ(store.DecodedPictures(), 0);
    // After a release the active references must still be usable and lead to an empty picture.
    EXPECT_TRUE(store.CardPicture(7).isNull());
    EXPECT_TRUE(store.LoadPictureSets()) << "and a second load finds them afresh";
    EXPECT_FALSE(store.CardPicture(7).isNull());
}

class ReplacedPictures : public ::testing::Test {
  protected:
    // A fatal failure in SetUp skips the test body, so no test runs against the built-in cards by
    // mistake.
    void SetUp() override { ASSERT_TRUE(cards_.BuiltInCardsGone()); }

    // Registers the given resources: (type, name, bytes).
    void Provide(const std::vector<test::ReplacedCardResources::File>& files) {
        const QString error = cards_.Provide(files);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }

    // Draws every picture of the active set as the table window would; must not crash.
    static void DrawAll(const PictureStore& store) {
        QImage canvas(80, 140, QImage::Format_RGB32);
        QPainter painter(&canvas);
        // Drawing a null pixmap paints nothing, so sets with gaps can go through the same loop as
        // full ones.
        for (int k = 0; k < kPicturesPerSet; ++k)
            painter.drawPixmap(QRect(0, 0, 72, 130), store.CardPicture(k));
    }

    test::ReplacedCardResources cards_;
};

TEST_F(ReplacedPictures, MissingPicturesStayEmptyAndLoadingGoesOn) {
    QByteArray garbledBitmap(300, 'x');
    Provide({{"JPEG", "PIACBACK", EncodeJpeg(TestPicture(70, 130))},
             {"BITMAP", "POKCARD3", garbledBitmap}});
    PictureStore store;
    // A missing resource or an unreadable bitmap does not fail the load; a JPEG whose header
    // cannot be read does, as the next test shows.
    EXPECT_TRUE(store.LoadPictureSets());
    EXPECT_EQ(store.PictureSets(0)[0].size(), QSize(70, 130));
    EXPECT_TRUE(store.PictureSets(0)[1].isNull());
    EXPECT_TRUE(store.PictureSets(1)[0].isNull());
    EXPECT_TRUE(store.PictureSets(2)[3].isNull()) << "an unreadable bitmap stays empty";
    for (int style = 0; style < kDeckStyles; ++style) {
        store.SelectPictureSet(style);
        DrawAll(store);
    }
}

// Only the headers are read at start: one that cannot be read releases everything there and
// then. The first set is found before the second fails, so what was found must go again.
TEST_F(ReplacedPictures, AnUnreadableJpegHeaderReleasesEverything) {
    const QByteArray good = EncodeJpeg(TestPicture(72, 120));
    const qsizetype frame = good.indexOf(QByteArray("\xff\xc0", 2));
    ASSERT_GT(frame, 0);
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"cut before its frame header", good.left(frame)},
        {"no start-of-image marker", good.mid(2)},
        {"not a JPEG at all", QByteArray("GIF89a and so on")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Only NAPOCARD5 differs between the cases. The two backs are good, so a failed load can
        // be put down to that one card.
        Provide({{"JPEG", "PIACBACK", EncodeJpeg(TestPicture(70, 130))},
                 {"JPEG", "NAPOBACK", good},
                 {"JPEG", "NAPOCARD5", c.bytes}});
        PictureStore store;
        EXPECT_FALSE(store.LoadPictureSets());
        for (int style = 0; style < kDeckStyles; ++style)
            for (int k = 0; k < kPicturesPerSet; ++k)
                EXPECT_TRUE(store.PictureSets(style)[k].isNull());
        // The references must point at empty pictures and not be null themselves, so that drawing
        // after a failed load still works.
        for (int k = 0; k < kPicturesPerSet; ++k) ASSERT_NE(store.CardPictures()[k], nullptr);
        DrawAll(store);
    }
}

// Pixels damaged past a header that reads are found when the set is first drawn: that picture
// stays empty, the rest of its set shows.
TEST_F(ReplacedPictures, DamagedPixelsLeaveOnlyTheirPictureEmpty) {
    const QByteArray good = EncodeJpeg(TestPicture(72, 120));
    // Half the stream keeps the whole header but loses pixel data, so the load below succeeds and
    // the damage shows only on decoding.
    Provide({{"JPEG", "NAPOBACK", good}, {"JPEG", "NAPOCARD5", good.left(good.size() / 2)}});
    PictureStore store;
    EXPECT_TRUE(store.LoadPictureSets());
    store.SelectPictureSet(1);
    EXPECT_EQ(store.CardPicture(0).size(), QSize(72, 120));
    EXPECT_TRUE(store.CardPicture(5).isNull());
    DrawAll(store);

    QPixmap picture;
    // Loading by name decodes the pixels at once, so the stream that passed the header check fails
    // here.
    EXPECT_FALSE(LoadJpegResource(QStringLiteral("NapoCard5"), picture));
    EXPECT_TRUE(picture.isNull());
}

}  // namespace
}  // namespace trivo
