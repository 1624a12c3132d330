// On a screen of device pixel ratio 2 (or 1.5) a symbol is drawn with twice (1.5 times) the
// pixels and fills its pixmap as it does at ratio 1: not drawn at twice its size and cut to its
// middle, nor at a needless fourfold size.

#include "Pelko/views/frame/Icons.h"

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

namespace pelko {
namespace {

// The box of the drawn (non-transparent) pixels, in fractions of the image's size.
QRectF drawnBox(const QImage& image) {
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return {};
    return QRectF(qreal(left) / image.width(), qreal(top) / image.height(), qreal(right - left + 1) / image.width(),
                  qreal(bottom - top + 1) / image.height());
}

void expectSameBox(const QRectF& at1, const QRectF& scaled) {
    // A pixel or two of rounding at 16 points.
    const qreal tolerance = 2.0 / 16.0;
    EXPECT_NEAR(scaled.left(), at1.left(), tolerance);
    EXPECT_NEAR(scaled.top(), at1.top(), tolerance);
    EXPECT_NEAR(scaled.width(), at1.width(), tolerance);
    EXPECT_NEAR(scaled.height(), at1.height(), tolerance);
}

TEST(IconScale, ASymbolFillsItsPixmapAlikeAtEveryRatio) {
    installIconTheme();
    for (const char* symbol : {"trash.fill", "doc.on.doc", "exclamationmark.triangle.fill", "no.such.symbol"}) {
        SCOPED_TRACE(symbol);
        const QIcon icon = pelkoIcon(QString::fromLatin1(symbol));
        const QPixmap at1 = icon.pixmap(QSize(16, 16), 1.0);
        ASSERT_EQ(at1.size(), QSize(16, 16));
        const QRectF box1 = drawnBox(at1.toImage());
        ASSERT_FALSE(box1.isEmpty());
        for (const qreal ratio : {2.0, 1.5}) {
            SCOPED_TRACE(ratio);
            const QPixmap scaled = icon.pixmap(QSize(16, 16), ratio);
            EXPECT_EQ(scaled.size(), QSize(16, 16) * ratio) << "the pixels of the ratio, no more";
            EXPECT_DOUBLE_EQ(scaled.devicePixelRatio(), ratio);
            EXPECT_EQ(scaled.deviceIndependentSize().toSize(), QSize(16, 16));
            expectSameBox(box1, drawnBox(scaled.toImage()));
        }
        // Painted into a surface of ratio 2, as a button on such a screen draws it.
        QImage surface(QSize(32, 32), QImage::Format_ARGB32_Premultiplied);
        surface.setDevicePixelRatio(2.0);
        surface.fill(Qt::transparent);
        {
            QPainter painter(&surface);
            icon.paint(&painter, QRect(0, 0, 16, 16));
        }
        surface.setDevicePixelRatio(1.0);
        expectSameBox(box1, drawnBox(surface));
    }
}

}  // namespace
}  // namespace pelko
