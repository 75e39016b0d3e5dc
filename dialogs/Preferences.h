#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

class QSettings;

namespace Ui {
class Preferences;
}

// The export preferences: how palette images are sized, within which texture size, whether
// they carry metadata, and what Export All writes besides the set.
// The values live in the platform's settings store, so they survive between runs, and the
// dialog doubles as their accessor: the exporters ask it at the moment they run, which means
// a change made here counts for the very next export.
//
// The main window keeps one instance, calls Revert() before each opening and runs it with
// exec(). OK stores the controls; Cancel, Escape or closing the window stores nothing.
class Preferences : public QDialog
{
    Q_OBJECT

public:
    // Builds the form, opens the store for "Marrowfenworks" / "Tintwerk" in the native
    // format, writes defaults for any preference the store lacks and shows the stored values.
    explicit Preferences(QWidget* parent = nullptr);
    // Synchronizes the store with the platform once more before the dialog goes.
    ~Preferences() override;

    // Whether palette images are sized automatically; false when the key is missing.
    bool PaletteExportAutosize() const;
    // Fixed palette image height in pixels, kept within 0 to 65536, where 0 means as high as
    // the palette needs at the fixed width; 16 when the key is missing or holds no number.
    int PaletteExportHeight() const;
    // Fixed palette image width in pixels, the same way.
    int PaletteExportWidth() const;
    // The largest side a palette texture should have: one of FitWithinChoices, the largest
    // not above the stored number (the smallest for less); 4096 when the key is missing or
    // holds no number.
    int PaletteExportFitWithin() const;
    // Whether palette images carry metadata rows; false when the key is missing.
    bool PaletteExportIncludeMetadata() const;
    // Whether Export All also writes the palette atlas; false when the key is missing.
    bool ExportPaletteAtlas() const;
    // Whether Export All also writes the preview page; false when the key is missing.
    bool ExportPreviewPage() const;

    // The fit-within sizes offered, smallest first.
    static const QList<int>& FitWithinChoices();

    // Stores the default of every preference the store does not hold yet (autosize on, 16 by
    // 16, fit within 4096, metadata on, neither atlas nor preview page); stored values are
    // left alone.
    void WriteDefaults();
    // Stores the current state of the controls.
    void Apply();
    // Sets the controls from the store, discarding edits that were never applied.
    void Revert();

private slots:
    void on_buttonBox_accepted();
    void on_paletteFixedSize_toggled(bool checked);
    // OK is offered only for a size the exporters can use: a fixed size needs a width or a
    // height.
    void updateOkButton();

private:
    // Stores `value` under `key` unless the store already holds `key`.
    void setDefault(const QString& key, const QVariant& value);
    // The size stored under `key`, kept within the spin boxes' range.
    int storedSize(const QString& key) const;

    std::unique_ptr<Ui::Preferences> ui;
    QSettings* settings = nullptr; // owned by the dialog as its QObject parent
};
