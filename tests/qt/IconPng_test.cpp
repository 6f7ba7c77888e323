// The desktop's PNG icons are the Windows icon's own pictures: each PNG, read by Qt, equals
// pixel for pixel the richest image of its size in res/Tarnix.ico (Qt's ICO reader).
#include <QImage>
#include <QImageReader>
#include <QTest>

class IconPngTest : public QObject {
    Q_OBJECT

private slots:
    void pngIsTheIconsImage_data() {
        QTest::addColumn<int>("size");
        for (int size : {16, 32, 48, 64}) QTest::newRow(qPrintable(QString::number(size))) << size;
    }

    void pngIsTheIconsImage() {
        QFETCH(int, size);
        QImageReader ico(QStringLiteral(TARNIX_ICO));
        QImage richest;
        for (int i = 0; i < ico.imageCount(); ++i) {
            ico.jumpToImage(i);
            const QImage image = ico.read();
            if (image.width() == size && (richest.isNull() || image.depth() >= richest.depth())) richest = image;
        }
        QVERIFY2(!richest.isNull(), "no image of that size in the icon");
        const QImage png(QStringLiteral(TARNIX_ICON_PNGS "/tarnix-%1.png").arg(size));
        QCOMPARE(png.size(), QSize(size, size));
        const QImage a = richest.convertToFormat(QImage::Format_ARGB32);
        const QImage b = png.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                QCOMPARE(qAlpha(q), qAlpha(p));
                if (qAlpha(p)) QCOMPARE(q, p);
            }
    }
};

QTEST_MAIN(IconPngTest)
#include "IconPng_test.moc"
