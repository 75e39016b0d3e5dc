// The shipped German translation: each message keeps the placeholders of its source, so that no
// argument is lost or shown twice, and each is translated.

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// One message element of the file. A plain message has one translation and a message with plural
// forms has one for each form. The list stays empty when the translation element holds no text.
struct Message
{
    QString context;
    QString source;
    QStringList translations;
    bool unfinished = false;
};

// Reads the file as a stream and fills the last message as its child elements come by. The error
// is written just on failure, so the caller must pass in an empty string. After a parse error the
// messages read up to that point are still returned, so the error has to be checked first.
std::vector<Message> readMessages(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = path + QStringLiteral(": ") + file.errorString();
        return {};
    }
    std::vector<Message> messages;
    QString context;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            // The name stands before the messages of its context, so it is kept and copied into
            // each message until the next name replaces it.
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            messages.push_back({context, {}, {}, false});
        } else if (xml.name() == QLatin1String("source") && !messages.empty()) {
            messages.back().source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation") && !messages.empty()) {
            // The attributes belong to the start element, so they must be read before readNext()
            // moves on.
            messages.back().unfinished =
                xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
            // A plain translation is followed directly by its text. With plural forms the next
            // token is the line break and indentation before the first numerusform, which is
            // skipped as white space, and the loop then picks up the forms one by one.
            if (xml.readNext() == QXmlStreamReader::Characters && !xml.isWhitespace())
                messages.back().translations << xml.text().toString();
        } else if (xml.name() == QLatin1String("numerusform") && !messages.empty()) {
            messages.back().translations << xml.readElementText();
        }
    }
    // atEnd() is also true after an error, so broken XML ends the loop just as the end of the file
    // does.
    if (xml.hasError())
        *error = path + QStringLiteral(": ") + xml.errorString();
    return messages;
}

// Sorting lets a translation change the word order: "%1 of %2" and "%2 von %1" both give %1, %2.
// Repeats are kept, so "%1 %1" differs from "%1".
QStringList placeholders(const QString& text)
{
    QStringList found;
    static const QRegularExpression marker(QStringLiteral("%(n|\\d+)"));
    for (auto it = marker.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    found.sort();
    return found;
}

} // namespace

class TestTranslationFile : public QObject
{
    Q_OBJECT

private slots:
    void placeholdersKept()
    {
        QString error;
        const std::vector<Message> messages = readMessages(QStringLiteral(TINTWERK_TS_FILE), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // An empty or cut-down list would pass the loop below without a single problem, so a
        // plausible number of messages is demanded first.
        QVERIFY(messages.size() > 400);
        // Problems are gathered and reported together, so one run lists all messages that need
        // work.
        QStringList problems;
        for (const Message& message : messages) {
            const QString where = message.context + QStringLiteral(": ") + message.source.left(60);
            if (message.unfinished || message.translations.isEmpty())
                problems << QStringLiteral("untranslated: ") + where;
            for (const QString& translation : message.translations) {
                // This holds for each plural form too: a singular that writes out "one" in place
                // of %n is reported.
                if (placeholders(translation) != placeholders(message.source))
                    problems << QStringLiteral("other placeholders: ") + where;
                // Three separate dots are expected on both sides or on neither. A translation that
                // ends in the single ellipsis character counts as having none.
                if (message.source.endsWith(QLatin1String("...")) !=
                    translation.endsWith(QLatin1String("...")))
                    problems << QStringLiteral("the dots of a command that asks: ") + where;
            }
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestTranslationFile)
#include "tst_translationfile.moc"
