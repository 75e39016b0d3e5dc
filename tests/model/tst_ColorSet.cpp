/*
 * Checks that both row methods of ColorSet, and its contains, agree with a std::set of the same
 * values. The members and the test rows come from one seeded generator, so a failing case repeats
 * exactly. Every width from 1 to 41 gets a fresh row that goes through both methods, and each
 * output is compared whole with the expected one.
 */
#include "model/ColorSet.h"

#include <QtTest>

#include <random>
#include <set>
#include <vector>

class TestColorSet : public QObject
{
    Q_OBJECT

private slots:
    // Both row methods against a plain set: members anywhere in a row (also among invisible
    // stretches when an invisible value is a member), rows of every length around the block
    // size, and sets small and large enough that the bitmap lets absent values through.
    void marksExactlyTheMembers_data()
    {
        QTest::addColumn<int>("members");
        QTest::addColumn<bool>("invisibleMember");
        QTest::newRow("empty set") << 0 << false;
        QTest::newRow("one value") << 1 << false;
        QTest::newRow("a hundred values") << 100 << false;
        QTest::newRow("a hundred values, one invisible") << 100 << true;
        QTest::newRow("five thousand values") << 5000 << false;
    }

    void marksExactlyTheMembers()
    {
        QFETCH(int, members);
        QFETCH(bool, invisibleMember);
        std::mt19937 rng(members + (invisibleMember ? 1 : 0));
        std::uniform_int_distribution<quint32> any;
        std::vector<QRgb> values;
        // The lowest alpha bit is forced on, so no random member can equal the background, whose
        // alpha is 0; only invisibleMember makes that value a member.
        for (int i = 0; i < members; ++i)
            values.push_back(any(rng) | 0x01000000u);
        const QRgb background = 0x00204060u;
        if (invisibleMember)
            values.push_back(background);
        const std::set<QRgb> plain(values.begin(), values.end());
        const ColorSet set(values);
        const QRgb mark = qRgb(255, 255, 0);

        for (int width = 1; width <= 41; ++width) {
            std::vector<QRgb> row(static_cast<std::size_t>(width));
            for (int x = 0; x < width; ++x) {
                const quint32 pick = any(rng) % 4;
                // Columns 0 to 8 of every 16 hold the background unless a member is picked, which
                // gives long invisible stretches broken by members.
                row[std::size_t(x)] = pick == 0 && !values.empty() ? values[any(rng) % values.size()]
                                      : pick == 1 || x % 16 < 9    ? background
                                                                   : any(rng);
            }
            // The outputs start at 1, which is neither 0 nor the mark, so a pixel left unwritten
            // fails the comparison.
            std::vector<QRgb> expected(row.size()), fast(row.size(), 1u), portable(row.size(), 1u);
            for (std::size_t x = 0; x < row.size(); ++x)
                expected[x] = plain.count(row[x]) ? mark : 0u;
            set.markRow(row.data(), fast.data(), width, mark);
            set.markRowPortable(row.data(), portable.data(), width, mark);
            QVERIFY2(fast == expected, qPrintable(QStringLiteral("width %1").arg(width)));
            QVERIFY2(portable == expected, qPrintable(QStringLiteral("width %1").arg(width)));
            for (std::size_t x = 0; x < row.size(); ++x)
                QCOMPARE(set.contains(row[x]), plain.count(row[x]) != 0);
        }
    }
};

QTEST_GUILESS_MAIN(TestColorSet)
#include "tst_ColorSet.moc"
