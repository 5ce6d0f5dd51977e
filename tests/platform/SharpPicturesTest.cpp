// SPDX-License-Identifier: GPL-3.0-or-later
// The larger drawings of the card pictures: which one a device pixel ratio gets, that they
// are decoded only when first asked for, and that they show the same card as the picture of
// the design size.
#include <gtest/gtest.h>

#include <QImage>

#include "platform/PictureSets.h"
#include "platform/SharpPictures.h"

namespace trivo {
namespace {

// Mean difference per channel of two pictures of one size, 0..255.
double MeanDifference(const QImage& a, const QImage& b) {
    const QImage p = a.convertToFormat(QImage::Format_RGB32);
    const QImage q = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) {
            const QRgb u = p.pixel(x, y), v = q.pixel(x, y);
            sum += std::abs(qRed(u) - qRed(v)) + std::abs(qGreen(u) - qGreen(v)) +
                   std::abs(qBlue(u) - qBlue(v));
        }
    }
    return sum / (3.0 * p.width() * p.height());
}

class SharpPicturesTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(store.LoadPictureSets()); }
    PictureStore store;
};

TEST_F(SharpPicturesTest, EachRatioGetsTheDrawingThatFits) {
    struct Case {
        qreal ratio;
        int scale;  // 1: the picture itself
    };
    const Case cases[] = {{0.75, 1}, {1.0, 1},  {1.25, 2}, {1.5, 2},
                          {2.0, 2},  {2.25, 3}, {3.0, 3},  {4.0, 3}};
    for (int style = 0; style < kDeckStyles; ++style) {
        const QPixmap& base = store.PictureSets(style)[kSevenOfCoins];
        for (const Case& c : cases) {
            const QPixmap shown = SharpPicture(base, c.ratio);
            SCOPED_TRACE(testing::Message() << "style " << style << " ratio " << c.ratio);
            EXPECT_EQ(shown.size(), base.size() * c.scale);
            EXPECT_EQ(shown.devicePixelRatio(), c.scale);
            // Whatever drawing is used, the picture keeps its logical size.
            EXPECT_EQ(shown.deviceIndependentSize(), QSizeF(base.size()));
            if (c.scale == 1) {
                EXPECT_EQ(shown.cacheKey(), base.cacheKey());
            }
        }
    }
}

TEST_F(SharpPicturesTest, DecodedOnlyWhenFirstDrawnAndForgottenWithTheSets) {
    const int before = DecodedSharpPictures();
    const QPixmap& back = store.CardPicture(0);
    EXPECT_EQ(SharpPicture(back, 1.0).cacheKey(), back.cacheKey());
    EXPECT_EQ(DecodedSharpPictures(), before) << "ratio 1 decodes nothing";
    const QPixmap copy = back;  // copies share their drawings, as a card slot's copy does
    const qint64 first = SharpPicture(copy, 2.0).cacheKey();
    EXPECT_EQ(DecodedSharpPictures(), before + 1);
    EXPECT_EQ(SharpPicture(back, 2.0).cacheKey(), first) << "decoded once, then kept";
    EXPECT_EQ(DecodedSharpPictures(), before + 1);

    store.Release();
    EXPECT_EQ(DecodedSharpPictures(), before);
    EXPECT_EQ(SharpPicture(copy, 2.0).cacheKey(), copy.cacheKey());
}

TEST_F(SharpPicturesTest, LargerDrawingsShowTheSameCard) {
    // Reduced to the design size, each larger drawing is close to the picture; a different
    // card (the next code) is far from it.
    for (int style = 0; style < kDeckStyles; ++style) {
        for (int index = 0; index < kPicturesPerSet; ++index) {
            const QImage base = store.PictureSets(style)[index].toImage();
            const QImage other = store.PictureSets(style)[index % kCardCount + 1].toImage();
            for (qreal ratio : {2.0, 3.0}) {
                const QImage large = SharpPicture(store.PictureSets(style)[index], ratio).toImage();
                const QImage reduced =
                    large.scaled(base.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                SCOPED_TRACE(testing::Message()
                             << "style " << style << " picture " << index << " ratio " << ratio);
                const double near = MeanDifference(reduced, base);
                EXPECT_LT(near, 12.0);
                if (index > 0) {
                    EXPECT_LT(near * 2, MeanDifference(reduced, other));
                }
            }
        }
    }
    store.Release();
}

TEST(SharpPicture, PicturesWithoutLargerDrawingsStayAsTheyAre) {
    QPixmap plain(70, 130);
    plain.fill(Qt::red);
    EXPECT_EQ(SharpPicture(plain, 2.0).cacheKey(), plain.cacheKey());
    EXPECT_TRUE(SharpPicture(QPixmap(), 2.0).isNull());
    // A glyph of the program's own: its @2x and @3x drawings are found beside it.
    const QPixmap trophy = SharpResourcePicture(QStringLiteral(":/glyphs/trophy.png"));
    ASSERT_EQ(trophy.size(), QSize(41, 40));
    EXPECT_EQ(SharpPicture(trophy, 2.0).size(), QSize(82, 80));
    EXPECT_EQ(SharpPicture(trophy, 3.0).size(), QSize(123, 120));
}

}  // namespace
}  // namespace trivo
