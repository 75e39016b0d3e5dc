#pragma once

#include <QCoreApplication>
#include <QHash>
#include <QString>
#include <QStringList>

/// Keeps a command from writing over a file it reads. Files are compared by where they lead,
/// not by how they were named: "a.png", "./a.png", "sub/../a.png" and a link to it are one file,
/// since a write through a link replaces what it points to.
class OutputGuard
{
    Q_DECLARE_TR_FUNCTIONS(OutputGuard)

public:
    /// Files the command reads (sprites, index images, --palette and --recolor files).
    void addInputs(const QStringList& files);
    void addInput(const QString& file);

    /// The input, as it was named, that writing `output` would replace; a null string when none.
    QString inputAt(const QString& output) const;

    /// The refusal to write `output`, which would replace the input `input`; names both.
    static QString refusal(const QString& output, const QString& input);

    /// Where a file leads: the canonical path of an existing file, or of the folder it would be
    /// made in, with its name.
    static QString location(const QString& file);

private:
    // By location, as named.
    QHash<QString, QString> inputs;
};
