#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QAction;
class QActionGroup;
class QMenu;
class QWidget;

/// The Images menu: one checkable entry per open image, named by its file name (with as much of
/// its folder as tells apart files of one name), and Next Image / Previous Image to step through
/// them. The shortcuts of the two steps belong to
/// the window, so that they work while the menu holds nothing to switch to.
class ImageMenu : public QObject
{
    Q_OBJECT

public:
    /// Fills `menu`; the two step actions are added to `window`.
    ImageMenu(QMenu* menu, QWidget* window);

    /// Lists these images, `shown` checked.
    void setImages(const QStringList& fileNames, const QString& shown);
    /// The images listed, in menu order.
    QStringList fileNames() const;
    /// The name the menu gives a listed image (the file name, for files of one name followed by
    /// the end of their folder); empty when it is not listed.
    QString shownName(const QString& fileName) const;
    /// The names for these files: each file's name, and for files that share one, " — " and the
    /// fewest trailing folders of their paths that tell them apart.
    static QStringList distinctNames(const QStringList& fileNames);
    /// Shows the image `step` entries after (or before) the checked one, going round.
    void showNeighbourImage(int step);

signals:
    /// The user chose the image to show.
    void imageChosen(const QString& fileName);

private:
    QList<QAction*> entries() const;

    QMenu* menu;
    QActionGroup* group = nullptr;
    QAction* nextImage;
    QAction* previousImage;
    QStringList names;
};
