// The preview page as text: one file that needs nothing else, names that stay text whatever they
// hold, and the shaders, images and atlas description carried exactly.

#include "common/PixelImages.h"
#include "recolorset/PaletteAtlas.h"
#include "recolorset/PreviewPage.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

#include <stdexcept>

namespace {

const QString hash = QStringLiteral("0A1B2C3D");

// Makes one block for each name, in order. The first pixel's red is 10 * i, so three blocks start
// with red 0, 10 and 20, and blocks in the wrong order show up when images are compared.
PaletteAtlas atlasNamed(const QStringList& names)
{
    std::vector<QImage> blocks;
    for (int i = 0; i < names.size(); ++i)
        blocks.push_back(imageOf(
            {qRgba(10 * i, 20, 30, 255), qRgba(200, 100, 50, 128), 0x00FFFFFFu, qRgba(1, 2, 3, 255)}, 2));
    return PaletteAtlas(blocks, names, 4);
}

// The sprites differ only in the red of their last pixel, which is the index i: 0 for the first, 1
// for the second. That is enough for a swapped pair to fail an exact comparison.
std::vector<PreviewPage::Sprite> spritesNamed(const QStringList& names)
{
    std::vector<PreviewPage::Sprite> sprites;
    for (int i = 0; i < names.size(); ++i)
        sprites.push_back(
            {names[i], imageOf({qRgba(0, 0, 0, 255), qRgba(1, 0, 0, 255), 0, qRgba(i, 0, 0, 255)}, 2)});
    return sprites;
}

// The page's data: the JSON in its one application/json script element.
QJsonObject pageData(const QByteArray& page)
{
    const QByteArray open = "<script type=\"application/json\" id=\"page-data\">";
    const int start = page.indexOf(open);
    // The first closing script tag after the opening one ends the data. A name that put such a tag
    // into the JSON unescaped would cut it short there, the parse would fail, and the caller would
    // get an empty object.
    const int end = page.indexOf("</script>", start);
    if (start < 0 || end < 0)
        return QJsonObject();
    QJsonParseError error;
    const QJsonDocument document =
        QJsonDocument::fromJson(page.mid(start + open.size(), end - start - open.size()), &error);
    return error.error == QJsonParseError::NoError ? document.object() : QJsonObject();
}

QImage decodedPng(const QJsonValue& base64)
{
    // Images are equal only when their formats match too, and the PNG reader picks a format to
    // suit the file, so the result is brought to ARGB32. Data that is no PNG ends as a null image.
    return QImage::fromData(QByteArray::fromBase64(base64.toString().toLatin1()), "PNG")
        .convertToFormat(QImage::Format_ARGB32);
}

QByteArray fileText(const QString& name)
{
    QFile file(QStringLiteral(TINTWERK_SHADER_DIR "/") + name);
    // A file that cannot be opened gives empty bytes, just as an empty file does, so the caller
    // has to check.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestPreviewPageText : public QObject
{
    Q_OBJECT

private slots:
    void needsNoOtherFile();
    void namesStayText_data();
    void namesStayText();
    void carriesTheShippedShaders();
    void carriesTheImagesAndTheAtlas();
    void unencodableImageThrows();
};

void TestPreviewPageText::needsNoOtherFile()
{
    const QString page = QString::fromUtf8(PreviewPage::html(hash, spritesNamed({QStringLiteral("knight")}),
                                                             atlasNamed({QStringLiteral("Original")})));
    QVERIFY(page.startsWith(QStringLiteral("<!DOCTYPE html>")));
    QVERIFY(page.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    // Nothing that a browser would fetch: no address, no attribute or rule naming another file.
    const QRegularExpression elsewhere(
        QStringLiteral(
            "https?:|\\b(src|href|srcset|action|poster)\\s*=|<link\\b|@import|url\\(|([\"'(=]\\s*)//"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = elsewhere.match(page);
    // Shows 100 characters, starting 40 before the match: a match at 500 shows 460 to 559. qMax()
    // keeps the start at 0 for an early match and for the -1 that capturedStart() gives when
    // nothing matched.
    QVERIFY2(!match.hasMatch(), qPrintable(QStringLiteral("The page refers to something else: ") +
                                           page.mid(qMax(0, match.capturedStart() - 40), 100)));
    QVERIFY(!page.contains(QStringLiteral("@PAGE_")));
}

void TestPreviewPageText::namesStayText_data()
{
    // The rows hold text that is special to a layer the name passes through: HTML, the end of a
    // script element, JSON escapes or UTF-8.
    QTest::addColumn<QString>("name");
    QTest::newRow("markup and quotes") << QStringLiteral("<b>Tom & \"Jerry\"'s</b>");
    QTest::newRow("closing the script") << QStringLiteral("</script><script>alert('x')</script>");
    QTest::newRow("an HTML comment") << QStringLiteral("<!-- a -->");
    // U+2028 may stand unescaped in JSON, but older JavaScript ends the line at it inside a string
    // literal.
    QTest::newRow("backslash and line breaks") << QStringLiteral("a\\b\nc\u2028d");
    QTest::newRow("not ASCII") << QStringLiteral("Ritter \u00e4\u00f6 \u72ac");
}

void TestPreviewPageText::namesStayText()
{
    QFETCH(QString, name);
    // The name stands first among the sprites and second among the blocks, which is where the
    // checks below look for it.
    const QByteArray page = PreviewPage::html(hash, spritesNamed({name, QStringLiteral("plain")}),
                                              atlasNamed({QStringLiteral("Original"), name}));

    // Only the page's own two script elements, opened and closed once each.
    QCOMPARE(page.count("<script"), 2);
    // A single raw copy of the name that closes the script would make these two counts 3 and 4.
    QCOMPARE(page.count("</script"), 2);
    QCOMPARE(page.count("<!--"), 0);
    // The other names may appear as they are; only those with a character that HTML must escape
    // are searched for.
    if (name.contains(QLatin1Char('<')) || name.contains(QLatin1Char('&')))
        QVERIFY(!page.contains(name.toUtf8()));

    const QJsonObject data = pageData(page);
    QVERIFY2(!data.isEmpty(), "The page data is not JSON");
    const QJsonArray sprites = data.value(QStringLiteral("sprites")).toArray();
    QCOMPARE(sprites.size(), 2);
    QCOMPARE(sprites[0].toObject().value(QStringLiteral("name")).toString(), name);
    // A missing key at any level gives an empty object or array, so a wrong structure shows as a
    // size of 0 below, before blocks[1] is read.
    const QJsonArray blocks = data.value(QStringLiteral("atlas"))
                                  .toObject()
                                  .value(QStringLiteral("description"))
                                  .toObject()
                                  .value(QStringLiteral("blocks"))
                                  .toArray();
    QCOMPARE(blocks.size(), 2);
    QCOMPARE(blocks[1].toObject().value(QStringLiteral("name")).toString(), name);
}

void TestPreviewPageText::carriesTheShippedShaders()
{
    const QByteArray vertex = fileText(QStringLiteral("palette_swap_300es.vert"));
    const QByteArray fragment = fileText(QStringLiteral("palette_swap_300es.frag"));
    // Without this check, two unreadable files would match the empty strings read from a page that
    // carries no shaders.
    QVERIFY2(!vertex.isEmpty() && !fragment.isEmpty(), "The shipped shaders cannot be read");
    const QJsonObject shaders = pageData(PreviewPage::html(hash, spritesNamed({QStringLiteral("knight")}),
                                                           atlasNamed({QStringLiteral("Original")})))
                                    .value(QStringLiteral("shaders"))
                                    .toObject();
    QCOMPARE(shaders.value(QStringLiteral("vertex")).toString(), QString::fromUtf8(vertex));
    QCOMPARE(shaders.value(QStringLiteral("fragment")).toString(), QString::fromUtf8(fragment));
}

void TestPreviewPageText::carriesTheImagesAndTheAtlas()
{
    const std::vector<PreviewPage::Sprite> sprites =
        spritesNamed({QStringLiteral("knight"), QStringLiteral("slime")});
    const PaletteAtlas atlas =
        atlasNamed({QStringLiteral("Original"), QStringLiteral("Night"), QStringLiteral("Ice")});
    const QJsonObject data = pageData(PreviewPage::html(hash, sprites, atlas));

    QCOMPARE(data.value(QStringLiteral("hash")).toString(), hash);
    const QJsonArray list = data.value(QStringLiteral("sprites")).toArray();
    // QCOMPARE leaves the function on a mismatch, so the loop cannot index past the end of
    // sprites.
    QCOMPARE(list.size(), int(sprites.size()));
    for (int i = 0; i < list.size(); ++i) {
        const QJsonObject sprite = list[i].toObject();
        QCOMPARE(sprite.value(QStringLiteral("png")).isString(), true);
        QCOMPARE(decodedPng(sprite.value(QStringLiteral("png"))), sprites[std::size_t(i)].indexImage);
        QCOMPARE(sprite.value(QStringLiteral("width")).toInt(), sprites[std::size_t(i)].indexImage.width());
        QCOMPARE(sprite.value(QStringLiteral("height")).toInt(), sprites[std::size_t(i)].indexImage.height());
    }
    const QJsonObject carried = data.value(QStringLiteral("atlas")).toObject();
    QCOMPARE(decodedPng(carried.value(QStringLiteral("png"))), atlas.image());
    // Compared as parsed objects: spacing and the order of keys do not matter, but values and the
    // order of array entries do.
    QCOMPARE(carried.value(QStringLiteral("description")).toObject(),
             QJsonDocument::fromJson(atlas.description(hash)).object());
}

void TestPreviewPageText::unencodableImageThrows()
{
    // A null image has no pixels to encode, so html() must throw instead of returning a page that
    // lacks a sprite.
    const std::vector<PreviewPage::Sprite> sprites{{QStringLiteral("empty"), QImage()}};
    QVERIFY_EXCEPTION_THROWN(PreviewPage::html(hash, sprites, atlasNamed({QStringLiteral("Original")})),
                             std::runtime_error);
}

// QImage needs no QGuiApplication, so a core application is enough and the test runs without a
// display.
QTEST_GUILESS_MAIN(TestPreviewPageText)
#include "tst_previewpagetext.moc"
