#include "recolorset/PreviewPage.h"

#include "recolorset/ImageFiles.h"
#include "recolorset/PaletteAtlas.h"
#include "recolorset/PreviewPageSources.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <stdexcept>

namespace {

QString base64Png(const QImage& image, const QString& what)
{
    QString error;
    const QByteArray png = encodePng(image, &error);
    if (png.isEmpty())
        throw std::runtime_error(
            QCoreApplication::translate("PreviewPage", "The preview page cannot hold %1: %2")
                .arg(what, error)
                .toStdString());
    return QString::fromLatin1(png.toBase64());
}

// JSON that can stand inside a <script> element: no "<" can close the element or open a comment,
// and "&" and ">" go the same way for good measure. Outside strings JSON has none of them, and
// inside strings the \u escapes read back as the same characters.
QByteArray scriptSafeJson(const QJsonObject& object)
{
    QByteArray json = QJsonDocument(object).toJson(QJsonDocument::Compact);
    json.replace('&', "\\u0026");
    json.replace('<', "\\u003c");
    json.replace('>', "\\u003e");
    return json;
}

QByteArray htmlEscaped(const QString& text)
{
    return text.toHtmlEscaped().toUtf8();
}

} // namespace

QByteArray PreviewPage::html(const QString& hash, const std::vector<Sprite>& sprites,
                             const PaletteAtlas& atlas)
{
    QJsonArray spriteList;
    for (const Sprite& sprite : sprites)
        spriteList.append(QJsonObject{
            {QStringLiteral("name"), sprite.name},
            {QStringLiteral("width"), sprite.indexImage.width()},
            {QStringLiteral("height"), sprite.indexImage.height()},
            {QStringLiteral("png"),
             base64Png(
                 sprite.indexImage,
                 QCoreApplication::translate("PreviewPage", "the index image of %1").arg(sprite.name))}});

    const QJsonObject description = QJsonDocument::fromJson(atlas.description(hash)).object();
    const QJsonObject data{
        {QStringLiteral("hash"), hash},
        {QStringLiteral("atlas"),
         QJsonObject{
             {QStringLiteral("png"),
              base64Png(atlas.image(), QCoreApplication::translate("PreviewPage", "the palette atlas"))},
             {QStringLiteral("description"), description}}},
        {QStringLiteral("sprites"), spriteList},
        {QStringLiteral("shaders"),
         QJsonObject{{QStringLiteral("vertex"), QString::fromUtf8(PreviewPageSources::vertexShader())},
                     {QStringLiteral("fragment"), QString::fromUtf8(PreviewPageSources::fragmentShader())}}}};

    // The title goes in first: the data, inserted last, is never searched for a placeholder.
    QByteArray page(PreviewPageSources::pageTemplate());
    page.replace("@PAGE_TITLE@", htmlEscaped(QStringLiteral("Tintwerk preview %1").arg(hash)));
    const int at = page.indexOf("@PAGE_DATA@");
    if (at < 0)
        throw std::runtime_error("The preview page template has no place for its data.");
    page.replace(at, int(qstrlen("@PAGE_DATA@")), scriptSafeJson(data));
    return page;
}
