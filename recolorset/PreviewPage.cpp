#include "recolorset/PreviewPage.h"

#include "recolorset/PaletteAtlas.h"

QByteArray PreviewPage::html(const QString& hash, const std::vector<Sprite>& sprites,
                             const PaletteAtlas& atlas)
{
    Q_UNUSED(sprites);
    Q_UNUSED(atlas);
    return QStringLiteral("<!DOCTYPE html><title>%1</title>").arg(hash).toUtf8();
}
